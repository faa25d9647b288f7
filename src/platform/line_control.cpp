/*
 * Draws a line as a widget that just covers its two twip points; any change of points or width
 * refits its geometry.
 */
#include "platform/line_control.h"

#include <QPainter>

namespace platform {

LineControl::LineControl(QWidget *parent) : Control<QWidget>(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineControl::setPointsTw(double x1, double y1, double x2, double y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    fit();
}

void LineControl::setBorderWidth(int px)
{
    // A width of zero or below is drawn as 1.
    width_ = std::max(1, px);
    fit();
}

void LineControl::fit()
{
    // Padding by the pen width on every side keeps a thick pen's ends inside the widget, and gives
    // a horizontal or vertical line a nonzero extent.
    const int pad = width_;
    const int l = std::min(twipsToPixels(this, x1_), twipsToPixels(this, x2_)) - pad;
    const int t = std::min(twipsToPixels(this, y1_), twipsToPixels(this, y2_)) - pad;
    const int r = std::max(twipsToPixels(this, x1_), twipsToPixels(this, x2_)) + pad;
    const int b = std::max(twipsToPixels(this, y1_), twipsToPixels(this, y2_)) + pad;
    setGeometry(l, t, r - l + 1, b - t + 1);
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(color_, width_));
    // The points are in the container's coordinates, so the widget's own position is subtracted.
    const QPoint origin = pos();
    p.drawLine(QPoint(twipsToPixels(this, x1_), twipsToPixels(this, y1_)) - origin,
               QPoint(twipsToPixels(this, x2_), twipsToPixels(this, y2_)) - origin);
}

} // namespace platform
