// A count of readings bounds the reading arrays: whatever the shared state holds, the
// clamped count stays within 0 and the arrays' size.
#include "core/module1.h"

#include <gtest/gtest.h>
#include <limits>

using app::clampedReadingCount;
using app::kMaxReadings;
using platform::Dynamic;

TEST(ReadingCount, StaysWithinTheArrays)
{
    const struct {
        Dynamic count;
        int clamped;
    } cases[] = {
        {Dynamic(), 0},
        {Dynamic(250.0), 250},
        {Dynamic(250.9), 250},
        {Dynamic(-3.0), 0},
        {Dynamic(double(kMaxReadings)), kMaxReadings},
        {Dynamic(1e300), kMaxReadings},
        {Dynamic(std::numeric_limits<double>::infinity()), kMaxReadings},
        {Dynamic(std::numeric_limits<double>::quiet_NaN()), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(clampedReadingCount(c.count), c.clamped) << c.count.toText().toStdString();
}
