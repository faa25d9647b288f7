// The main window's graph: a redraw checked on Picture1's image (the curve inside the plot
// rectangle and nowhere else), the geometry and statistics it leaves, the busy state it ends,
// and the rebuild of a downloaded memory image through the window.
#include "core/module1.h"
#include "files/recording_file.h"
#include "main_window/log1.h"
#include "platform/date_serial.h"
#include "platform/format.h"
#include "platform/scripted_interaction.h"
#include "support/graph_window.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace app;
using platform::Dynamic;

namespace {

const QRgb kRed = qRgb(255, 0, 0);

class Log1Graph : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetModule1();
        platform::setInteraction(&ui);
        w = std::make_unique<Log1>();
        setGraphStartUpFormats(*w);
    }
    void TearDown() override
    {
        w.reset();
        platform::setInteraction(nullptr);
        resetModule1();
    }

    // `n` readings one minute apart, a sine between 10 and 30 degrees.
    void showSine(int n)
    {
        showTemperatureReadings(*w, n, [](int i) { return 20 + 10 * std::sin(i / 10.0); });
    }

    // The plot rectangle in pixels of Picture1's image.
    QRect plotPixels() const
    {
        const QPointF a = w->Picture1.toPixel({w->plotLeft, w->plotTop});
        const QPointF b = w->Picture1.toPixel({w->plotLeft + w->plotWidth, w->plotTop + w->plotHeight});
        return QRectF(a, b).toAlignedRect();
    }

    static int redPixels(const QImage &img, const QRect &inside, bool outside)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == kRed && inside.contains(x, y) != outside)
                    ++n;
        return n;
    }

    platform::ScriptedInteraction ui;
    std::unique_ptr<Log1> w;
};

} // namespace

TEST_F(Log1Graph, CurveLiesInsideThePlotRectangle)
{
    showSine(300);
    w->redrawGraph();
    const QImage img = w->Picture1.image();
    const QRect plot = plotPixels();
    ASSERT_GT(plot.width(), 100);
    ASSERT_GT(plot.height(), 100);
    EXPECT_GT(redPixels(img, plot, false), plot.width() / 2);
    EXPECT_EQ(redPixels(img, plot.adjusted(-1, -1, 1, 1), true), 0);
    // The frame's left edge is drawn in the foreground colour.
    const QRgb fore = w->Picture1.foreColor().rgb();
    int frame = 0;
    for (int dx = -1; dx <= 1; ++dx)
        frame += img.pixel(plot.left() + dx, plot.center().y()) == fore ? 1 : 0;
    EXPECT_EQ(frame, 1);

    // What the redraw leaves for the zoom, the cursor and printing.
    Module1 &m = module1();
    EXPECT_NEAR(w->plotLeft, 0.15 * w->Picture1.scaleWidth(), 1e-9);
    EXPECT_NEAR(w->plotHeight, 0.7 * w->Picture1.scaleHeight(), 1e-9);
    EXPECT_NEAR(w->axisMin, 10, 0.01);
    EXPECT_NEAR(w->axisMax, 30, 0.01);
    EXPECT_EQ(w->axisStep, 2);
    EXPECT_EQ(w->axisLow, 10);
    EXPECT_EQ(w->axisHigh, 30);  // the top reading lies just below 30
    EXPECT_EQ(w->axisStepCount, 10);
    EXPECT_EQ(w->gridSeconds, 3600);  // 299 minutes: hourly labels
    EXPECT_LE(w->gridStart, w->shownTimes[1]);
    EXPECT_GE(w->gridEnd, w->shownTimes[300]);
    EXPECT_EQ(m.valueFormat, "####0.0;-###0.0");
    EXPECT_NEAR(m.shownMax.toNumber(), 30, 0.01);
    EXPECT_NEAR(m.shownMin.toNumber(), 10, 0.01);
    EXPECT_EQ(m.shownLoggerNumber.toNumber(), 1234);
    EXPECT_EQ(w->Label29.caption(), platform::formatValue(m.shownMax, "###0.0"));
    EXPECT_EQ(w->Label40.caption(), "300");

    // The busy state is over; the Function menu fits a thermistor logger.
    EXPECT_FALSE(w->Label15.visible());
    EXPECT_TRUE(w->mnuFile.enabled());
    EXPECT_TRUE(w->mnuPort.enabled());
    EXPECT_TRUE(w->mnuFunc.visible());
    EXPECT_FALSE(ui.busyPointer);
}

