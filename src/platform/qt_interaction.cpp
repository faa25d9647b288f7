#include "platform/qt_interaction.h"

#include "platform/errors.h"
#include "platform/modal_come_back.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>

namespace platform {

namespace {

QMessageBox::StandardButton qtButton(int answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(int style)
{
    switch (msgBoxIcon(style)) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QString shownTitle(const QString &title)
{
    if (!title.isEmpty())
        return title;
    return QApplication::applicationDisplayName();
}

QString runFileDialog(const FileDialogOptions &o, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(QApplication::activeWindow(), o.title, o.initialDir);
    comeBackWhenMinimized(dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(o.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!o.fileName.isEmpty())
        dialog.selectFile(o.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        throw PlatformError(ErrDialogCancelled, "dialog cancelled");
    return dialog.selectedFiles().constFirst();
}

} // namespace

QStringList qtNameFilters(const QString &filter)
{
    // Qt takes a filter's patterns from the last parentheses of its text, separated by blanks;
    // a description that already ends in its pattern list ("txt files (*.txt)") shows it once.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$"));
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        QString description = parts[i];
        const QRegularExpressionMatch shown = trailingPatterns.match(description);
        if (shown.hasMatch() && shown.captured(1).replace(QLatin1Char(';'), QLatin1Char(' ')).simplified() == patterns)
            description.truncate(shown.capturedStart());
        out << description + " (" + patterns + ")";
    }
    return out;
}

int QtInteraction::msgBox(const QString &text, int style, const QString &title)
{
    // Message texts break lines with CR or CR LF; the box breaks them at LF.
    QString shown = text;
    shown.replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(qtIcon(style), shownTitle(title), shown, QMessageBox::NoButton,
                    QApplication::activeWindow());
    comeBackWhenMinimized(box);
    box.setTextFormat(Qt::PlainText);  // texts may hold names from files: never markup
    const QList<int> answers = msgBoxAnswers(style);
    for (int a : answers)
        box.addButton(qtButton(a));
    box.setDefaultButton(qtButton(msgBoxDefaultAnswer(style)));
    if (answers.contains(vbCancel))
        box.setEscapeButton(qtButton(vbCancel));
    else if (answers.size() == 1)
        box.setEscapeButton(qtButton(answers.first()));
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    for (int a : answers)
        if (clicked == box.button(qtButton(a)))
            return a;
    return answers.contains(vbCancel) ? int(vbCancel) : answers.first();
}

void QtInteraction::beep() { QApplication::beep(); }

void QtInteraction::setBusyPointer(bool on)
{
    if (on == busy_)
        return;
    busy_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QString QtInteraction::openFileName(const FileDialogOptions &o)
{
    return runFileDialog(o, QFileDialog::AcceptOpen);
}

QString QtInteraction::saveFileName(const FileDialogOptions &o)
{
    return runFileDialog(o, QFileDialog::AcceptSave);
}

bool QtInteraction::useDefaultPrinter(QPrinter &printer)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return true;
}

void QtInteraction::printDialog(QPrinter &printer, const QString &title)
{
    // Pages are never chosen: no page range, selection or current page; printing to a file
    // stays, on a machine without printers it is the only way out.
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    comeBackWhenMinimized(dialog);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    // With CUPS, Qt shows its page range even when the options leave it out (the server could
    // pick the pages); the document always prints whole, so the range is hidden once shown.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (QWidget *range = dialog.findChild<QWidget *>(QStringLiteral("gbPrintRange")))
            range->hide();
    });
    if (dialog.exec() != QDialog::Accepted)
        throw PlatformError(ErrDialogCancelled, "print dialog cancelled");
}

QString QtInteraction::showHelp(const QString &file, int command) { return showHelpInViewer(file, command); }

} // namespace platform
