// The interaction interface: scripted answers reach the caller and every call is recorded.
#include "platform/errors.h"
#include "platform/interaction.h"
#include "platform/qt_interaction.h"
#include "platform/scripted_interaction.h"

#include <QPrinter>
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
    EXPECT_EQ(qtNameFilters("Text (*.txt)|*.txt|Profiles|*.cmv;*.10V"),
              (QStringList{"Text (*.txt) (*.txt)", "Profiles (*.cmv *.10V)"}));
    EXPECT_TRUE(qtNameFilters("").isEmpty());
}

} // namespace
