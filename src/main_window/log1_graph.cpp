// The graph of the main window: the displayed readings drawn into Picture1 with a value axis
// in round steps, a time grid, the curve, title and header line, and the statistics of what
// is shown. The rectangle and scales stay in the window's members for the zoom, the cursor
// read-out and Print Graph.
#include "main_window/graph_axes.h"
#include "main_window/log1.h"
#include "platform/canvas.h"
#include "platform/format.h"
#include "platform/numbers.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {

const QColor kCurveColour(255, 0, 0);
const QColor kDrawingColour(0, 255, 0);

// A font size from the start-up settings; one never set falls back to `otherwise`.
double fontSizeOf(const Dynamic &d, double otherwise)
{
    const double v = d.numberOr(0);
    return v > 0 ? v : otherwise;
}

// Shows the busy state of a redraw on Label15, the pointer and the menus that must not run
// meanwhile, or ends it.
void setDrawingBusy(Log1 &w, bool busy)
{
    if (busy) {
        w.Label15.setBackColor(kDrawingColour);
        w.Label15.setCaption(module1().langText(57));
        w.Label15.setVisible(true);
    } else {
        w.Label15.setVisible(false);
    }
    w.Label15.refresh();
    w.setBusy(busy);
}

} // namespace

PlotGeometry Log1::plotGeometry() const
{
    PlotGeometry g;
    g.left = plotLeft;
    g.width = plotWidth;
    g.top = plotTop;
    g.height = plotHeight;
    g.axisLow = axisLow;
    g.axisHigh = axisHigh;
    g.gridStart = gridStart;
    g.gridEnd = gridEnd;
    return g;
}

