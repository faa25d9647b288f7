#include "core/print_layout.h"

#include "core/graph_axes.h"
#include "core/graph_layout.h"
#include "core/input_types.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>

namespace app {

using platform::PrintFont;
using platform::PrintOp;
using platform::PrintOps;

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

const QColor kBlack(0, 0, 0);
const QColor kCurveColour(128, 0, 0);  // dark red

// Text of the table in a font smaller by `ratio`, its lines closer by the same ratio, so
// the widest row just fits.
void shrinkToWidth(PrintOps &ops, double ratio)
{
    ratio *= 0.99;  // a little room for the rounding of glyph widths
    for (PrintOp &op : ops) {
        op.font.size *= ratio;
        op.y *= ratio;
    }
}

// The curve's polylines on the page's whole device pixels, each reduced by pixel column, back
// in page units. A polyline with a point off the page (by more than a pixel) stays as it is.
std::vector<QPolygonF> byPixelColumn(std::vector<QPolygonF> polylines, QSize pixels, double W, double H)
{
    const double kx = pixels.width() / W, ky = pixels.height() / H;
    const QRectF page(-1, -1, pixels.width() + 2, pixels.height() + 2);
    std::vector<QPoint> whole;
    for (QPolygonF &polyline : polylines) {
        whole.clear();
        for (const QPointF &p : polyline) {
            const QPointF d(p.x() * kx, p.y() * ky);
            if (!std::isfinite(d.x()) || !std::isfinite(d.y()) || !page.contains(d))
                break;
            whole.emplace_back(int(std::lround(d.x())), int(std::lround(d.y())));
        }
        if (whole.size() != std::size_t(polyline.size()))
            continue;
        const std::vector<QPoint> reduced = reducePolylineByColumn(whole);
        polyline.resize(qsizetype(reduced.size()));
        for (std::size_t k = 0; k < reduced.size(); ++k)
            polyline[qsizetype(k)] = QPointF(reduced[k].x() / kx, reduced[k].y() / ky);
    }
    return polylines;
}

} // namespace

QString dataValuePattern(double unitCode)
{
    // Empty: the general number format.
    return QString::fromLatin1(inputTypeRow(unitCode).printPattern);
}

PrintFont dataTableFont() { return {QStringLiteral("arial"), 6, false}; }

PrintOps layoutDataTable(const DataTable &t)
{
    const int count = int(std::min(t.times.size(), t.values.size()));
    const PrintFont font = dataTableFont();
    const QString pattern = dataValuePattern(t.unitCode);
    auto column = [&](int r) {  // reading r, 1-based
        return platform::formatDate(t.times[std::size_t(r - 1)], t.dateTimeFormat) + blanks(2) +
               platform::formatValue(t.values[std::size_t(r - 1)], pattern) + blanks(1) + t.units;
    };

    PrintOps ops;
    double lineHeight = t.lineHeight;
    double widest = 0;
    constexpr int perPage = kDataRowsPerPage * kDataColumns;
    for (int page = 1;; ++page) {
        const int first = perPage * (page - 1) + 1;
        if (first > count)
            break;
        const int last = std::min(first + kDataRowsPerPage - 1, count);
        // Header: title and page number (a number prints with a blank for its sign and one after).
        ops.push_back(PrintOp::textAt(0, 0,
                                      blanks(11) + t.title + blanks(187) + QStringLiteral("page ") +
                                          QLatin1Char(' ') + QString::number(page) + QLatin1Char(' '),
                                      font));
        double y = 2 * lineHeight;  // after the header and an empty line
        for (int r = first; r <= last; ++r, y += lineHeight) {
            QString row = blanks(33) + column(r);
            for (int c = 1; c < kDataColumns && r + c * kDataRowsPerPage <= count; ++c)
                row += blanks(5) + column(r + c * kDataRowsPerPage);
            if (t.textWidth && t.pageWidth > 0)
                widest = std::max(widest, t.textWidth(row));
            ops.push_back(PrintOp::textAt(0, y, row, font));
        }
        if (first + perPage - 1 >= count)
            break;  // this page holds the last reading
        ops.push_back(PrintOp::newPage());
    }
    ops.push_back(PrintOp::end());
    if (widest > t.pageWidth && t.pageWidth > 0)
        shrinkToWidth(ops, t.pageWidth / widest);
    return ops;
}

QStringList descriptionLines(const QString &description, int limit)
{
    QString text = description;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringList lines;
    if (limit < 1)
        limit = 1;
    const qsizetype length = text.size();
    qsizetype start = 0;  // index of the next line's first character
    for (qsizetype bound = limit; start < length; bound += limit) {
        if (bound >= length) {
            lines << text.mid(start);
            break;
        }
        // The last blank before character position `bound` (index bound - 1).
        qsizetype blank = -1;
        for (qsizetype i = bound - 2; i >= start; --i) {
            if (text[i] == QLatin1Char(' ')) {
                blank = i;
                break;
            }
        }
        // Without a blank the word is cut at the limit, so every line moves on; a character
        // of two UTF-16 units stays whole.
        qsizetype end = blank >= 0 ? blank + 1 : bound;
        if (text[end - 1].isHighSurrogate())
            ++end;
        lines << text.mid(start, end - start);
        start = end;
    }
    return lines;
}

