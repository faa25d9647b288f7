/*
 * Builds the input-type table once and answers look-ups into it. Helper builders assemble each
 * listed row from shared patterns: ranged current and voltage loggers, temperature loggers,
 * scale-profile loggers and opened-recording units codes. `Table` first gives every code 0..255 a
 * default row from `unlisted`, then lets the listed rows overwrite theirs and collects the codes
 * that carry a scale table. All public functions read the one lazily built `table()`, so no call
 * order is required.
 */
#include "core/input_types.h"

#include "core/module1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace app {

namespace {

// Short names that keep the row definitions below on one line each.
constexpr auto Names = UnitsSource::UnitNames;
constexpr auto Degrees = UnitsSource::DegreeUnits;
constexpr auto Half = HeaderRangeRule::PowerOfHalf;
constexpr auto Same = HeaderRangeRule::CodeItself;
constexpr auto NotRead = HeaderRangeRule::NotRead;
constexpr auto Show = MenuRule::Show;
constexpr auto Hide = MenuRule::Hide;

// Builders for the conversion rules the rows share, so a row states only its divisor and, for
// profiles, the step divisor, step limits and profile.
constexpr ConversionRule withMultiplier(double divisor) { return {ConversionKind::DivideWithMultiplier, divisor}; }
constexpr ConversionRule divide(double divisor) { return {ConversionKind::Divide, divisor}; }
constexpr ConversionRule profile(double divisor, double stepDivisor, int first, int last, ScaleProfile p)
{
    return {ConversionKind::Profile, divisor, stepDivisor, first, last, p};
}
constexpr ConversionRule kThermistor{ConversionKind::Thermistor};
constexpr ConversionRule kThermocouple{ConversionKind::Thermocouple};

// A current or voltage logger whose range code halves the reading, as the header and the
// live reading see it; a logger without a Scale editor leaves the Function and Scale menus
// hidden at a header.
InputType rangedLogger(int code, const char *caption, ConversionRule conversion)
{
    // Fields not named keep their defaults: one byte per sample, units from unitNames, and Keep
    // for unit and function items.
    return {.code = code, .caption = caption, .headerRange = Half, .showsCaption = true,
            .conversion = conversion, .functionMenu = Hide, .scaleMenu = Hide};
}

InputType temperatureLogger(int code, const char *caption, ConversionRule conversion)
{
    // The code decides the layout. Code 17 gives 17/64+1 = 1 byte and keeps its range code, while
    // 64..66 give 2 bytes, read no range code and are thermocouples.
    return {.code = code, .bytesPerSample = code / 64 + 1, .caption = caption, .units = Degrees,
            .headerRange = code < 64 ? Same : NotRead, .showsCaption = true, .thermocouple = code >= 64,
            .conversion = conversion, .functionMenu = Show, .unitItems = Show, .functionItems = Hide,
            .scaleMenu = Hide, .recordingPattern = "###0.##"};
}

// A logger whose readings go through a scale profile edited in `editor`.
InputType scaledLogger(InputType row, ScaleTable Module1::*table, ScaleTable Module1::*slope, ScaleProfile editor)
{
    // Only the scale fields and the Scale menu change; the rest of `row` stays as the caller built
    // it.
    row.profileTable = table;
    row.profileSlope = slope;
    row.scaleEditor = editor;
    row.scaleMenu = Show;
    return row;
}

InputType with(InputType row, std::optional<double> multiplier, const char *fixedUnits, const char *recordingPattern)
{
    // Overwrites all three fields. Passing `kept` (nullopt) means a header leaves the multiplier
    // as it was, and nullptr means no fixed units.
    row.multiplier = multiplier;
    row.fixedUnits = fixedUnits;
    row.recordingPattern = recordingPattern;
    return row;
}

// A units code of an opened recording.
InputType unitsCode(int code, const char *units, bool rms = false, std::optional<double> multiplier = {})
{
    // Function stays hidden after a redraw for the rms codes and for 5, which with `rms` gives
    // codes 5, 7, 10 and 11.
    return {.code = code, .functionHiddenAfterRedraw = rms || code == 5, .printPattern = "##0.0", .rmsClamp = rms,
            .openedUnits = units, .openedMultiplier = multiplier};
}

std::vector<InputType> rows()
{
    // Named so the `with` calls below show that these rows leave the multiplier untouched.
    constexpr std::nullopt_t kept = std::nullopt;
    const auto thermistorLogger = [] {
        InputType r = temperatureLogger(17, "Temperature", kThermistor);
        r.warnsOfManyRescalings = true;
        return r;
    };
    // With a nullptr caption and showsCaption false, the probe's caption, units and multiplier
    // come from the recalled probe function instead.
    const auto probeLogger = [] {
        InputType r = rangedLogger(16, nullptr, withMultiplier(2));
        r.fixedUnits = "A rms";
        r.showsCaption = false;
        r.probe = true;
        r.functionMenu = Show;
        r.unitItems = Hide;
        r.recordingPattern = "###0.####";
        return r;
    };
    // Profile(20, 10, 0, 10): raw is divided by 20 times the range factor, then by 10 into steps,
    // and the look-up is limited to steps 0 to 10.
    InputType type20 = scaledLogger(with(rangedLogger(20, "QX-6", profile(20, 10, 0, 10, ScaleProfile::Mv100)), kept,
                                         nullptr, "###0.##"),
                                    &Module1::mv100ScaleTable, &Module1::mv100ScaleSlope, ScaleProfile::Mv100);
    // 21 and 23 open the 4 to 20 mA editor, but no profile converts their readings.
    InputType type21 = scaledLogger({.code = 21, .caption = "QX-7", .showsCaption = true, .functionMenu = Hide},
                                    &Module1::type21ScaleTable, &Module1::type21ScaleSlope, ScaleProfile::Ma420);
    InputType type22 = scaledLogger(with(rangedLogger(22, "QX-8", profile(200, 1, 0, 10, ScaleProfile::V10)), kept,
                                         nullptr, "###0.###"),
                                    &Module1::v10ScaleTable, &Module1::v10ScaleSlope, ScaleProfile::V10);
    InputType type23 = scaledLogger({.code = 23, .caption = "QX-9", .showsCaption = true, .functionMenu = Hide},
                                    &Module1::type23ScaleTable, &Module1::type23ScaleSlope, ScaleProfile::Ma420);
    InputType type29 = scaledLogger(with(rangedLogger(29, "QX-5", profile(80, 1, 4, 19, ScaleProfile::Ma420)), kept,
                                         nullptr, "###0.####"),
                                    &Module1::ma420ScaleTable, &Module1::ma420ScaleSlope, ScaleProfile::Ma420);
    // Built without scaledLogger: the row carries a scale table, so it is listed in
    // scaleTableCodes, but its Scale menu stays hidden and it has no editor.
    InputType type30 = with(rangedLogger(30, "QX-2", divide(8)), 2, "V rms", "###0.###");
    type30.profileTable = &Module1::type30ScaleTable;
    type30.profileSlope = &Module1::type30ScaleSlope;
    type30.printPattern = "##0.0";
    InputType type31 = with(rangedLogger(31, "QX-10", withMultiplier(2)), 1, "A rms", "###0.#");
    type31.profileTable = &Module1::type31ScaleTable;
    type31.profileSlope = &Module1::type31ScaleSlope;
    type31.printPattern = "###0.0";
    InputType type28 = with(rangedLogger(28, "QX-1", divide(80)), kept, "V rms", "###0.####");
    type28.printPattern = "#0.00";
    // The custom input converts as type 20 does, its range code halved as type 20's is.
    InputType type32 = scaledLogger({.code = 32, .caption = "Custom", .headerRange = Half,
                                     .showsCaption = true, .conversion = profile(20, 10, 0, 10, ScaleProfile::Custom),
                                     .functionMenu = Hide},
                                    &Module1::customScaleTable, &Module1::customScaleSlope, ScaleProfile::Custom);

    // Order in this list does not matter, because the constructor stores each row at its own code.
    // Codes 33..63 and 67..255 keep their `unlisted` rows.
    return {
        {.code = 0, .functionHiddenAfterRedraw = true},
        unitsCode(1, "degF"),
        unitsCode(2, "degC"),
        unitsCode(3, "kOhm"),
        unitsCode(4, "Volt"),
        unitsCode(5, "Amp"),
        unitsCode(6, "% RH"),
        unitsCode(7, "A rms", true),
        unitsCode(8, nullptr),
        unitsCode(9, nullptr),
        unitsCode(10, "V rms", true, 2),
        unitsCode(11, "V rms ", true, 1),
        probeLogger(),
        thermistorLogger(),
        with(rangedLogger(18, "QX-3", divide(4)), 2, "V rms", "###0.##"),
        with(rangedLogger(19, "QX-4", divide(2)), 1, "V rms ", "###0.#"),
        type20,
        type21,
        type22,
        type23,
        with(rangedLogger(24, "QX-P1  250A", withMultiplier(2)), 4, "A rms", "###0.###"),
        with(rangedLogger(25, "QX-P1  2500A", withMultiplier(2)), 0.4, "A rms", "###0.##"),
        with(rangedLogger(26, "QX-P2  500A", withMultiplier(2)), 2, "A rms", "###0.##"),
        with(rangedLogger(27, "QX-P2  5000A", withMultiplier(2)), 0.2, "A rms", "###0.#"),
        type28,
        type29,
        type30,
        type31,
        type32,
        temperatureLogger(64, "J Thermocouple", kThermocouple),
        temperatureLogger(65, "K Thermocouple", kThermocouple),
        temperatureLogger(66, "T Thermocouple", kThermocouple),
    };
}

// A code without a row of its own: its units from unitNames while there is an entry, the
// header layout of its sample width, its caption shown once it names a logger input.
InputType unlisted(int code)
{
    // For example, code 100 takes its units from unitNames, is 2 bytes wide and reads no range
    // code. Code 101 has no units text, and code 200 is 4 bytes wide.
    InputType r;
    r.code = code;
    r.bytesPerSample = bytesPerSampleOf(code);
    r.units = code <= 100 ? Names : UnitsSource::None;
    r.headerRange = r.bytesPerSample == 1 ? Same : NotRead;
    r.showsCaption = code >= 17;
    return r;
}

struct Table {
    std::array<InputType, 256> byCode;
    std::vector<int> scaleTableCodes;

