/*
 * Paints a rectangle outline with its own pen colour, style and width, plus an optional fill, and
 * lets mouse events pass to the widgets beneath.
 */
#include "platform/shape.h"

#include <QPainter>

namespace platform {

Shape::Shape(QWidget *parent) : Control<QWidget>(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(color_, width_, style_));
    p.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
    // Half the pen width is inset so a wide stroke stays inside the widget. Example: width 4
    // shrinks the rectangle by 2 at the top left and 3 at the bottom right.
    const int inset = width_ / 2;
    p.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

} // namespace platform
