#pragma once
// A rectangle outline drawn over the controls below it, filled when given a fill colour;
// the mouse passes through it. Its colours are its own, whatever the palette or style sheet.
#include "platform/control.h"

#include <QWidget>

namespace platform {

class Shape : public Control<QWidget> {
public:
    explicit Shape(QWidget *parent = nullptr);
    QColor borderColor() const { return color_; }
    void setBorderColor(const QColor &c) { color_ = c; update(); }
    void setBorderStyle(Qt::PenStyle s) { style_ = s; update(); }
    void setBorderWidth(int px) { width_ = std::max(1, px); update(); }
    void setFillColor(const QColor &c) { fill_ = c; update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_ = Qt::black;
    Qt::PenStyle style_ = Qt::SolidLine;
    int width_ = 1;
    QColor fill_;  // none: transparent
};

} // namespace platform
