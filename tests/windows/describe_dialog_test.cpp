// The description dialog on real widgets and the Annotate button that shows it: filling
// from the stored texts, OK with and without changes, Cancel, the close box and Escape, and
// the recording's save state after an annotation.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/Describe/Describe.h"
#include "main_window/log1.h"
#include "support/graph_window.h"
#include "support/main_window_fixture.h"
#include "support/started_main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <cmath>

using namespace app;
using platform::Dynamic;
using test_support::whenShownModally;

namespace {

class DescribeWindow : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Module1 &m = module1();
        m.graphTitle = "Cold store";
        m.graphIdent = "CS-1";
        m.graphDescription = "Door opened twice";
        m.graphLocation = "Hall 3";
    }

    // Shows the dialog modally; once it is active runs `whileShown`, which must close it.
    void showModalAnd(const std::function<void(Describe &)> &whileShown)
    {
        bool ran = false;
        whenShownModally<Describe>(qApp, [&](Describe &d) {
            ran = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 20000));
            whileShown(d);
            if (d.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                d.hide();
            }
        });
        forms().Describe().showModal();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(forms().Describe().isVisible());
    }

    static QStringList boxes(Describe &d)
    {
        return {d.Text1.text(), d.Text2.text(), d.Text3.text(), d.Text5.text()};
    }
    static QStringList stored()
    {
        const Module1 &m = module1();
        return {m.graphTitle, m.graphIdent, m.graphDescription, m.graphLocation};
    }
};

// `n` readings one minute apart on screen, as after a download.
void showRecording(Log1 &w, int n)
{
    Module1 &m = module1();
    setGraphStartUpFormats(w);
    m.shownCount = n;
    m.readingCount = n;
    m.downloadProgress = 100;
    m.displayUnits = "degC";
    m.displayUnitCode = 17;
    m.loggerNumber = 1234;
    for (int i = 1; i <= n; ++i) {
        w.shownValues[i] = 20 + 10 * std::sin(i / 10.0);
        w.shownTimes[i] = 45000.25 + i / 1440.0;
    }
}

} // namespace

TEST_F(DescribeWindow, LoadAndEveryShowingFillTheBoxesFromTheStoredTexts)
{
    Describe &d = forms().Describe();
    EXPECT_EQ(boxes(d), stored());
    EXPECT_EQ(d.Label5.caption(), "Description:");

    // Typed, then cancelled: the next showing starts from the stored texts again, which
    // meanwhile changed (a new recording).
    showModalAnd([](Describe &d) {
        d.Text1.setText("typed");
        d.Text3.setText("typed too");
        d.Command2.click();
    });
    module1().graphTitle = "New recording";
    module1().graphDescription.clear();
    showModalAnd([](Describe &d) {
        EXPECT_EQ(boxes(d), stored());
        d.Command2.click();
    });
}

// The dialog is created at start-up, before any recording: its boxes are empty, not the
// names of the layout. The texts of a recording opened before it first shows are in its
// boxes when it shows, with the focus in the title and Tab going title, ident, location,
// description, OK, Cancel; Cancel keeps the stored texts.
TEST_F(DescribeWindow, ACreatedEmptyDialogShowsTheTextsStoredBeforeItsFirstShowing)
{
    const QStringList texts = stored();
    Module1 &m = module1();
    for (QString *text : {&m.graphTitle, &m.graphIdent, &m.graphDescription, &m.graphLocation})
        text->clear();
    Describe &d = forms().Describe();
    EXPECT_EQ(boxes(d), QStringList(4, QString()));

    m.graphTitle = texts[0];
    m.graphIdent = texts[1];
    m.graphDescription = texts[2];
    m.graphLocation = texts[3];
    showModalAnd([&texts](Describe &d) {
        EXPECT_EQ(boxes(d), texts);
        EXPECT_EQ(QApplication::focusWidget(), &d.Text1);
        QList<QWidget *> tabs;
        for (QWidget *w = d.Text1.nextInFocusChain(); w != &d.Text1 && tabs.size() < 20; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&d))
                tabs << w;
        EXPECT_EQ(tabs, (QList<QWidget *>{&d.Text2, &d.Text5, &d.Text3, &d.Command1, &d.Command2}));
        d.Text1.setText("typed");
        d.Command2.click();
    });
    EXPECT_EQ(stored(), texts);
    EXPECT_EQ(module1().descriptionChanged, Dynamic(0));
}

