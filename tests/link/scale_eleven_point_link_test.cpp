// The 0 to 10 V, 0 to 100 mV and custom profiles end to end with the simulated logger on a
// real pseudo-terminal: download, Scale opens the logger's editor, points typed on the
// keyboard, OK, the recording converted into the profile's units; a ".10V" file saved from
// the 0 to 10 V editor opens in the 0 to 100 mV editor and is refused by the custom editor.
// With QUORVANE_SHOTS set to a folder, the windows are saved there as PNG images on the way.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/frmTimeset/frmTimeset.h"
#include "files/profile_file.h"
#include "logger_sim.h"
#include "main_window/log1.h"
#include "scale_editors/scale_editor.h"
#include "support/simulator_window_fixture.h"
#include "support/started_main_window.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace app;
using namespace loggersim;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kReadings = 200;

void shot(QWidget &w, const QString &name)
{
    const QString folder = qEnvironmentVariable("QUORVANE_SHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(200);  // let the window paint on a real display
    w.grab().save(QDir(folder).filePath(name + ".png"));
}

void typeInto(platform::TextBox &box, const QString &text)
{
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Return);
}

struct Logger {
    const char *name;
    int inputType;
    const char *caption;
    // The header's range code, and the counts of one step of the profile at the range factor
    // it gives: 0 to 10 V and 0 to 100 mV take 2^-3 from code 3 (25 counts a volt, or 10 mV),
    // custom 2^-1 from code 1 (100 counts 10 input units).
    int rangeCode;
    double countsPerStep;
};

class ElevenPointLink : public test_support::SimulatorWindowTest,
                        public ::testing::WithParamInterface<Logger> {
protected:
    Log1 &startDownloaded(const LoggerConfig &c)
    {
        startSimulator(c);
        test_support::startMainWindowOnPort(1);
        Log1 &w = forms().Log1();
        w.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.linkUp == 1 && w.headerDone == 1; }, kWaitMs));
        test_support::whenShownModally<frmTimeset>(&w, [](frmTimeset &d) { d.Command2.click(); });
        w.mnuDownload.click();
        Module1 &m = module1();
        EXPECT_TRUE(QTest::qWaitFor([&] { return m.downloadProgress == 100 && w.downloadRequested == 0; },
                                    kWaitMs));
        return w;
    }

    // Runs `action` in the editor the Scale command shows for the logger's input type.
    template <class W>
    static void whenScaleShows(Log1 &w, const std::function<void(ScaleEditor &)> &action)
    {
        test_support::whenShownModally<W>(&w, [action](W &e) { action(e); });
    }
};

TEST_P(ElevenPointLink, ScaleOpensTheLoggersEditorAndTheDownloadIsConvertedIntoItsUnits)
{
    const Logger &p = GetParam();
    LoggerConfig c;
    c.inputType = p.inputType;
    c.rangeCode = p.rangeCode;
    c.loggerNumber = 100 + p.inputType;
    c.readings = generateWaveform(Wave::Ramp, kReadings, 20, 240, kReadings, c.inputType);
    Log1 &w = startDownloaded(c);
    Module1 &m = module1();
    ASSERT_EQ(m.inputType, p.inputType);
    ASSERT_EQ(m.readingCount, kReadings);

    // Step 0 is 0 units and step 10 is 1000: 100 units a step.
    bool shown = false;
    const auto edit = [&](ScaleEditor &e) {
        shown = true;
        EXPECT_EQ(e.caption(), p.caption);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e, kWaitMs));
        typeInto(e.pointBox(1), "0");
        typeInto(e.pointBox(11), "1000");
        typeInto(e.pointBox(6), "500");
        e.Text18.setFocus();
        QTest::keyClicks(&e.Text18, "gal");
        shot(e, QStringLiteral("%1-1-editor").arg(p.name));
        e.Command1.click();
    };
    ui.queueAnswer(platform::vbNo);
    switch (p.inputType) {
    case 22: whenScaleShows<input10v>(w, edit); break;
    case 20: whenScaleShows<input100mv>(w, edit); break;
    default: whenScaleShows<custom>(w, edit); break;
    }
    // The graph's redraw shows Scale again for 20 and 22 only; for a custom-input logger the
    // next status header does (update asks for it).
    if (!w.mnuScale.visible())
        w.Command1.click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.mnuScale.visible() && w.mnuScale.enabled(); }, kWaitMs));
    w.mnuScale.click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(m.displayUnits, "gal");
    EXPECT_EQ(m.unitNames[p.inputType], "gal");
    for (int i : {1, kReadings / 2, kReadings})
        EXPECT_NEAR(w.values[i].toNumber(), c.readings[std::size_t(i - 1)] / p.countsPerStep * 100, 1e-9) << i;
    shot(w, QStringLiteral("%1-2-graph").arg(p.name));

    ui.queueAnswer(platform::vbOK);  // leave the recording unsaved
    w.mnuExit_Click();
}

