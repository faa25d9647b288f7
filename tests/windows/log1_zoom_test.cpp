// Zoom and cursor read-out on the started main window: a drag zooms into the readings and
// values it spans (either way, nested), the band follows the mouse without redrawing the
// graph, the read-out labels show date, time, value and units inside the plot only, and
// Unzoom brings back the whole record with its save state. Readings without a value stay
// without one in a zoom: the displayed part is saved as the entire record is.
#include "app/forms.h"
#include "core/graph_axes.h"
#include "core/module1.h"
#include "core/zoom.h"
#include "main_window/log1.h"
#include "platform/format.h"
#include "support/main_window_fixture.h"
#include "support/platform_test_helpers.h"
#include "support/recording_on_screen.h"
#include "support/started_main_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

using namespace app;
using platform::Dynamic;

namespace {

const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);

// The reading lines of a recording file (after its thirteen header lines) by their time.
QMap<QByteArray, QByteArray> readingLinesByTime(const QString &file)
{
    QMap<QByteArray, QByteArray> lines;
    const QList<QByteArray> all = test_support::fileBytes(file).split('\n');
    for (qsizetype i = 13; i < all.size(); ++i)
        if (!all[i].isEmpty())
            lines.insert(all[i].left(all[i].indexOf('\t')), all[i]);
    return lines;
}

class Log1Zoom : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        w = &test_support::startMainWindowOnPort(1);
        w->resize(1200, 900);
        test_support::showDownloadedRecording(*w, 300);
    }

    // A point of the plot rectangle at fractions of its width and height.
    QPointF at(double fx, double fy) const
    {
        return {w->plotLeft + fx * w->plotWidth, w->plotTop + fy * w->plotHeight};
    }

    void drag(QPointF from, QPointF to)
    {
        w->Picture1_MouseDown(1, 0, from.x(), from.y());
        w->Picture1_MouseMove(1, 0, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        w->Picture1_MouseMove(1, 0, to.x(), to.y());
        w->Picture1_MouseUp(1, 0, to.x(), to.y());
    }

    // The place on the plot of reading k of the displayed window, or (with `shift`) a
    // fraction of the readings' spacing after it.
    double xOfReading(double k, double shift = 0) const
    {
        return w->plotGeometry().xOf(w->shownTimes[1] + (k - 1 + shift) * readingSpacing());
    }
    double readingSpacing() const
    {
        const int count = int(module1().shownCount.toNumber());
        return (w->shownTimes[count] - w->shownTimes[1]) / (count - 1);
    }
    // A pixel of Picture1 for a point in its scale.
    QPoint pixel(QPointF scaled) const
    {
        return (w->Picture1.toPixel(scaled) + w->Picture1.contentsRect().topLeft()).toPoint();
    }
    // A drag with the mouse itself, through the window system's events.
    void mouseDrag(QPointF from, QPointF to)
    {
        QTest::mousePress(&w->Picture1, Qt::LeftButton, {}, pixel(from));
        QTest::mouseMove(&w->Picture1, pixel(to));
        QTest::mouseRelease(&w->Picture1, Qt::LeftButton, {}, pixel(to));
    }

    Log1 *w = nullptr;
};

