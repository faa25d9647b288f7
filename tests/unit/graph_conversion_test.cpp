// Conversion of raw readings into engineering units, by input-type family.
#include "core/conversion.h"
#include "core/module1.h"

#include <gtest/gtest.h>
#include <cmath>
#include <optional>

using app::ConversionInputs;
using app::convertReading;
using app::convertReadingValue;
using app::ProfileTable;
using app::ScaleTable;
using platform::Dynamic;

namespace {

// One conversion check: a label for the trace, the raw reading, the input-type code and range
// factor passed to convertReadingValue, and the value it should give.
struct Case {
    const char *what;
    double raw;
    int type;
    double rangeFactor;
    std::optional<double> expected;  // nothing = the empty value
};

// Runs one Case through convertReadingValue and attaches the label to every failure; the default
// tolerance of 1e-9 suits the exact divisions, and the thermistor checks pass a wider one.
void expectConversion(const Case &c, const ConversionInputs &in, double tolerance = 1e-9)
{
    SCOPED_TRACE(c.what);
    const std::optional<double> v = convertReadingValue(c.raw, c.type, c.rangeFactor, in);
    // An expected empty value demands no value at all; the number printed on failure is the one
    // that should not have been there.
    if (!c.expected) {
        EXPECT_FALSE(v.has_value()) << "got " << (v ? *v : 0);
        return;
    }
    // A failed ASSERT returns only from this helper, so the caller's loop goes on with the next
    // case.
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(*v, *c.expected, tolerance);
}

// table(k) = k^2 on 0..10 with slopes table(k+1) - table(k); the last slope repeats.
ProfileTable squaresProfile(ScaleTable *table = nullptr, ScaleTable *slope = nullptr)
{
    ScaleTable t, s;
    for (int k = 0; k <= 10; ++k) {
        t[k] = Dynamic(double(k * k));
        // Slope k is table(k+1) - table(k) = 2k + 1; step 10 has no next entry, so it repeats
        // slope 9, which is 19.
        s[k] = Dynamic(double(k < 10 ? 2 * k + 1 : 19));
    }
    if (table)
        *table = t;
    if (slope)
        *slope = s;
    return ProfileTable::from(t, s);
}

} // namespace

TEST(GraphConversion, FixedDivisorTypes)
{
    ConversionInputs in;
    // With multiplier 2, type 16 at range 0.5 divides by 2 x 0.5 x 2 = 2, so raw 100 gives 50;
    // type 31 at range 1 divides 64 by 4, giving 16.
    in.selectedMultiplier = 2;
    const Case cases[] = {
        {"16 divides by 2 x range x multiplier", 100, 16, 0.5, 50},
        {"24 likewise", 100, 24, 0.25, 100},
        {"31 likewise", 64, 31, 1, 16},
        {"18 divides by 4 x range", 200, 18, 1, 50},
        {"18 at range 0.125", 200, 18, 0.125, 400},
        {"19 divides by 2 x range", 100, 19, 0.5, 100},
        {"28 divides by 80 x range", 160, 28, 1, 2},
        {"30 divides by 8 x range", 80, 30, 0.5, 20},
        {"raw 0", 0, 18, 1, 0},
    };
    for (const Case &c : cases)
        expectConversion(c, in);
}

TEST(GraphConversion, ZeroRangeFactorOrUnknownTypeGivesEmpty)
{
    ConversionInputs in;
    in.selectedMultiplier = 1;
    in.fahrenheit = 0;
    // Type 20 reads the mv100 profile; it is filled so that range factor 0 is the only reason for
    // an empty result.
    in.mv100 = squaresProfile();
    for (int type : {16, 17, 18, 19, 20, 22, 28, 29, 30, 32, 64, 65, 66})
        expectConversion({"range factor 0", 100, type, 0, std::nullopt}, in);
    for (int type : {0, 1, 5, 21, 23, 33, 67, 99})
        expectConversion({"type without a rule", 100, type, 1, std::nullopt}, in);
}

