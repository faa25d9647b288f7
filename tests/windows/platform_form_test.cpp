// Window life cycle: load once, activation, modal show with other timers running, close box.
#include "platform/form.h"
#include "platform/form_registry.h"
#include "platform/interaction.h"
#include "platform/scripted_interaction.h"
#include "platform/text_box.h"
#include "platform/timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace platform;

class ProbeForm : public Form {
public:
    explicit ProbeForm(const QString &name = "ProbeForm") : Form(name) {}
    int loads = 0, activates = 0, resizes = 0, queries = 0;
    bool cancelClose = false;
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activates; }
    void Form_Resize() override { ++resizes; }
    void Form_QueryUnload(bool &cancel, int) override
    {
        ++queries;
        cancel = cancelClose;
    }
};

class OtherForm : public Form {
public:
    OtherForm() : Form("OtherForm") { connect(&Timer1, &Timer::tick, this, [this] { ++ticks; }); }
    Timer Timer1;
    int ticks = 0;
};

// Spins the event loop until cond() holds or a generous limit passes.
template <class F>
bool waitFor(F cond, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QTest::qWait(5);
    return cond();
}

class PlatformForm : public ::testing::Test {
protected:
    void TearDown() override { destroyAllForms(); }
};

TEST_F(PlatformForm, FirstTouchCreatesHiddenAndLoadsOnce)
{
    EXPECT_FALSE(formCreated<ProbeForm>());
    ProbeForm &f = form<ProbeForm>();
    ProbeForm &again = form<ProbeForm>();
    EXPECT_EQ(&f, &again);
    EXPECT_EQ(f.loads, 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.activates, 0);
    f.showModeless();
    f.hide();
    f.showModeless();
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(createdForms(), QStringList{"ProbeForm"});
}

TEST_F(PlatformForm, ActivateOnEachShowButNotAfterItsOwnMessageBox)
{
    ProbeForm &f = form<ProbeForm>();
    f.showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, 20000));
    EXPECT_EQ(f.activates, 1);

    // A real message box of the window opens and closes; the window gets the focus back.
    QMessageBox box(QMessageBox::Information, "t", "x", QMessageBox::Ok, &f);
    QTimer::singleShot(50, &box, [&box] { box.accept(); });
    box.exec();
    f.activateWindow();
    QTest::qWait(50);
    EXPECT_EQ(f.activates, 1);

    f.hide();
    f.showModeless();
    EXPECT_EQ(f.activates, 2);
}

TEST_F(PlatformForm, ModalShowReturnsWhenHiddenWhileOtherTimersTick)
{
    OtherForm &other = form<OtherForm>();
    other.Timer1.setInterval(10);
    ProbeForm &dialog = form<ProbeForm>();

    QTimer watcher;  // hides the dialog once the other window's timer has ticked a few times
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (other.ticks >= 3 || clock.elapsed() > 10000)
            dialog.hide();
    });
    watcher.start(5);
    dialog.showModal();
    EXPECT_GE(other.ticks, 3);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.shownModally());
    EXPECT_EQ(dialog.activates, 1);
}

// A window manager may minimize a modal window although it offers no minimize button; the
// other windows would then refuse every click and key with nothing in sight. A modal window
// that is minimized comes back; a modeless one stays minimized.
TEST_F(PlatformForm, AModalWindowThatIsMinimizedComesBack)
{
    ProbeForm &dialog = form<ProbeForm>();
    bool restored = false;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.setWindowState(dialog.windowState() | Qt::WindowMinimized);
        restored = waitFor([&] { return !dialog.isMinimized() && dialog.isVisible(); });
        dialog.hide();
    });
    dialog.showModal();
    EXPECT_TRUE(restored);

    OtherForm &other = form<OtherForm>();
    other.showModeless();
    other.setWindowState(other.windowState() | Qt::WindowMinimized);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(other.isMinimized());
}

TEST_F(PlatformForm, CloseBoxAsksQueryUnloadAndOnlyHides)
{
    ProbeForm &f = form<ProbeForm>();
    f.showModeless();
    f.cancelClose = true;
    f.close();
    EXPECT_EQ(f.queries, 1);
    EXPECT_TRUE(f.isVisible());
    f.cancelClose = false;
    f.unload();
    EXPECT_EQ(f.queries, 2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(&form<ProbeForm>(), &f);  // still the same instance
}

TEST_F(PlatformForm, ResizeHandlerFollowsSizeInTwips)
{
    ProbeForm &f = form<ProbeForm>();
    f.setSizeTw(9000, 6000);
    f.showModeless();
    ASSERT_TRUE(waitFor([&] { return f.resizes > 0; }));
    const int before = f.resizes;
    f.setSizeTw(12000, 7500);
    ASSERT_TRUE(waitFor([&] { return f.resizes > before; }));
    EXPECT_NEAR(f.widthTw(), 12000, 15 * 40);  // up to the window frame
}

// A window that shows itself at the end of its load handler, as the start-up window does.
class SelfShowingForm : public ProbeForm {
public:
    SelfShowingForm() : ProbeForm("SelfShowingForm") {}
    void Form_Load() override
    {
        ProbeForm::Form_Load();
        showModeless();
        resizesAtEndOfLoad = resizes;
    }
    int resizesAtEndOfLoad = -1;
};

TEST_F(PlatformForm, ResizeHandlerRunsWhenShownByItsOwnLoadHandler)
{
    SelfShowingForm &f = form<SelfShowingForm>();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.resizesAtEndOfLoad, 0);  // not while it is still loading
    EXPECT_GE(f.resizes, 1);
}

class PreviewForm : public Form {
public:
    PreviewForm() : Form("PreviewForm")
    {
        placeTw(Text1, client(), 120, 120, 1200, 300);
        setKeyPreview(true);
    }
    TextBox Text1;
    QList<int> keys;
    void Form_KeyPress(int keyAscii) override { keys << keyAscii; }
};

TEST_F(PlatformForm, KeyPreviewSeesCtrlLetterOnceFromAControl)
{
    PreviewForm &f = form<PreviewForm>();
    f.showModeless();
    f.Text1.setFocus();
    QTest::keyClick(&f.Text1, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(&f.Text1, Qt::Key_A);
    EXPECT_EQ(f.keys, (QList<int>{17, 'a'}));
}

} // namespace
