// The three function dialogs on real widgets: captions and hidden "Future" entries of their
// own set, OK with and without a selection, the rescale question, Cancel, and the layout
// differences between the dialogs.
#include "dialogs/functions/function_dialogs.h"
#include "files/probes_file.h"
#include "support/probe_logger_fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

using namespace app;
using platform::Dynamic;
using test_support::whenShownModally;

namespace {

// Set s: caption "Set s", headings "Heading s.g", rows "Row s.k" with units "U s" and
// multiplier k; a few entries marked free or nearly so.
void fillSets(Module1 &m)
{
    for (int s = 1; s <= 3; ++s) {
        m.functionCaptions[s] = QString("Set %1").arg(s);
        for (int g = 1; g <= 3; ++g)
            m.functionGroupHeadings[s][g] = QString("Heading %1.%2").arg(s).arg(g);
        for (int k = 1; k <= 30; ++k)
            m.functionTable(s)[k] = {QString("Row %1.%2").arg(s).arg(k), QString("U %1").arg(s), Dynamic(k)};
        m.functionGroupHeadings[s][2] = "Future";
        m.functionGroupHeadings[s][3] = "future";
        m.functionTable(s)[5].caption = "Future";
        m.functionTable(s)[6].caption = "Future ";
        m.functionTable(s)[7].caption = "";
        m.functionTable(s)[30].caption = "Future";
    }
}

class FunctionDialogs : public test_support::ProbeLoggerTest {
protected:
    // Shows dialog D modally (as its menu command would) and runs `whileShown` inside.
    template <class D>
    void showAnd(const std::function<void(D &)> &whileShown)
    {
        bool ran = false;
        whenShownModally<D>(&forms().Log1(), [&](D &d) {
            ran = true;
            whileShown(d);
            if (d.shownModally())
                d.Command2.click();
        });
        platform::form<D>().showModal();
        EXPECT_TRUE(ran);
    }

    // A complete download of logger 513, input type 16, on screen, the logger answering.
    void recordingOfTheConnectedLogger(Log1 &w)
    {
        Module1 &m = module1();
        w.linkUp = 1;
        w.headerLoggerNumber = 513;
        m.inputType = 16;
        w.recordingInputType = 16;
        m.loggerNumber = 513;
        m.downloadProgress = 100;
        m.dataFromFile = 0;
        m.otherLoggerWarning = 0;
    }
};

template <class D>
void expectFilledWithSet(D &d, int s)
{
    EXPECT_EQ(d.caption(), QString("Set %1").arg(s));
    EXPECT_EQ(d.Label1.caption(), QString("Heading %1.1").arg(s));
    EXPECT_TRUE(d.Label1.visible());
    EXPECT_FALSE(d.Label2.visible());
    EXPECT_TRUE(d.Label3.visible());  // "future" is not the marker
    for (int k = 1; k <= 30; ++k) {
        const bool free = k == 5 || k == 30;
        EXPECT_EQ(d.option(k).visible(), !free) << "row " << k;
    }
    EXPECT_EQ(d.option(1).caption(), QString("Row %1.1").arg(s));
    EXPECT_EQ(d.option(6).caption(), "Future ");
    EXPECT_EQ(d.option(7).caption(), "");
}

} // namespace

TEST_F(FunctionDialogs, EachDialogShowsItsOwnSetWithoutTheFreeEntries)
{
    start();
    fillSets(module1());
    showAnd<Func1>([](Func1 &d) { expectFilledWithSet(d, 1); });
    showAnd<FUNC2>([](FUNC2 &d) { expectFilledWithSet(d, 2); });
    showAnd<FUNC3>([](FUNC3 &d) { expectFilledWithSet(d, 3); });
    EXPECT_EQ(forms().FUNC2().functionSet(), 2);
}

TEST_F(FunctionDialogs, ASetNeverReadShowsEverythingWithoutText)
{
    start();
    showAnd<FUNC3>([](FUNC3 &d) {
        EXPECT_EQ(d.caption(), "");
        for (platform::Label *l : {&d.Label1, &d.Label2, &d.Label3}) {
            EXPECT_TRUE(l->visible());
            EXPECT_EQ(l->caption(), "");
        }
        for (int k = 1; k <= 30; ++k)
            EXPECT_TRUE(d.option(k).visible());
    });
}

