#pragma once
// Window positions and sizes are given in twips: 15 twips to a pixel at 96 dpi. A window the
// screen has no room for is laid out smaller as a whole (its layout scale, below 1): its
// controls' positions, sizes and fonts all shrink by the same factor.
#include <QWidget>
#include <cmath>

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
inline int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// The layout scale of the window `widget` lies in (1 outside a program window).
double layoutScale(const QWidget *widget);

// Twips and pixels in the layout of the window `widget` lies in.
inline int twipsToPixels(const QWidget *widget, double twips)
{
    return int(std::lround(twips * layoutScale(widget) / kTwipsPerPixel));
}
inline int pixelsToTwips(const QWidget *widget, int pixels)
{
    return int(std::lround(pixels * kTwipsPerPixel / layoutScale(widget)));
}

// Puts a control into its container at a position and size in twips and makes it part of
// the container's shown controls (it shows when the container shows).
inline void placeTw(QWidget &control, QWidget *container, int left, int top, int width, int height)
{
    control.setParent(container);
    control.setGeometry(twipsToPixels(container, left), twipsToPixels(container, top),
                        twipsToPixels(container, width), twipsToPixels(container, height));
    control.show();
}

} // namespace platform
