#pragma once
// Window positions and sizes are given in twips: 15 twips to a pixel at 96 dpi.
#include <QWidget>
#include <cmath>

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
inline int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Puts a control into its container at a position and size in twips and makes it part of
// the container's shown controls (it shows when the container shows).
inline void placeTw(QWidget &control, QWidget *container, int left, int top, int width, int height)
{
    control.setParent(container);
    control.setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
    control.show();
}

} // namespace platform
