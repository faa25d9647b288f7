#pragma once
// A line between two points given in twips in its container's coordinates; the mouse
// passes through it.
#include "platform/control.h"

#include <QWidget>

namespace platform {

class LineControl : public Control<QWidget> {
public:
    explicit LineControl(QWidget *parent = nullptr);
    void setPointsTw(double x1, double y1, double x2, double y2);
    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    void setBorderColor(const QColor &c) { color_ = c; update(); }
    void setBorderWidth(int px);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fit();
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor color_ = Qt::black;
    int width_ = 1;
};

} // namespace platform
