// The print-option window: each button's answer, and the close box and Escape as Cancel.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/PrintOpt/PrintOpt.h"
#include "platform/form_registry.h"

#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace app;
using platform::Dynamic;

namespace {

// Module1 is reset before and after each test, and the forms are destroyed after it, so no answer
// carries over from one test to the next.
class PrintOptWindow : public ::testing::Test {
protected:
    void SetUp() override { resetModule1(); }
    void TearDown() override
    {
        platform::destroyAllForms();
        resetModule1();
    }
};

TEST_F(PrintOptWindow, EachWayOfLeavingGivesItsAnswer)
{
    // Only Command2 sets displayed-only; Cancel, the close box and Escape each set cancelled
    // alone; Command1 sets neither.
    struct Case {
        const char *name;
        std::function<void(PrintOpt &)> answer;
        int displayedOnly;
        int cancelled;
    } cases[] = {
        {"Entire Record", [](PrintOpt &f) { f.Command1.click(); }, 0, 0},
        {"Displayed Graph Only", [](PrintOpt &f) { f.Command2.click(); }, 1, 0},
        {"Cancel", [](PrintOpt &f) { f.Command3.click(); }, 0, 1},
        {"close box", [](PrintOpt &f) { f.close(); }, 0, 1},
        {"Escape", [](PrintOpt &f) { QTest::keyClick(&f, Qt::Key_Escape); }, 0, 1},
    };
    for (const Case &c : cases) {
        Module1 &m = module1();
        // Both flags are cleared on each pass, so a value left by an earlier case cannot meet the
        // expectation.
        m.printCancelled = 0;
        m.printDisplayedOnly = 0;
        // The form is not destroyed inside the loop, so every case shows the same instance again.
        PrintOpt &f = forms().PrintOpt();
        // With the form as context, the answer runs from the modal loop once showModal has
        // started, and is dropped if the form goes away first.
        QTimer::singleShot(0, &f, [&f, &c] { c.answer(f); });
        f.showModal();  // returns once the window hid
        EXPECT_FALSE(f.isVisible()) << c.name;
        EXPECT_EQ(m.printDisplayedOnly, c.displayedOnly) << c.name;
        EXPECT_EQ(m.printCancelled, Dynamic(c.cancelled)) << c.name;
    }
}

TEST_F(PrintOptWindow, LayoutCaptionsUntilTheLanguageTextsComeIn)
{
    // These are the fixed English captions the form has before any language texts are applied.
    PrintOpt &f = forms().PrintOpt();
    EXPECT_EQ(f.caption(), "Print Options");
    EXPECT_EQ(f.Command1.caption(), "Entire Record");
    EXPECT_EQ(f.Command2.caption(), "Displayed Graph Only");
    EXPECT_EQ(f.Command3.caption(), "Cancel");
}

} // namespace