    // The default pass comes first so every index holds a row with its own code before the listed
    // rows replace theirs.
    Table()
    {
        for (int code = 0; code < 256; ++code)
            byCode[std::size_t(code)] = unlisted(code);
        for (const InputType &r : rows())
            byCode[std::size_t(r.code)] = r;
        // Scanning byCode yields ascending codes: 20, 21, 22, 23, 29, 30, 31, 32.
        for (const InputType &r : byCode)
            if (r.profileTable)
                scaleTableCodes.push_back(r.code);
    }
};

const Table &table()
{
    // A function-local static: the table is built on the first call and shared by every later one.
    static const Table t;
    return t;
}

} // namespace

// Integer division: 63 gives 1, 64 gives 2, and 255 gives 4.
int bytesPerSampleOf(int code) { return code / 64 + 1; }

const InputType &inputTypeRow(int code)
{
    // The row for any out-of-range code: code -1, no units text and every other field at its
    // default.
    static const InputType none{.code = -1, .units = UnitsSource::None};
    if (code < 0 || code > 255)
        return none;
    return table().byCode[std::size_t(code)];
}

const InputType &inputTypeRow(double code)
{
    // The negated comparison also sends NaN to the no-rules row. A fraction such as 2.5 goes there
    // too, so truncation never maps it onto code 2.
    if (!(code >= 0 && code <= 255) || code != std::floor(code))
        return inputTypeRow(-1);
    return inputTypeRow(int(code));
}

// Because of the 0 passed to numberOr, a value with no number gets code 0's row rather than the
// no-rules row.
const InputType &inputTypeRow(const platform::Dynamic &code) { return inputTypeRow(code.numberOr(0)); }

std::span<const int> scaleTableCodes() { return table().scaleTableCodes; }

// This is a linear scan in ascending code order and the first match wins. The comparison is exact,
// so "V rms" selects 10 and "V rms " (trailing space) selects 11. Codes 8 and 9 have no units text
// and never match.
std::optional<int> codeForOpenedUnits(const QString &units)
{
    for (const InputType &r : table().byCode)
        if (r.openedUnits && units == QLatin1String(r.openedUnits))
            return r.code;
    return std::nullopt;
}

} // namespace app
