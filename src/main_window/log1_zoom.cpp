// Zoom and cursor read-out of the main window's graph: moving the pointer over the plot
// shows the date, time and value under it; a drag draws the rubber band Shape1 and zooms
// into the readings and values it spans; Unzoom (Command2) shows the whole record again.
#include "core/graph_axes.h"
#include "core/language_rows.h"
#include "core/zoom.h"
#include "main_window/log1.h"
#include "platform/format.h"
#include "platform/interaction.h"

#include <QEvent>

#include <algorithm>

namespace app {

namespace {

int shownReadings()
{
    return clampedReadingCount(module1().shownCount);
}

// Places the band, given in Picture1's scale, over the graph in the window's client area.
void placeBand(Log1 &w, const BandRectangle &band)
{
    const QPointF origin = QPointF(w.Picture1.pos()) + QPointF(w.Picture1.contentsRect().topLeft());
    const QPointF topLeft = w.Picture1.toPixel({band.left, band.top});
    const QPointF bottomRight = w.Picture1.toPixel({band.left + band.width, band.top + band.height});
    const QRectF r(origin + topLeft, origin + bottomRight);
    w.Shape1.setGeometry(r.toAlignedRect());
    w.Shape1.raise();
}

} // namespace

// The readings of the displayed window that a band from time t1 to time t2 holds: those
// drawn in the band, found by their own times; nothing when the window's times span nothing.
std::optional<BandReadings> Log1::shownReadingsInBand(double t1, double t2) const
{
    const int count = shownReadings();
    // The curve is laid out in the picture's scale and drawn on the picture's image.
    const double pixelsPerUnit = double(Picture1.image().width()) / Picture1.scaleWidth();
    return readingsInBand(t1, t2, std::span<const double>(&shownTimes[1], std::size_t(count)),
                          DrawnColumns{plotGeometry(), pixelsPerUnit});
}

void Log1::Picture1_MouseDown(int, int, double x, double y)
{
    // Only a graph on screen has a plot to drag in: a recording too short to draw leaves
    // no geometry to go by.
    const PlotGeometry g = plotGeometry();
    if (graphDrawn != 1 || !insidePlot(g, x, y))
        return;
    // A displayed window whose times span nothing has no reading under the pointer: no
    // band, no zoom.
    const double t = g.timeAt(x);
    if (!shownReadingsInBand(t, t))
        return;
    bandAnchorX = x;
    bandAnchorY = y;
    bandAnchorTime = t;
    placeBand(*this, {x, y, 0, 0});
    selectionValue1 = g.valueAt(y);
    bandActive = 1;
    Shape1.setVisible(true);
}

void Log1::Picture1_MouseMove(int button, int, double x, double y)
{
    const Module1 &m = module1();
    if (m.downloadProgress.numberOr(0) != 100 || graphDrawn != 1)
        return;
    // Only the band moves while the mouse does; the graph's image is left alone.
    if (button != 0)
        placeBand(*this, bandRectangle(bandAnchorX, bandAnchorY, x, y));
    const PlotGeometry g = plotGeometry();
    const bool inside = insidePlot(g, x, y);
    if (inside) {
        const double t = g.timeAt(x);
        Label25.setCaption(platform::formatDate(t, dateFormat));
        Label9.setCaption(platform::formatDate(t, timeFormat));
        Label10.setCaption(platform::formatNumber(g.valueAt(y), m.valueFormat));
        Label12.setCaption(m.displayUnits);
    }
    for (platform::Label *l : {&Label25, &Label9, &Label10, &Label12}) {
        l->setVisible(inside);
        if (inside)
            l->refresh();
    }
}

void Log1::hideCursorReadout()
{
    for (platform::Label *l : {&Label25, &Label9, &Label10, &Label12})
        l->setVisible(false);
}

bool Log1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &Picture1 && event->type() == QEvent::Leave)
        hideCursorReadout();
    return Form::eventFilter(watched, event);
}

void Log1::Picture1_MouseUp(int, int, double x, double y)
{
    if (bandActive != 1)
        return;
    bandActive = 0;
    const PlotGeometry g = plotGeometry();
    // The band selects the readings whose times lie between its two ends.
    const std::optional<BandReadings> band = shownReadingsInBand(bandAnchorTime, g.timeAt(x));
    selectionValue2 = g.valueAt(y);
    Shape1.setVisible(false);
    if (!band || graphDrawn != 1)
        return;  // the displayed window changed under the drag to one without a graph or a time span
    zoomStart = band->first;
    zoomEnd = band->last;
    // A band around one reading or none selects nothing; one of two readings takes over
    // only the value range (applyZoom).
    if (band->count() < 2 || selectionValue1 == selectionValue2 || transferPhase == 1 ||
        platform::interaction().busyPointerOn())
        return;
    applyZoom();
    Label16.setVisible(true);
    Label16.refresh();
    if (module1().dataFromFile != 1) {
        Label14.setVisible(true);
        Label17.setVisible(true);
        ProgressBar1.setVisible(true);
        Label14.refresh();
        Label17.refresh();
        ProgressBar1.refresh();
    }
}

void Log1::Picture1_Click() {}

void Log1::applyZoom()
{
    Module1 &m = module1();
    const ZoomSelection s = zoomSelection(zoomStart, zoomEnd, selectionValue1, selectionValue2);
    zoomStart = s.start;
    zoomEnd = s.end;
    const double high = std::max(selectionValue1, selectionValue2);
    selectionValue2 = std::min(selectionValue1, selectionValue2);
    selectionValue1 = high;
    axisMax = s.axisMax;
    axisMin = s.axisMin;
    if (!s.replacesWindow)
        return;  // fewer than three readings: only the value range is taken over

    // The selection is taken from the displayed window, so zooms nest.
    const int count = shownReadings();
    if (zoomEnd > count)
        return;  // the displayed window shrank under the drag
    for (int i = 1; i <= count; ++i) {
        zoomBackupValues[i] = shownValues[i];
        zoomBackupTimes[i] = shownTimes[i];
    }
    const int selected = zoomEnd - zoomStart + 1;
    m.shownCount = selected;
    for (int i = 1; i <= selected; ++i) {
        // A number is shown in single precision; a reading without a value stays without
        // one, so the displayed part is saved and printed as the whole record is.
        const Dynamic &v = zoomBackupValues[zoomStart + i - 1];
        shownValues[i] = v.isEmpty() ? v : Dynamic(singlePrecisionValue(float(v.numberOr(0))));
        shownTimes[i] = zoomBackupTimes[zoomStart + i - 1];
    }
    Command2.setVisible(true);
    zoomed = 1;
    mnuSaveTXT.setEnabled(true);
    for (QWidget *c : std::initializer_list<QWidget *>{&Label16, &Label14, &Label17, &ProgressBar1})
        c->setVisible(false);
    m.shownSaved = 0;
    redrawGraph();
}

void Log1::Command2_Click()
{
    Module1 &m = module1();
    Command2.setVisible(false);
    const int count = clampedReadingCount(m.readingCount);
    m.shownCount = count;
    for (int i = 1; i <= count; ++i) {
        shownValues[i] = values[i];
        shownTimes[i] = times[i];
    }
    zoomed = 0;
    hideCursorReadout();
    const bool saved = m.dataSaved.numberOr(0) != 0;
    showSavedState(saved);
    Label16.setVisible(true);
    mnuSaveTXT.setEnabled(!saved);
    m.shownSaved = 0;
    redrawGraph();
    Label15.refresh();
    Label14.refresh();
    ProgressBar1.refresh();
}

} // namespace app
