// The keyboard reaches every control a window shows: Tab, from where the focus starts,
// visits each button, option group and text box of the window in a sensible order, and the
// date and time fields step with the Up and Down keys as their arrows do. Each showing of a
// window starts with the focus where its first showing does, wherever the last one left it.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/Describe/Describe.h"
#include "dialogs/PrintOpt/PrintOpt.h"
#include "dialogs/SaveOpt/SaveOpt.h"
#include "dialogs/about2/about2.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "main_window/log1.h"
#include "scale_editors/scale_editor.h"
#include "support/main_window_fixture.h"
#include "support/started_main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace app;
using test_support::whenShownModally;

namespace {

constexpr int kWaitMs = 20000;

// The widgets Tab visits from the focus widget of the active `window` (or from the first one
// Tab reaches), in order, once round.
QList<QWidget *> tabChain(QWidget &window)
{
    QList<QWidget *> visited;
    if (!window.focusWidget())  // nothing has the focus yet: Tab gives it to the first control
        QTest::keyClick(&window, Qt::Key_Tab);
    for (int i = 0; i < 200; ++i) {
        QWidget *f = QApplication::focusWidget();
        if (!f || f->window() != &window || visited.contains(f))
            break;
        visited << f;
        QTest::keyClick(f, Qt::Key_Tab);
    }
    return visited;
}

// The window's shown controls a keyboard user must reach: buttons, text boxes, and of each
// group of option buttons one (Tab enters a group at its selected option, arrows move on).
QStringList unreached(QWidget &window, const QList<QWidget *> &chain)
{
    QStringList out;
    QList<QWidget *> groupsReached;
    for (QWidget *w : chain)
        if (qobject_cast<QRadioButton *>(w))
            groupsReached << w->parentWidget();
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window) || !w->isEnabled())
            continue;
        const bool option = qobject_cast<QRadioButton *>(w) != nullptr;
        const bool control = (qobject_cast<QAbstractButton *>(w) && w->focusPolicy() != Qt::NoFocus) ||
                             qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);
        if (!control && !option)
            continue;
        if (option ? !groupsReached.contains(w->parentWidget()) : !chain.contains(w))
            out << QString::fromLatin1(w->metaObject()->className()) + " " +
                       (qobject_cast<QAbstractButton *>(w) ? qobject_cast<QAbstractButton *>(w)->text() : w->objectName());
    }
    return out;
}

class TabOrder : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        test_support::stopTimers(test_support::startMainWindowOnPort(1));
    }

    // Shows window T modally and runs `whileShown` once it is active; then hides it.
    template <class T>
    void showModalAnd(const std::function<void(T &)> &whileShown)
    {
        bool ran = false;
        whenShownModally<T>(qApp, [&](T &d) {
            ran = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d, kWaitMs));
            whileShown(d);
            d.hide();
        });
        platform::form<T>().showModal();
        EXPECT_TRUE(ran);
    }

    template <class T>
    void expectEveryControlReached()
    {
        SCOPED_TRACE(platform::form<T>().objectName().toStdString());
        showModalAnd<T>([](T &d) {
            SCOPED_TRACE(d.objectName().toStdString());
            const QList<QWidget *> chain = tabChain(d);
            EXPECT_FALSE(chain.isEmpty());
            EXPECT_EQ(unreached(d, chain), QStringList());
        });
    }
};

TEST_F(TabOrder, TheDateAndTimeFieldsComeAfterOkAndCancelAndStepWithTheArrowKeys)
{
    showModalAnd<frmTimeset>([](frmTimeset &d) {
        EXPECT_EQ(tabChain(d), (QList<QWidget *>{&d.Command2, &d.Command3, &d.Text1, &d.Text2, &d.Text3, &d.Text4,
                                                  &d.Text5, &d.Text6}));
        const int month = d.Text1.text().toInt();
        d.Text1.setFocus();
        QTest::keyClick(&d.Text1, Qt::Key_Up);
        EXPECT_EQ(d.Text1.text().toInt(), month % 12 + 1);
        QTest::keyClick(&d.Text1, Qt::Key_Down);
        EXPECT_EQ(d.Text1.text().toInt(), month);
    });
}