TEST(GraphConversion, MultiplierZeroOrMissingGivesEmpty)
{
    ConversionInputs in;
    // A multiplier of 0 and an absent multiplier are held to the same expectations.
    for (std::optional<double> m : {std::optional<double>(0), std::optional<double>()}) {
        in.selectedMultiplier = m;
        for (int type : {16, 24, 25, 26, 27, 31})
            expectConversion({"no multiplier", 100, type, 1, std::nullopt}, in);
        // Types that do not divide by the multiplier still convert.
        expectConversion({"18 ignores the multiplier", 100, 18, 1, 25}, in);
    }
}

TEST(GraphConversion, ProfileLookUpWithExtrapolation)
{
    ConversionInputs in;
    in.mv100 = squaresProfile();
    in.custom = squaresProfile();
    in.v10 = squaresProfile();
    ScaleTable t, s;
    // Steps 4 to 20 with table 2k and slope 2, so type 29 at x 12.25 gives table(12) + 0.25 x 2 =
    // 24.5.
    for (int k = 4; k <= 20; ++k) {
        t[k] = Dynamic(2.0 * k);
        s[k] = Dynamic(2.0);
    }
    in.ma420 = ProfileTable::from(t, s);
    // Type 20 at raw 700: x = 35 and u = 3.5, so step 3 gives table(3) + 0.5 x slope(3) = 9 + 3.5
    // = 12.5; at raw 2100, u = 10.5 stays on step 10 and gives 100 + 0.5 x 19 = 109.5.
    const Case cases[] = {
        // 20 and 32: x = raw / (20 x range), u = x / 10
        {"20 at x 100 gives table(10)", 2000, 20, 1, 100},
        {"20 at x 105 extrapolates over the top", 2100, 20, 1, 109.5},
        {"20 at x -5 extrapolates below 0", -100, 20, 1, -0.5},
        {"20 between steps", 700, 20, 1, 12.5},
        {"20 with range 0.5", 350, 20, 0.5, 12.5},
        {"32 uses the custom tables", 700, 32, 1, 12.5},
        // 22: x = raw / (200 x range)
        {"22 between steps", 700, 22, 1, 12.5},
        {"22 at the top", 2000, 22, 1, 100},
        // 29: x = raw / (80 x range), steps 4..19
        {"29 at x 3 extrapolates below 4", 240, 29, 1, 6},
        {"29 at x 20 uses step 19", 1600, 29, 1, 40},
        {"29 between steps", 980, 29, 1, 24.5},
    };
    for (const Case &c : cases)
        expectConversion(c, in);
}

TEST(GraphConversion, ProfileEntryWithoutValueGivesEmptyOnlyThere)
{
    ScaleTable t, s;
    squaresProfile(&t, &s);
    t[3] = Dynamic(QString());  // the empty text: no point at this step
    s[6] = Dynamic("abc");      // a text that is not a number
    t[7] = Dynamic("49");       // a numeric text still counts
    ConversionInputs in;
    in.v10 = ProfileTable::from(t, s);
    // Type 22 at range 1 takes step raw / 200: raw 700 falls on step 3, raw 1300 on step 6, and
    // raw 1500 on step 7, where the text "49" and slope 15 give 49 + 7.5 = 56.5.
    const Case cases[] = {
        {"step 3 has no table value", 700, 22, 1, std::nullopt},
        {"step 6 has no usable slope", 1300, 22, 1, std::nullopt},
        {"step 4 converts", 900, 22, 1, 20.5},
        {"step 2 converts", 500, 22, 1, 6.5},
        {"numeric text converts", 1500, 22, 1, 56.5},
    };
    for (const Case &c : cases)
        expectConversion(c, in);
    // A profile never written converts nothing.
    ConversionInputs none;
    // A default ConversionInputs has no profile tables, so type 20 yields no value.
    expectConversion({"empty tables", 700, 20, 1, std::nullopt}, none);
}