TEST_F(DescribeWindow, OkStoresTheBoxesAndReportsWhetherOneChanged)
{
    struct Case {
        const char *name;
        platform::TextBox Describe::*line;  // a one-line box to type into, or null
        bool description;                   // type into the description box
        int changed;
    };
    const Case cases[] = {
        {"nothing", nullptr, false, 0},
        {"title", &Describe::Text1, false, 1},
        {"ident", &Describe::Text2, false, 1},
        {"location", &Describe::Text5, false, 1},
        {"description", nullptr, true, 1},
    };
    for (const Case &c : cases) {
        module1().descriptionChanged = 1;  // an earlier annotation changed something
        const QStringList before = stored();
        showModalAnd([&c](Describe &d) {
            if (c.line) {
                (d.*c.line).setFocus();
                QTest::keyClicks(&(d.*c.line), "X");
            }
            if (c.description) {
                d.Text3.setFocus();
                d.Text3.moveCursor(QTextCursor::End);
                QTest::keyClicks(&d.Text3, " X");
            }
            d.Command1.click();
        });
        EXPECT_EQ(module1().descriptionChanged, Dynamic(c.changed)) << c.name;
        EXPECT_EQ(stored() != before, c.changed == 1) << c.name;
    }
    EXPECT_EQ(stored(), (QStringList{"Cold storeX", "CS-1X", "Door opened twice X", "Hall 3X"}));
}

TEST_F(DescribeWindow, OkCutsAndCleansWhatWasTyped)
{
    showModalAnd([](Describe &d) {
        d.Text1.setText(QString(300, 't'));
        d.Text2.setText(QString(45, 'i'));
        d.Text3.setText(QString(1030, 'd'));
        d.Text5.setText("\"Hall\"");
        d.Command1.click();
    });
    EXPECT_EQ(stored(), (QStringList{QString(300, 't'), QString(40, 'i'), QString(1024, 'd'), " Hall "}));
    // The next showing shows what was stored; OK then changes nothing.
    showModalAnd([](Describe &d) {
        EXPECT_EQ(boxes(d), stored());
        d.Command1.click();
    });
    EXPECT_EQ(module1().descriptionChanged, Dynamic(0));
}

TEST_F(DescribeWindow, LongTextsFromAFileAreShownWholeAndAnUnchangedOkKeepsTheTitle)
{
    // Texts far longer than a one-line box holds by default, as a recording file may bring.
    const QString title(40000, 't');
    module1().graphTitle = title;
    module1().graphIdent = QString(40000, 'i');
    module1().graphLocation = QString(40000, 'l');
    showModalAnd([](Describe &d) {
        for (const platform::TextBox *box : {&d.Text1, &d.Text2, &d.Text5})
            EXPECT_EQ(box->text().size(), 40000) << box->objectName().toStdString();
        d.Command1.click();
    });
    EXPECT_EQ(module1().descriptionChanged, Dynamic(0));
    EXPECT_TRUE(module1().graphTitle == title) << module1().graphTitle.size();
    EXPECT_EQ(module1().graphIdent, QString(40, 'i'));
    EXPECT_EQ(module1().graphLocation, QString(40, 'l'));
}

