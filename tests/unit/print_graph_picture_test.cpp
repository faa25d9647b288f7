// The Print Graph page played onto an image at a printer's resolution (200 dpi, a whole A4
// page) and compared with reference pictures in tests/fixtures/print_graph: a daily curve of a
// full memory in 0.1 steps, a dense noisy one, a curve the axis cuts at both edges, and a
// short one. Frame, grid and text must stay pixel for pixel; the curve may move only by its
// edge pixels (see curveEdgesOnly).
//
// QUORVANE_WRITE_GRAPH_PICTURES=1 writes the references instead of comparing (only after
// looking at the pictures and deciding that the new ones are right).
#include "core/graph_axes.h"
#include "core/print_layout.h"
#include "platform/canvas.h"
#include "support/pixel_compare.h"

#include <QDir>
#include <QImage>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace app;
using platform::Dynamic;

namespace {

constexpr double kDpi = 200;
const QSize kPage(1654, 2339);  // A4 at 200 dpi
const QColor kCurve(128, 0, 0);

struct PageCase {
    const char *name;
    int count;
    double minutesApart;
    std::function<double(int)> value;  // reading i = 1..count
    double axisMin, axisMax;           // the data range the axis is made for
};

const PageCase kCases[] = {
    {"daily_16384", 16384, 1, [](int i) { return std::round((20 + 15 * std::sin(i / 700.0)) * 10) / 10; }, 5, 35},
    {"noisy_16384", 16384, 1.0 / 6,
     [](int i) { return 20 + 15 * std::sin(i / 700.0) + ((i * 7919) % 13) / 8.0; }, 5, 36.5},
    {"cut_4000", 4000, 1, [](int i) { return 20 + 12 * std::sin(i / 300.0) + (i % 7) * 0.3; }, 14, 26},
    {"short_300", 300, 1, [](int i) { return 20 + 10 * std::sin(i / 10.0); }, 10, 30},
};

QString referencePath(const char *name)
{
    return QStringLiteral(FIXTURES_DIR "/print_graph/%1.png").arg(QLatin1String(name));
}

// The page of a case: twips of the image's size at its resolution, axis and grid as a redraw
// of those readings leaves them.
QImage drawPage(const PageCase &c)
{
    std::vector<double> times;
    std::vector<Dynamic> values;
    for (int i = 1; i <= c.count; ++i) {
        times.push_back(45000.25 + i * c.minutesApart / 1440.0);
        values.emplace_back(c.value(i));
    }
    const ValueAxis axis = computeValueAxis(c.axisMin, c.axisMax, true);
    const TimeGrid grid = computeTimeGrid(times.front(), times.back());
    const Statistics stats = computeStatistics(values);

    GraphPage g;
    g.pageWidth = kPage.width() * 1440 / kDpi;
    g.pageHeight = kPage.height() * 1440 / kDpi;
    g.pixels = kPage;
    g.font = {QStringLiteral("Arial"), 10, false};
    g.lineHeight = 230;
    g.times = times;
    g.values = values;
    g.gridStart = grid.start;
    g.gridDays = grid.days;
    g.gridSeconds = grid.step.seconds;
    g.gridSubdivisions = grid.step.subdivisions;
    g.gridLabelFormat = gridLabelFormat(grid.step.label, "hh:mm:ss", "hh:mm", "hh", "");
    g.axisLow = axis.low;
    g.axisHigh = axis.high;
    g.axisStep = axis.step;
    g.axisStepCount = axis.stepCount;
    g.axisFormat = axis.axisFormat;
    g.valueFormat = axis.valueFormat;
    g.shownMax = stats.max;
    g.shownMin = stats.min;
    g.shownAverage = stats.average;
    g.loggerNumber = 1234;
    g.units = "degC";
    g.title = "Cold store";
    g.shortDateTimeFormat = "dd/mm/yy hh:mm:ss";
    g.firstTimeLabel = "Start: ";
    g.maxLabel = "Max: ";
    g.loggerLabel = "Logger No: ";
    g.minLabel = "Min: ";
    g.averageLabel = "Avg: ";
    g.countLabel = "Points: ";
    const GraphLayout layout = layoutGraphPage(g);

    QImage page(kPage, QImage::Format_RGB32);
    page.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
    page.setDotsPerMeterY(int(std::lround(kDpi / 0.0254)));
    page.fill(Qt::white);
    {
        platform::DeviceCanvas canvas(&page);
        canvas.setScale(0, 0, g.pageWidth, g.pageHeight);
        platform::drawOps(canvas, layout.ops);
    }
    return page;
}

bool curveNear(const QImage &image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height() &&
                QColor(image.pixel(px, py)) == kCurve)
                return true;
        }
    return false;
}

// Pixels that differ where neither picture has the curve next to them: the frame, grid and
// text must be as they were, and the curve's edges may move by a pixel (its ends are put on
// whole device pixels and its points reduced by pixel column, a shift of at most half a
// device pixel, which the aliased stroke turns into a pixel in or out along its edge).
int differingOffTheCurveEdges(const QImage &drawn, const QImage &reference)
{
    int n = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != reference.pixel(x, y) && !(curveNear(drawn, x, y) && curveNear(reference, x, y)))
                ++n;
    return n;
}

int curvePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)) == kCurve ? 1 : 0;
    return n;
}

} // namespace

TEST(PrintGraphPicture, DrawsTheReferencePages)
{
    const bool write = qEnvironmentVariableIntValue("QUORVANE_WRITE_GRAPH_PICTURES") == 1;
    for (const PageCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const QImage drawn = drawPage(c);
        if (write) {
            QDir().mkpath(QStringLiteral(FIXTURES_DIR "/print_graph"));
            ASSERT_TRUE(drawn.save(referencePath(c.name)));
            continue;
        }
        const QImage reference = QImage(referencePath(c.name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull()) << "no reference picture " << referencePath(c.name).toStdString();
        ASSERT_EQ(reference.size(), drawn.size());
        const int offEdges = differingOffTheCurveEdges(drawn, reference);
        const int differing = differingPixels(drawn, reference);
        EXPECT_EQ(offEdges, 0);
        // Edge pixels only: a small share of the curve's own.
        const int allowed = curvePixels(reference) / 10;
        EXPECT_LE(differing, allowed);
        if (offEdges != 0 || differing > allowed)
            drawn.save(QDir::temp().filePath(QStringLiteral("print_graph_%1_drawn.png").arg(QLatin1String(c.name))));
    }
}
