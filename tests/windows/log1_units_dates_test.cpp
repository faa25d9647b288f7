// The temperature-unit and date-order commands of the main window: a unit switch converts
// the connected logger's downloaded recording again and does nothing else to any other
// recording; the date order sets every date and time format of the window.
#include "support/probe_logger_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace app;
using platform::Dynamic;

namespace {

// A thermistor logger (type 17), range code 4, logger 513, raw readings 60 .. 159.
QByteArray thermistorHeader()
{
    QByteArray h = test_support::oneByteHeader(17);
    h[21] = 4;
    return h;
}

QByteArray thermistorBlock()
{
    QByteArray b;
    for (int i = 0; i < 100; ++i)
        b += char(60 + i);
    return b;
}

class Log1UnitsDates : public test_support::ProbeLoggerTest {};

} // namespace

TEST_F(Log1UnitsDates, FahrenheitConvertsTheRecordingOfTheConnectedLogger)
{
    Log1 &w = start();
    Module1 &m = module1();
    download(w, thermistorHeader(), thermistorBlock());
    ASSERT_EQ(m.downloadProgress, 100);
    EXPECT_EQ(m.displayUnits, "degC");
    QList<Dynamic> celsius;
    for (int i = 1; i <= 100; ++i)
        celsius << w.values[i];
    ASSERT_TRUE(celsius[50].isNumber());

    w.mnudegF_Click();
    EXPECT_EQ(m.fahrenheit, 1);
    EXPECT_EQ(m.currentUnits, "degF");
    EXPECT_TRUE(w.mnudegF.checked());
    EXPECT_FALSE(w.mnudegC.checked());
    EXPECT_EQ(m.displayUnits, "degF");
    EXPECT_EQ(m.displayUnitCode, 17);
    for (int i = 1; i <= 100; ++i) {
        ASSERT_TRUE(celsius[i - 1].isNumber()) << i;
        EXPECT_NEAR(w.values[i].toNumber(), celsius[i - 1].toNumber() * 9 / 5 + 32, 1e-9) << i;
    }

    // The same unit again does nothing.
    w.values[1] = 999;
    w.mnudegF_Click();
    EXPECT_EQ(w.values[1], Dynamic(999));

    w.mnudegC_Click();
    EXPECT_EQ(m.displayUnits, "degC");
    EXPECT_NEAR(w.values[51].toNumber(), celsius[50].toNumber(), 1e-9);
    EXPECT_TRUE(w.mnudegC.checked());
}

TEST_F(Log1UnitsDates, AUnitChosenBeforeATemperatureLoggerIsTakenByItsHeader)
{
    Log1 &w = start();  // no logger has answered yet
    Module1 &m = module1();
    ASSERT_EQ(m.fahrenheit, 0);
    w.mnudegF_Click();
    EXPECT_EQ(m.fahrenheit, 1);
    EXPECT_TRUE(w.mnudegF.checked());
    EXPECT_FALSE(w.mnudegC.checked());
    readHeader(w, thermistorHeader());
    EXPECT_EQ(m.currentUnits, "degF");
}

TEST_F(Log1UnitsDates, AnyOtherRecordingKeepsItsValuesAndUnits)
{
    struct Case {
        const char *name;
        std::function<void(Log1 &, Module1 &)> setUp;
        bool unitChanges;   // fahrenheit and the check marks change
        bool unitsInForce;  // the units in force follow
    };
    const Case cases[] = {
        {"a transfer running", [](Log1 &, Module1 &m) { m.linkState = 2; }, false, false},
        {"a recording from a file", [](Log1 &, Module1 &m) { m.dataFromFile = 1; }, true, true},
        {"another logger connected", [](Log1 &, Module1 &m) { m.otherLoggerWarning = 1; }, true, true},
        {"another logger number", [](Log1 &w, Module1 &) { w.headerLoggerNumber = 7; }, true, true},
        {"another input type connected", [](Log1 &, Module1 &m) { m.inputType = 64; }, true, true},
        {"the link down", [](Log1 &w, Module1 &) { w.linkUp = 0; }, true, true},
        // No temperature input connected: the setting changes, for the next temperature
        // logger, and the units in force stay.
        {"No Logger chosen", [](Log1 &, Module1 &m) { m.inputType = 0; }, true, false},
        {"a voltage input connected", [](Log1 &, Module1 &m) { m.inputType = 19; }, true, false},
    };
    Log1 &w = start();
    Module1 &m = module1();
    download(w, thermistorHeader(), thermistorBlock());
    ASSERT_EQ(m.downloadProgress, 100);
    const Dynamic before = w.values[50];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m.fahrenheit = 0;
        m.currentUnits = "degC";
        m.linkState = 0;
        m.dataFromFile = 0;
        m.otherLoggerWarning = 0;
        m.inputType = 17;
        w.linkUp = 1;
        w.headerLoggerNumber = 513;
        w.showTemperatureUnitChecks();
        c.setUp(w, m);

        w.mnudegF_Click();
        EXPECT_EQ(m.fahrenheit, c.unitChanges ? 1 : 0);
        EXPECT_EQ(w.mnudegF.checked(), c.unitChanges);
        EXPECT_EQ(m.currentUnits, c.unitsInForce ? "degF" : "degC");
        EXPECT_EQ(m.displayUnits, "degC");
        EXPECT_EQ(w.values[50], before);
    }
}

TEST_F(Log1UnitsDates, DateOrderSetsEveryFormatAndAsksForTheHeaderAgain)
{
    struct Case {
        bool us;
        QStringList formats;  // full, short, date, time, minute, hour, tag
    };
    const Case cases[] = {
        {true, {"mm/dd/yy hh:mm:ss am/pm", "m/d/yy hh:mm:ss am/pm", "m/d/yy", "hh:mm:ss am/pm", "h:mm am/pm",
                "h am/pm", "US"}},
        {true, {"mm/dd/yy hh:mm:ss am/pm", "m/d/yy hh:mm:ss am/pm", "m/d/yy", "hh:mm:ss am/pm", "h:mm am/pm",
                "h am/pm", "US"}},  // also when already chosen
        {false, {"dd/mm/yy hh:mm:ss", "d/m/yy hh:mm:ss", "d/m/yy", "hh:mm:ss", "h:mm", "   hh", "EUR"}},
    };
    Log1 &w = start();
    Module1 &m = module1();
    w.linkUp = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.us ? "USA" : "Europe");
        m.linkState = 0;
        if (c.us)
            w.mnuUsa_Click();
        else
            w.mnuEur_Click();
        EXPECT_EQ((QStringList{w.fullDateTimeFormat, w.shortDateTimeFormat, w.dateFormat, w.timeFormat,
                               w.minuteFormat, w.hourFormat, w.dateOrderTag}),
                  c.formats);
        EXPECT_EQ(m.usDateFormat, c.us ? 1 : 0);
        EXPECT_EQ(w.mnuUsa.checked(), c.us);
        EXPECT_EQ(w.mnuEur.checked(), !c.us);
        EXPECT_EQ(m.linkState, 1);  // the update command ran
    }
}
