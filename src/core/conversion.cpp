/*
 * Converts raw logger readings by the conversion rule in their input type's row. A rule may divide
 * by a divisor and range factor, optionally also by a multiplier, follow a thermistor curve, look
 * up a profile table, or shift a thermocouple reading to Fahrenheit. ConversionInputs gathers the
 * multiplier, temperature unit and four profile tables from the module once. convertReadingValue
 * reads only what it is given, and convertReading wraps it for dynamic values, turning every
 * failure into the empty value.
 */
#include "core/conversion.h"

#include "core/module1.h"

#include <cmath>
#include <utility>

namespace app {

using platform::Dynamic;

namespace {

// A dynamic value as a number: empty is 0, a numeric text its number, any other text nothing.
std::optional<double> numberOf(const Dynamic &d)
{
    if (!d.isNumeric())
        return std::nullopt;
    return d.toNumber();
}

std::optional<double> finite(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// Step index of a profile: the largest whole number not above u, limited to lo..hi.
int stepIndex(double u, int lo, int hi)
{
    const double i = std::floor(u);
    // The negated test sends NaN to lo, since any comparison with NaN is false. For u = 3.7 with
    // lo 0 and hi 30 the result is 3, and u = -2 gives 0.
    if (!(i >= lo))  // also for NaN
        return lo;
    if (i > hi)
        return hi;
    return int(i);
}

// Profile look-up: table(i) + slope(i) x f, extrapolated along the end slope outside lo..hi.
std::optional<double> lookUp(const ProfileTable &p, double u, int lo, int hi)
{
    if (!std::isfinite(u))
        return std::nullopt;
    const int i = stepIndex(u, lo, hi);
    if (!p.usable[std::size_t(i)])
        return std::nullopt;
    // The fraction is measured from the clamped step, so outside the range the end entry's slope
    // extrapolates: u = 32.5 with hi 30 gives value[30] + slope[30] * 2.5.
    return finite(p.value[std::size_t(i)] + p.slope[std::size_t(i)] * (u - i));
}

// Thermistor input: divider voltage -> resistance -> Steinhart-Hart temperature.
std::optional<double> thermistor(double raw, double rangeFactor, std::optional<double> fahrenheit)
{
    // A unit that is not a number, or is neither 0 nor 1, gives no temperature.
    if (!fahrenheit || (*fahrenheit != 0 && *fahrenheit != 1))
        return std::nullopt;
    // At raw = -0.6 this divisor would be zero.
    const double divisor = 5 * raw + 3;
    if (divisor == 0)
        return std::nullopt;
    const double v = 3.008 * rangeFactor / divisor;
    // 5100 in parallel with 335671 comes to about 5024.
    const double rp = 1 / (1.0 / 5100 + 1.0 / 335671);
    const double rxDivisor = v + (10500.0 + 5100.0) / 1000000;
    if (rxDivisor == 0)
        return std::nullopt;
    const double rx = (rp * v - 5100.0 * 10500.0 / 1000000) / rxDivisor;
    if (!(rx > 0))
        return std::nullopt;
    // Removing the 5100 parallel conductance leaves rt as the thermistor's resistance alone.
    const double conductance = 1 / rx - 1.0 / 5100;
    if (!(conductance > 0))  // resistance infinite or negative: no temperature
        return std::nullopt;
    const double rt = 1 / conductance;
    const double l = std::log(rt);
    const double t = 1 / (0.001129241 + 0.0002341077 * l + 0.00000008775468 * l * l * l) - 273.16;
    if (*fahrenheit == 1)
        return finite(t * 9 / 5 + 32);
    return finite(t);
}

} // namespace

int inputTypeCode(const Dynamic &d)
{
    const double v = d.numberOr(0);
    // 2.0 gives 2, while 2.5 or 1e6 gives -1.
    return v == std::floor(v) && std::fabs(v) < 1e6 ? int(v) : -1;
}

ProfileTable ProfileTable::from(const ScaleTable &table, const ScaleTable &slope)
{
    ProfileTable p;
    for (int i = 0; i <= 30; ++i) {
        if (table[i].isEmpty() || slope[i].isEmpty())
            continue;
        const std::optional<double> v = numberOf(table[i]);
        const std::optional<double> s = numberOf(slope[i]);
        if (!v || !s)
            continue;
        p.value[std::size_t(i)] = *v;
        p.slope[std::size_t(i)] = *s;
        p.usable[std::size_t(i)] = true;
    }
    return p;
}

ProfileTable &ConversionInputs::profile(ScaleProfile p)
{
    // Reuses the const switch, so both overloads return the same member.
    return const_cast<ProfileTable &>(std::as_const(*this).profile(p));
}

const ProfileTable &ConversionInputs::profile(ScaleProfile p) const
{
    switch (p) {
    case ScaleProfile::Mv100: return mv100;
    case ScaleProfile::V10: return v10;
    case ScaleProfile::Ma420: return ma420;
    case ScaleProfile::Custom:
    case ScaleProfile::None: break;
    }
    return custom;
}

ConversionInputs ConversionInputs::from(const Module1 &m)
{
    ConversionInputs in;
    in.selectedMultiplier = numberOf(m.selectedMultiplier);
    in.fahrenheit = numberOf(m.fahrenheit);
    // When two input types name the same profile, the later one in scaleTableCodes order is kept.
    for (int code : scaleTableCodes()) {
        const InputType &row = inputTypeRow(code);
        if (row.conversion.kind == ConversionKind::Profile)
            in.profile(row.conversion.profile) = ProfileTable::from(m.*row.profileTable, m.*row.profileSlope);
    }
    return in;
}

std::optional<double> convertReadingValue(double raw, int inputType, double rangeFactor,
                                          const ConversionInputs &in)
{
    // Refusing a zero or non-finite range factor here means every rule below divides by a finite,
    // non-zero range factor.
    if (rangeFactor == 0 || !std::isfinite(rangeFactor) || !std::isfinite(raw))
        return std::nullopt;
    const ConversionRule &rule = inputTypeRow(inputType).conversion;
    switch (rule.kind) {
    case ConversionKind::DivideWithMultiplier:
        if (!in.selectedMultiplier || *in.selectedMultiplier == 0)
            return std::nullopt;
        // Raw 500 with divisor 10, range 1 and multiplier 2 gives 25.
        return finite(raw / (rule.divisor * rangeFactor * *in.selectedMultiplier));
    case ConversionKind::Divide:
        return finite(raw / (rule.divisor * rangeFactor));
    case ConversionKind::Thermistor:
        return thermistor(raw, rangeFactor, in.fahrenheit);
    case ConversionKind::Profile:
        // The scaled reading divided by stepDivisor is the step position: raw 2500 with divisor 1,
        // range 1 and stepDivisor 100 looks up step 25 at fraction 0.
        return lookUp(in.profile(rule.profile), raw / (rule.divisor * rangeFactor) / rule.stepDivisor, rule.firstStep,
                      rule.lastStep);
    case ConversionKind::Thermocouple:
        // The reading is taken as degrees already; any unit other than 1, even one that is not a
        // number, returns raw unchanged.
        if (in.fahrenheit && *in.fahrenheit == 1)
            return finite(raw * 9 / 5 + 32);
        return raw;
    case ConversionKind::None:
        break;
    }
    return std::nullopt;
}

Dynamic convertReading(const Dynamic &raw, const Dynamic &inputType, const Dynamic &rangeFactor,
                       const ConversionInputs &in)
{
    const std::optional<double> r = numberOf(raw);
    const std::optional<double> factor = numberOf(rangeFactor);
    // A raw value or range factor that is not a number gives the empty value before any rule runs.
    // The input type instead goes through inputTypeCode, which turns a code that is not a whole
    // number into -1.
    if (!r || !factor)
        return Dynamic();
    const std::optional<double> v = convertReadingValue(*r, inputTypeCode(inputType), *factor, in);
    return v ? Dynamic(*v) : Dynamic();
}

} // namespace app
