/*
 * Checks number and date formatting against pattern strings. Each number case runs once with "."
 * and once with "," as the decimal separator, and the fixture restores the regional settings after
 * every test, so a separator set here never leaks into the next test. Number cases cover sections
 * for negatives and zero, optional and fixed decimals, rounding to 15 significant digits,
 * thousands grouping, percent, literals and the empty general pattern. Date cases run on serials
 * from makeDateSerial, and a randomized test compares printed digits with QString::number at 15
 * significant digits.
 */
#include "platform/date_serial.h"
#include "platform/format.h"
#include "platform/regional.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

using platform::Dynamic;
using platform::formatDate;
using platform::formatNumber;
using platform::makeDateSerial;

namespace {

// One number case: the pattern, the value, and the expected text under each decimal separator,
// with the thousands separator taking the other character.
struct NumberCase {
    const char *pattern;
    double value;
    const char *point;  // with "." as the decimal separator ("," for thousands)
    const char *comma;  // with "," as the decimal separator ("." for thousands)
};

class PlatformFormat : public ::testing::Test {
protected:
    // The decimal separator is global state that formatNumber reads; restoring it after each test
    // stops a comma set by check from changing the next test's results.
    void TearDown() override { platform::resetRegionalSettings(); }

    // Each case is formatted twice, first with "." then with ","; EXPECT_EQ lets the loop go on
    // after a mismatch, so the message names the failing pattern, value and separator.
    static void check(const std::vector<NumberCase> &cases)
    {
        for (const NumberCase &c : cases) {
            platform::setDecimalSeparator('.');
            EXPECT_EQ(formatNumber(c.value, c.pattern), QString::fromUtf8(c.point))
                << c.pattern << " of " << c.value << " in a \".\" locale";
            platform::setDecimalSeparator(',');
            EXPECT_EQ(formatNumber(c.value, c.pattern), QString::fromUtf8(c.comma))
                << c.pattern << " of " << c.value << " in a \",\" locale";
        }
    }
};

} // namespace

TEST_F(PlatformFormat, AxisPatternsWithNegativeSection)
{
    // The section after ";" supplies its own sign, so -5 under "0;(0)" gives (5), and a third
    // section is used for zero itself. Leading "#" set no width: 123456 keeps all six digits under
    // "####0".
    check({
        {"###0.0;-##0.0", 5, "5.0", "5,0"},
        {"###0.0;-##0.0", -5, "-5.0", "-5,0"},
        {"###0.0;-##0.0", 1234.56, "1234.6", "1234,6"},
        {"###0.0;-##0.0", -1234.56, "-1234.6", "-1234,6"},
        {"###0.0;-##0.0", 0, "0.0", "0,0"},
        {"###0.0;-##0.0", 0.05, "0.1", "0,1"},
        {"###0.0;-##0.0", -0.05, "-0.1", "-0,1"},
        {"###0.0;-##0.0", -1e-16, "0.0", "0,0"},  // rounds to zero: no minus sign
        {"####0;-###0", 12.5, "13", "13"},
        {"####0;-###0", -12.5, "-13", "-13"},
        {"####0;-###0", -0.4, "0", "0"},
        {"####0;-###0", 123456, "123456", "123456"},
        {"#####0.0;-###0.0", -123456.78, "-123456.8", "-123456,8"},
        {"####0.0;-###0.0", 99.95, "100.0", "100,0"},
        {"###0.00;-##0.00", -2.345, "-2.35", "-2,35"},
        {"##0.00;-#0.00", 0.125, "0.13", "0,13"},
        {"##0.00;-#0.00", -0.125, "-0.13", "-0,13"},
        {"##0.000;-#0.000", 0.5, "0.500", "0,500"},
        {"#0.000;-0.000", -0.0005, "-0.001", "-0,001"},
        {"#0.000;-0.000", 0.0004, "0.000", "0,000"},
        {"#0.0000;-0.0000", 1.23456, "1.2346", "1,2346"},
        {"0;(0)", -5, "(5)", "(5)"},
        {"0;-0;\"zero\"", 0, "zero", "zero"},
    });
}