TEST_F(Log1Zoom, DragZoomsIntoTheReadingsAndValuesItSpans)
{
    const QPointF from = at(0.25, 0.2), to = at(0.5, 0.8);
    const PlotGeometry g = w->plotGeometry();
    const double t1 = g.timeAt(from.x()), t2 = g.timeAt(to.x());
    const double top = g.valueAt(from.y()), bottom = g.valueAt(to.y());
    QList<double> before;
    for (int i = 1; i <= 300; ++i)
        before << w->shownValues[i].toNumber();

    drag(from, to);

    Module1 &m = module1();
    EXPECT_EQ(w->zoomed, 1);
    EXPECT_TRUE(w->Command2.visible());
    EXPECT_FALSE(w->Shape1.visible());
    const int count = int(m.shownCount.toNumber());
    EXPECT_EQ(count, w->zoomEnd - w->zoomStart + 1);
    // The selection is the readings between the times under the ends of the drag (a
    // reading within a pixel of an end counts as on it).
    const double minute = 1.0 / 1440;
    const double pixel = w->Picture1.toScale({1, 0}).x() - w->Picture1.toScale({0, 0}).x();
    const double hair = g.timeAt(g.left + pixel) - g.timeAt(g.left) + 1e-6 * minute;
    EXPECT_GE(w->shownTimes[1], t1 - hair);
    EXPECT_LT(w->shownTimes[1] - minute, t1);
    EXPECT_LE(w->shownTimes[count], t2 + hair);
    EXPECT_GT(w->shownTimes[count] + minute, t2);
    for (int i = 1; i <= count; ++i)
        ASSERT_EQ(w->shownValues[i].toNumber(), singlePrecisionValue(float(before[w->zoomStart + i - 2])));
    EXPECT_DOUBLE_EQ(w->axisMax, top);
    EXPECT_DOUBLE_EQ(w->axisMin, bottom);
    EXPECT_LE(w->axisLow, bottom);
    EXPECT_GE(w->axisHigh, top);
    EXPECT_TRUE(w->mnuSaveTXT.enabled());
    EXPECT_EQ(m.shownSaved, 0);
    EXPECT_TRUE(w->Label16.visible());
    EXPECT_TRUE(w->ProgressBar1.visible());
    EXPECT_EQ(w->Label40.caption(), QString::number(count));
    // The whole record stays.
    EXPECT_EQ(m.readingCount, Dynamic(300));
}

// A thermistor's raw values outside its table give readings without a value. A zoom, and a
// zoom inside it, keeps them without one: the displayed part writes the line the entire
// record writes at the same time (an empty value, not "0."). Numbers take single precision.
TEST_F(Log1Zoom, ReadingsWithoutValueStayWithoutValueInTheDisplayedPart)
{
    const std::set<int> missing = {40, 50, 75, 80, 100, 120};
    struct Case {
        const char *what;
        std::vector<std::pair<int, int>> drags;  // first and last reading of the displayed window
    } cases[] = {
        {"one zoom", {{40, 120}}},                        // 40, 80 and 120 at start, middle and end
        {"a zoom inside a zoom", {{40, 120}, {11, 61}}},  // 50, 75 and 100
    };
    Module1 &m = module1();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test_support::showDownloadedRecording(*w, 300);
        m.inputType = m.displayUnitCode = w->recordingInputType = 17;
        for (int i = 1; i <= 300; ++i)
            w->values[i] = w->shownValues[i] = missing.contains(i) ? Dynamic() : Dynamic(20 + i / 7.0);
        w->redrawGraph();
        const QString entire = dir.filePath(QStringLiteral("entire %1.txt").arg(c.what));
        const QString part = dir.filePath(QStringLiteral("part %1.txt").arg(c.what));
        ui.queueFileName(entire);
        w->mnuSaveTXT_Click();  // not zoomed nor saved: the entire record
        int first = 1;          // the record's reading shown first
        for (const auto &[from, to] : c.drags) {
            drag({xOfReading(from), at(0, 0.2).y()}, {xOfReading(to), at(0, 0.8).y()});
            ASSERT_EQ(std::pair(w->zoomStart, w->zoomEnd), std::pair(from, to));
            first += from - 1;
        }
        ui.queueFileName(part);
        w->mnuSaveTXT_Click();  // zoomed and saved: the displayed part
        const QMap<QByteArray, QByteArray> whole = readingLinesByTime(entire), shown = readingLinesByTime(part);
        const int count = int(m.shownCount.toNumber());
        ASSERT_EQ(shown.size(), count);
        EXPECT_TRUE(shown.first().endsWith("\t\r") && shown.last().endsWith("\t\r"));  // no value at either end
        for (auto line = shown.begin(); line != shown.end(); ++line)
            EXPECT_EQ(line.value().toStdString(), whole.value(line.key()).toStdString());
        // The record's numbers have more digits than single precision holds: a zoomed one
        // keeps seven significant digits.
        for (int i = 1; i <= count; ++i) {
            const Dynamic &v = w->values[first + i - 1];
            if (v.isNumber()) {
                ASSERT_EQ(w->shownValues[i].toNumber(), singlePrecisionValue(float(v.toNumber()))) << "reading " << i;
            }
        }
    }
}

