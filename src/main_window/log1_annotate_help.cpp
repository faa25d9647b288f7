// The Annotate button and the help commands of the main window.
#include "app/forms.h"
#include "core/language_rows.h"
#include "dialogs/Describe/Describe.h"
#include "main_window/log1.h"
#include "platform/help_file.h"
#include "platform/help_page.h"
#include "platform/help_viewer_client.h"
#include "platform/interaction.h"
#include "platform/text_cut.h"

#include <QDir>

namespace app {

namespace {

// A help file name as the messages show it: long names shortened.
QString shownName(const QString &name) { return platform::leftCharacters(name, 80); }

void sayHelpNotShown(const QString &message)
{
    platform::msgBox(message, platform::vbOKOnly + platform::vbInformation, module1().langText(kRowSorry));
}

// The help viewer program could not be started: the program and the reason follow.
QString helpViewerNotStarted(const QString &failure)
{
    return module1().langTextOr(kRowHelpViewerNotStarted, "The help viewer could not be started:") +
           QStringLiteral("\n\n") + failure;
}

// What the program says when the help viewer did not take a help command.
QString helpViewerFailed(const platform::HelpViewerFailure &failure)
{
    using Kind = platform::HelpViewerFailure::Kind;
    const Module1 &m = module1();
    QString reason = failure.said;
    switch (failure.kind) {
    case Kind::NoAnswer:
        return m.langTextOr(kRowHelpViewerNoAnswer, "The help viewer does not answer. The next help command starts it again.");
    case Kind::NotRun:
    case Kind::Said:
        break;
    case Kind::ExitCode:
        reason = m.langTextOr(kRowHelpViewerExitCode, "The help viewer ended with exit code %1 before it was ready.")
                     .arg(failure.number);
        break;
    case Kind::Signal:
        reason = m.langTextOr(kRowHelpViewerSignal, "The help viewer ended on a signal before it was ready.");
        break;
    case Kind::StartTime:
        reason = m.langTextOr(kRowHelpViewerStartTime, "The help viewer did not start within %1 seconds.")
                     .arg(failure.number);
        break;
    }
    return helpViewerNotStarted(failure.program + QLatin1Char('\n') + reason);
}

// Why the help file named is not shown: its name, or what it is in the folder named.
QString helpFileRefused(const platform::HelpFileLookup &found, const QString &quotedName)
{
    using Refusal = platform::HelpFileRefusal;
    struct Text {
        int row;
        const char *english;
    };
    const Text text = [&]() -> Text {
        switch (found.refusal) {
        case Refusal::Folder:
            return {kRowHelpFileIsFolder, "The help file %1 named in loglang.txt is not shown: in the folder %2 it is "
                                          "a folder, not a file."};
        case Refusal::LinkOut:
            return {kRowHelpFileLinksOut, "The help file %1 named in loglang.txt is not shown: in the folder %2 it is "
                                          "a link that leads out of that folder, and a help file must lie in the "
                                          "folder itself."};
        case Refusal::NotRegular:
            return {kRowHelpFileNotRegular, "The help file %1 named in loglang.txt is not shown: in the folder %2 it "
                                            "is not a regular file but a device, a pipe, a socket or a link to "
                                            "nothing."};
        case Refusal::None:
        case Refusal::BadName:
            break;
        }
        return {kRowHelpFileRefused, "The help file %1 named in loglang.txt is not shown: its name must be a plain "
                                     "file name ending in .htm, .html or .txt, without a folder."};
    }();
    const QString pattern = module1().langTextOr(text.row, text.english);
    return text.row == kRowHelpFileRefused ? pattern.arg(quotedName)
                                           : pattern.arg(quotedName, QDir::toNativeSeparators(found.folder));
}

// Shows the help file of the current language with the help command, or says why not. The
// page itself is laid out and shown by the help viewer, a program of its own: nothing here
// waits for it.
void showHelpFile(const QString &name, int command)
{
    const Module1 &m = module1();
    const platform::HelpFileLookup found = platform::findHelpFile(name);
    const QString quotedName = QLatin1Char('"') + shownName(name) + QLatin1Char('"');
    QString message;
    switch (found.status) {
    case platform::HelpFileStatus::Found: {
        if (platform::helpPageTooLarge(found.path)) {
            message = m.langTextOr(kRowHelpPageRefused, "This help file is too large to be shown:") +
                      QStringLiteral("\n\n") + shownName(name);
            break;
        }
        platform::helpViewer().setUnreadableText(m.langTextOr(kRowHelpPageUnreadable, "cannot be read."));
        const QString failure = platform::interaction().showHelp(found.path, command);
        if (failure.isEmpty())
            return;
        message = helpViewerNotStarted(failure);
        break;
    }
    case platform::HelpFileStatus::NoName:
        message = m.langTextOr(kRowHelpFileNotNamed, "No help file is named for the current language in the "
                                                     "language file loglang.txt.");
        break;
    case platform::HelpFileStatus::Refused:
        message = helpFileRefused(found, quotedName);
        break;
    case platform::HelpFileStatus::Missing:
        message = m.langTextOr(kRowHelpFileMissing, "The help file %1 is neither in the working folder nor in "
                                                    "the program's folder.")
                      .arg(quotedName);
        break;
    }
    sayHelpNotShown(message);
}

} // namespace

void Log1::watchHelpViewer()
{
    // A viewer that ends before it can take the page, or does not answer, says so after the
    // command returned.
    connect(&platform::helpViewer(), &platform::HelpViewerClient::failed, this,
            [](const platform::HelpViewerFailure &failure) { sayHelpNotShown(helpViewerFailed(failure)); });
}

// Annotate: the description dialog; a changed description is drawn and makes the
// recording unsaved.
void Log1::Command3_Click()
{
    forms().Describe().showModal();
    if (module1().descriptionChanged == 1)
        markDescriptionChanged();
}

void Log1::markDescriptionChanged()
{
    redrawGraph();
    showNotSaved();
}

void Log1::showNotSaved()
{
    Module1 &m = module1();
    m.dataSaved = 0;
    showSavedState(false);
    mnuSaveTXT.setEnabled(true);
}

// Help > Contents: the help file of the current language from its top.
void Log1::mnuHelpCont_Click() { showHelpFile(module1().helpFile, platform::HelpContents); }

// Help > Search: the same file with its search ready for a key.
void Log1::mnuHelpIndex_Click() { showHelpFile(module1().helpFile, platform::HelpPartialKey); }

} // namespace app