TEST_F(FunctionDialogs, OkWithoutASelectionDoesNothingThenTakesTheSelectedRow)
{
    Log1 &w = start();
    Module1 &m = module1();
    fillSets(m);
    m.functionTable2[12].multiplier = "abc";  // no usable multiplier: 1 is stored
    m.functionWithoutUnits = 1;
    m.selectedMultiplier = 7;
    m.rescaleRequested = 1;
    w.Label34.setCaption("before");
    w.Label34.setVisible(false);
    showAnd<FUNC2>([&](FUNC2 &d) {
        d.Command1.click();
        EXPECT_TRUE(d.shownModally());
        EXPECT_EQ(m.functionWithoutUnits, 1);
        EXPECT_EQ(m.selectedMultiplier, Dynamic(7));
        EXPECT_EQ(w.Label34.caption(), "before");
        d.option(12).click();
        d.Command1.click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m.currentUnits, "U 2");
    EXPECT_EQ(m.selectedMultiplier, Dynamic(1));
    EXPECT_EQ(m.functionWithoutUnits, 0);
    EXPECT_EQ(w.Label34.caption(), "Row 2.12");
    EXPECT_TRUE(w.Label34.visible());
    // Nothing complete on screen: no question, the answer kept.
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(m.rescaleRequested, 1);
}

TEST_F(FunctionDialogs, EnterIsOkAndEscapeIsCancel)
{
    start();
    Module1 &m = module1();
    fillSets(m);
    m.currentUnits = "before";
    showAnd<FUNC3>([](FUNC3 &d) {
        d.option(3).click();
        QTest::keyClick(&d.option(3), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m.currentUnits, "before");
    showAnd<Func1>([](Func1 &d) {
        d.option(4).click();
        QTest::keyClick(&d.option(4), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m.currentUnits, "U 1");
    // Enter on a button with the focus presses that button.
    showAnd<FUNC2>([](FUNC2 &d) {
        d.option(2).click();
        d.Command2.setFocus();
        QTest::keyClick(&d.Command2, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m.currentUnits, "U 1");
}

// With no row chosen yet the arrows move the focus only; Enter on a focused row chooses it
// and then is OK.
TEST_F(FunctionDialogs, EnterOnAFocusedRowChoosesItAndIsOk)
{
    Log1 &w = start();
    Module1 &m = module1();
    fillSets(m);
    showAnd<Func1>([&](Func1 &d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 20000));
        d.option(1).setFocus();
        QTest::keyClick(&d.option(1), Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), &d.option(2));
        EXPECT_FALSE(d.option(2).value());
        QTest::keyClick(&d.option(2), Qt::Key_Return);
        EXPECT_TRUE(d.option(2).value());
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m.currentUnits, "U 1");
    EXPECT_EQ(w.Label34.caption(), "Row 1.2");
}

TEST_F(FunctionDialogs, TheRescaleQuestionComesOnlyForARecordingThatFollowsTheLogger)
{
    struct Case {
        const char *name;
        std::function<void(Log1 &, Module1 &)> setUp;
        int answer;        // scripted answer when asked
        bool asked;
        Flag rescale;      // rescaleRequested afterwards (it starts at 1)
    };
    const Case cases[] = {
        {"the connected logger's recording, Yes", [](Log1 &, Module1 &) {}, platform::vbYes, true, 1},
        {"the connected logger's recording, No", [](Log1 &, Module1 &) {}, platform::vbNo, true, 0},
        {"another logger connected", [](Log1 &, Module1 &m) { m.otherLoggerWarning = 1; }, 0, false, 0},
        {"another input type connected", [](Log1 &, Module1 &m) { m.inputType = 18; }, 0, false, 0},
        {"the link is down", [](Log1 &w, Module1 &) { w.linkUp = 0; }, 0, false, 0},
        {"a recording from a file", [](Log1 &, Module1 &m) { m.dataFromFile = 1; }, 0, false, 1},
        {"a download still running", [](Log1 &, Module1 &m) { m.downloadProgress = 40; }, 0, false, 1},
    };
    Log1 &w = start();
    Module1 &m = module1();
    fillSets(m);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recordingOfTheConnectedLogger(w);
        c.setUp(w, m);
        m.rescaleRequested = 1;
        ui.messages.clear();
        if (c.asked)
            ui.queueAnswer(c.answer);
        showAnd<Func1>([](Func1 &d) {
            d.option(3).click();
            d.Command1.click();
        });
        ASSERT_EQ(ui.messages.size(), c.asked ? 1 : 0);
        if (c.asked) {
            const platform::MsgBoxCall &q = ui.messages.front();
            EXPECT_EQ(q.text, "Do you want to rescale the displayed graph?");
            EXPECT_EQ(q.title, "Graph Rescaling");
            EXPECT_EQ(q.buttons, platform::vbYesNo);
            EXPECT_EQ(q.icon, platform::vbQuestion);
            EXPECT_EQ(q.defaultButton, 1);
        }
        EXPECT_EQ(m.rescaleRequested, c.rescale);
        EXPECT_EQ(w.Label34.caption(), "Row 1.3");
    }
}

TEST_F(FunctionDialogs, CancelChangesNothingAndTheSelectionStaysForTheNextShowing)
{
    Log1 &w = start();
    Module1 &m = module1();
    fillSets(m);
    m.currentUnits = "kept";
    w.Label34.setCaption("kept");
    showAnd<Func1>([](Func1 &d) {
        d.option(4).click();
        d.Command2.click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m.currentUnits, "kept");
    EXPECT_EQ(w.Label34.caption(), "kept");
    // The close box counts as Cancel too.
    showAnd<Func1>([](Func1 &d) {
        EXPECT_TRUE(d.option(4).value());
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m.currentUnits, "kept");

    // A selected row that has become free stays selected, hidden; OK takes it.
    m.functionTable1[4].caption = "Future";
    showAnd<Func1>([](Func1 &d) {
        EXPECT_FALSE(d.option(4).visible());
        EXPECT_TRUE(d.option(4).value());
        d.Command1.click();
    });
    EXPECT_EQ(m.currentUnits, "U 1");
    EXPECT_EQ(w.Label34.caption(), "Future");
}

TEST_F(FunctionDialogs, RowsSetBeforeTheButtonsAreMadeAreOnTheButtons)
{
    start();
    // Start-up loads the first dialog without making its option buttons.
    EXPECT_FALSE(forms().Func1().built());
    fillSets(module1());
    // FUNC2 loads here and takes its set's rows before it has buttons; code hides one more.
    FUNC2 &d = forms().FUNC2();
    d.setOptionVisible(3, false);
    EXPECT_FALSE(d.built());
    EXPECT_EQ(d.option(1).caption(), "Row 2.1");
    EXPECT_EQ(d.option(6).caption(), "Future ");
    for (int k = 1; k <= 30; ++k)
        EXPECT_EQ(d.option(k).visible(), k != 3 && k != 5 && k != 30) << "row " << k;
    EXPECT_TRUE(d.built());
}

TEST_F(FunctionDialogs, TheFocusStartsOnTheFirstRowAndTabGoesOnAsLaidOut)
{
    start();
    fillSets(module1());
    const auto firstRowThenTab = [](FunctionDialog &d, QWidget *afterTab) {
        // The focus widget is that of the active window: the dialog becomes it a little later.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 20000));
        EXPECT_EQ(QApplication::focusWidget(), &d.option(1));
        QTest::keyClick(&d.option(1), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), afterTab);
    };
    // Func1 goes on to OK, FUNC2 and FUNC3 to Cancel (the other rows of the group are skipped).
    showAnd<Func1>([&](Func1 &d) { firstRowThenTab(d, &d.Command1); });
    showAnd<FUNC2>([&](FUNC2 &d) { firstRowThenTab(d, &d.Command2); });
    showAnd<FUNC3>([&](FUNC3 &d) { firstRowThenTab(d, &d.Command2); });
}

TEST_F(FunctionDialogs, LayoutsDifferByTheirTable)
{
    start();
    Func1 &f1 = forms().Func1();
    FUNC2 &f2 = forms().FUNC2();
    FUNC3 &f3 = forms().FUNC3();
    // Column widths: Func1's middle options are wider than its heading; the others match.
    EXPECT_EQ(f1.option(11).widthTw(), 2295);
    EXPECT_EQ(f1.Label2.widthTw(), 2055);
    EXPECT_EQ(f2.option(11).widthTw(), 2055);
    EXPECT_EQ(f1.option(1).heightTw(), 315);
    EXPECT_EQ(f2.option(1).heightTw(), 255);
    EXPECT_EQ(f2.option(11).leftTw(), 2640);
    EXPECT_EQ(f3.option(21).leftTw(), 4800);
    EXPECT_EQ(f2.option(2).topTw(), 840);
    EXPECT_EQ(f3.Command1.leftTw(), 1560);
    EXPECT_EQ(f1.Label1.fontSize(), 9.75);
    EXPECT_EQ(f2.Command1.fontName(), "Arial");
    // Tab order: Func1 from the options to OK and Cancel; FUNC2 and FUNC3 from Cancel.
    EXPECT_EQ(f1.Command1.nextInFocusChain(), &f1.Command2);
    EXPECT_EQ(f1.option(30).nextInFocusChain(), &f1.Command1);
    EXPECT_EQ(f2.Command2.nextInFocusChain(), &f2.Command1);
    EXPECT_EQ(f3.Command1.nextInFocusChain(), &f3.option(30));
    for (FunctionDialog *d : {static_cast<FunctionDialog *>(&f1), static_cast<FunctionDialog *>(&f2),
                              static_cast<FunctionDialog *>(&f3)}) {
        EXPECT_EQ(d->Command1.caption(), "OK");
        EXPECT_EQ(d->Command2.caption(), "Cancel");
    }
}

namespace {

// Every shown heading of `d` can be read whole: its text, wrapped as the label draws it,
// fits the label and lies inside the window, and the label is above the options and clear
// of the next heading.
template <class D>
void expectHeadingsReadable(D &d)
{
    platform::Label *headings[3] = {&d.Label1, &d.Label2, &d.Label3};
    const QRect client = d.client()->rect();
    const int rowsTop = d.option(2).y() - (d.option(3).y() - d.option(2).y());
    for (int g = 0; g < 3; ++g) {
        const platform::Label &h = *headings[g];
        if (!h.isVisibleTo(&d))
            continue;
        SCOPED_TRACE(h.caption().toStdString());
        const QRect text = QFontMetrics(h.font()).boundingRect(QRect(0, 0, h.width(), 10000),
                                                               int(h.alignment()) | Qt::TextWordWrap, h.caption());
        EXPECT_LE(text.width(), h.width());
        EXPECT_LE(text.height(), h.height());
        EXPECT_TRUE(client.contains(QRect(h.pos(), text.size())));
        EXPECT_LE(h.geometry().bottom(), rowsTop);
        if (g < 2) {
            EXPECT_FALSE(h.geometry().intersects(headings[g + 1]->geometry()));
        }
    }
}

} // namespace

TEST_F(FunctionDialogs, TheShippedHeadingsCanBeReadWholeAndShortOnesKeepTheirPlace)
{
    start();
    Module1 &m = module1();
    ASSERT_TRUE(readProbesFile(QStringLiteral(DATA_DIR "/probes.dat"), m).ok());
    showAnd<Func1>([](Func1 &d) { expectHeadingsReadable(d); });
    showAnd<FUNC2>([](FUNC2 &d) { expectHeadingsReadable(d); });
    showAnd<FUNC3>([](FUNC3 &d) { expectHeadingsReadable(d); });

    m.functionGroupHeadings[1][1] = "Clamps";
    showAnd<Func1>([](Func1 &d) {
        EXPECT_EQ(d.Label1.geometry(), QRect(24, 8, 121, 17));
        expectHeadingsReadable(d);
    });
}
