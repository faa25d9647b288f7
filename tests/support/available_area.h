#pragma once
// While it lives, windows placed see `area` as their screen's available area (a test's own
// screen size, whatever the platform's screen is).
#include "platform/screen_fit.h"

#include <QRect>

namespace test_support {

class AvailableArea {
public:
    explicit AvailableArea(const QRect &area) { platform::setAvailableAreaForTests(area); }
    ~AvailableArea() { platform::setAvailableAreaForTests(QRect()); }
    AvailableArea(const AvailableArea &) = delete;
    AvailableArea &operator=(const AvailableArea &) = delete;
};

// A screen with room for the main window at its full size.
inline const QRect kRoomyArea(0, 0, 1920, 1040);

} // namespace test_support
