#include "platform/picture_box.h"

#include "platform/keys.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

int mouseButtonCode(Qt::MouseButtons b)
{
    int code = 0;
    if (b & Qt::LeftButton) code |= 1;
    if (b & Qt::RightButton) code |= 2;
    if (b & Qt::MiddleButton) code |= 4;
    return code;
}

PictureBox::PictureBox(QWidget *parent) : Control<QFrame>(parent)
{
    setBorder(true);
    setMouseTracking(true);
    fitImage();
}

void PictureBox::setBorder(bool on)
{
    setFrameStyle(on ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    fitImage();
}

void PictureBox::setBackColor(const QColor &c)
{
    back_ = c;
    cls();
}

void PictureBox::cls()
{
    fitImage();
    image_.fill(back_);
    update();
}

void PictureBox::setPicture(const QImage &picture)
{
    cls();
    QPainter p(&image_);  // cls() fitted the image
    p.drawImage(0, 0, picture);
    p.end();
    update();
}

// The image follows the inner size at once, also while the box is hidden (when the widget
// gets no resize events yet).
void PictureBox::fitImage() const
{
    const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
    if (image_.size() == size)
        return;
    QImage next(size, QImage::Format_ARGB32_Premultiplied);
    next.fill(back_);
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = next;
    emit const_cast<PictureBox *>(this)->ImageResized();
}

void PictureBox::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    fitImage();
}

void PictureBox::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    fitImage();
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), image_);
}

void PictureBox::setScale(double left, double top, double width, double height)
{
    userScale_ = true;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = width == 0 ? 1 : width;
    scaleHeight_ = height == 0 ? 1 : height;
}

void PictureBox::resetScale() { userScale_ = false; }

double PictureBox::scaleLeft() const { return userScale_ ? scaleLeft_ : 0; }
double PictureBox::scaleTop() const { return userScale_ ? scaleTop_ : 0; }
double PictureBox::scaleWidth() const
{
    return userScale_ ? scaleWidth_ : pixelsToTwips(image().width());
}
double PictureBox::scaleHeight() const
{
    return userScale_ ? scaleHeight_ : pixelsToTwips(image().height());
}

QPointF PictureBox::toScale(QPointF px) const
{
    const QSize size = image().size();
    return {scaleLeft() + px.x() * scaleWidth() / size.width(),
            scaleTop() + px.y() * scaleHeight() / size.height()};
}

QPointF PictureBox::toPixel(QPointF s) const
{
    const QSize size = image().size();
    return {(s.x() - scaleLeft()) * size.width() / scaleWidth(),
            (s.y() - scaleTop()) * size.height() / scaleHeight()};
}

void PictureBox::mousePressEvent(QMouseEvent *e)
{
    const QPointF s = toScale(e->position() - contentsRect().topLeft());
    emit MouseDown(mouseButtonCode(e->button()), shiftState(e->modifiers()), s.x(), s.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF s = toScale(e->position() - contentsRect().topLeft());
    emit MouseMove(mouseButtonCode(e->buttons()), shiftState(e->modifiers()), s.x(), s.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointF s = toScale(e->position() - contentsRect().topLeft());
    emit MouseUp(mouseButtonCode(e->button()), shiftState(e->modifiers()), s.x(), s.y());
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

} // namespace platform