TEST_F(TabOrder, EveryDialogLetsTabReachEachOfItsControls)
{
    expectEveryControlReached<frmTimeset>();
    expectEveryControlReached<frmPort>();
    expectEveryControlReached<Describe>();
    expectEveryControlReached<PrintOpt>();
    expectEveryControlReached<SaveOpt>();
    expectEveryControlReached<about2>();
    expectEveryControlReached<input420>();
}

TEST_F(TabOrder, AnEditorInProfileEntryLetsTabReachEachOfItsControls)
{
    input420 &e = forms().input420();
    e.showForEntry();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e, kWaitMs));
    const QList<QWidget *> chain = tabChain(e);
    EXPECT_EQ(unreached(e, chain), QStringList());
    // The point boxes in their rows' order, then the units, Clear All and Close.
    ASSERT_GE(chain.size(), 20);
    const qsizetype first = chain.indexOf(&e.pointBox(1));
    ASSERT_GE(first, 0);
    for (int k = 1; k <= 17; ++k)
        EXPECT_EQ(chain[(first + k - 1) % chain.size()], &e.pointBox(k)) << k;
    EXPECT_EQ(chain[(first + 17) % chain.size()], &e.Text18);
    EXPECT_EQ(chain[(first + 18) % chain.size()], &e.Command4);
    EXPECT_EQ(chain[(first + 19) % chain.size()], &e.Command3);
    e.Command3.click();
}

// Keys go where the window's focus is (the widget that gets the keyboard focus whenever the
// window is active). Tab and Escape leave the focus on Cancel; the next showing starts on OK
// again, so that Enter confirms the time and the download goes ahead.
TEST_F(TabOrder, EachShowingOfTheDateAndTimeWindowStartsOnOk)
{
    Module1 &m = module1();
    m.clockFromMenu = 0;  // shown by Download
    showModalAnd<frmTimeset>([](frmTimeset &d) {
        EXPECT_EQ(d.focusWidget(), &d.Command2);
        QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(d.focusWidget(), &d.Command3);
        QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(m.skipDownloadRequest, 1);
    m.skipDownloadRequest = 0;  // as Download leaves it
    showModalAnd<frmTimeset>([](frmTimeset &d) {
        ASSERT_EQ(d.focusWidget(), &d.Command2);
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(m.clockConfirmed, 1);
    EXPECT_EQ(m.skipDownloadRequest, 0);
}

// An editor closed with the mouse keeps no focus on the button: shown by Scale (whose
// buttons are others) or by File > Scaling, digits typed go into its first box and Enter
// takes them there, the editor staying open.
TEST_F(TabOrder, EachShowingOfAnEditorStartsInItsFirstBox)
{
    input420 &e = forms().input420();
    const auto typeIntoFocus = [&e](const QString &digits) {
        ASSERT_EQ(e.focusWidget(), &e.pointBox(1));
        QTest::keyClicks(e.focusWidget(), digits);
        QTest::keyClick(e.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(e.pointBox(1).text(), digits);
        EXPECT_TRUE(e.isVisible());
    };
    struct Showing {
        const char *by;
        bool scale;  // by Scale, modally; else by File > Scaling
    };
    for (const Showing &showing : {Showing{"Scaling", false}, Showing{"Scale", true}, Showing{"Scaling again", false}}) {
        SCOPED_TRACE(showing.by);
        if (showing.scale) {
            whenShownModally<input420>(qApp, [&](input420 &) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(&e, kWaitMs));
                typeIntoFocus(QStringLiteral("4"));
                QTest::mouseClick(&e.Command2, Qt::LeftButton);  // Cancel
                e.hide();
            });
            e.showForScale();
        } else {
            e.showForEntry();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&e, kWaitMs));
            typeIntoFocus(QStringLiteral("12"));
            QTest::mouseClick(&e.Command3, Qt::LeftButton);  // Close
        }
        EXPECT_FALSE(e.isVisible());
    }
}

} // namespace