INSTANTIATE_TEST_SUITE_P(Loggers, ElevenPointLink,
                         ::testing::Values(Logger{"input10v", 22, "10 Volt", 3, 25},
                                           Logger{"input100mv", 20, "100 mV", 3, 25},
                                           Logger{"custom", 32, "Custom Scale", 1, 100}),
                         [](const auto &info) { return std::string(info.param.name); });

class ElevenPointFilesLink : public test_support::SimulatorWindowTest {};

TEST_F(ElevenPointFilesLink, ATenVoltFileOpensInTheHundredMillivoltEditorAndTheCustomEditorRefusesIt)
{
    LoggerConfig c;
    c.inputType = 22;
    c.rangeCode = 3;
    c.readings = generateWaveform(Wave::Sine, kReadings, 20, 240, 50, c.inputType);
    startSimulator(c);
    test_support::startMainWindowOnPort(1);
    Log1 &w = forms().Log1();
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.linkUp == 1 && w.headerDone == 1; }, kWaitMs));

    // File > Scaling > 0 to 10 V: a profile entered and saved as a ".10V" file.
    const QString file = dir.filePath("tank");
    w.mnu10sca.click();
    input10v &v = forms().input10v();
    ASSERT_TRUE(v.inEntryMode());
    typeInto(v.pointBox(1), "2");
    typeInto(v.pointBox(11), "12");
    v.Text18.setFocus();
    QTest::keyClicks(&v.Text18, "ft");
    ui.queueFileName(file);
    v.mnuSave1.click();
    ASSERT_TRUE(readProfileFile(file + ".10V", "10vfile", 11).ok());
    shot(v, "files-1-ten-volt-saved");
    v.Command3.click();

    // File > Scaling > 0 to 100 mV: Open the ".10V" file.
    w.mnu100sca.click();
    input100mv &mv = forms().input100mv();
    ui.queueFileName(file + ".10V");
    mv.mnuOpen1.click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(mv.pointBox(11).text(), "12");
    EXPECT_EQ(mv.Text18.text(), "ft");
    EXPECT_EQ(mv.Frame1.caption(), file + ".10V");
    shot(mv, "files-2-hundred-millivolt-opened-it");
    mv.Command3.click();

    // The custom editor (Scale for a custom-input logger) refuses it.
    module1().inputType = 32;
    test_support::whenShownModally<custom>(&w, [&](custom &e) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e, kWaitMs));
        ui.queueFileName(file + ".10V");
        // The message box is scripted; the shot shows the editor unchanged after it.
        e.mnuOpen1.click();
        shot(e, "files-3-custom-refused-it");
        e.Command2.click();
    });
    w.mnuScale.click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "Not a valid Custom profile");
    EXPECT_EQ(ui.messages[0].title, "Sorry");
    EXPECT_TRUE(module1().customPoints[10].isEmpty());

    w.mnuExit_Click();
}

} // namespace