// At a deep zoom, with each reading far from the next on screen, a band whose ends lie half
// way between readings selects exactly the readings inside it, whichever way it is drawn
// and whether the display is zoomed already; a band with an end right on a reading takes
// that reading. The displayed part saved holds those readings and no others.
TEST_F(Log1Zoom, TheBandSelectsExactlyTheReadingsInsideIt)
{
    test_support::showDownloadedRecording(*w, 1000);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const double y1 = at(0, 0.05).y(), y2 = at(0, 0.95).y();
    struct Case {
        const char *what;
        double from, to;  // places in readings of the record, from 1
        int first, last;  // the record's readings the zoom shows
        bool exact;       // the ends given in the picture's scale, not as whole pixels
    } cases[] = {
        {"half way between readings", 264.5, 268.5, 265, 268, false},
        {"drawn from right to left", 268.5, 264.5, 265, 268, false},
        {"ends right on readings", 265, 268, 265, 268, true},
        {"just inside the readings", 265.1, 267.9, 266, 267, false},  // two readings: no zoom
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // First a zoom to about readings 255 to 280 of the record (each reading is less
        // than a pixel from the next here, and one a pixel outside an end is taken too).
        w->Command2_Click();
        drag({xOfReading(255), y1}, {xOfReading(280), y2});
        const int base = w->zoomStart;  // the record's reading shown first
        ASSERT_NEAR(base, 255, 1);
        ASSERT_DOUBLE_EQ(w->shownTimes[1], w->times[base]);
        ASSERT_GT(xOfReading(2) - xOfReading(1), 0.03 * w->plotWidth) << "readings far apart on screen";
        // Then the band, in readings of the record.
        const QPointF from(xOfReading(c.from - base + 1), y1), to(xOfReading(c.to - base + 1), y2);
        c.exact ? drag(from, to) : mouseDrag(from, to);
        const int count = int(module1().shownCount.toNumber());
        if (c.last - c.first < 2) {
            EXPECT_EQ(std::pair(w->zoomStart, w->zoomEnd), std::pair(c.first - base + 1, c.last - base + 1));
            EXPECT_DOUBLE_EQ(w->shownTimes[1], w->times[base]) << "a band of two readings does not zoom";
            continue;
        }
        ASSERT_EQ(count, c.last - c.first + 1);
        EXPECT_DOUBLE_EQ(w->shownTimes[1], w->times[c.first]);
        EXPECT_DOUBLE_EQ(w->shownTimes[count], w->times[c.last]);
        // The displayed part saved: exactly those readings, each with the record's time.
        const QString part = dir.filePath(QStringLiteral("%1.txt").arg(c.what));
        module1().dataSaved = 1;
        ui.queueFileName(part);
        w->mnuSaveTXT_Click();
        const QMap<QByteArray, QByteArray> saved = readingLinesByTime(part);
        ASSERT_EQ(saved.size(), count);
        EXPECT_EQ(saved.firstKey(), platform::formatNumber(w->times[c.first], "#####.########").toLatin1());
        EXPECT_EQ(saved.lastKey(), platform::formatNumber(w->times[c.last], "#####.########").toLatin1());
    }
}

