/*
 * Keeps a persistent image sized to the box's inner area in device pixels, paints it unscaled, and
 * turns mouse positions into scale coordinates. fitImage is the only place the image is replaced,
 * and it keeps the old content at the top left. cls, resizeEvent and makePendingPicture all go
 * through fitImage, and makePendingPicture is called by the image accessors and by paintEvent. A
 * picture from setPictureWhenNeeded stays a function until makePendingPicture draws it once.
 */
#include "platform/picture_box.h"

#include "platform/keys.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

// Each pressed button adds its bit, so left and right held together give 3.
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
}

void PictureBox::setBorder(bool on)
{
    setFrameStyle(on ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
}

double PictureBox::pixelRatio() const
{
    const double r = devicePixelRatioF();
    return r > 0 ? r : 1;
}

// The size is never smaller than 1×1, so the image is never empty and toScale never divides by
// zero.
QSize PictureBox::innerSize() const { return contentsRect().size().expandedTo(QSize(1, 1)); }

void PictureBox::setBackColor(const QColor &c)
{
    back_ = c;
    cls();
}

void PictureBox::cls()
{
    // The pending picture is dropped first, so one set by setPictureWhenNeeded is never drawn
    // after a cls.
    pendingPicture_ = nullptr;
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

void PictureBox::setPictureWhenNeeded(std::function<QImage(QSize)> make)
{
    cls();
    pendingPicture_ = std::move(make);
}

void PictureBox::makePendingPicture() const
{
    fitImage();
    if (!pendingPicture_)
        return;
    // The function is taken out before drawing, so each pending picture is made at most once.
    const auto make = std::move(pendingPicture_);
    pendingPicture_ = nullptr;
    QPainter p(&image_);
    p.drawImage(0, 0, make(image_.size()));
}

// The image follows the inner size and the screen's pixel ratio at once when asked for, also
// while the box is hidden (when the widget gets no resize events yet).
void PictureBox::fitImage() const
{
    const double ratio = pixelRatio();
    const QSize inner = innerSize();
    // An inner area of 100×50 at ratio 1.5 gives a 150×75 image; at ratio 1 the inner size is used
    // as it is.
    const QSize size = ratio == 1 ? inner : (QSizeF(inner) * ratio).toSize().expandedTo(QSize(1, 1));
    if (image_.size() == size && imageRatio_ == ratio)
        return;
    QImage next(size, QImage::Format_ARGB32_Premultiplied);
    // Fonts given in points come out `ratio` times as many pixels, and smaller by the
    // window's layout scale like the fonts of its controls.
    const double scale = ratio * layoutScale(this);
    // A dpi of 0 or less counts as 96; 96 dpi at scale 2 gives qRound(192 / 0.0254) = 7559 dots
    // per metre.
    auto dotsPerMeter = [scale](int dpi) { return qRound((dpi > 0 ? dpi : 96) * scale / 0.0254); };
    next.setDotsPerMeterX(dotsPerMeter(logicalDpiX()));
    next.setDotsPerMeterY(dotsPerMeter(logicalDpiY()));
    next.fill(back_);
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    // Only a change on an image that already existed counts, so the first image made emits
    // ImageResized but not PixelRatioChanged.
    const bool ratioChanged = !image_.isNull() && imageRatio_ != ratio;
    image_ = next;
    imageRatio_ = ratio;
    emit const_cast<PictureBox *>(this)->ImageResized();
    if (ratioChanged)
        emit const_cast<PictureBox *>(this)->PixelRatioChanged();
}

void PictureBox::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    if (!image_.isNull())
        fitImage();
}

void PictureBox::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    makePendingPicture();
    QPainter p(this);
    // Device pixel for device pixel: the image's size in the layout's pixels.
    p.drawImage(QRectF(contentsRect().topLeft(), QSizeF(image_.size()) / imageRatio_), image_);
}

void PictureBox::setScale(double left, double top, double width, double height)
{
    userScale_ = true;
    scaleLeft_ = left;
    scaleTop_ = top;
    // A zero extent becomes 1, which keeps the divisions in toPixel finite.
    scaleWidth_ = width == 0 ? 1 : width;
    scaleHeight_ = height == 0 ? 1 : height;
}

void PictureBox::resetScale() { userScale_ = false; }

double PictureBox::scaleLeft() const { return userScale_ ? scaleLeft_ : 0; }
double PictureBox::scaleTop() const { return userScale_ ? scaleTop_ : 0; }
double PictureBox::scaleWidth() const
{
    // Without a user scale the extent is the inner size in twips, so toScale measures twips from
    // the top left, starting at 0.
    return userScale_ ? scaleWidth_ : pixelsToTwips(this, innerSize().width());
}
double PictureBox::scaleHeight() const
{
    return userScale_ ? scaleHeight_ : pixelsToTwips(this, innerSize().height());
}

QPointF PictureBox::toScale(QPointF px) const
{
    const QSize size = innerSize();
    // With setScale(0, 0, 100, 100) and an inner area 200 pixels wide, pixel 50 maps to 25.
    return {scaleLeft() + px.x() * scaleWidth() / size.width(),
            scaleTop() + px.y() * scaleHeight() / size.height()};
}

QPointF PictureBox::toPixel(QPointF s) const
{
    const QSize size = innerSize();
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
    // buttons() gives every button held during the move, while press and release report only the
    // button that changed.
    emit MouseMove(mouseButtonCode(e->buttons()), shiftState(e->modifiers()), s.x(), s.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointF s = toScale(e->position() - contentsRect().topLeft());
    emit MouseUp(mouseButtonCode(e->button()), shiftState(e->modifiers()), s.x(), s.y());
    // Click needs a left release inside the whole widget, border included; rect() and
    // e->position() are both in widget coordinates.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

} // namespace platform
