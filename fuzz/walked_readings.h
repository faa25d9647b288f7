#pragma once
// The reading count a rebuild fuzz target hands on. Without a re-scaling a reading's
// sample sits at its own position, so a reading beyond the received bytes never arrives:
// the rebuild only steps past it. Three count bytes can announce 16 million readings, which
// makes one input cost a second of stepping through readings that are never read; the
// targets pass at most kExtraWalked of them, enough to walk every rule of the address walk.
#include "core/status_header.h"

#include <QByteArray>
#include <algorithm>

namespace fuzz {

inline constexpr std::int64_t kExtraWalked = 64;

inline double walkedReadings(const app::StatusHeader &h, const QByteArray &received)
{
    if (h.rescaleCount != 0)
        return double(h.readings);  // at most the memory's capacity and a little more
    const std::int64_t arrivable = received.size() / std::max(1, h.bytesPerSample);
    return double(std::min(h.readings, arrivable + kExtraWalked));
}

} // namespace fuzz
