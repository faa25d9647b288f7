#pragma once
// An interaction object for tests. While it lives it replaces the real one. It answers
// message boxes, file and print dialogs from queues (an unscripted message box gets its
// default button, an unscripted file or print dialog is cancelled) and records every call.
#include "platform/interaction.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace platform {

struct MsgBoxCall {
    QString text;
    QString title;
    int style = 0;
    int buttons = 0;        // vbOKOnly .. vbRetryCancel
    int icon = 0;           // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
    int defaultButton = 1;  // 1..3
    int answer = 0;
};

struct FileDialogCall {
    bool save = false;
    FileDialogOptions options;
};

class ScriptedInteraction : public Interaction {
public:
    ScriptedInteraction();
    ~ScriptedInteraction() override;

    void queueAnswer(int answer) { answers_.push_back(answer); }
    void queueFileName(const QString &name) { files_.push_back(name); }
    void queueFileCancel() { files_.push_back(std::nullopt); }
    // The print dialog accepts; a non-empty path makes the printer write a PDF there.
    void queuePrintAccept(const QString &pdfPath = QString()) { prints_.push_back(pdfPath); }
    void queuePrintCancel() { prints_.push_back(std::nullopt); }
    // The same queue answers useDefaultPrinter: an accept is a default printer (a PDF file
    // when a path is given), a cancel or an empty queue is a system without printer.

    // Runs while a message box is "open" (e.g. to let the event loop turn meanwhile).
    std::function<void(const MsgBoxCall &)> whileMessageBoxOpen;

    QList<MsgBoxCall> messages;
    QList<FileDialogCall> fileDialogs;
    QList<std::pair<QString, int>> helpCalls;
    bool helpViewer = false;
    int beeps = 0;
    int printDialogs = 0;
    QStringList printDialogTitles;
    int defaultPrinterUses = 0;
    bool busyPointer = false;
    QList<bool> busyPointerChanges;

    int msgBox(const QString &text, int style, const QString &title) override;
    void beep() override { ++beeps; }
    void setBusyPointer(bool on) override;
    bool busyPointerOn() const override { return busyPointer; }
    QString openFileName(const FileDialogOptions &options) override;
    QString saveFileName(const FileDialogOptions &options) override;
    void printDialog(QPrinter &printer, const QString &title = QString()) override;
    bool useDefaultPrinter(QPrinter &printer) override;
    // Records the call; hands the file to the real help viewer too when helpViewer is set.
    QString showHelp(const QString &file, int command) override;

private:
    QString nextFile(bool save, const FileDialogOptions &options);
    // The next print answer set on the printer; false for a cancel or an empty queue.
    bool nextPrinter(QPrinter &printer);
    std::deque<int> answers_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<QString>> prints_;
    Interaction *previous_;
};

} // namespace platform
