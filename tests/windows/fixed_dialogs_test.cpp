// The program's fixed-size dialogs ask the window system for a window that cannot be resized
// (smallest size equal to largest, before and after it is shown) and has a title and a close
// box but no minimize or maximize button.
#include "app/forms.h"
#include "dialogs/Describe/Describe.h"
#include "dialogs/PrintOpt/PrintOpt.h"
#include "dialogs/SaveOpt/SaveOpt.h"
#include "dialogs/about2/about2.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "dialogs/functions/function_dialogs.h"
#include "dialogs/langfrm/langfrm.h"
#include "scale_editors/scale_editor.h"
#include "support/main_window_fixture.h"
#include "support/started_main_window.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace app;

namespace {

class FixedDialogs : public test_support::MainWindowTest {};

TEST_F(FixedDialogs, AskForNoResizingAndNoMinimizeOrMaximizeButton)
{
    test_support::stopTimers(test_support::startMainWindowOnPort(1));
    const std::initializer_list<platform::Form *> dialogs = {
        &forms().about2(), &forms().Func1(), &forms().FUNC2(), &forms().FUNC3(), &forms().frmPort(),
        &forms().frmTimeset(), &forms().langfrm(), &forms().Describe(), &forms().PrintOpt(),
        &forms().SaveOpt(), &forms().custom(), &forms().input100mv(), &forms().input10v(),
        &forms().input420(), &forms().inputbipo100mv(), &forms().inputbipo10mv()};
    for (platform::Form *d : dialogs) {
        SCOPED_TRACE(d->objectName().toStdString());
        const Qt::WindowFlags f = d->windowFlags();
        EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(f.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
        EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint));
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        d->show();
        QApplication::processEvents();
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        EXPECT_EQ(d->size(), d->maximumSize());
        d->hide();
    }
}

} // namespace
