#pragma once
// The input-type table: one row for each input-type code a logger's status header can
// name (0..255), one column for each thing the program does differently by input type.
// Every per-type decision of the program reads this table; a new logger input type is a
// new row here.
//
// The codes 1..11 are also the units codes a recording opened from a file gets from its
// units text (displayUnitCode holds either an input type or such a units code), so their
// rows carry what those units select as well: the units text, the printed pattern, the
// rms clamp and the multiplier they force.
#include "platform/bounded_array.h"
#include "platform/dynamic.h"

#include <QString>
#include <optional>
#include <span>

namespace app {

struct Module1;

// A scale profile as shared state keeps it: 31 entries, input steps 0..30.
using ScaleTable = platform::BoundedArray<platform::Dynamic, 0, 30>;

// Where a status header takes the units text from.
enum class UnitsSource {
    UnitNames,     // unitNames(code)
    DegreeUnits,   // degreeUnitNames(fahrenheit)
    None,          // a code without an entry in unitNames (above 100): the empty text
};

// What a status header does with the range code.
enum class HeaderRangeRule {
    PowerOfHalf,  // the range code becomes 2^-(code Mod 4)
    CodeItself,   // the range code is kept as it is
    NotRead,      // two-byte layout: the header carries no range code; the factor is 1
};

// How a raw reading becomes engineering units (see convertReadingValue).
enum class ConversionKind {
    None,                  // no rule: every reading is without value
    DivideWithMultiplier,  // raw / (divisor x range factor x selectedMultiplier)
    Divide,                // raw / (divisor x range factor)
    Thermistor,            // the thermistor's divider and Steinhart-Hart, in the temperature unit
    Profile,               // the scale profile of the type, looked up at raw / (divisor x range factor) / stepDivisor
    Thermocouple,          // raw in degrees C, or F
};

// The scale profiles the program converts through, each edited in its own editor.
enum class ScaleProfile { None, Mv100, V10, Ma420, Custom };

struct ConversionRule {
    ConversionKind kind = ConversionKind::None;
    double divisor = 0;
    double stepDivisor = 1;             // Profile: the input quantity divided once more into steps
    int firstStep = 0, lastStep = 0;    // Profile: the steps the look-up is limited to
    ScaleProfile profile = ScaleProfile::None;
};

// What a menu does when the rule is applied.
enum class MenuRule { Keep, Show, Hide };

struct InputType {
    int code = 0;
    int bytesPerSample = 1;  // Int(code / 64) + 1: the header layout and the sample width

    // --- Status header and live reading ---
    const char *caption = nullptr;        // input caption; nullptr: left as it was
    UnitsSource units = UnitsSource::UnitNames;
    const char *fixedUnits = nullptr;     // unitNames(code) set at start-up (the rms inputs)
    std::optional<double> multiplier{};   // set by the header; nullopt: left as it was
    HeaderRangeRule headerRange = HeaderRangeRule::CodeItself;
    // A live reading's range code becomes 2^-(code Mod 4) exactly where the header's does, so
    // a download converts with one factor whichever of the two came last.
    bool liveRangeHalves() const { return headerRange == HeaderRangeRule::PowerOfHalf; }
    bool showsCaption = false;            // the header shows the input caption
    bool probe = false;                   // caption, units and multiplier from the recalled probe function
    bool thermocouple = false;            // Ctrl+Q shows the calibration commands
    bool warnsOfManyRescalings = false;   // header flag bit 4 means more than four re-scalings
    // degC and degF change the units of this input only.
    bool hasTemperatureUnit() const { return units == UnitsSource::DegreeUnits; }

    // --- Conversion and scale profile ---
    ConversionRule conversion{};
    ScaleTable Module1::*profileTable = nullptr;  // the scale table kept in the settings file
    ScaleTable Module1::*profileSlope = nullptr;
    ScaleProfile scaleEditor = ScaleProfile::None;  // the editor the Scale command opens

    // --- Menus ---
    // A status header applies all four (it shows Function first, so Keep leaves it shown);
    // a redraw and a print, which hide Function meanwhile, show Function when
    // redrawShowsFunction() and Scale when it is Show.
    MenuRule functionMenu = MenuRule::Keep;   // Function
    MenuRule unitItems = MenuRule::Keep;      // degF and degC
    MenuRule functionItems = MenuRule::Keep;  // func01..func03
    MenuRule scaleMenu = MenuRule::Keep;      // Scale
    // A redraw leaves Function hidden although a header keeps it shown (an input with no
    // functions of its own, and the units codes 5, 7, 10 and 11).
    bool functionHiddenAfterRedraw = false;
    bool redrawShowsFunction() const { return functionMenu != MenuRule::Hide && !functionHiddenAfterRedraw; }

    // --- Recording, graph and print (by the recording's units code) ---
    const char *recordingPattern = "";    // values in the recording file and its statistics line
    const char *printPattern = "";        // values in the printed data table
    bool rmsClamp = false;                // the graph's axis and maximum end at 1000 / multiplier
    const char *openedUnits = nullptr;    // units text of an opened recording that selects this code
    std::optional<double> openedMultiplier{};  // the multiplier such a recording is given
};

// The row of a code; a number that is not a whole code 0..255 gets the row of a code that
// has no rules (no caption, no conversion, no pattern).
const InputType &inputTypeRow(int code);
const InputType &inputTypeRow(double code);
// The row of an input type held in shared state (the empty value counts as 0).
const InputType &inputTypeRow(const platform::Dynamic &code);

// The codes whose scale table the settings file keeps, in the file's order.
std::span<const int> scaleTableCodes();

// The code whose row names `units` as an opened recording's units text, by exact comparison.
std::optional<int> codeForOpenedUnits(const QString &units);

// Int(code / 64) + 1: 1 for codes below 64, 2 for 64..127.
int bytesPerSampleOf(int code);

} // namespace app