// Opened recordings need not be evenly spaced: two recordings joined, with half an hour
// between them. A band takes the readings drawn inside it, found by their own times, and a
// band from the first to the last pixel column inside the plot takes the readings drawn on
// its frame lines. The displayed part saved holds exactly those readings. The bands are
// drawn with the mouse.
TEST_F(Log1Zoom, ABandTakesTheReadingsDrawnInsideItByTheirOwnTimes)
{
    const double minute = 1.0 / 1440, noon = 45000.5;
    // A recording file of readings at `minutes` after noon, valued 10, 20, ...
    auto openFile = [this, noon, minute](const char *name, const std::vector<double> &minutes) {
        QByteArray bytes = "\"loggerfile\"\r\n\"rev02\"\r\n" + QByteArray::number(qsizetype(minutes.size())) +
                           "\r\n\"Title\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n1\r\n9\r\n\"degC\"\r\n";
        for (std::size_t i = 0; i < minutes.size(); ++i)
            bytes += platform::formatNumber(noon + minutes[i] * minute, "#####.########").toLatin1() + "\t" +
                     QByteArray::number(qsizetype(10 * (i + 1))) + "\r\n";
        const QString file = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(test_support::writeFileBytes(file, bytes));
        module1().dataSaved = 1;
        ui.queueFileName(file);
        w->mnuOpen_Click();
        ASSERT_EQ(module1().readingCount, Dynamic(qsizetype(minutes.size())));
        ASSERT_EQ(w->graphDrawn, 1);
    };
    // The readings a zoom shows and saves, as their numbers in the file (from 1).
    auto shownAndSaved = [this](const QString &name) {
        std::vector<int> readings;
        const int count = int(module1().shownCount.toNumber());
        for (int i = 1; i <= count; ++i)
            readings.push_back(int(w->shownValues[i].toNumber()) / 10);
        const QString part = dir.filePath(name);
        module1().dataSaved = 1;
        ui.queueFileName(part);
        w->mnuSaveTXT_Click();
        std::vector<int> saved;
        for (const QByteArray &line : readingLinesByTime(part))
            saved.push_back(line.mid(line.indexOf('\t') + 1).trimmed().toInt() / 10);
        EXPECT_EQ(saved, readings) << "the displayed part saved";
        return readings;
    };
    w->resize(1200, 900);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const double y1 = at(0, 0.02).y(), y2 = at(0, 0.98).y();
    auto xAt = [this, noon, minute](double minutes) { return w->plotGeometry().xOf(noon + minutes * minute); };

    struct Band {
        const char *what;
        double from, to;  // minutes after noon
        std::vector<int> shown;
    } gapBands[] = {
        {"from half a minute in to the gap", 0.5, 20, {2, 3, 4, 5}},
        {"from the gap into the second part", 29.5, 33.5, {6, 7, 8, 9}},
        {"the same drawn from right to left", 33.5, 29.5, {6, 7, 8, 9}},
    };
    for (const Band &b : gapBands) {
        SCOPED_TRACE(b.what);
        openFile("gap.txt", {0, 1, 2, 3, 4, 30, 31, 32, 33, 34});
        mouseDrag({xAt(b.from), y1}, {xAt(b.to), y2});
        ASSERT_EQ(w->zoomed, 1);
        EXPECT_EQ(shownAndSaved(QStringLiteral("%1.txt").arg(b.what)), b.shown);
    }

    // Six readings drawn from the plot's left frame line to its right one, in windows of a
    // few widths: the frame lines fall on different fractions of a pixel, so in some the
    // columns just inside the frame are not the columns the readings are drawn on.
    openFile("six.txt", {0, 1, 2, 3, 4, 5});
    int bandsOffTheReadings = 0;
    for (int width = 1200; width < 1210; ++width) {
        SCOPED_TRACE(width);
        w->resize(width, 900);
        QCoreApplication::processEvents();
        w->Command2_Click();
        const PlotGeometry g = w->plotGeometry();
        const DrawnColumns columns{g, w->Picture1.image().width() / w->Picture1.scaleWidth()};
        const double leftColumn = columns.of(w->times[1]), rightColumn = columns.of(w->times[6]);
        // The grid runs from the first reading to the last (the file's times have eight
        // decimals, so the last may lie a hair inside the grid's end).
        ASSERT_EQ(leftColumn, std::round(g.left * columns.pixelsPerUnit)) << "the first on the left frame";
        ASSERT_NEAR(g.xOf(w->times[6]), g.left + g.width, 1e-6 * g.width) << "the last on the right frame";
        // The first and the last pixel columns whose points lie inside the plot.
        const double y = at(0, 0.5).y();
        const int firstColumn = int(std::floor(w->Picture1.toPixel({g.left, 0}).x())) + 1;
        const int lastColumn = int(std::ceil(w->Picture1.toPixel({g.left + g.width, 0}).x())) - 1;
        ASSERT_TRUE(insidePlot(g, w->Picture1.toScale({double(firstColumn), 0}).x(), y));
        ASSERT_FALSE(insidePlot(g, w->Picture1.toScale({double(firstColumn - 1), 0}).x(), y));
        ASSERT_TRUE(insidePlot(g, w->Picture1.toScale({double(lastColumn), 0}).x(), y));
        ASSERT_FALSE(insidePlot(g, w->Picture1.toScale({double(lastColumn + 1), 0}).x(), y));
        bandsOffTheReadings += firstColumn != leftColumn || lastColumn != rightColumn;
        const QPointF origin = w->Picture1.contentsRect().topLeft();
        const int top = (w->Picture1.toPixel({0, y1}) + origin).toPoint().y();
        const int bottom = (w->Picture1.toPixel({0, y2}) + origin).toPoint().y();
        const int left = firstColumn + int(origin.x()), right = lastColumn + int(origin.x());
        struct Edge {
            const char *what;
            QPoint from, to;
        } edges[] = {{"left to right", {left, top}, {right, bottom}}, {"right to left", {right, top}, {left, bottom}}};
        for (const Edge &e : edges) {
            SCOPED_TRACE(e.what);
            w->Command2_Click();
            QTest::mousePress(&w->Picture1, Qt::LeftButton, {}, e.from);
            QTest::mouseMove(&w->Picture1, e.to);
            QTest::mouseRelease(&w->Picture1, Qt::LeftButton, {}, e.to);
            ASSERT_EQ(w->zoomed, 1);
            EXPECT_EQ(shownAndSaved(QStringLiteral("six %1 %2.txt").arg(width).arg(e.what)),
                      (std::vector<int>{1, 2, 3, 4, 5, 6}));
        }
    }
    EXPECT_GT(bandsOffTheReadings, 0) << "no width put a frame's reading off the columns inside the plot";
}

