#pragma once
// Conversion of one raw logger reading into engineering units. Pure: everything the
// conversion depends on is passed in, so the live read-out and the rebuild of a downloaded
// memory image share it and tests call it directly.
#include "core/input_types.h"
#include "platform/dynamic.h"

#include <array>
#include <bitset>
#include <optional>

namespace app {

struct Module1;

// A scale profile (conversion table and slope table of 31 entries) read once into numbers.
// An entry is usable when both its table and its slope value are numbers; an empty value,
// the empty text or a text that is not a number leaves the entry without a profile.
struct ProfileTable {
    std::array<double, 31> value{};
    std::array<double, 31> slope{};
    std::bitset<31> usable;

    static ProfileTable from(const ScaleTable &table, const ScaleTable &slope);
};

// Everything besides the raw value, the input type and the range factor that the
// conversion reads from shared state.
struct ConversionInputs {
    std::optional<double> selectedMultiplier;  // empty when not a number
    std::optional<double> fahrenheit;          // empty counts as 0; a non-number as neither 0 nor 1
    ProfileTable mv100;   // 0 to 100 mV
    ProfileTable v10;     // 0 to 10 V
    ProfileTable ma420;   // 4 to 20 mA
    ProfileTable custom;  // custom input

    ProfileTable &profile(ScaleProfile p);
    const ProfileTable &profile(ScaleProfile p) const;

    // Takes the multiplier, the temperature unit and the scale profiles that input types
    // convert through from `m`.
    static ConversionInputs from(const Module1 &m);
};

// An input-type code as a whole number (empty, or a text that is not a number, is 0); -1,
// a code without a conversion rule, for a value that is not a whole number below a million.
int inputTypeCode(const platform::Dynamic &d);

// The reading in engineering units, or nothing when it cannot be converted: a range factor
// of 0, an input type without a rule, a scalable type without a usable profile entry, a
// thermistor reading whose resistance would not be positive, a multiplier of 0, or any
// result that is not a finite number.
std::optional<double> convertReadingValue(double raw, int inputType, double rangeFactor,
                                          const ConversionInputs &in);

// The same on dynamic values: the empty value for "no value". Empty arguments count as 0;
// an input type or range factor that is not a number gives the empty value.
platform::Dynamic convertReading(const platform::Dynamic &raw, const platform::Dynamic &inputType,
                                 const platform::Dynamic &rangeFactor, const ConversionInputs &in);

} // namespace app