TEST_F(PlatformFormat, OptionalDecimalsKeepTheSeparator)
{
    // A pattern with "#" decimals keeps the separator even with no decimal digit left: 21 gives
    // "21." and 0.004 gives "0.". Without a "0" before the separator a zero integer part is
    // dropped, so 0.5 under "####.##" gives ".5" and 0 gives the separator alone. The last case,
    // 45458 days and 49507 seconds, keeps eight decimals: 0.57299769.
    check({
        {"###0.##", 21, "21.", "21,"},
        {"###0.##", 21.5, "21.5", "21,5"},
        {"###0.##", 21.505, "21.51", "21,51"},
        {"###0.##", 0.004, "0.", "0,"},
        {"###0.##", -3.1, "-3.1", "-3,1"},
        {"###0.####", 1.23456, "1.2346", "1,2346"},
        {"###0.####", 21.5, "21.5", "21,5"},
        {"###0.#", 21.96, "22.", "22,"},
        {"###0.#", -0.04, "0.", "0,"},
        {"###0.###", 0.1 + 0.2, "0.3", "0,3"},
        {"####.##", 12.25, "12.25", "12,25"},
        {"####.##", 0.5, ".5", ",5"},
        {"####.##", 0, ".", ","},
        {"####.##", -12, "-12.", "-12,"},
        {"#####.########", 45000.5, "45000.5", "45000,5"},
        {"#####.########", 45000, "45000.", "45000,"},
        {"#####.########", 45000.123456789, "45000.12345679", "45000,12345679"},
        {"#####.########", 0.25, ".25", ",25"},
        {"#####.########", 45458.0 + 49507.0 / 86400, "45458.57299769", "45458,57299769"},
    });
}

TEST_F(PlatformFormat, FixedDecimals)
{
    // 2.675 and 1.005 are stored just below the half, yet round up because the value is first
    // taken to 15 significant digits. "00" pads to two digits without cutting 123. A "%"
    // multiplies by 100 first: 12.3456 becomes 1234.56, grouped and rounded to 1,234.6%.
    check({
        {"###0.00", 21, "21.00", "21,00"},
        {"###0.00", -3.456, "-3.46", "-3,46"},
        {"###0.0", 0, "0.0", "0,0"},
        {"##0.0", 5, "5.0", "5,0"},
        {"##0.0", 1234.44, "1234.4", "1234,4"},
        {"#0.00", 3.14159, "3.14", "3,14"},
        {"0.00", 2.675, "2.68", "2,68"},   // rounds the decimal value, half away from zero
        {"0.00", 1.005, "1.01", "1,01"},
        {"0.00", -1.005, "-1.01", "-1,01"},
        {"0.0", 0.95, "1.0", "1,0"},
        {"0", 2.5, "3", "3"},
        {"0", -2.5, "-3", "-3"},
        {"0", 1e20, "100000000000000000000", "100000000000000000000"},
        // 15 significant digits: an exact tie at the 16th digit rounds up, as the platform's
        // conversion does, not to even.
        {"0", 100000000000000.5, "100000000000001", "100000000000001"},
        {"0.0", 1234567890123.125, "1234567890123.1", "1234567890123,1"},
        {"0", 100000000000002.5, "100000000000003", "100000000000003"},
        {"00", 5, "05", "05"},
        {"00", 0, "00", "00"},
        {"00", 123, "123", "123"},
        {"0.00%", 0.256, "25.60%", "25,60%"},
        {"0%", 0.07, "7%", "7%"},
        {"#,##0.0%", 12.3456, "1,234.6%", "1.234,6%"},
    });
}

// 999999999999999.9 rounds up into a sixteenth digit. "#" alone prints nothing for 0.3, which
// rounds to 0 with no digit required, but 1 for 0.5. A negative rounding to zero shows no sign,
// -0.004 giving "0.", while -0.005 reaches -0.01. Patterns longer than 15 digits pad with zeros.
TEST_F(PlatformFormat, PlaceholderPatternsRoundTheFifteenDigitsAcrossTheirRange)
{
    // Patterns of digit placeholders only, at the edges of what their whole-number rounding
    // covers: the smallest and largest values, many decimals or leading zeros, and values
    // whose 15 digits round differently from the value itself.
    check({
        {"0.00", 0.00001, "0.00", "0,00"},
        {"0.#####", 0.000015, "0.00002", "0,00002"},
        {"0.##########", 0.0000099999999, "0.00001", "0,00001"},
        {"0", 999999999999999.9, "1000000000000000", "1000000000000000"},
        {"0", 1e15, "1000000000000000", "1000000000000000"},
        {"0.00", 9.9999999999999995, "10.00", "10,00"},
        {"0", 0.49999999999999994, "1", "1"},  // 15 digits: 0.500000000000000
        {"#.###################", 1.5, "1.5", "1,5"},
        {"0.0000000000000000000", 0.1, "0.1000000000000000000", "0,1000000000000000000"},
        {"00000000000000000000000000000000000000", 12, "00000000000000000000000000000000000012",
         "00000000000000000000000000000000000012"},
        {"#####.########", 45000.00048828125, "45000.00048828", "45000,00048828"},
        {"#####.########", 99999.999999995, "100000.", "100000,"},
        {"###0.##", -0.004, "0.", "0,"},
        {"###0.##", -0.005, "-0.01", "-0,01"},
        {"0.000", -0.0005, "-0.001", "-0,001"},
        {"0.0#", 123456789012.345, "123456789012.35", "123456789012,35"},
        {"00.00", 1.005, "01.01", "01,01"},
        {"#", 0.3, "", ""},
        {"#", 0.5, "1", "1"},
        {"0.#", 0, "0.", "0,"},
    });
}

