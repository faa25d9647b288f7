#pragma once
// A printed document as a list of drawing operations: text with its top-left corner at a
// position and its font, a line with its width and colour, a page break, the end of the
// document. Page layouts produce such a list without touching a printer (so tests read
// it); playPrintOps draws it on the printer's pages.
#include <QColor>
#include <QString>
#include <span>
#include <vector>

namespace platform {

class PrinterCanvas;

struct PrintFont {
    QString name;
    double size = 10;
    bool bold = false;
};

struct PrintOp {
    enum class Kind { Text, Line, NewPage, End };
    Kind kind = Kind::Text;
    double x = 0, y = 0;    // text: top-left corner; line: first end
    double x2 = 0, y2 = 0;  // line: second end
    QString text;
    PrintFont font;
    int width = 1;          // line width in device pixels
    QColor colour = Qt::black;

    static PrintOp textAt(double x, double y, const QString &text, const PrintFont &font);
    static PrintOp lineFrom(double x1, double y1, double x2, double y2, int width, const QColor &colour);
    static PrintOp newPage();
    static PrintOp end();
};

using PrintOps = std::vector<PrintOp>;

// Draws the operations on the printer, in the canvas's scale. False when the printer could
// not start, break a page or finish the document.
bool playPrintOps(PrinterCanvas &canvas, std::span<const PrintOp> ops);

} // namespace platform
