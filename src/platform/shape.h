#pragma once
// A rectangle outline drawn over the controls below it; the mouse passes through it.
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_ = Qt::black;
    Qt::PenStyle style_ = Qt::SolidLine;
    int width_ = 1;
};

} // namespace platform