TEST_F(PlatformFormat, PercentOfTheLargestNumbersStaysDigits)
{
    // 1.7e308 times 100 is beyond the largest double: the digits are shifted instead.
    const QString digits = "17" + QString(309, QChar('0'));
    // 1.7e308 is 17 times 10^307; the percent makes it 17 times 10^309, so the text is 17 followed
    // by 309 zeros. Only the "." separator is checked here.
    platform::setDecimalSeparator('.');
    EXPECT_EQ(formatNumber(1.7e308, "0%"), digits + "%");
    EXPECT_EQ(formatNumber(-1.7e308, "0.0%"), "-" + digits + ".0%");
}

TEST_F(PlatformFormat, WholeNumbersAndThousands)
{
    // Patterns of "#" only print nothing for a value rounding to 0, so 0 and 0.4 give empty text
    // while 0.6 gives 1. Past 15 significant digits the digits are filled with zeros:
    // 123456789012345678 prints as 123,456,789,012,346,000. Under "#,##0," 1234567 is 1234.567 and
    // shows as 1,235.
    check({
        {"######", 0, "", ""},
        {"######", 0.4, "", ""},
        {"######", 0.6, "1", "1"},
        {"######", 12, "12", "12"},
        {"######", 7.5, "8", "8"},
        {"######", -3, "-3", "-3"},
        {"######", 1234567, "1234567", "1234567"},
        {"#,###", 0, "", ""},
        {"#,###", 999, "999", "999"},
        {"#,###", 1000, "1,000", "1.000"},
        {"#,###", 12345, "12,345", "12.345"},
        {"#,###", 1234567, "1,234,567", "1.234.567"},
        {"#,###", -1234, "-1,234", "-1.234"},
        {"#,###", 123456789012345678.0, "123,456,789,012,346,000", "123.456.789.012.346.000"},
        {"#,##0.00", 1234.5, "1,234.50", "1.234,50"},
        {"#,##0.00", 0, "0.00", "0,00"},
        {"#,##0,", 1234567, "1,235", "1.235"},  // a comma at the end divides by 1000
    });
}

TEST_F(PlatformFormat, LiteralsAndGeneralFormat)
{
    // Quoted text, a backslash-escaped character and plain letters are copied as they stand. The
    // empty pattern is the general form, with the regional separator, an exponent for 1e-5, and
    // 0.3 for 0.1 + 0.2 through the 15-digit rounding.
    check({
        {"\"Logger \"0", 7, "Logger 7", "Logger 7"},
        {"0\\#", 7, "7#", "7#"},
        {"0 kg", 7, "7 kg", "7 kg"},
        {"", 21, "21", "21"},
        {"", 21.5, "21.5", "21,5"},
        {"", -0.25, "-0.25", "-0,25"},
        {"", 1e-5, "1E-05", "1E-05"},
        {"", 0.1 + 0.2, "0.3", "0,3"},
    });
}

// An empty Dynamic gives empty text under any pattern although it equals 0 elsewhere, numeric text
// is formatted as its number, and non-numeric text comes back unchanged.
TEST_F(PlatformFormat, DynamicValues)
{
    platform::setDecimalSeparator('.');
    EXPECT_EQ(platform::formatValue(Dynamic(), "###0.00"), "");
    EXPECT_EQ(platform::formatValue(Dynamic(), ""), "");
    EXPECT_EQ(platform::formatValue(Dynamic(21), "###0.##"), "21.");
    EXPECT_EQ(platform::formatValue(Dynamic("12.5"), "0.00"), "12.50");
    EXPECT_EQ(platform::formatValue(Dynamic("abc"), "0.00"), "abc");
    EXPECT_EQ(platform::formatValue(Dynamic(""), "0.00"), "");
}