TEST_F(DescribeWindow, ALineBreakIsNoPartOfATypedDescription)
{
    showModalAnd([](Describe &d) {
        d.Text3.setText("");
        d.Text3.setFocus();
        QTest::keyClicks(&d.Text3, "one");
        // Enter in the description box is the window's OK, not a new line.
        QTest::keyClick(&d.Text3, Qt::Key_Return);
    });
    EXPECT_EQ(module1().graphDescription, "one");
    EXPECT_EQ(module1().descriptionChanged, Dynamic(1));

    // Line breaks pasted in become blanks; Enter in a one-line box is OK as well.
    showModalAnd([](Describe &d) {
        d.Text3.setText("");
        d.Text3.setFocus();
        QGuiApplication::clipboard()->setText("two\nthree\r\nfour");
        d.Text3.paste();
        QTest::keyClick(&d.Text2, Qt::Key_Return);
    });
    EXPECT_EQ(module1().graphDescription, "two three four");

    // A description that came with line breaks (from a recording file) is shown and, when
    // left alone, kept as it was.
    module1().graphDescription = "line one\r\nline two";
    showModalAnd([](Describe &d) { d.Command1.click(); });
    EXPECT_EQ(module1().graphDescription, "line one\r\nline two");
    EXPECT_EQ(module1().descriptionChanged, Dynamic(0));
}

TEST_F(DescribeWindow, CancelCloseBoxAndEscapeStoreNothing)
{
    const std::pair<const char *, std::function<void(Describe &)>> ways[] = {
        {"Cancel", [](Describe &d) { d.Command2.click(); }},
        {"close box", [](Describe &d) { d.close(); }},
        {"Escape in a line", [](Describe &d) { QTest::keyClick(&d.Text2, Qt::Key_Escape); }},
        {"Escape in the description", [](Describe &d) { QTest::keyClick(&d.Text3, Qt::Key_Escape); }},
    };
    for (const auto &way : ways) {
        const char *name = way.first;
        const auto &close = way.second;
        module1().descriptionChanged = 1;
        const QStringList before = stored();
        showModalAnd([&close](Describe &d) {
            d.Text1.setText("typed");
            d.Text2.setText("typed");
            d.Text3.setText("typed");
            d.Text5.setText("typed");
            close(d);
        });
        EXPECT_EQ(module1().descriptionChanged, Dynamic(0)) << name;
        EXPECT_EQ(stored(), before) << name;
    }
}

TEST_F(DescribeWindow, AnnotateMarksTheRecordingUnsavedOnlyWhenSomethingChanged)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    Module1 &m = module1();
    showRecording(w, 200);
    w.redrawGraph();
    m.dataSaved = 1;
    w.Label16.setCaption(m.langText(62));
    w.Label16.setBackColor(QColor(0, 255, 0));
    w.mnuSaveTXT.setEnabled(false);
    const QImage unchanged = w.Picture1.image();

    struct Step {
        const char *name;
        std::function<void(Describe &)> act;
        bool unsaved;
    };
    const Step steps[] = {
        {"OK without change", [](Describe &d) { d.Command1.click(); }, false},
        {"Cancel after typing", [](Describe &d) { d.Text1.setText("Freezer"); d.Command2.click(); }, false},
        {"OK with a new title", [](Describe &d) { d.Text1.setText("Freezer"); d.Command1.click(); }, true},
    };
    for (const Step &s : steps) {
        whenShownModally<Describe>(qApp, [&s](Describe &d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 20000));
            s.act(d);
        });
        w.Command3_Click();
        EXPECT_EQ(m.dataSaved == 1, !s.unsaved) << s.name;
        EXPECT_EQ(w.mnuSaveTXT.enabled(), s.unsaved) << s.name;
        EXPECT_EQ(w.Label16.caption(), m.langText(s.unsaved ? 67 : 62)) << s.name;
        EXPECT_EQ(w.Label16.backColor(), s.unsaved ? QColor(255, 255, 0) : QColor(0, 255, 0)) << s.name;
        EXPECT_EQ(w.Picture1.image() != unchanged, s.unsaved) << s.name;
    }
    EXPECT_EQ(m.graphTitle, "Freezer");
    EXPECT_EQ(m.langText(67), "Data not saved");
}
