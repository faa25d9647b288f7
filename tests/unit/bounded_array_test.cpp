// Bounded arrays: indexes outside the bounds raise error 9; a large array takes its memory
// at its first use and behaves as a small one from the start.
#include "platform/bounded_array.h"
#include "platform/dynamic.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using platform::BoundedArray;
using platform::Dynamic;
using platform::PlatformError;

using Readings = BoundedArray<double, 0, 16384>;
using Values = BoundedArray<Dynamic, 0, 16384>;

int errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const PlatformError &e) {
        return e.number();
    }
    return 0;
}

TEST(BoundedArray, IndexesOutsideTheBoundsRaiseErrorNine)
{
    BoundedArray<int, 4, 11> small;
    Readings large;
    const Readings &constLarge = large;
    EXPECT_EQ(errorNumber([&] { small[3] = 1; }), platform::ErrSubscript);
    EXPECT_EQ(errorNumber([&] { (void)small[12]; }), platform::ErrSubscript);
    EXPECT_EQ(errorNumber([&] { large[-1] = 1; }), platform::ErrSubscript);
    EXPECT_EQ(errorNumber([&] { (void)constLarge[16385]; }), platform::ErrSubscript);
    EXPECT_EQ(errorNumber([&] { small[4] = 1, small[11] = 2, large[0] = 3, large[16384] = 4; }), 0);
}

TEST(BoundedArray, ALargeArrayTakesMemoryAtItsFirstUseAndReadsAsDefaultsUntilThen)
{
    Values values;
    Readings times;
    EXPECT_FALSE(values.allocated());
    EXPECT_FALSE(times.allocated());
    EXPECT_TRUE((BoundedArray<Dynamic, 0, 30>{}.allocated()));

    // A first read sees the default values.
    const Values &constValues = values;
    EXPECT_TRUE(constValues[16384].isEmpty());
    EXPECT_EQ(std::accumulate(times.begin(), times.end(), 0.0), 0.0);
    EXPECT_EQ(times.end() - times.begin(), 16385);

    values[7] = 2.5;
    times.fill(1);
    EXPECT_DOUBLE_EQ(values[7].toNumber(), 2.5);
    EXPECT_TRUE(values[8].isEmpty());
    EXPECT_DOUBLE_EQ(times[16384], 1);
}

TEST(BoundedArray, CopiesOfALargeArrayAreIndependent)
{
    Values a;
    Values unused;
    a[1] = QStringLiteral("x");
    Values b = a;
    b[1] = 3;
    EXPECT_EQ(a[1].toText(), "x");
    EXPECT_DOUBLE_EQ(b[1].toNumber(), 3);

    Values c = unused;  // a copy of an array never used is one too
    EXPECT_FALSE(c.allocated());
    c = a;
    EXPECT_EQ(c[1].toText(), "x");
    c = unused;
    EXPECT_TRUE(c[1].isEmpty());
}

} // namespace
