#pragma once
// A drawing as a list of operations: text with its top-left corner at a position, its font
// and colour, a line, many separate segments or polylines with a width and colour, a page
// break, the end of the document. Page and graph layouts produce such a list without touching a
// printer or a widget (so tests read it); drawOps draws it on any canvas (the graph's
// picture), playPrintOps (printer_canvas.h) on the printer's pages.
#include <QColor>
#include <QLineF>
#include <QPolygonF>
#include <QString>
#include <span>
#include <vector>

namespace platform {

class Canvas;

struct PrintFont {
    QString name;
    double size = 10;
    bool bold = false;
};

struct PrintOp {
    enum class Kind { Text, Line, Lines, Polylines, NewPage, End };
    Kind kind = Kind::Text;
    double x = 0, y = 0;    // text: top-left corner; line: first end
    double x2 = 0, y2 = 0;  // line: second end
    QString text;
    PrintFont font;
    int width = 1;          // line width in device pixels
    QColor colour = Qt::black;  // of the text or the lines
    std::vector<QLineF> segments;  // lines: separate segments, each from p1 to p2
    // polylines: each a joined line through its points, all stroked as one path; the points
    // land on whole device pixels
    std::vector<QPolygonF> polylines;

    static PrintOp textAt(double x, double y, const QString &text, const PrintFont &font,
                          const QColor &colour = Qt::black);
    static PrintOp lineFrom(double x1, double y1, double x2, double y2, int width, const QColor &colour);
    static PrintOp linesOf(std::vector<QLineF> segments, int width, const QColor &colour);
    static PrintOp polylinesOf(std::vector<QPolygonF> polylines, int width, const QColor &colour);
    static PrintOp newPage();
    static PrintOp end();
};

using PrintOps = std::vector<PrintOp>;

// Draws the text and line operations on the canvas, in its scale; page breaks and the end of
// the document are left out.
void drawOps(Canvas &canvas, std::span<const PrintOp> ops);

} // namespace platform