void Log1::redrawGraph()
{
    Module1 &m = module1();
    const int count = int(std::clamp(m.shownCount.numberOr(0), 0.0, double(kMaxReadings)));
    // The recording on screen is this logger's, also when it is too short to draw.
    m.shownLoggerNumber = m.loggerNumber;
    if (count <= 2) {
        // Too few readings for a graph: the picture keeps what it showed, which is no longer
        // the displayed readings.
        graphDrawn = 0;
        setDrawingBusy(*this, false);
        return;
    }

    // 1. Busy state and a clear picture.
    setDrawingBusy(*this, true);
    mnuFunc.setVisible(false);
    Picture1.cls();
    platform::DeviceCanvas canvas(&Picture1.image());
    canvas.setScale(Picture1.scaleLeft(), Picture1.scaleTop(), Picture1.scaleLeft() + Picture1.scaleWidth(),
                    Picture1.scaleTop() + Picture1.scaleHeight());
    canvas.setBackColor(Picture1.backColor());
    canvas.setForeColor(Picture1.foreColor());
    if (zoomed == 0)
        Command2.setVisible(false);
    Label40.setCaption(QString::number(count));
    Label40.setVisible(true);
    Label40.refresh();

    // 2.-5. Data range (kept from the zoom while zoomed), rms limits and statistics.
    const std::span<const Dynamic> shown(shownValues.begin() + 1, std::size_t(count));
    if (zoomed != 1) {
        const ValueRange r = *valueRange(shown);
        axisMin = r.min;
        axisMax = r.max;
    }
    const double unitCode = m.displayUnitCode.numberOr(0);
    const double multiplier = m.dataMultiplier.numberOr(0);
    const ValueRange limited = clampRmsRange({axisMin, axisMax}, unitCode, multiplier);
    axisMin = limited.min;
    axisMax = limited.max;
    const Statistics stats = computeStatistics(shown, unitCode, multiplier);
    m.shownMax = stats.max;
    m.shownMin = stats.min;
    m.shownAverage = stats.average;

    // 6.-8. Value axis and formats.
    const ValueAxis axis = computeValueAxis(axisMin, axisMax, zoomed == 1);
    axisStep = axis.step;
    axisLow = axis.low;
    axisHigh = axis.high;
    axisStepCount = axis.stepCount;
    axisFormat = axis.axisFormat;
    m.valueFormat = axis.valueFormat;

    // 9.-10. Time grid.
    const TimeGrid grid = computeTimeGrid(shownTimes[1], shownTimes[count]);
    gridSeconds = grid.step.seconds;
    gridSubdivisions = grid.step.subdivisions;
    gridLabelFormat = app::gridLabelFormat(grid.step.label, timeFormat, minuteFormat, hourFormat,
                                           dateOrderTag);
    gridDays = grid.days;
    gridStart = grid.start;
    gridEnd = grid.end;
    const int lines = grid.lines();

    // 11. Plot rectangle.
    const double W = canvas.scaleWidth(), H = canvas.scaleHeight();
    plotLeft = 0.15 * W;
    plotWidth = 0.75 * W;
    plotRightMargin = W - plotLeft - plotWidth;
    plotTop = 0.15 * H;
    plotHeight = 0.7 * H;
    plotBottomMargin = H - plotTop - plotHeight;
    const double bottom = plotTop + plotHeight;
    const double tick = 0.025 * plotHeight;
    const QString fontName = graphFontName.isEmpty() ? QStringLiteral("Arial") : graphFontName.toText();
    canvas.setFontName(fontName);
    canvas.setFontSize(fontSizeOf(labelFontSize, 9));
    canvas.setFontBold(false);

    // 12. Frame; the bottom edge is the time axis, the side edges reach into the label strip.
    canvas.line(plotLeft, plotTop, plotLeft, bottom + tick);
    canvas.line(plotLeft, bottom, plotLeft + plotWidth, bottom);
    canvas.line(plotLeft + plotWidth, bottom + tick, plotLeft + plotWidth, plotTop);
    canvas.line(plotLeft + plotWidth, plotTop, plotLeft, plotTop);

    // 13.-17. Grid and labels.
    const double column = plotWidth / lines;
    const double row = plotHeight / axisStepCount;
    Label8.setVisible(false);
    Picture3.setVisible(false);
    for (int j = 1; j <= lines - 1; ++j) {
        const double x = plotLeft + j * column;
        canvas.line(x, plotTop, x, bottom + (j % 2 == 0 || gridSubdivisions == 1 ? tick : 0));
    }
    for (int j = 0; j <= grid.steps; ++j) {
        canvas.setCurrentX(plotLeft + j * gridSubdivisions * column - 0.05 * plotWidth);
        canvas.setCurrentY(bottom + 0.06 * plotHeight);
        canvas.print(platform::formatDate(gridStart + j * gridDays, gridLabelFormat));
    }
    for (int j = 1; j <= axisStepCount - 1; ++j)
        canvas.line(plotLeft, bottom - j * row, plotLeft + plotWidth, bottom - j * row);
    for (int j = 0; j <= axisStepCount; ++j) {
        canvas.setCurrentX(0.12 * plotWidth);
        canvas.setCurrentY(bottom - j * row - 0.02 * plotHeight);
        canvas.print(platform::formatNumber(axisLow + j * axisStep, axisFormat));
    }

    // 18. Units.
    canvas.setCurrentX(0.1 * plotLeft);
    canvas.setCurrentY(plotTop + 0.5 * plotHeight);
    canvas.print(m.displayUnits);

    // 19. The curve, cut at the top and bottom of the plot.
    const PlotGeometry geometry = plotGeometry();
    std::vector<QLineF> segments;
    segments.reserve(std::size_t(count));
    double x1 = geometry.xOf(shownTimes[1]);
    double y1 = geometry.yOf(shownValues[1].numberOr(0));
    for (int i = 2; i <= count; ++i) {
        const double x2 = geometry.xOf(shownTimes[i]);
        const double y2 = geometry.yOf(shownValues[i].numberOr(0));
        if (const std::optional<Segment> s = clipToBand({x1, y1, x2, y2}, plotTop, bottom))
            segments.emplace_back(s->x1, s->y1, s->x2, s->y2);
        x1 = x2;
        y1 = y2;
    }
    canvas.lines(segments, kCurveColour);

    // 20.-21. End of the busy state; the menus of the connected logger's input type.
    Label15.setCaption(QString());
    setDrawingBusy(*this, false);
    showGraphMenus();

    // 22.-23. Title and header line.
    canvas.setFontSize(fontSizeOf(titleFontSize, 12));
    canvas.setFontBold(true);
    canvas.setCurrentX(plotLeft);
    canvas.setCurrentY(0.5 * plotTop);
    canvas.print(m.graphTitle);
    canvas.setFontSize(fontSizeOf(headerFontSize, 8));
    canvas.setFontBold(false);
    canvas.setCurrentX(plotLeft);
    canvas.setCurrentY(bottom + 0.63 * plotBottomMargin);
    canvas.print(m.langText(58) + platform::formatDate(shownTimes[1], shortDateTimeFormat) +
                 QString(75, QLatin1Char(' ')) + QStringLiteral("Logger No:") + QString(5, QLatin1Char(' ')) +
                 platform::formatValue(m.loggerNumber, QStringLiteral("######")));
    canvas.flush();
    Picture1.update();
    graphDrawn = 1;

    // 24.-25. Statistics box and the file name.
    for (platform::Label *caption : {&Label32, &Label33, &Label27, &Label24})
        caption->setVisible(true);
    Frame2.setVisible(true);
    const std::pair<platform::Label *, const Dynamic *> statistics[] = {
        {&Label29, &m.shownMax}, {&Label30, &m.shownMin}, {&Label31, &m.shownAverage}};
    for (const auto &[label, value] : statistics) {
        label->setCaption(platform::formatValue(*value, QStringLiteral("###0.0")));
        label->setVisible(true);
        label->refresh();
    }
    if (m.dataFromFile != 0) {
        Label18.setCaption(openFileName);
        Label18.setVisible(true);
        Label18.refresh();
    } else {
        Label18.setVisible(false);
    }
}

void Log1::showGraphMenus()
{
    const double type = module1().inputType.numberOr(0);
    if (!platform::isOneOf(type, {0, 5, 7, 10, 11, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31}))
        mnuFunc.setVisible(true);
    if (platform::isOneOf(type, {20, 21, 22, 23, 29}))
        mnuScale.setVisible(true);
}

} // namespace app