TEST_F(Log1Zoom, RightToLeftZoomsTheSameAsLeftToRight)
{
    drag(at(0.2, 0.3), at(0.6, 0.7));
    const int count = int(module1().shownCount.toNumber());
    const double first = w->shownTimes[1], top = w->axisMax, bottom = w->axisMin;
    w->Command2_Click();
    drag(at(0.6, 0.7), at(0.2, 0.3));
    EXPECT_EQ(module1().shownCount, Dynamic(count));
    EXPECT_DOUBLE_EQ(w->shownTimes[1], first);
    EXPECT_DOUBLE_EQ(w->axisMax, top);
    EXPECT_DOUBLE_EQ(w->axisMin, bottom);
}

TEST_F(Log1Zoom, DragsThatDoNotZoom)
{
    struct Case {
        const char *what;
        QPointF from, to;
        std::function<void(Log1 &)> before;
    } cases[] = {
        {"press outside the plot", at(-0.05, 0.5), at(0.5, 0.8), nullptr},
        {"same reading", at(0.3, 0.2), at(0.3, 0.8), nullptr},
        {"same value", at(0.2, 0.4), at(0.6, 0.4), nullptr},
        {"during a transfer", at(0.2, 0.2), at(0.6, 0.8), [](Log1 &l) { l.transferPhase = 1; }},
        {"during a redraw", at(0.2, 0.2), at(0.6, 0.8),
         [](Log1 &) { platform::interaction().setBusyPointer(true); }},
    };
    for (const Case &c : cases) {
        if (c.before)
            c.before(*w);
        drag(c.from, c.to);
        EXPECT_EQ(w->zoomed, 0) << c.what;
        EXPECT_EQ(module1().shownCount, Dynamic(300)) << c.what;
        EXPECT_FALSE(w->Shape1.visible()) << c.what;
        w->transferPhase = 0;
        platform::interaction().setBusyPointer(false);
    }
}

