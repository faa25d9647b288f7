/*
 * Checks the dynamic value type: an empty value acts as 0 and as empty text, numeric text takes
 * part in arithmetic, non-numeric text and the division by zero throw PlatformError with their own
 * numbers, and number text follows the decimal separator set in the regional settings.
 */
#include "platform/dynamic.h"
#include "platform/errors.h"
#include "platform/regional.h"

#include <gtest/gtest.h>

using platform::Dynamic;
using platform::PlatformError;

TEST(Dynamic, EmptyCountsAsZeroAndEmptyText)
{
    Dynamic e;
    EXPECT_EQ(e.toNumber(), 0);
    EXPECT_EQ(e.toText(), "");
    EXPECT_TRUE(e == Dynamic(0));
    EXPECT_TRUE(e == Dynamic(""));
    EXPECT_EQ((e + e).toNumber(), 0);
}

TEST(Dynamic, NumericTextTakesPartInArithmetic)
{
    EXPECT_DOUBLE_EQ((Dynamic("2.5") * Dynamic(2)).toNumber(), 5.0);
    // Blanks around numeric text do not stop its conversion.
    EXPECT_DOUBLE_EQ((Dynamic(1) + Dynamic(" 3 ")).toNumber(), 4.0);
    EXPECT_TRUE(Dynamic("10") > Dynamic(9));
    EXPECT_EQ((Dynamic("ab") + Dynamic("cd")).toText(), "abcd");
}

TEST(Dynamic, NonNumericTextRaisesTypeMismatch)
{
    try {
        (void)(Dynamic("abc") * Dynamic(2));
        FAIL();
    } catch (const PlatformError &e) {
        EXPECT_EQ(e.number(), 13);
    }
    try {
        (void)(Dynamic(1) / Dynamic(0));
        FAIL();
    } catch (const PlatformError &e) {
        EXPECT_EQ(e.number(), 11);
    }
}

TEST(Dynamic, NumberTextUsesRegionalSeparator)
{
    platform::setDecimalSeparator(',');
    EXPECT_EQ(Dynamic(2.5).toText(), "2,5");
    EXPECT_DOUBLE_EQ(Dynamic("2,5").toNumber(), 2.5);
    platform::setDecimalSeparator('.');
    EXPECT_EQ(Dynamic(2.5).toText(), "2.5");
    EXPECT_EQ(Dynamic(0.00001).toText(), "1E-05");
    EXPECT_EQ(Dynamic(-12).toText(), "-12");
    // Reset so the comma set above cannot reach later tests.
    platform::resetRegionalSettings();
}
