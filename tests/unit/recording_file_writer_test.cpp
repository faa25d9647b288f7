// The recording writer's bytes against golden files: every units code's value pattern and
// units, both decimal separators, negative, huge, tiny and halfway numbers, values given as
// texts, empty and non-finite values, times from the first to the last date, and header
// texts with quotes, line breaks and characters beyond ASCII. Stored files and other
// programs read these bytes, so the writer must give them exactly.
#include "files/recording_file.h"
#include "platform/date_serial.h"
#include "platform/regional.h"

#include "support/platform_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace app;
using platform::Dynamic;

namespace {

// Readings that reach every branch of the number patterns: halfway cases at each count of
// decimals, values that round to zero, to a power of ten or away from their sign, digits at
// the edge of what a double holds, and the ones no logger gives but a file may still hold.
std::vector<Dynamic> edgeValues()
{
    const double inf = std::numeric_limits<double>::infinity();
    return {0.0,
            -0.0,
            21.5,
            -3.256,
            1e-7,
            -1e-7,
            0.005,
            -0.00005,
            0.000049999,
            0.00005,
            1.005,
            2.675,
            0.125,
            -0.0625,
            0.03125,
            99.995,
            999.99995,
            9999.99999,
            -9999.99999,
            123456789.5,
            -123456789.125,
            1e9,
            -1e9,
            1234567890123455.0,  // a halfway case at the fifteenth digit
            45000.00048828125,   // another, with a fraction
            1e15,
            1.5e17,
            -1.7e308,
            1e-300,
            4.9e-324,
            double(float(1.2345)),
            double(float(-10.1)),
            1.0 / 3,
            -2.0 / 3,
            0.1 + 0.2,
            Dynamic(QStringLiteral("12.5")),
            Dynamic(QStringLiteral(" -7 ")),
            Dynamic(QStringLiteral("open")),
            Dynamic(QStringLiteral("5 \u00b5V")),
            Dynamic(),
            inf,
            -inf,
            std::numeric_limits<double>::quiet_NaN()};
}

// As many times as values, from the first date there is to the last, with fractions that
// round at the eighth decimal, up to the next whole day, and halfway.
std::vector<double> edgeTimes(std::size_t count)
{
    std::vector<double> t{platform::minDateSerial,
                          -1.5,
                          0,
                          1e-9,
                          0.000000005,
                          45000,
                          45000.5,
                          45000 + 1.0 / 3,
                          45000 + 2.0 / 3,
                          45000.00048828125,
                          45000.999999995,
                          45001.123456785,
                          99999.999999995,
                          123456.78901234,
                          platform::maxDateSerial};
    for (std::size_t i = 0; t.size() < count; ++i)
        t.push_back(45100.25 + double(i) / 1440.0 + double(i) * 1e-10);
    t.resize(count);
    return t;
}

struct Case {
    double code;
    const char *units;
};

// Every units code with a pattern of its own and the units it goes with; codes without one
// (an opened file's units, a custom input, a code of no logger) write the general format.
const Case kCases[] = {
    {0, ""},        {1, "degF"},    {2, "degC"},    {3, "kOhm"},        {4, "Volt"},
    {5, "Amp"},     {6, "% RH"},    {7, "A rms"},   {8, "mV"},          {9, "ppm"},
    {10, "V rms"},  {11, "V rms "}, {16, "A rms"},  {17, "degF"},       {18, "V rms"},
    {19, "V rms "}, {20, "mV"},     {21, "mA"},     {22, "bar"},        {23, "mA"},
    {24, "A rms"},  {25, "A rms"},  {26, "A rms"},  {27, "A rms"},      {28, "V rms"},
    {29, "m\u00b3/h"}, {30, "V rms"}, {31, "A rms"}, {32, "in\""},      {64, "degC"},
    {65, "degF"},   {66, "degC"},   {100, "\u00b5S/cm"},
};

// One recording per case; its header texts and numbers vary from case to case.
RecordingToWrite recording(const Case &c, std::size_t index, QChar sep, const std::vector<double> &times,
                           const std::vector<Dynamic> &values)
{
    RecordingToWrite r;
    r.times = times;
    r.values = values;
    const QString pattern = recordingValuePattern(c.code);
    const QString statistics = recordingStatisticsLine(values[19], values[20], 1.0 / 7, pattern, sep);
    switch (index % 3) {
    case 0:
        r.description = {"Cold room", "ID 7", "Door, then fan", "", "Basement", "", statistics};
        r.multiplier = 1;
        r.loggerNumber = 1234;
        break;
    case 1:
        r.description = {QStringLiteral("K\u00fchlraum \"Nord\""), "", "two\r\nlines", "a,b", "", "\u6e29\u5ea6",
                         statistics};
        r.multiplier = 2.5;
        r.loggerNumber = Dynamic();
        break;
    default:
        r.description = {QString(200, QLatin1Char('x')), "\"", "", "", "", "", statistics};
        r.multiplier = Dynamic(QStringLiteral("0.4"));
        r.loggerNumber = Dynamic(QStringLiteral("77"));
        break;
    }
    r.units = QString::fromUtf8(c.units);
    r.unitCode = c.code;
    r.decimalSeparator = sep;
    return r;
}

// The files of every case one after the other, as the golden file holds them.
std::vector<QByteArray> writtenFiles(QChar sep)
{
    const std::vector<Dynamic> values = edgeValues();
    const std::vector<double> times = edgeTimes(values.size());
    std::vector<QByteArray> files;
    std::size_t index = 0;
    for (const Case &c : kCases)
        files.push_back(recordingFileBytes(recording(c, index++, sep, times, values)));
    return files;
}

// The golden file cut into its recordings, each starting with the magic line.
std::vector<QByteArray> goldenFiles(const char *name)
{
    const QByteArray all = test_support::fileBytes(QString(FIXTURES_DIR) + "/recording/" + name);
    const QByteArray magic = "\"loggerfile\"\r\n\"rev02\"\r\n";
    std::vector<QByteArray> files;
    qsizetype at = all.indexOf(magic);
    while (at >= 0) {
        const qsizetype next = all.indexOf(magic, at + 1);
        files.push_back(all.mid(at, next < 0 ? -1 : next - at));
        at = next;
    }
    return files;
}

class RecordingWriter : public ::testing::TestWithParam<QChar> {
protected:
    void TearDown() override { platform::resetRegionalSettings(); }
};

TEST_P(RecordingWriter, BytesMatchTheGoldenFileForEveryUnitsCode)
{
    const QChar sep = GetParam();
    const char *golden = sep == QLatin1Char(',') ? "written_comma.txt" : "written_point.txt";
    // The writer takes its separator from its input, whatever the process's regional one.
    for (QChar regional : {QChar('.'), QChar(',')}) {
        platform::setDecimalSeparator(regional);
        const std::vector<QByteArray> expected = goldenFiles(golden);
        const std::vector<QByteArray> written = writtenFiles(sep);
        ASSERT_EQ(written.size(), expected.size()) << golden;
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (written[i] == expected[i])
                continue;
            // The first line that differs, for the message.
            const QList<QByteArray> got = written[i].split('\n'), want = expected[i].split('\n');
            qsizetype line = 0;
            while (line < got.size() && line < want.size() && got[line] == want[line])
                ++line;
            ADD_FAILURE() << golden << ", units code " << kCases[i].code << ", line " << line + 1 << ": wrote \""
                          << got.value(line).toStdString() << "\", golden \"" << want.value(line).toStdString()
                          << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, RecordingWriter, ::testing::Values(QChar('.'), QChar(',')),
                         [](const ::testing::TestParamInfo<QChar> &info) {
                             return info.param == QLatin1Char(',') ? std::string("Comma") : std::string("Point");
                         });

} // namespace
