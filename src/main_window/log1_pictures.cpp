// The product pictures of the main window: a small data logger with its display and probe
// lead, drawn in one of five case colours.
#include "main_window/log1.h"

#include <QPainter>
#include <QPainterPath>

namespace app {

QImage productPicture(int variant, QSize size)
{
    static const QColor cases[] = {QColor(40, 90, 160), QColor(70, 70, 70), QColor(190, 60, 40),
                                   QColor(40, 130, 80), QColor(120, 80, 150)};
    // Variants 2 to 6 pick the five case colours in order, and anything outside is clamped, so
    // variant 4 gives index 2 and variant 9 gives index 4.
    const QColor body = cases[std::clamp(variant - 2, 0, 4)];
    // The image is at least 8 by 8 pixels, so a requested 4 by 20 becomes 8 by 20.
    QImage img(size.expandedTo(QSize(8, 8)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before drawing.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Every shape below is placed by fractions of these sizes, so the picture scales with the
    // image.
    const double w = img.width(), h = img.height();

    // The probe lead, curling out of the bottom right corner.
    QPainterPath lead;
    lead.moveTo(w * 0.62, h * 0.86);
    lead.cubicTo(w * 0.75, h * 1.0, w * 0.95, h * 0.95, w * 0.92, h * 0.70);
    lead.cubicTo(w * 0.90, h * 0.55, w * 0.80, h * 0.50, w * 0.85, h * 0.35);
    // The lead is at least 2 pixels thick and thickens with width, for example 3 at a width of
    // 100.
    p.setPen(QPen(QColor(30, 30, 30), std::max(2.0, w * 0.03), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(lead);
    p.setBrush(QColor(200, 200, 200));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    // The probe head spans heights 0.12 to 0.37, so the lead's end at 0.35 lies inside it.
    p.drawRoundedRect(QRectF(w * 0.81, h * 0.12, w * 0.08, h * 0.25), 2, 2);

    // The case.
    const QRectF caseRect(w * 0.08, h * 0.06, w * 0.62, h * 0.82);
    p.setBrush(body);
    p.setPen(QPen(body.darker(160), 1.5));
    p.drawRoundedRect(caseRect, w * 0.06, w * 0.06);

    // The display with a small trace on it.
    const QRectF display(caseRect.left() + caseRect.width() * 0.12, caseRect.top() + caseRect.height() * 0.1,
                         caseRect.width() * 0.76, caseRect.height() * 0.34);
    p.setBrush(QColor(200, 225, 190));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.drawRect(display);
    QPainterPath trace;
    for (int i = 0; i <= 12; ++i) {
        // The 13 points are spread evenly over the middle 84% of the display's width.
        const double x = display.left() + display.width() * (0.08 + 0.84 * i / 12.0);
        // Every third point, including both ends, swings at 0.4 of the full height, which keeps
        // the trace irregular.
        const double y = display.center().y() + display.height() * 0.28 * std::sin(i * 0.9) * (i % 3 ? 1 : 0.4);
        if (i == 0)
            trace.moveTo(x, y);
        else
            trace.lineTo(x, y);
    }
    // Without clearing the brush, the open trace path would be filled.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 60, 20), 1.2));
    p.drawPath(trace);

    // Two buttons and the serial socket.
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(230, 230, 230));
    const double r = caseRect.width() * 0.09;
    p.drawEllipse(QPointF(caseRect.left() + caseRect.width() * 0.32, caseRect.top() + caseRect.height() * 0.62), r, r);
    p.drawEllipse(QPointF(caseRect.left() + caseRect.width() * 0.68, caseRect.top() + caseRect.height() * 0.62), r, r);
    p.setBrush(QColor(25, 25, 25));
    p.drawRoundedRect(QRectF(caseRect.left() + caseRect.width() * 0.3, caseRect.bottom() - caseRect.height() * 0.14,
                             caseRect.width() * 0.4, caseRect.height() * 0.07), 2, 2);
    return img;
}

} // namespace app
