/*
 * Answers Interaction calls from queues filled by tests and records each call in public lists.
 * Construction installs the object as the current interaction and remembers the one it replaced;
 * the destructor puts that one back. Message boxes take queued answers or their default answer.
 * File and print dialogs take queued entries, where an empty optional or an empty queue means a
 * cancel.
 */
#include "platform/scripted_interaction.h"

#include "platform/errors.h"

#include <QPrinter>

namespace platform {

namespace {
#if !defined(__clang__)
// GCC 12 takes the copied optional's QString for uninitialized once inlined (GCC bug 80635).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The next scripted answer, or nothing when the script has run out.
std::optional<QString> takeNext(std::deque<std::optional<QString>> &queue)
{
    if (queue.empty())
        return std::nullopt;
    // The front is copied before pop_front, which destroys the element a reference would still
    // point to.
    std::optional<QString> next = queue.front();
    queue.pop_front();
    return next;
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
} // namespace

ScriptedInteraction::ScriptedInteraction() : previous_(&interaction())
{
    setInteraction(this);
}

ScriptedInteraction::~ScriptedInteraction()
{
    // If previous_ equals this, null is installed rather than a pointer to the object being
    // destroyed.
    setInteraction(previous_ == this ? nullptr : previous_);
}

int ScriptedInteraction::msgBox(const QString &text, int style, const QString &title)
{
    MsgBoxCall call{text, title, style, msgBoxButtons(style), msgBoxIcon(style),
                    msgBoxDefaultButton(style), 0};
    if (answers_.empty()) {
        // An empty queue answers with the style's default answer, so unscripted message boxes
        // never wait on the test.
        call.answer = msgBoxDefaultAnswer(style);
    } else {
        call.answer = answers_.front();
        answers_.pop_front();
    }
    messages.append(call);
    // The call is appended before the hook runs, so the hook already sees it in messages.
    if (whileMessageBoxOpen)
        whileMessageBoxOpen(call);
    return call.answer;
}

void ScriptedInteraction::setBusyPointer(bool on)
{
    busyPointer = on;
    busyPointerChanges.append(on);
}

QString ScriptedInteraction::nextFile(bool save, const FileDialogOptions &options)
{
    // The dialog is recorded even when the answer turns out to be a cancel.
    fileDialogs.append({save, options});
    const std::optional<QString> next = takeNext(files_);
    // A queued cancel and an exhausted queue both throw ErrDialogCancelled, as QtInteraction does
    // when its dialog is not accepted.
    if (!next)
        throw PlatformError(ErrDialogCancelled, "dialog cancelled");
    return *next;
}

QString ScriptedInteraction::openFileName(const FileDialogOptions &options)
{
    return nextFile(false, options);
}

QString ScriptedInteraction::saveFileName(const FileDialogOptions &options)
{
    return nextFile(true, options);
}

void ScriptedInteraction::printDialog(QPrinter &printer, const QString &title)
{
    ++printDialogs;
    printDialogTitles.append(title);
    // The count and title are recorded before the queue is consumed, so cancelled dialogs are
    // counted too.
    if (!nextPrinter(printer))
        throw PlatformError(ErrDialogCancelled, "print dialog cancelled");
}

bool ScriptedInteraction::useDefaultPrinter(QPrinter &printer)
{
    ++defaultPrinterUses;
    return nextPrinter(printer);
}

bool ScriptedInteraction::nextPrinter(QPrinter &printer)
{
    const std::optional<QString> next = takeNext(prints_);
    if (!next)
        return false;
    // An accept with an empty path leaves the printer as the caller set it up.
    if (!next->isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*next);
    }
    return true;
}

QString ScriptedInteraction::showHelp(const QString &file, int command)
{
    helpCalls.append({file, command});
    // Returns an empty string unless helpViewer is set.
    return helpViewer ? showHelpInViewer(file, command) : QString();
}

} // namespace platform
