// The interaction interface: scripted answers reach the caller and every call is recorded.
#include "platform/errors.h"
#include "platform/interaction.h"
#include "platform/qt_interaction.h"
#include "platform/scripted_interaction.h"
#include "support/platform_test_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(PlatformInteraction, ScriptedAnswerReachesCallerAndCallIsRecorded)
{
    ScriptedInteraction ui;
    ui.queueAnswer(vbCancel);
    const int answer = msgBox("Data not saved", vbOKCancel + vbCritical + vbDefaultButton2, "Exit");
    EXPECT_EQ(answer, vbCancel);
    ASSERT_EQ(ui.messages.size(), 1);
    const MsgBoxCall &c = ui.messages.first();
    EXPECT_EQ(c.text, "Data not saved");
    EXPECT_EQ(c.title, "Exit");
    EXPECT_EQ(c.buttons, vbOKCancel);
    EXPECT_EQ(c.icon, vbCritical);
    EXPECT_EQ(c.defaultButton, 2);
}

TEST(PlatformInteraction, UnscriptedBoxGetsItsDefaultButton)
{
    ScriptedInteraction ui;
    struct Case {
        int style;
        int answer;
    } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbYesNo, vbYes},
        {vbYesNo + vbDefaultButton2, vbNo},
        {vbYesNoCancel + vbDefaultButton3, vbCancel},
        {vbRetryCancel, vbRetry},
    };
    for (const Case &c : cases)
        EXPECT_EQ(msgBox("q", c.style), c.answer) << c.style;
}

TEST(PlatformInteraction, FileAndPrintDialogsCancelWith32755)
{
    ScriptedInteraction ui;
    ui.queueFileName("/tmp/a.txt");
    EXPECT_EQ(interaction().saveFileName({"Save", "Text|*.txt", "x.txt", {}}), "/tmp/a.txt");
    try {
        interaction().openFileName({"Open", "Text|*.txt", {}, {}});
        FAIL() << "no error";
    } catch (const PlatformError &e) {
        EXPECT_EQ(e.number(), ErrDialogCancelled);
    }
    ASSERT_EQ(ui.fileDialogs.size(), 2);
    EXPECT_TRUE(ui.fileDialogs[0].save);
    EXPECT_EQ(ui.fileDialogs[0].options.fileName, "x.txt");
    EXPECT_FALSE(ui.fileDialogs[1].save);

    QPrinter printer;
    try {
        interaction().printDialog(printer);
        FAIL() << "no error";
    } catch (const PlatformError &e) {
        EXPECT_EQ(e.number(), ErrDialogCancelled);
    }
}

TEST(PlatformInteraction, ScriptRemovedRestoresPreviousObject)
{
    Interaction *before = &interaction();
    {
        ScriptedInteraction ui;
        EXPECT_EQ(&interaction(), &ui);
    }
    EXPECT_EQ(&interaction(), before);
}

TEST(PlatformInteraction, FilterTextBecomesQtNameFilters)
{
    // A description that names its patterns shows them once; one that names others, or
    // none, gets the patterns the filter gives.
    EXPECT_EQ(qtNameFilters("txt files (*.txt)|*.txt|Profiles|*.cmv;*.10V|Old (*.cus)|*.420"),
              (QStringList{"txt files (*.txt)", "Profiles (*.cmv *.10V)", "Old (*.cus) (*.420)"}));
    EXPECT_EQ(qtNameFilters("Both (*.cmv;*.10V)|*.cmv;*.10V"), QStringList{"Both (*.cmv *.10V)"});
    EXPECT_TRUE(qtNameFilters("").isEmpty());
}

TEST(PlatformInteraction, PrintDialogOffersFilesButNoChoiceOfPages)
{
    // The real dialog: its title, "Print to File (PDF)" among the printers, no page range;
    // closing it is a cancel.
    setInteraction(nullptr);
    QPrinter printer;
    QString title;
    bool fileOffered = false;
    bool rangeShown = true;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            for (QComboBox *box : dialog->findChildren<QComboBox *>())
                fileOffered = fileOffered || box->findText("Print to File (PDF)") >= 0;
            const QWidget *range = dialog->findChild<QWidget *>("gbPrintRange");
            rangeShown = range && !range->isHidden();
            dialog->reject();
        });
    });
    EXPECT_EQ(test_support::errorOf([&] { interaction().printDialog(printer, "Print Graph"); }), ErrDialogCancelled);
    EXPECT_EQ(title, "Print Graph");
    EXPECT_TRUE(fileOffered);
    EXPECT_FALSE(rangeShown);
}

// A window manager may minimize a message box or a file or print dialog although it offers no
// minimize button, and takes the main window with it: nothing of the program would be left
// on screen. Each comes back, as the program's own modal windows do.
TEST(PlatformInteraction, AMinimizedMessageBoxOrDialogComesBack)
{
    setInteraction(nullptr);
    QPrinter printer;
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"message box", [] { msgBox("Data not saved", vbOKCancel + vbCritical); }},
        {"open dialog", [] { interaction().openFileName({"Open", "Text|*.txt", {}, {}}); }},
        {"save dialog", [] { interaction().saveFileName({"Save", "Text|*.txt", "x.txt", {}}); }},
        {"print dialog", [&printer] { interaction().printDialog(printer, "Print Graph"); }},
    };
    for (const auto &[what, open] : cases) {
        SCOPED_TRACE(what);
        bool cameBack = false;
        QTimer::singleShot(0, [&] {
            QDialog *dialog = nullptr;
            (void)QTest::qWaitFor([&] { return (dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())); }, 20000);
            ASSERT_NE(dialog, nullptr);
            dialog->setWindowState(dialog->windowState() | Qt::WindowMinimized);
            cameBack = QTest::qWaitFor([dialog] { return !dialog->isMinimized() && dialog->isVisible(); }, 20000);
            dialog->reject();
        });
        test_support::errorOf(open);
        EXPECT_TRUE(cameBack);
    }
}

} // namespace
