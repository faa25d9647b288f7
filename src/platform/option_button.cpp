#include "platform/option_button.h"

#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace platform {

OptionButton::OptionButton(QWidget *parent) : Control<QRadioButton>(parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit Click();
    });
}

void OptionButton::setValue(bool selected)
{
    if (selected || !isChecked()) {
        setChecked(selected);
        return;
    }
    // An exclusive group refuses to clear its selected button; lift the exclusivity meanwhile.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

// A style draws the circle of an option a shade darker than the window, which a dark window
// swallows: an option not chosen would show no circle at all. On a window darker than the
// text the circle is drawn again, in the text colour.
void OptionButton::paintEvent(QPaintEvent *event)
{
    QRadioButton::paintEvent(event);
    const QColor back = palette().color(backgroundRole());
    const QColor text = palette().color(foregroundRole());
    if (back.lightness() >= text.lightness())
        return;
    QStyleOptionButton look;
    initStyleOption(&look);
    const QRectF circle = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &look, this);
    const double radius = std::min(circle.width(), circle.height()) / 2 - 1;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(text, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.center(), radius, radius);
}

} // namespace platform