TEST_F(Log1Zoom, TwoReadingsTakeOnlyTheValueRange)
{
    // Ten readings: a band from half way before reading 5 to half way after reading 6
    // holds two readings, too few to draw.
    test_support::showDownloadedRecording(*w, 10);
    const PlotGeometry g = w->plotGeometry();
    const double y1 = at(0, 0.3).y(), y2 = at(0, 0.6).y();
    w->Picture1_MouseDown(1, 0, xOfReading(5, -0.5), y1);
    w->Picture1_MouseUp(1, 0, xOfReading(6, 0.5), y2);
    EXPECT_EQ(std::pair(w->zoomStart, w->zoomEnd), std::pair(5, 6));
    EXPECT_EQ(w->zoomed, 0);
    EXPECT_EQ(module1().shownCount, Dynamic(10));
    EXPECT_DOUBLE_EQ(w->axisMax, g.valueAt(y1));
    EXPECT_DOUBLE_EQ(w->axisMin, g.valueAt(y2));
}

TEST_F(Log1Zoom, RecordingWithoutTimeSpanNeverZooms)
{
    Module1 &m = module1();
    for (int i = 1; i <= 5; ++i)
        w->shownTimes[i] = w->times[i] = 45000.5;  // five readings at one time
    m.shownCount = m.readingCount = 5;
    const QPointF from = at(0.2, 0.2), to = at(0.8, 0.8);
    w->Picture1_MouseDown(1, 0, from.x(), from.y());
    EXPECT_EQ(w->bandActive, 0);
    EXPECT_FALSE(w->Shape1.visible());
    w->Picture1_MouseUp(1, 0, to.x(), to.y());
    EXPECT_EQ(w->zoomed, 0);
    EXPECT_EQ(m.shownCount, Dynamic(5));
}

TEST_F(Log1Zoom, ZoomsNestAndUnzoomBringsBackTheWholeRecord)
{
    drag(at(0.1, 0.1), at(0.9, 0.9));
    const int first = int(module1().shownCount.toNumber());
    const double firstTime = w->shownTimes[1];
    drag(at(0.3, 0.2), at(0.6, 0.8));
    const int second = int(module1().shownCount.toNumber());
    EXPECT_LT(second, first);
    EXPECT_GT(w->shownTimes[1], firstTime);

    w->Command2_Click();
    Module1 &m = module1();
    EXPECT_EQ(w->zoomed, 0);
    EXPECT_FALSE(w->Command2.visible());
    EXPECT_EQ(m.shownCount, Dynamic(300));
    for (int i = 1; i <= 300; ++i)
        ASSERT_EQ(w->shownValues[i], w->values[i]);
    EXPECT_EQ(w->Label16.caption(), "Data not saved");
    EXPECT_EQ(w->Label16.backColor(), kYellow);
    EXPECT_TRUE(w->mnuSaveTXT.enabled());
    // The value axis is the whole record's again.
    EXPECT_DOUBLE_EQ(w->axisMax, 30);
}

TEST_F(Log1Zoom, UnzoomOfASavedRecordingShowsItSaved)
{
    module1().dataSaved = 1;
    drag(at(0.2, 0.2), at(0.6, 0.8));
    w->Command2_Click();
    EXPECT_EQ(w->Label16.caption(), "Data saved");
    EXPECT_EQ(w->Label16.backColor(), kGreen);
    EXPECT_TRUE(w->Label16.visible());
    EXPECT_FALSE(w->mnuSaveTXT.enabled());
    EXPECT_EQ(module1().shownSaved, 0);
}