TEST_F(PlatformFormat, DatePatterns)
{
    // Serials from makeDateSerial take year, month, day, then optional hour, minute and second;
    // midnight gives none.
    const double morning = makeDateSerial(2005, 1, 5, 9, 5, 7);
    const double night = makeDateSerial(2024, 12, 31, 23, 59, 59);
    const double midnight = makeDateSerial(2000, 2, 29);
    const double noon = makeDateSerial(2023, 7, 4, 12, 30, 0);
    // "nn" gives minutes too, and "y" the day of the year, 366 for the last day of leap year 2024.
    // Under "h am/pm" midnight is 12 am and noon 12 pm. 0.6 seconds past the last second of 2024
    // rounds into 2025. The empty pattern prints date and time, leaves out the time at midnight,
    // and prints the time alone for 0.75, which has no whole day.
    struct {
        double serial;
        const char *pattern;
        const char *text;
    } cases[] = {
        {morning, "mm/dd/yy hh:mm:ss am/pm", "01/05/05 09:05:07 am"},
        {morning, "m/d/yy hh:mm:ss am/pm", "1/5/05 09:05:07 am"},
        {morning, "m/d/yy", "1/5/05"},
        {morning, "hh:mm:ss am/pm", "09:05:07 am"},
        {morning, "h:mm am/pm", "9:05 am"},
        {morning, "h am/pm", "9 am"},
        {morning, "dd/mm/yy hh:mm:ss", "05/01/05 09:05:07"},
        {morning, "d/m/yy hh:mm:ss", "5/1/05 09:05:07"},
        {morning, "d/m/yy", "5/1/05"},
        {morning, "hh:mm:ss", "09:05:07"},
        {morning, "h:mm", "9:05"},
        {morning, "   hh", "   09"},
        {morning, "yyyy-mm-dd", "2005-01-05"},  // "mm" not after an hour: the month
        {morning, "hh mm", "09 01"},            // only ":" may stand between hour and minutes
        {morning, "h:nn:ss AM/PM", "9:05:07 AM"},
        {morning, "h A/P", "9 A"},
        {morning, "\"at\" h \\h", "at 9 h"},
        {night, "mm/dd/yy hh:mm:ss am/pm", "12/31/24 11:59:59 pm"},
        {night, "hh:mm:ss AM/PM", "11:59:59 PM"},
        {night, "hh:mm:ss", "23:59:59"},
        {night, "h am/pm", "11 pm"},
        {night, "y", "366"},
        {midnight, "h am/pm", "12 am"},
        {midnight, "hh:mm:ss", "00:00:00"},
        {midnight, "m/d/yy", "2/29/00"},
        {noon, "h:mm am/pm", "12:30 pm"},
        {noon, "   hh", "   12"},
        {night + 0.6 / 86400, "dd/mm/yy hh:mm:ss", "01/01/25 00:00:00"},  // nearest second
        {morning, "", "1/5/2005 9:05:07 AM"},
        {midnight, "", "2/29/2000"},
        {0.75, "", "6:00:00 PM"},
    };
    for (QChar sep : {QChar('.'), QChar(',')}) {
        platform::setDecimalSeparator(sep);  // "/" and ":" never follow the regional settings
        for (const auto &c : cases)
            EXPECT_EQ(formatDate(c.serial, c.pattern), c.text) << c.pattern;
    }
}

TEST_F(PlatformFormat, KeepsTheFifteenDigitsThePlatformConvertsTo)
{
    // Numbers across the magnitudes a recording holds, and 16-digit ties: the digits printed
    // are the 15 significant digits of the platform's own conversion.
    platform::setDecimalSeparator('.');
    // A fixed seed makes every run test the same 20000 values, so a failure can be reproduced.
    std::uint64_t state = 12345;
    auto next = [&state] {
        // One step of a 64-bit linear congruential generator; unsigned overflow wraps modulo 2^64.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) / double(1ULL << 53);
    };
    for (int i = 0; i < 20000; ++i) {
        // int(next() * 24) runs 0 to 23, so magnitudes span 1e-8 to 1e15.
        const double magnitude = std::pow(10.0, int(next() * 24) - 8);
        // Every 50th value is 1e14 plus a multiple of 1/64 up to 15625; a double's spacing there
        // is exactly 1/64, so these values are exact, and their sixteenth digit, the first
        // decimal, is 5 for some of them: the ties.
        const double v = i % 50 == 0 ? std::round(next() * 1e6) / 64 + 1e14 : next() * magnitude;
        const QString printed = formatNumber(v, "0.##############################");
        const QString platform = QString::number(v, 'g', 15);
        // Compared as doubles because the texts differ in form, such as a trailing separator from
        // the pattern; ASSERT stops at the first mismatch.
        ASSERT_EQ(printed.toDouble(), platform.toDouble()) << printed.toStdString() << " for " << v;
    }
}