TEST(GraphConversion, Thermistor)
{
    ConversionInputs celsius;
    celsius.fahrenheit = 0;
    ConversionInputs fahrenheit;
    fahrenheit.fahrenheit = 1;
    ConversionInputs other;
    other.fahrenheit = 2;
    // The tolerance is 0.005 because the expected temperatures are given to two decimals.
    expectConversion({"raw 0", 0, 17, 1, -23.80}, celsius, 0.005);
    expectConversion({"raw 10", 10, 17, 1, 28.48}, celsius, 0.005);
    expectConversion({"raw 10 in F", 10, 17, 1, 83.27}, fahrenheit, 0.005);
    expectConversion({"unit neither C nor F", 10, 17, 1, std::nullopt}, other);
    // The resistance is no longer positive from raw 56 on (range factor 1): no value,
    // instead of the logarithm of a negative number.
    for (double raw : {56.0, 100.0, 255.0})
        expectConversion({"resistance not positive", raw, 17, 1, std::nullopt}, celsius);
    // Raw 55 is the last whole reading before the resistance turns non-positive; its value must be
    // finite and above the one for raw 10.
    const std::optional<double> high = convertReadingValue(55, 17, 1, celsius);
    ASSERT_TRUE(high.has_value());
    EXPECT_TRUE(std::isfinite(*high));
    EXPECT_GT(*high, 28.48);
    // At raw -0.6 the divisor 5 x raw + 3 is exactly 0, and the result must be no value.
    expectConversion({"divisor 5 x raw + 3 of 0", -0.6, 17, 1, std::nullopt}, celsius);
    // An unwritten unit counts as Celsius.
    ConversionInputs unset;
    unset.fahrenheit = Dynamic().toNumber();
    expectConversion({"empty unit is Celsius", 0, 17, 1, -23.80}, unset, 0.005);
}

TEST(GraphConversion, Thermocouples)
{
    ConversionInputs celsius;
    celsius.fahrenheit = 0;
    ConversionInputs fahrenheit;
    fahrenheit.fahrenheit = 1;
    ConversionInputs other;
    other.fahrenheit = 2;
    // The three thermocouple types share one rule: degrees F are 1.8 x C + 32, so 100 becomes 212
    // and -40 stays -40, while unit code 2 leaves degrees C unchanged.
    for (int type : {64, 65, 66}) {
        expectConversion({"degrees C", 100, type, 1, 100}, celsius);
        expectConversion({"degrees F", 100, type, 1, 212}, fahrenheit);
        expectConversion({"negative in F", -40, type, 1, -40}, fahrenheit);
        expectConversion({"unit 2 stays C", 100.0625, type, 1, 100.0625}, other);
    }
}

TEST(GraphConversion, DynamicArgumentsAndSharedState)
{
    // module1 is state shared across tests; resetting it at the start and at the end keeps these
    // writes away from other tests.
    app::resetModule1();
    app::Module1 &m = app::module1();
    // Type 16 at range 0.5 with the text multiplier "2" divides 100 by 2 x 0.5 x 2, giving 50.
    m.selectedMultiplier = Dynamic("2");  // numeric text from a file
    m.fahrenheit = Dynamic(1);
    const ConversionInputs in = ConversionInputs::from(m);
    EXPECT_EQ(convertReading(Dynamic(100), Dynamic(16), Dynamic(0.5), in).toNumber(), 50);
    EXPECT_EQ(convertReading(Dynamic("100"), Dynamic(64), Dynamic(1), in).toNumber(), 212);
    EXPECT_TRUE(convertReading(Dynamic(100), Dynamic(16), Dynamic(), in).isEmpty());
    EXPECT_TRUE(convertReading(Dynamic(100), Dynamic(16), Dynamic("x"), in).isEmpty());
    EXPECT_TRUE(convertReading(Dynamic(100), Dynamic(), Dynamic(1), in).isEmpty());
    // A type code that is not a whole number, like an empty one, has no rule.
    EXPECT_TRUE(convertReading(Dynamic(100), Dynamic(16.5), Dynamic(1), in).isEmpty());
    // An empty raw value counts as 0.
    EXPECT_EQ(convertReading(Dynamic(), Dynamic(18), Dynamic(1), in).toNumber(), 0);
    // Non-numeric multiplier: nothing to divide by.
    m.selectedMultiplier = Dynamic("abc");
    // The inputs are built again from m, so the new multiplier takes part in this conversion.
    EXPECT_TRUE(convertReading(Dynamic(100), Dynamic(16), Dynamic(1), ConversionInputs::from(m)).isEmpty());
    app::resetModule1();
}