GraphLayout layoutGraphPage(const GraphPage &g)
{
    GraphLayout out;
    PrintOps &ops = out.ops;
    const int count = int(std::min(g.times.size(), g.values.size()));
    const double W = g.pageWidth, H = g.pageHeight;
    const double L = 0.2 * W, PW = 0.7 * W, T = 0.1 * H, PH = 0.6 * PW, B = T + PH;
    const double tick = 0.025 * PH;
    PrintFont font = g.font;
    font.bold = false;
    auto line = [&ops](double x1, double y1, double x2, double y2, int width, const QColor &c) {
        ops.push_back(PrintOp::lineFrom(x1, y1, x2, y2, width, c));
    };
    auto text = [&ops](double x, double y, const QString &s, const PrintFont &f) {
        ops.push_back(PrintOp::textAt(x, y, s, f));
    };

    // Frame; its bottom is the time axis, the side edges reach into the label strip.
    line(L, T, L, B + tick, 4, kBlack);
    line(L, B, L + PW, B, 4, kBlack);
    line(L + PW, B + tick, L + PW, T, 4, kBlack);
    line(L + PW, T, L, T, 4, kBlack);

    // Time grid: labelled steps from the grid start to the last displayed time.
    const double lastTime = count > 0 ? g.times[std::size_t(count - 1)] : g.gridStart;
    const GridSpan span = gridSpanFrom(g.gridStart, g.gridSeconds / 86400, lastTime);
    out.gridEnd = span.end;
    const int S = span.steps;
    const int subdivisions = std::clamp(g.gridSubdivisions, 1, 2);
    const int N = S * subdivisions;
    for (int k = 1; k <= N - 1; ++k) {
        const double x = L + k * PW / N;
        line(x, T, x, B + (k % 2 == 0 || subdivisions == 1 ? tick : 0), 1, kBlack);
    }
    for (int j = 0; j <= S; ++j)
        text(L + j * PW / S - 0.04 * PW, B + 0.06 * PH,
             platform::formatDate(g.gridStart + j * g.gridDays, g.gridLabelFormat), font);

    // Value grid and labels.
    const int steps = std::clamp(g.axisStepCount, 1, 1000);
    for (int k = 1; k <= steps - 1; ++k)
        line(L, B - k * PH / steps, L + PW, B - k * PH / steps, 1, kBlack);
    for (int k = 0; k <= steps; ++k)
        text(0.72 * L, B - k * PH / steps - 0.02 * PH,
             platform::formatNumber(g.axisLow + k * g.axisStep, g.axisFormat), font);
    text(0.45 * L, T + 0.5 * PH, g.units, font);

    // The curve, cut at the top and the bottom of the plot.
    PlotGeometry plot;
    plot.left = L;
    plot.width = PW;
    plot.top = T;
    plot.height = PH;
    plot.axisLow = g.axisLow;
    plot.axisHigh = g.axisHigh;
    plot.gridStart = g.gridStart;
    plot.gridEnd = out.gridEnd;
    std::vector<QPolygonF> curve = curvePolylines(g.times.first(std::size_t(count)), g.values.first(std::size_t(count)), plot);
    if (g.pixels.width() > 0 && g.pixels.height() > 0 && W > 0 && H > 0)
        curve = byPixelColumn(std::move(curve), g.pixels, W, H);
    ops.push_back(PrintOp::polylinesOf(std::move(curve), 4, kCurveColour));

    // Title, then the statistics block.
    PrintFont title = font;
    title.bold = true;
    title.size = g.titleFontSize;
    text(L, 0.6 * T, g.title, title);
    const QString whole = QStringLiteral("######");
    const double firstTime = count > 0 ? g.times[0] : 0;
    const double middle = L + 0.5 * PW;
    text(L, B + 0.065 * H, g.firstTimeLabel + platform::formatDate(firstTime, g.shortDateTimeFormat), font);
    text(middle, B + 0.065 * H, g.maxLabel + platform::formatValue(g.shownMax, g.valueFormat), font);
    text(L, B + 0.085 * H, g.loggerLabel + platform::formatValue(g.loggerNumber, whole), font);
    text(middle, B + 0.085 * H, g.minLabel + platform::formatValue(g.shownMin, g.valueFormat), font);
    text(L, B + 0.105 * H, g.countLabel + platform::formatNumber(count, whole), font);
    text(middle, B + 0.105 * H, g.averageLabel + platform::formatValue(g.shownAverage, g.valueFormat), font);

    if (g.withDescription) {
        text(L, B + 0.15 * H, g.ident, font);
        text(middle, B + 0.15 * H, g.location, font);
        double y = B + 0.17 * H;
        for (const QString &l : descriptionLines(g.description)) {
            text(L, y, l, font);
            y += g.lineHeight;
        }
    }
    ops.push_back(PrintOp::end());
    return out;
}

} // namespace app
