// What the program answers for each of the 256 input-type codes, kept in a file of expected
// lines: the status header's rules (caption, units, multiplier, range factor, sample width),
// the conversion of sample readings with both temperature units, the value patterns of the
// recording file and the printed table, the graph's rms clamp, the multiplier an opened
// recording's units force, and the settings file's scale table. A change to any per-type
// rule shows as the codes whose line differs.
#include "core/conversion.h"
#include "core/graph_axes.h"
#include "core/module1.h"
#include "core/print_layout.h"
#include "core/status_header.h"
#include "files/recording_file.h"
#include "files/settings_file.h"
#include "platform/errors.h"
#include "support/golden_lines.h"

#include <gtest/gtest.h>

#include <memory>

using namespace app;
using platform::Dynamic;

namespace {

QString number(double v) { return QString::number(v, 'g', 12); }

QString unitsSourceName(UnitsSource s)
{
    switch (s) {
    case UnitsSource::UnitNames: return QStringLiteral("unitNames");
    case UnitsSource::DegreeUnits: return QStringLiteral("degrees");
    case UnitsSource::None: return QStringLiteral("none");
    }
    return QStringLiteral("?");
}

QString headerRangeName(HeaderRangeRule r)
{
    switch (r) {
    case HeaderRangeRule::PowerOfHalf: return QStringLiteral("half");
    case HeaderRangeRule::CodeItself: return QStringLiteral("code");
    case HeaderRangeRule::NotRead: return QStringLiteral("not-read");
    }
    return QStringLiteral("?");
}

// Scale profiles that tell each other apart: entry k of a table is base + k, its slope 1.
void fillProfiles(Module1 &m)
{
    const std::pair<ScaleTable Module1::*, ScaleTable Module1::*> profiles[] = {
        {&Module1::mv100ScaleTable, &Module1::mv100ScaleSlope},   {&Module1::type21ScaleTable, &Module1::type21ScaleSlope},
        {&Module1::v10ScaleTable, &Module1::v10ScaleSlope},       {&Module1::type23ScaleTable, &Module1::type23ScaleSlope},
        {&Module1::ma420ScaleTable, &Module1::ma420ScaleSlope},   {&Module1::type30ScaleTable, &Module1::type30ScaleSlope},
        {&Module1::type31ScaleTable, &Module1::type31ScaleSlope}, {&Module1::customScaleTable, &Module1::customScaleSlope}};
    double base = 1000;
    for (const auto &[table, slope] : profiles) {
        for (int k = 0; k <= 30; ++k) {
            (m.*table)[k] = base + k;
            (m.*slope)[k] = 1;
        }
        base += 1000;
    }
}

// The settings file's scale table of a code, named by its first entry's base.
QString settingsTableName(const Module1 &m, int code)
{
    try {
        const ScaleTable &t = scaleTable(m, code);
        const ScaleTable &s = scaleSlope(m, code);
        return QStringLiteral("table%1/%2").arg(t[0].toText(), QString::number(&s == &t ? -1 : s[0].toNumber()));
    } catch (const platform::PlatformError &) {
        return QStringLiteral("-");
    }
}

QString conversions(int code, Module1 &m)
{
    QStringList out;
    for (int f : {0, 1}) {
        m.fahrenheit = f;
        const ConversionInputs in = ConversionInputs::from(m);
        for (double raw : {0.0, 37.0, 200.0, -50.0})
            for (double range : {1.0, 0.25}) {
                const std::optional<double> v = convertReadingValue(raw, code, range, in);
                out << (v ? number(*v) : QStringLiteral("-"));
            }
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

TEST(InputTypeAnswers, EveryCodeAnswersAsRecorded)
{
    auto m = std::make_unique<Module1>();
    fillProfiles(*m);
    m->selectedMultiplier = 2.5;
    QStringList lines;
    for (int code = 0; code <= 255; ++code) {
        const InputTypeInfo info = inputTypeInfo(code);
        QStringList f;
        f << QString::number(code);
        f << (info.caption ? QStringLiteral("\"%1\"").arg(QString::fromLatin1(info.caption)) : QStringLiteral("kept"));
        f << unitsSourceName(info.units);
        f << (info.multiplier ? number(*info.multiplier) : QStringLiteral("kept"));
        f << headerRangeName(info.headerRange);
        f << (info.liveRangeHalves() ? QStringLiteral("live-half") : QStringLiteral("live-code"));
        f << QString::number(info.bytesPerSample);
        f << QStringLiteral("[%1]").arg(conversions(code, *m));
        f << QStringLiteral("rec\"%1\"").arg(recordingValuePattern(code));
        f << QStringLiteral("print\"%1\"").arg(dataValuePattern(code));
        f << (isRmsUnitCode(code) ? QStringLiteral("rms") : QStringLiteral("-"));
        f << QStringLiteral("open-mult:%1").arg(multiplierForUnitCode(code, Dynamic(5)).toText());
        f << settingsTableName(*m, code);
        lines << f.join(QStringLiteral(" | "));
    }
    test_support::expectGoldenLines(QStringLiteral("input_types/pure_answers.txt"), lines);
}
