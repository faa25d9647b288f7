// The save-option window: which parts it offers, what each button leaves in the shared
// state, and that Escape and the close box act as Cancel.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/SaveOpt/SaveOpt.h"
#include "platform/form_registry.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "support/main_window_fixture.h"

using namespace app;
using platform::Dynamic;

namespace {

// Each test starts from a freshly reset module1. TearDown destroys every form the test created
// before resetting again, so no window or shared value from one test carries into the next.
class SaveOptWindow : public ::testing::Test {
protected:
    void SetUp() override { resetModule1(); }
    void TearDown() override
    {
        platform::destroyAllForms();
        resetModule1();
    }
};

// Form_Activate decides the buttons from two shared values. Command1 is offered unless dataSaved
// is 1, and an empty Dynamic counts as not saved, the same as 0. Command2 is offered only while
// shownSaved is 0. Command3, Cancel, is visible in every case.
TEST_F(SaveOptWindow, OffersOnlyThePartsNotYetSaved)
{
    struct Case {
        Dynamic dataSaved;
        Flag shownSaved;
        bool entire, displayed;
    } cases[] = {
        {Dynamic(), 0, true, true},   // nothing written yet: all three buttons
        {Dynamic(0), 0, true, true},
        {Dynamic(1), 0, false, true},  // the whole recording saved, the zoomed part not
        {Dynamic(0), 1, true, false},
        {Dynamic(1), 1, false, false},  // both saved: Cancel alone
    };
    for (const Case &c : cases) {
        module1().dataSaved = c.dataSaved;
        module1().shownSaved = c.shownSaved;
        SaveOpt &w = forms().SaveOpt();
        // The window is never shown here, so Form_Activate is called directly to make it recompute
        // visibility from the values set for this case.
        w.Form_Activate();
        // The streamed text names the failing case by its dataSaved value.
        EXPECT_EQ(w.Command1.visible(), c.entire) << c.dataSaved.toText().toStdString();
        EXPECT_EQ(w.Command2.visible(), c.displayed);
        EXPECT_TRUE(w.Command3.visible());
    }
}

// Each Click method is called through a member pointer while the window is modal. Command1 writes
// 0 to saveDisplayedOnly and Command2 writes 1. Only Command3 sets saveCancelled to 1.
TEST_F(SaveOptWindow, EachButtonLeavesItsChoiceAndHides)
{
    using Click = void (SaveOpt::*)();
    struct Case {
        Click click;
        Flag displayedOnly;
        Dynamic cancelled;
    } cases[] = {
        {&SaveOpt::Command1_Click, 0, Dynamic(0)},
        {&SaveOpt::Command2_Click, 1, Dynamic(0)},
        {&SaveOpt::Command3_Click, 7, Dynamic(1)},  // Cancel leaves the choice as it was
    };
    for (const Case &c : cases) {
        // Seeding 7, which is neither 0 nor 1, tells a value left alone apart from one a button
        // wrote.
        module1().saveDisplayedOnly = 7;
        module1().saveCancelled = 0;
        SaveOpt &w = forms().SaveOpt();
        // The callback runs once the modal window is up, and its click must hide the window, or
        // showModal would not return.
        test_support::whenShownModally<SaveOpt>(&w, [&c](SaveOpt &shown) { (shown.*c.click)(); });
        w.showModal();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(module1().saveDisplayedOnly, c.displayedOnly);
        EXPECT_EQ(module1().saveCancelled, c.cancelled);
    }
}

// Escape and close() both take the Cancel path: saveCancelled becomes 1 and saveDisplayedOnly
// keeps its seeded 0.
TEST_F(SaveOptWindow, EscapeAndTheCloseBoxCancel)
{
    for (bool escape : {true, false}) {
        module1().saveCancelled = 0;
        module1().saveDisplayedOnly = 0;
        SaveOpt &w = forms().SaveOpt();
        test_support::whenShownModally<SaveOpt>(&w, [escape](SaveOpt &shown) {
            if (escape)
                QTest::keyClick(&shown, Qt::Key_Escape);
            else
                shown.close();
        });
        w.showModal();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(module1().saveCancelled, Dynamic(1)) << (escape ? "Escape" : "close box");
        EXPECT_EQ(module1().saveDisplayedOnly, 0);
    }
}

} // namespace
