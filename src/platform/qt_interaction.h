#pragma once
// The interaction object of the running program: Qt message boxes and dialogs.
#include "platform/interaction.h"

namespace platform {

class QtInteraction : public Interaction {
public:
    int msgBox(const QString &text, int style, const QString &title) override;
    void beep() override;
    void setBusyPointer(bool on) override;
    bool busyPointerOn() const override { return busy_; }
    QString openFileName(const FileDialogOptions &options) override;
    QString saveFileName(const FileDialogOptions &options) override;
    void printDialog(QPrinter &printer, const QString &title = QString()) override;
    bool useDefaultPrinter(QPrinter &printer) override;
    QString showHelp(const QString &file, int command) override;

private:
    bool busy_ = false;
};

// "Text (*.txt)|*.txt|All|*.*" as a Qt name filter list.
QStringList qtNameFilters(const QString &filter);

} // namespace platform