TEST_F(Log1Graph, TheWidestValuesAndTimesAFileMayHoldStillDraw)
{
    struct Case {
        const char *what;
        double low, high;    // values: a ramp between them
        double first, last;  // times
    } cases[] = {
        {"values at the limit", -kMaxRecordingValue, kMaxRecordingValue, 45000.25, 45001.25},
        {"the longest span, from the first date", 10, 30, platform::minDateSerial,
         platform::minDateSerial + kMaxRecordingSpanDays},
        {"the longest span, to the last date", 10, 30, platform::maxDateSerial - kMaxRecordingSpanDays,
         platform::maxDateSerial},
    };
    for (const Case &c : cases) {
        showSine(300);
        for (int i = 1; i <= 300; ++i) {
            w->shownValues[i] = c.low + (c.high - c.low) * (i - 1) / 299;
            w->shownTimes[i] = c.first + (c.last - c.first) * (i - 1) / 299;
        }
        w->redrawGraph();
        const QImage img = w->Picture1.image();
        const QRect plot = plotPixels();
        EXPECT_GT(redPixels(img, plot, false), plot.width() / 2) << c.what;
        EXPECT_EQ(redPixels(img, plot.adjusted(-1, -1, 1, 1), true), 0) << c.what;
        EXPECT_LE(w->axisLow, c.low) << c.what;
        EXPECT_GE(w->axisHigh, c.high) << c.what;
        for (const double label : {w->axisLow, w->axisHigh})  // a sign and ten digits at most
            EXPECT_LE(platform::formatNumber(label, w->axisFormat).size(), 11) << c.what;
    }
}

TEST_F(Log1Graph, ZoomedAxisCutsTheCurveAtThePlotEdges)
{
    showSine(200);
    w->zoomed = 1;
    w->axisMin = 18;  // the zoom's value range: most of the sine lies outside it
    w->axisMax = 22;
    w->redrawGraph();
    EXPECT_EQ(w->axisLow, 18);
    EXPECT_EQ(w->axisHigh, 22.5);
    const QImage img = w->Picture1.image();
    const QRect plot = plotPixels();
    EXPECT_GT(redPixels(img, plot, false), 0);
    EXPECT_EQ(redPixels(img, plot.adjusted(-1, -1, 1, 1), true), 0);
}

// Two readings are too few to draw: the picture is cleared, so nothing of the graph before
// is left to stand for them.
TEST_F(Log1Graph, TwoReadingsClearThePicture)
{
    showSine(50);
    w->redrawGraph();
    const QImage before = w->Picture1.image();
    module1().shownCount = 2;
    w->shownValues[1] = 1000;
    module1().loggerNumber = 77;  // a short download of another logger
    w->redrawGraph();
    QImage blank(before.size(), before.format());
    blank.fill(before.pixel(0, 0));
    EXPECT_EQ(w->Picture1.image(), blank);
    EXPECT_EQ(w->graphDrawn, 0);
    EXPECT_FALSE(w->Label15.visible());
    EXPECT_TRUE(w->mnuDownload.enabled());
    // The recording on screen is logger 77's, though too short to draw: the link must not
    // warn that the logger just downloaded is not the one whose data is shown.
    EXPECT_EQ(module1().shownLoggerNumber.toNumber(), 77);
}

TEST_F(Log1Graph, EqualTimesAndEmptyValuesStillDraw)
{
    // All readings at one instant (a whole grid step) with empty values counted as 0.
    Module1 &m = module1();
    m.shownCount = 5;
    for (int i = 1; i <= 5; ++i) {
        w->shownValues[i] = i == 3 ? Dynamic() : Dynamic(4.0);
        w->shownTimes[i] = 45000;
    }
    w->redrawGraph();
    EXPECT_NEAR(w->gridEnd - w->gridStart, w->gridDays, 1e-9);
    EXPECT_EQ(m.shownMin.toNumber(), 0);
    EXPECT_NEAR(m.shownAverage.toNumber(), 3.2, 1e-12);
    EXPECT_TRUE(std::isfinite(w->plotWidth));
}

TEST_F(Log1Graph, RebuildFillsTheRecordingAndTheDisplayedWindow)
{
    Module1 &m = module1();
    w->recordingInputType = 19;  // raw / (2 x range); the recording converts with its own type
    m.baseRangeFactor = 0.5;
    m.bytesPerSample = 1;
    w->rawData = QByteArray("\x0a\x14\x1e", 3) + "  ";
    w->recordingCapacity = 2048;
    w->rescaleCount = 0;
    w->startAddress = 2;
    w->recordedReadings = 3;
    w->rescalePositions[5] = 0;
    w->recordingEndTime = 45000.5;
    w->recordingInterval = 1.0 / 98304;
    m.readingCount = 3;
    w->zoomed = 1;
    w->rebuildReadings();
    EXPECT_EQ(m.shownCount.toNumber(), 3);
    EXPECT_EQ(w->zoomed, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(w->values[i].toNumber(), 10.0 * i);
        EXPECT_EQ(w->shownValues[i].toNumber(), 10.0 * i);
        EXPECT_EQ(w->shownTimes[i], w->times[i]);
    }
    EXPECT_EQ(w->times[3], 45000.5);
    EXPECT_EQ(w->convertReading(40, 19, 0.5).toNumber(), 40);
    EXPECT_TRUE(w->convertReading(40, 19, 0).isEmpty());
}

