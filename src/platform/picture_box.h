#pragma once
// A picture box: shows a persistent image that drawing code paints on (then calls
// update()); the image follows the control's size, in the screen's device pixels, so what
// is drawn on it is drawn at the screen's scale, not scaled up. It is made when first
// needed, once the box is placed. Mouse events report the button (1 left, 2 right,
// 4 middle), the shift state and the position in the box's scale: twips from the top left
// corner unless a scale of its own is set.
#include "platform/control.h"

#include <QFrame>
#include <QImage>

#include <functional>

namespace platform {

class PictureBox : public Control<QFrame> {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // The persistent image, as large as the inner area of the box in device pixels: its
    // size is the inner area times pixelRatio(), its resolution 96 dpi times that ratio.
    QImage &image()
    {
        makePendingPicture();
        return image_;
    }
    const QImage &image() const
    {
        makePendingPicture();
        return image_;
    }
    // Device pixels per pixel of the layout: the screen's ratio (1, 1.5, 2...).
    double pixelRatio() const;
    // Shows a fixed picture in the top left corner (drawn into the image).
    void setPicture(const QImage &picture);
    // The same with the picture `make` draws for the image's size, drawn only when the box is
    // first painted or its image first used: a box that never shows costs nothing. A cls()
    // or another picture before then drops it.
    void setPictureWhenNeeded(std::function<QImage(QSize)> make);
    // Fills the image with the background colour.
    void cls();
    QColor backColor() const { return back_; }
    void setBackColor(const QColor &c);
    void setBorder(bool on);

    // The coordinate system: left and top edge and the extent of the inner area.
    void setScale(double left, double top, double width, double height);
    void resetScale();  // twips again
    double scaleLeft() const;
    double scaleTop() const;
    double scaleWidth() const;
    double scaleHeight() const;
    QPointF toScale(QPointF pixel) const;
    QPointF toPixel(QPointF scaled) const;

signals:
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    // The image took a new size (its old content kept in the top left corner).
    void ImageResized();
    // The screen's pixel ratio changed (the window moved to another screen): what was drawn
    // is at the old ratio until it is drawn again.
    void PixelRatioChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitImage() const;
    void makePendingPicture() const;
    QSize innerSize() const;
    mutable std::function<QImage(QSize)> pendingPicture_;
    mutable QImage image_;
    mutable double imageRatio_ = 1;
    QColor back_ = Qt::white;
    bool userScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
};

int mouseButtonCode(Qt::MouseButtons buttons);

} // namespace platform
