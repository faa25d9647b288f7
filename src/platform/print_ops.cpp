/*
 * Builds PrintOp values through named constructors, each of which sets the kind and the fields
 * that kind uses while the rest keep their defaults. drawOps then draws the text and line
 * operations on a Canvas.
 */
#include "platform/print_ops.h"

#include "platform/canvas.h"

namespace platform {

PrintOp PrintOp::textAt(double x, double y, const QString &text, const PrintFont &font, const QColor &colour)
{
    PrintOp op;
    op.kind = Kind::Text;
    op.x = x;
    op.y = y;
    op.text = text;
    op.font = font;
    op.colour = colour;
    return op;
}

PrintOp PrintOp::lineFrom(double x1, double y1, double x2, double y2, int width, const QColor &colour)
{
    PrintOp op;
    op.kind = Kind::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.width = width;
    op.colour = colour;
    return op;
}

PrintOp PrintOp::linesOf(std::vector<QLineF> segments, int width, const QColor &colour)
{
    PrintOp op;
    op.kind = Kind::Lines;
    op.segments = std::move(segments);
    op.width = width;
    op.colour = colour;
    return op;
}

PrintOp PrintOp::polylinesOf(std::vector<QPolygonF> polylines, int width, const QColor &colour)
{
    PrintOp op;
    op.kind = Kind::Polylines;
    op.polylines = std::move(polylines);
    op.width = width;
    op.colour = colour;
    return op;
}

PrintOp PrintOp::newPage()
{
    PrintOp op;
    op.kind = Kind::NewPage;
    return op;
}

PrintOp PrintOp::end()
{
    PrintOp op;
    op.kind = Kind::End;
    return op;
}

namespace {

void drawOp(Canvas &canvas, const PrintOp &op)
{
    switch (op.kind) {
    // A text op sets the font, colour and current position before printing, so it does not depend
    // on earlier ops, and it leaves those canvas settings changed.
    case PrintOp::Kind::Text:
        canvas.setFontName(op.font.name);
        canvas.setFontSize(op.font.size);
        canvas.setFontBold(op.font.bold);
        canvas.setForeColor(op.colour);
        canvas.setCurrentX(op.x);
        canvas.setCurrentY(op.y);
        canvas.print(op.text, false);
        break;
    case PrintOp::Kind::Line:
        // Each line kind sets the draw width again and passes the colour with the call.
        canvas.setDrawWidth(op.width);
        canvas.line(op.x, op.y, op.x2, op.y2, op.colour);
        break;
    case PrintOp::Kind::Lines:
        canvas.setDrawWidth(op.width);
        canvas.lines(op.segments, op.colour);
        break;
    case PrintOp::Kind::Polylines:
        canvas.setDrawWidth(op.width);
        canvas.polylines(op.polylines, op.colour);
        break;
    // Page breaks and the end do nothing here; playPrintOps acts on them.
    case PrintOp::Kind::NewPage:
    case PrintOp::Kind::End:
        break;
    }
}

} // namespace

void drawOps(Canvas &canvas, std::span<const PrintOp> ops)
{
    // Ops are drawn in list order, and canvas settings left by one op stay for the next.
    for (const PrintOp &op : ops)
        drawOp(canvas, op);
}

} // namespace platform