TEST_F(Log1Graph, RedrawSetsTheMenusOfTheInputTypeAndTheStatisticsBox)
{
    struct Row {
        int inputType;
        bool scaleBefore;
        bool funcAfter, scaleAfter;
    };
    const Row rows[] = {
        {16, false, true, false}, {17, false, true, false}, {64, false, true, false},
        {20, false, false, true}, {21, false, false, true}, {29, false, false, true},
        {24, false, false, false}, {0, false, false, false},
        {17, true, true, true},  // the Scale menu is only ever shown here, never hidden
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "input type " << r.inputType);
        showSine(20);
        module1().inputType = r.inputType;
        w->mnuFunc.setVisible(!r.funcAfter);
        w->mnuScale.setVisible(r.scaleBefore);
        w->Label8.setVisible(true);
        w->Picture3.setVisible(true);
        w->redrawGraph();
        EXPECT_EQ(w->mnuFunc.visible(), r.funcAfter);
        EXPECT_EQ(w->mnuScale.visible(), r.scaleAfter);
        EXPECT_FALSE(w->Label8.visible());
        EXPECT_FALSE(w->Picture3.visible());
        for (const platform::Label *l : {&w->Label24, &w->Label27, &w->Label29, &w->Label30, &w->Label31,
                                         &w->Label32, &w->Label33, &w->Label40})
            EXPECT_TRUE(l->visible());
        EXPECT_TRUE(w->Frame2.visible());
        // The busy state ends with an empty, hidden Label15 that keeps its drawing colour.
        EXPECT_FALSE(w->Label15.visible());
        EXPECT_TRUE(w->Label15.caption().isEmpty());
        EXPECT_EQ(w->Label15.backColor(), QColor(0, 255, 0));
        for (const platform::MenuItem *menu : {&w->mnuFile, &w->mnuSetTime, &w->mnuDownload, &w->mnuDate,
                                               &w->mnuHelp, &w->mnuPort})
            EXPECT_TRUE(menu->enabled());
    }
}

TEST_F(Log1Graph, UnzoomButtonAndFileNameFollowTheRecording)
{
    showSine(20);
    Module1 &m = module1();
    w->Command2.setVisible(true);
    w->zoomed = 1;
    w->axisMin = 12;
    w->axisMax = 28;
    m.dataFromFile = 1;
    w->openFileName = "/data/cold store.txt";
    w->redrawGraph();
    EXPECT_TRUE(w->Command2.visible());  // a zoomed graph keeps its Unzoom button
    EXPECT_TRUE(w->Label18.visible());
    EXPECT_EQ(w->Label18.caption(), "/data/cold store.txt");

    w->zoomed = 0;
    m.dataFromFile = 0;
    w->redrawGraph();
    EXPECT_FALSE(w->Command2.visible());
    EXPECT_FALSE(w->Label18.visible());
}

TEST_F(Log1Graph, RmsRecordingIsLimitedToTheProbeRange)
{
    // "A rms" opened from a file with multiplier 2: nothing above 1000 / 2 is real.
    showSine(10);
    Module1 &m = module1();
    m.displayUnitCode = 7;
    m.dataMultiplier = 2;
    w->shownValues[4] = 600;
    w->shownValues[7] = -3;
    w->redrawGraph();
    EXPECT_DOUBLE_EQ(w->axisMax, 499.99999);
    EXPECT_EQ(w->axisMin, 0);
    EXPECT_EQ(w->axisLow, 0);
    EXPECT_EQ(m.shownMax.toNumber(), 500);
    EXPECT_EQ(w->Label29.caption(), platform::formatValue(Dynamic(500), "###0.0"));
    EXPECT_EQ(m.shownMin.toNumber(), -3);
}

TEST_F(Log1Graph, TitleAboveThePlotAndHeaderLineBelowTheTimeLabels)
{
    // Pixels drawn in the foreground colour inside a band of the picture (scale units).
    auto inked = [this](double left, double top, double right, double bottom) {
        const QImage img = w->Picture1.image();
        const QRect r = QRectF(w->Picture1.toPixel({left, top}), w->Picture1.toPixel({right, bottom}))
                            .toAlignedRect()
                            .intersected(img.rect());
        const QRgb fore = w->Picture1.foreColor().rgb();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += img.pixel(x, y) == fore ? 1 : 0;
        return n;
    };
    showSine(100);
    module1().graphTitle.clear();
    w->redrawGraph();
    const double px = w->Picture1.scaleHeight() / w->Picture1.image().height();  // one pixel
    const double right = w->plotLeft + w->plotWidth;
    const double titleBand = w->plotTop * 0.5;
    const double aboveFrame = w->plotTop - 2 * px;
    EXPECT_EQ(inked(w->plotLeft, titleBand, right, aboveFrame), 0);

    module1().graphTitle = "Cold store";
    w->redrawGraph();
    EXPECT_GT(inked(w->plotLeft, titleBand, right, aboveFrame), 0);
    // The header line sits below the time labels, inside the picture.
    const double bottom = w->plotTop + w->plotHeight;
    const double header = bottom + 0.63 * w->plotBottomMargin;
    EXPECT_GT(inked(w->plotLeft, header, right, bottom + w->plotBottomMargin), 0);
    EXPECT_EQ(inked(w->plotLeft, bottom + 0.5 * w->plotBottomMargin, right, header - 2 * px), 0);
}
