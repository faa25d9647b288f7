// Per-type faults the input-type table ends: a two-byte logger's header sets the range
// factor 1; degC and degF never relabel a recording of a non-temperature input; every
// re-conversion recomputes the record statistics and marks the recording unsaved; the
// menus after a redraw are those of the logger's header; a header of an input without menu
// rules leaves the Function menu shown, while a redraw keeps it hidden.
#include "core/language_rows.h"
#include "support/probe_logger_fixture.h"

#include <gtest/gtest.h>

using namespace app;
using platform::Dynamic;

namespace {

QByteArray rampBlock(int readings)
{
    QByteArray b;
    for (int i = 0; i < readings; ++i)
        b += char(60 + i);
    return b;
}

// 100 two-byte samples of raw value 1.0 (low byte 16, high byte 128).
QByteArray twoByteBlock()
{
    QByteArray b;
    for (int i = 0; i < 100; ++i)
        b += QByteArray::fromHex("1080");
    return b;
}

class InputTypeMends : public test_support::ProbeLoggerTest {};

} // namespace

TEST_F(InputTypeMends, TwoByteHeaderSetsRangeFactorOne)
{
    Log1 &w = start();
    Module1 &m = module1();
    // Right after start-up, before any live reading: the download has values.
    download(w, test_support::oneByteHeader(64), twoByteBlock());
    ASSERT_EQ(m.downloadProgress, 100);
    EXPECT_EQ(m.baseRangeFactor, 1);
    EXPECT_EQ(w.values[1], Dynamic(1.0));
    EXPECT_EQ(w.values[100], Dynamic(1.0));

    // After a one-byte logger of range code 2, the two-byte header still gives factor 1.
    QByteArray ranged = test_support::oneByteHeader(18);
    ranged[21] = 2;
    readHeader(w, ranged);
    ASSERT_EQ(m.rangeCode, 0.25);
    readHeader(w, test_support::oneByteHeader(70));
    EXPECT_EQ(m.rangeCode, 1);
}

TEST_F(InputTypeMends, UnitCommandsLeaveARecordingOfAnotherInputAlone)
{
    Log1 &w = start();
    Module1 &m = module1();
    download(w, test_support::oneByteHeader(19), rampBlock(100));
    ASSERT_EQ(m.displayUnits, "V rms ");
    const Dynamic first = w.values[1];
    m.dataSaved = 1;
    w.mnudegF_Click();
    EXPECT_EQ(m.fahrenheit, 1);  // the setting waits for a temperature logger
    EXPECT_EQ(m.currentUnits, "V rms ");
    EXPECT_EQ(m.displayUnits, "V rms ");
    EXPECT_EQ(w.values[1], first);
    EXPECT_EQ(m.dataSaved, 1);
}

TEST_F(InputTypeMends, EveryReconversionRecomputesStatisticsAndMarksUnsaved)
{
    struct Case {
        const char *name;
        int type;
        void (*command)(Log1 &);
        bool valuesChange;  // an unchanged profile leaves the save state
    };
    const Case cases[] = {
        {"degF on a thermistor recording", 17, [](Log1 &w) { w.mnudegF_Click(); }, true},
        {"Scale on a logger without a profile editor", 19, [](Log1 &w) { w.mnuScale_Click(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Log1 &w = start();
        Module1 &m = module1();
        QByteArray header = test_support::oneByteHeader(c.type);
        header[21] = 4;  // range factor 4 for the thermistor: every reading has a value
        download(w, header, rampBlock(100));
        ASSERT_EQ(m.downloadProgress, 100);
        // As a save leaves it, with statistics that no longer fit.
        m.dataSaved = 1;
        w.mnuSaveTXT.setEnabled(false);
        m.recordMax = m.recordMin = m.recordAverage = 0;
        c.command(w);
        double max = w.values[1].toNumber();
        for (int i = 2; i <= 100; ++i)
            max = std::max(max, w.values[i].toNumber());
        EXPECT_DOUBLE_EQ(m.recordMax.toNumber(), max);
        EXPECT_GT(max, 0);
        EXPECT_EQ(m.dataSaved, c.valuesChange ? 0 : 1);
        EXPECT_EQ(w.mnuSaveTXT.enabled(), c.valuesChange);
        if (c.valuesChange) {
            EXPECT_EQ(w.Label16.caption(), m.langText(kRowNotSaved));
        }
    }
}

TEST_F(InputTypeMends, MenusAfterADownloadAreThoseOfTheHeader)
{
    struct Case {
        int type;
        bool function, scale;
    };
    const Case cases[] = {{32, false, true}, {19, false, false}, {29, false, true}, {17, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        Log1 &w = start();
        download(w, test_support::oneByteHeader(c.type), rampBlock(100));
        ASSERT_EQ(module1().downloadProgress, 100);
        EXPECT_EQ(w.mnuFunc.visible(), c.function);
        EXPECT_EQ(w.mnuScale.visible(), c.scale);
    }
}

TEST_F(InputTypeMends, HeaderShowsFunctionForInputsWithoutMenuRulesAndARedrawHidesIt)
{
    struct Case {
        int type;
        bool afterHeader, afterRedraw;
    };
    const Case cases[] = {{0, true, false},  {5, true, false},   {7, true, false}, {10, true, false},
                          {11, true, false}, {18, false, false}, {17, true, true}};
    Log1 &w = start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        w.mnuFunc.setVisible(false);
        readHeader(w, test_support::oneByteHeader(c.type));
        ASSERT_EQ(module1().inputType, c.type);
        EXPECT_EQ(w.mnuFunc.visible(), c.afterHeader);
        // A download ends with a redraw.
        download(w, test_support::oneByteHeader(c.type), rampBlock(100));
        ASSERT_EQ(module1().downloadProgress, 100);
        EXPECT_EQ(w.mnuFunc.visible(), c.afterRedraw);
    }
}
