// Every caption of every window can be read whole in each shipped language: each text is
// measured with its control's font as the control lays it out, in every state that gives the
// control another text (status lines, the logger frame, the month names of the date line).
#include "app/forms.h"
#include "core/module1.h"
#include "core/software_clock.h"
#include "dialogs/Describe/Describe.h"
#include "dialogs/PrintOpt/PrintOpt.h"
#include "dialogs/SaveOpt/SaveOpt.h"
#include "dialogs/about2/about2.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "dialogs/functions/function_dialogs.h"
#include "dialogs/langfrm/langfrm.h"
#include "files/probes_file.h"
#include "files/settings_file.h"
#include "main_window/log1.h"
#include "scale_editors/scale_editor.h"
#include "support/caption_fit.h"
#include "support/main_window_fixture.h"
#include "support/started_main_window.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace app;

namespace {

class CaptionsFit : public test_support::MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    Log1 &start(int language)
    {
        EXPECT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
        auto stored = std::make_unique<Module1>();
        stored->commPort = Int16(1);
        stored->languageIndex = language;
        stored->baudRate = 1200;
        writeSettingsFile(kSettingsFileName, *stored);
        Log1 &w = forms().Log1();
        test_support::stopTimers(w);
        EXPECT_TRUE(readProbesFile(QStringLiteral(DATA_DIR "/probes.dat"), module1()).ok());
        return w;
    }

    // Gives `set` each of `texts` in turn and notes each one that does not fit `control`.
    template <class C>
    void eachText(C &control, const QStringList &texts)
    {
        for (const QString &text : texts) {
            control.setCaption(text);
            if (const QString why = test_support::captionMisfit(control); !why.isEmpty())
                misfits << control.window()->objectName() + ": " + why;
        }
    }

    QStringList misfits;
};

TEST_P(CaptionsFit, EveryCaptionOfEveryWindowFitsItsControl)
{
    Log1 &w = start(GetParam());
    const Module1 &m = module1();
    auto T = [&m](int row) { return m.langText(row); };

    // What the main window's procedures write into its labels and frame.
    eachText(w.Label15, {T(57), T(65), T(66), T(84)});
    eachText(w.Label16, {T(62), T(67)});
    eachText(w.Label6, {T(63), T(64)});
    eachText(w.Label7, {T(89)});
    eachText(w.Label14, {"100"});
    eachText(w.Frame1, {T(90), T(151) + " 65535" + T(152)});
    // The date line of the date and time dialog, with each month's name.
    frmTimeset &timeset = forms().frmTimeset();
    for (int month = 1; month <= 12; ++month) {
        const ClockFields f{std::int16_t(month), 28, 2026, 23, 59, 30};
        eachText(timeset.Label7, {clockDateLine(f, T(101 + month), false), clockDateLine(f, T(101 + month), true)});
    }
    timeset.Timer1_Timer();

    for (auto *d : std::initializer_list<FunctionDialog *>{&forms().Func1(), &forms().FUNC2(), &forms().FUNC3()})
        d->Form_Activate();
    const std::initializer_list<QWidget *> windows = {
        &w, &forms().about2(), &forms().Func1(), &forms().FUNC2(), &forms().FUNC3(), &forms().frmPort(),
        &timeset, &forms().langfrm(), &forms().Describe(), &forms().PrintOpt(), &forms().SaveOpt(),
        &forms().custom(), &forms().input100mv(), &forms().input10v(), &forms().input420(),
        &forms().inputbipo100mv(), &forms().inputbipo10mv()};
    for (QWidget *window : windows)
        misfits << test_support::captionMisfits(*window);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, CaptionsFit, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == 1 ? std::string("English") : std::string("German");
                         });

} // namespace
