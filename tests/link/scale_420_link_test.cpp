// The 4 to 20 mA profile end to end with the simulated logger on a real pseudo-terminal:
// download, Scale, points typed on the keyboard, OK and Yes to save a ".420" file, the
// recording converted into the profile's units; the Scaling menu's entry mode leaving the
// live reading alone; the profile in force after exit and a restart.
// With QUORVANE_SHOTS set to a folder, the windows are saved there as PNG images on the way.
#include "app/forms.h"
#include "core/module1.h"
#include "core/point_text.h"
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

void shot(QWidget &w, const char *name)
{
    const QString folder = qEnvironmentVariable("QUORVANE_SHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(200);  // let the window paint on a real display
    w.grab().save(QDir(folder).filePath(QString::fromUtf8(name) + ".png"));
}

void typeInto(platform::TextBox &box, const QString &text)
{
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Return);
}

class Scale420Link : public test_support::SimulatorWindowTest {
protected:
    Log1 &startLinked()
    {
        Log1 &w = forms().Log1();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.linkUp == 1 && w.headerDone == 1; }, kWaitMs));
        return w;
    }
};

} // namespace

TEST_F(Scale420Link, ProfileEnteredAtScaleConvertsTheDownloadAndStaysAfterARestart)
{
    constexpr int kReadings = 300;
    LoggerConfig c;
    c.inputType = 29;
    c.rangeCode = 3;  // range factor 1/8: ten counts a milliampere
    c.loggerNumber = 420;
    c.readings = generateWaveform(Wave::Ramp, kReadings, 40, 200, kReadings, c.inputType);
    startSimulator(c);

    test_support::startMainWindowOnPort(1);
    forms().Log1().show();
    Log1 &w = startLinked();
    Module1 &m = module1();
    ASSERT_EQ(m.inputType, 29);

    test_support::whenShownModally<frmTimeset>(&w, [](frmTimeset &d) { d.Command2.click(); });
    w.mnuDownload.click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.downloadProgress == 100 && w.downloadRequested == 0; },
                                kWaitMs));
    ASSERT_EQ(m.readingCount, kReadings);

    // Scale: the editor, points typed on the keyboard, OK, Yes, a file name.
    const QString file = dir.filePath("tank");
    ui.queueAnswer(platform::vbYes);
    ui.queueFileName(file);
    bool shown = false;
    test_support::whenShownModally<input420>(&w, [&](input420 &e) {
        shown = true;
        EXPECT_EQ(e.caption(), "4 to 20 ma");
        typeInto(e.pointBox(1), "0");
        typeInto(e.pointBox(17), "2000");
        e.Text18.setFocus();
        QTest::keyClicks(&e.Text18, "litre");
        shot(e, "01-scale-editor");
        e.Command1.click();
    });
    w.mnuScale.click();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(readProfileFile(file + ".420", "4to20file", 17).ok());
    EXPECT_EQ(m.displayUnits, "litre");
    // Ten counts a milliampere; 4 mA is 0 litre, 20 mA 2000 litre.
    for (int i : {1, kReadings / 2, kReadings})
        EXPECT_NEAR(w.values[i].toNumber(), (c.readings[std::size_t(i - 1)] / 10 - 4) * 125, 1e-9);
    shot(w, "02-graph-in-litre");

    // Scaling: entry mode; edits there leave the shared profile and the live reading alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Label19.caption().isEmpty(); }, kWaitMs));
    const QString liveBefore = w.Label19.caption();
    const Dynamic tableBefore = m.ma420ScaleTable[12];
    w.mnu420sca.click();
    input420 &e = forms().input420();
    ASSERT_TRUE(e.inEntryMode());
    EXPECT_TRUE(e.Command3.isVisible());
    EXPECT_FALSE(e.Command1.isVisible());
    typeInto(e.pointBox(1), "500");
    shot(e, "03-entry-mode");
    QTest::qWait(1500);  // live readings go on meanwhile
    EXPECT_EQ(m.ma420ScaleTable[12].toNumber(), tableBefore.toNumber());
    EXPECT_EQ(w.Label19.caption(), liveBefore);
    e.Command3.click();

    // Exit and start again: the profile is in force, every box can be left.
    ui.queueAnswer(platform::vbOK);  // leave the recording unsaved
    w.mnuExit_Click();
    ASSERT_EQ(endCodes, QList<int>{0});
    platform::destroyAllForms();
    resetModule1();
    Log1 &again = startLinked();
    again.show();
    EXPECT_EQ(m.profileNotApplied, 0);
    EXPECT_EQ(m.unitNames[29], "litre");
    EXPECT_EQ(m.ma420ScaleTable[12].toNumber(), 1000);
    test_support::whenShownModally<input420>(&again, [&](input420 &e) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e, kWaitMs));
        for (int k = 1; k <= 17; ++k)
            EXPECT_TRUE(scale::pointTextAccepted(e.pointBox(k).text()));
        e.pointBox(1).setFocus();
        QTest::keyClick(&e.pointBox(1), Qt::Key_Down);
        EXPECT_TRUE(e.pointBox(2).hasFocus());
        shot(e, "04-after-restart");
        e.Command2.click();
    });
    again.mnuScale.click();
}