TEST_F(Log1Zoom, ReadOutShowsDateTimeValueAndUnitsInsideThePlotOnly)
{
    const QPointF p = at(0.5, 0.5);
    const PlotGeometry g = w->plotGeometry();
    w->Picture1_MouseMove(0, 0, p.x(), p.y());
    const double t = g.timeAt(p.x());
    EXPECT_EQ(w->Label25.caption(), platform::formatDate(t, w->dateFormat));
    EXPECT_EQ(w->Label9.caption(), platform::formatDate(t, w->timeFormat));
    EXPECT_EQ(w->Label10.caption(), platform::formatNumber(g.valueAt(p.y()), module1().valueFormat));
    EXPECT_EQ(w->Label12.caption(), "degC");
    EXPECT_EQ(w->Label25.caption(), "15/3/23");  // European order: day 45000 is 15 March 2023
    for (platform::Label *l : {&w->Label25, &w->Label9, &w->Label10, &w->Label12})
        EXPECT_TRUE(l->visible());

    const QPointF outside = at(1.05, 0.5);
    w->Picture1_MouseMove(0, 0, outside.x(), outside.y());
    for (platform::Label *l : {&w->Label25, &w->Label9, &w->Label10, &w->Label12})
        EXPECT_FALSE(l->visible());

    // Without a complete recording on screen the pointer shows nothing.
    module1().downloadProgress = 40;
    w->Picture1_MouseMove(0, 0, p.x(), p.y());
    EXPECT_FALSE(w->Label9.visible());
}

TEST_F(Log1Zoom, BandFollowsTheMouseWithoutRedrawingTheGraph)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QPointF from = at(0.2, 0.3), to = at(0.7, 0.6);
    const qint64 graph = w->Picture1.image().cacheKey();

    QTest::mousePress(&w->Picture1, Qt::LeftButton, {}, pixel(from));
    EXPECT_TRUE(w->Shape1.visible());
    QTest::mouseMove(&w->Picture1, pixel(to));
    // The band covers the drag, in the window's coordinates.
    const QRect band = w->Shape1.geometry();
    const QPoint start = w->Picture1.mapTo(w->client(), pixel(from));
    const QPoint end = w->Picture1.mapTo(w->client(), pixel(to));
    EXPECT_LE(std::abs(band.left() - start.x()), 1);
    EXPECT_LE(std::abs(band.top() - start.y()), 1);
    EXPECT_LE(std::abs(band.right() - end.x()), 2);
    EXPECT_LE(std::abs(band.bottom() - end.y()), 2);
    EXPECT_EQ(w->Picture1.image().cacheKey(), graph) << "a mouse move redrew the graph";
    EXPECT_TRUE(w->Label9.visible());

    QTest::mouseRelease(&w->Picture1, Qt::LeftButton, {}, pixel(to));
    EXPECT_FALSE(w->Shape1.visible());
    EXPECT_EQ(w->zoomed, 1);
    EXPECT_NE(w->Picture1.image().cacheKey(), graph) << "the zoom itself redraws";
}

} // namespace

TEST_F(Log1Zoom, ReadOutGoesWhenThePointerLeavesOnUnzoomAndOnOpen)
{
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"pointer leaves the graph",
         [this] {
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(&w->Picture1, &leave);
         }},
        {"Unzoom", [this] { w->Command2_Click(); }},
        {"Open",
         [this] {
             ui.queueFileName(QString(FIXTURES_DIR) + "/recording/entire_point.txt");
             module1().dataSaved = 1;
             w->mnuOpen_Click();
             ASSERT_EQ(module1().dataFromFile, 1);
         }},
    };
    for (const auto &[what, action] : cases) {
        SCOPED_TRACE(what);
        const QPointF p = at(0.5, 0.5);
        w->Picture1_MouseMove(0, 0, p.x(), p.y());
        ASSERT_TRUE(w->Label9.visible());
        action();
        for (platform::Label *l : {&w->Label25, &w->Label9, &w->Label10, &w->Label12})
            EXPECT_FALSE(l->visible());
    }
}
