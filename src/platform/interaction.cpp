/*
 * Gives each message box style its answers, keeps the replaceable interaction object (falling back
 * to the Qt one) and maps a help command onto the viewer's two ways of opening a file.
 */
#include "platform/interaction.h"

#include "platform/help_viewer_client.h"
#include "platform/qt_interaction.h"

namespace platform {

QList<int> msgBoxAnswers(int style)
{
    switch (msgBoxButtons(style)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int msgBoxDefaultAnswer(int style)
{
    const QList<int> answers = msgBoxAnswers(style);
    // Example: vbYesNo | vbDefaultButton3 gives index 2, past the two answers, so vbYes is used,
    // while vbYesNoCancel | vbDefaultButton2 gives index 1, vbNo.
    const int index = msgBoxDefaultButton(style) - 1;
    return answers.value(index < answers.size() ? index : 0);
}

namespace {
Interaction *current = nullptr;
}

Interaction &interaction()
{
    if (current)
        return *current;
    // Built on the first call made without a replacement and kept for the program's life; a
    // replacement installed later takes precedence over it.
    static QtInteraction real;
    return real;
}

void setInteraction(Interaction *replacement) { current = replacement; }

QString showHelpInViewer(const QString &file, int command)
{
    // Any command other than HelpPartialKey, HelpContents included, opens the file from its top.
    return helpViewer().show(file, command == HelpPartialKey ? HelpView::Search : HelpView::Contents);
}

} // namespace platform
