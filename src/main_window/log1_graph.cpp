// The graph of the main window: the displayed readings drawn into Picture1 with a value axis
// in round steps, a time grid, the curve, title and header line, and the statistics of what
// is shown. The rectangle and scales stay in the window's members for the zoom, the cursor
// read-out and Print Graph.
#include "core/graph_layout.h"
#include "core/input_types.h"
#include "core/language_rows.h"
#include "main_window/log1.h"
#include "platform/canvas.h"
#include "platform/format.h"
#include "platform/numbers.h"

#include <algorithm>

namespace app {

namespace {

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
        w.Label15.setCaption(module1().langText(kRowDrawingGraph));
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
    const int count = clampedReadingCount(m.shownCount);
    // The recording on screen is this logger's, also when it is too short to draw.
    m.shownLoggerNumber = m.loggerNumber;
    if (count <= 2) {
        // Too few readings for a graph. Nothing of the recording before stays on screen:
        // the picture is cleared, a drag under way and the cursor read-out end (there is no
        // plot to go by until a graph is drawn again), and the figures beside the picture
        // are this recording's.
        graphDrawn = 0;
        bandActive = 0;
        const Statistics stats = computeStatistics(std::span<const Dynamic>(&shownValues[1], std::size_t(count)),
                                                   m.displayUnitCode.numberOr(0), m.dataMultiplier.numberOr(0));
        m.shownMax = stats.max;
        m.shownMin = stats.min;
        m.shownAverage = stats.average;
        // Nothing to draw, and nothing of a recording on screen: the picture is blank and no
        // figure or file name beside it shows.
        const bool figuresShown = Label40.visible() || Frame2.visible() || Label18.visible();
        if (count == 0 && pictureBlank && !figuresShown && m.dataFromFile == 0) {
            setDrawingBusy(*this, false);
            return;  // nothing on screen to clear, nothing to show
        }
        Shape1.setVisible(false);
        hideCursorReadout();
        if (!pictureBlank)
            playGraph({});
        setDrawingBusy(*this, false);
        showDisplayedFigures(count);
        return;
    }

    // Busy state.
    setDrawingBusy(*this, true);
    mnuFunc.setVisible(false);
    if (zoomed == 0)
        Command2.setVisible(false);
    // The drawing and the numbers it leaves for the zoom, the cursor and printing.
    const ScreenGraph graph = layoutScreenGraph(screenGraphInput(count));
    axisMin = graph.dataRange.min;
    axisMax = graph.dataRange.max;
    m.shownMax = graph.statistics.max;
    m.shownMin = graph.statistics.min;
    m.shownAverage = graph.statistics.average;
    axisStep = graph.axis.step;
    axisLow = graph.axis.low;
    axisHigh = graph.axis.high;
    axisStepCount = graph.axis.stepCount;
    axisFormat = graph.axis.axisFormat;
    m.valueFormat = graph.axis.valueFormat;
    gridSeconds = graph.grid.step.seconds;
    gridSubdivisions = graph.grid.step.subdivisions;
    gridLabelFormat = graph.gridLabelFormat;
    gridDays = graph.grid.days;
    gridStart = graph.grid.start;
    gridEnd = graph.grid.end;
    plotLeft = graph.plot.left;
    plotWidth = graph.plot.width;
    plotTop = graph.plot.top;
    plotHeight = graph.plot.height;
    plotRightMargin = graph.rightMargin;
    plotBottomMargin = graph.bottomMargin;
    Label8.setVisible(false);
    Picture3.setVisible(false);
    playGraph(graph.ops);

    // End of the busy state; the menus of the connected logger's input type.
    Label15.setCaption(QString());
    setDrawingBusy(*this, false);
    showGraphMenus();
    graphDrawn = 1;

    showDisplayedFigures(count);
}

// The number of displayed readings, their maximum, minimum and average, and the file name
// of a recording opened from a file. None of them for no readings at all.
void Log1::showDisplayedFigures(int count)
{
    const Module1 &m = module1();
    const bool any = count > 0;
    Label40.setCaption(QString::number(count));
    Label40.setVisible(any);
    Label40.refresh();
    for (platform::Label *caption : {&Label32, &Label33, &Label27, &Label24})
        caption->setVisible(any);
    Frame2.setVisible(any);
    const std::pair<platform::Label *, const Dynamic *> statistics[] = {
        {&Label29, &m.shownMax}, {&Label30, &m.shownMin}, {&Label31, &m.shownAverage}};
    for (const auto &[label, value] : statistics) {
        label->setCaption(platform::formatValue(*value, QStringLiteral("###0.0")));
        label->setVisible(any);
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

ScreenGraphInput Log1::screenGraphInput(int count) const
{
    const Module1 &m = module1();
    ScreenGraphInput in;
    in.scaleWidth = Picture1.scaleWidth();
    in.scaleHeight = Picture1.scaleHeight();
    in.pixels = Picture1.image().size();
    in.times = std::span<const double>(&shownTimes[1], std::size_t(count));
    in.values = std::span<const Dynamic>(&shownValues[1], std::size_t(count));
    in.zoomed = zoomed == 1;
    in.zoomMin = axisMin;
    in.zoomMax = axisMax;
    in.unitCode = m.displayUnitCode.numberOr(0);
    in.multiplier = m.dataMultiplier.numberOr(0);
    in.timeFormat = timeFormat;
    in.minuteFormat = minuteFormat;
    in.hourFormat = hourFormat;
    in.dateOrderTag = dateOrderTag;
    in.shortDateTimeFormat = shortDateTimeFormat;
    in.fontName = graphFontName.isEmpty() ? QStringLiteral("Arial") : graphFontName.toText();
    in.labelFontSize = fontSizeOf(labelFontSize, 9);
    in.titleFontSize = fontSizeOf(titleFontSize, 12);
    in.headerFontSize = fontSizeOf(headerFontSize, 8);
    in.units = m.displayUnits;
    in.title = m.graphTitle;
    in.startLabel = m.langText(kRowStart);
    in.loggerNumber = m.loggerNumber;
    return in;
}

// Clears the picture to the graph's white and draws the operations on it in its scale, at
// the screen's pixel ratio.
void Log1::playGraph(std::span<const platform::PrintOp> ops)
{
    pictureBlank = ops.empty();
    Picture1.setBackColor(kGraphPaper);
    platform::DeviceCanvas canvas(&Picture1.image());
    canvas.setPixelRatio(Picture1.pixelRatio());
    canvas.setScale(Picture1.scaleLeft(), Picture1.scaleTop(), Picture1.scaleLeft() + Picture1.scaleWidth(),
                    Picture1.scaleTop() + Picture1.scaleHeight());
    platform::drawOps(canvas, ops);
    canvas.flush();
    Picture1.update();
}

void Log1::showGraphMenus()
{
    const InputType &row = inputTypeRow(module1().inputType);
    if (row.redrawShowsFunction())
        mnuFunc.setVisible(true);
    if (row.scaleMenu == MenuRule::Show)
        mnuScale.setVisible(true);
}

} // namespace app
