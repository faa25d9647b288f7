// The recording text file: golden bytes for the entire record and a zoomed part in a
// locale with "." and one with ",", read-back round trips, and one table of good and bad
// files for the reader.
#include "files/recording_file.h"
#include "platform/date_serial.h"
#include "platform/regional.h"

#include "support/platform_test_helpers.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace app;
using platform::Dynamic;

namespace {

// Reads a golden recording file's bytes from the recording subfolder of the fixtures folder.
QByteArray fixture(const char *name)
{
    return test_support::fileBytes(QString(FIXTURES_DIR) + "/recording/" + name);
}

// For tests that change the process's decimal separator. TearDown restores the regional settings
// after each one, so later tests see the defaults.
class RegionalSeparator : public ::testing::Test {
protected:
    void TearDown() override { platform::resetRegionalSettings(); }
};

// A downloaded thermocouple recording (input type 64, "###0.##"): a whole value keeps its
// separator, a day count without fraction too, and the time keeps eight decimals.
struct EntireRecord {
    // The third time is a whole day count and the second has a repeating fraction, showing how a
    // whole day and the eight written decimals look.
    std::vector<double> times{45000.25, 45000 + 1.0 / 3, 45001};
    std::vector<Dynamic> values{21.0, 21.5, -3.256};

    RecordingToWrite write(QChar sep) const
    {
        RecordingToWrite r;
        r.times = times;
        r.values = values;
        // The mean of the three values, (21 + 21.5 - 3.256)/3.
        const double average = (21.0 + 21.5 - 3.256) / 3;
        // Seven description texts. The last is the statistics line of maximum, minimum and mean,
        // formatted with the pattern of code 64 and the file's separator.
        r.description = {"Cold room", "ID 7", "Door, then fan", "", "Basement", "",
                         recordingStatisticsLine(21.5, -3.256, average, recordingValuePattern(64), sep)};
        r.multiplier = 1;
        r.loggerNumber = 1234;
        r.units = "degC";
        r.unitCode = 64;
        r.decimalSeparator = sep;
        return r;
    }
};

// A zoomed part of a 0 to 10 V recording ("###0.###"): its readings carry single precision.
struct ZoomedPart {
    std::vector<double> times{45000.5, 45000.75};
    std::vector<Dynamic> values{double(float(1.2345)), double(float(10))};

    RecordingToWrite write(QChar sep) const
    {
        RecordingToWrite r;
        r.times = times;
        r.values = values;
        // The minimum is the float-rounded 1.2345, matching the value written.
        const double low = double(float(1.2345));
        r.description = {"Pump", "", "", "", "", "",
                         recordingStatisticsLine(10.0, low, (low + 10) / 2, recordingValuePattern(22), sep)};
        r.multiplier = 2;
        r.loggerNumber = 77;
        r.units = "bar";
        r.unitCode = 22;
        r.decimalSeparator = sep;
        return r;
    }
};

TEST_F(RegionalSeparator, WrittenBytesMatchTheGoldenFilesInBothLocales)
{
    struct Case {
        QChar regional;  // the process's decimal separator while writing
        QChar sep;       // the one the file is written with
        const char *entire;
        const char *zoomed;
    } cases[] = {
        {'.', '.', "entire_point.txt", "zoomed_point.txt"},
        {',', ',', "entire_comma.txt", "zoomed_comma.txt"},
        // The writer takes its separator from its input, not from the process.
        {',', '.', "entire_point.txt", "zoomed_point.txt"},
        {'.', ',', "entire_comma.txt", "zoomed_comma.txt"},
    };
    for (const Case &c : cases) {
        // In the last two cases the process separator differs from the record's, which shows that
        // the bytes depend only on the separator the record carries.
        platform::setDecimalSeparator(c.regional);
        EXPECT_EQ(recordingFileBytes(EntireRecord().write(c.sep)), fixture(c.entire)) << c.entire;
        EXPECT_EQ(recordingFileBytes(ZoomedPart().write(c.sep)), fixture(c.zoomed)) << c.zoomed;
    }
}

TEST(RecordingFile, ValuePatternByUnitsCode)
{
    struct Case {
        double code;
        double value;
        const char *text;
    } cases[] = {
        {16, 1.23456, "1.2346"}, {28, 2, "2."},    {29, 0.5, "0.5"},    {17, 21, "21."},
        {18, 1.005, "1.01"},     {20, -7.1, "-7.1"}, {25, 3, "3."},    {26, 3.333, "3.33"},
        {64, 21.25, "21.25"},    {65, 0, "0."},     {66, 1.999, "2."},  {19, 2.25, "2.3"},
        {27, 5, "5."},           {31, 0.04, "0."},  {22, 1.0005, "1.001"}, {24, 7, "7."},
        {30, 0.1234, "0.123"},
        // Units codes of a recording opened from a file and any other code: general format.
        {1, 21, "21"},           {2, 21.5, "21.5"}, {7, 1e-7, "1E-07"}, {11, 3, "3"},
        {32, 0.1, "0.1"},        {0, 123456789.5, "123456789.5"},
    };
    // Codes with a fixed pattern round to its decimals and keep the separator on a whole value, so
    // 2 under code 28 gives "2.". Codes 16, 19 and 30 show four, one and three decimals: 1.23456
    // becomes "1.2346", 2.25 becomes "2.3" and 0.1234 becomes "0.123".
    for (const Case &c : cases)
        EXPECT_EQ(formatWithSeparator(c.value, recordingValuePattern(c.code), '.'), c.text)
            << "code " << c.code;
    // An unset value formats to the empty text whatever the pattern or separator.
    EXPECT_EQ(formatWithSeparator(Dynamic(), "###0.##", ','), "");
}

TEST_F(RegionalSeparator, WrittenFilesReadBackInEitherLocale)
{
    // Each separator the file may be written with is read under each regional separator, four
    // combinations in all.
    for (QChar writeSep : {QChar('.'), QChar(',')}) {
        for (QChar readRegional : {QChar('.'), QChar(',')}) {
            platform::setDecimalSeparator(readRegional);
            const EntireRecord e;
            const RecordingReadResult r = readRecordingFile(recordingFileBytes(e.write(writeSep)));
            ASSERT_TRUE(r.ok()) << r.detail.toStdString();
            const RecordingFile &f = r.recording;
            EXPECT_EQ(f.revision, "rev02");
            EXPECT_EQ(f.description, e.write(writeSep).description);
            EXPECT_EQ(f.multiplier, Dynamic(1));
            EXPECT_EQ(f.loggerNumber, Dynamic(1234));
            EXPECT_EQ(f.units, "degC");
            ASSERT_EQ(f.times.size(), 3u);
            // Times to eight decimals of a day, values to the pattern.
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(f.times[i], e.times[i], 0.5e-8);
            EXPECT_EQ(f.values[0], Dynamic(21));
            EXPECT_EQ(f.values[1], Dynamic(21.5));
            // -3.256 comes back as -3.26 because the "###0.##" pattern of code 64 wrote only two
            // decimals.
            EXPECT_EQ(f.values[2], Dynamic(-3.26));
        }
    }
}

TEST(RecordingFile, FullRecordingRoundTrip)
{
    std::vector<double> times;
    std::vector<Dynamic> values;
    // kMaxRecordingReadings readings one minute (1/1440 of a day) apart, with values of a sine
    // between -20 and 20 rounded to two decimals.
    for (int i = 0; i < kMaxRecordingReadings; ++i) {
        times.push_back(45000.5 + i / 1440.0);
        values.emplace_back(std::round(100 * 20 * std::sin(i / 300.0)) / 100);
    }
    RecordingToWrite w;
    w.times = times;
    w.values = values;
    w.multiplier = 1;
    w.loggerNumber = 5;
    w.units = "degF";
    w.unitCode = 17;
    const RecordingReadResult r = readRecordingFile(recordingFileBytes(w));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    // Every reading of the largest recording must come back.
    ASSERT_EQ(r.recording.values.size(), std::size_t(kMaxRecordingReadings));
    for (int i = 0; i < kMaxRecordingReadings; ++i) {
        ASSERT_NEAR(r.recording.times[std::size_t(i)], times[std::size_t(i)], 0.5e-8) << i;
        ASSERT_NEAR(r.recording.values[std::size_t(i)].toNumber(), values[std::size_t(i)].toNumber(), 1e-9) << i;
    }
}

// The thirteen header lines of a rev02 file with `count` and the multiplier line given.
QByteArray header(const QByteArray &count, const QByteArray &multiplier = "1", const QByteArray &units = "\"degC\"")
{
    // The thirteen lines are the magic, the revision, the count, seven texts with the title "T",
    // the multiplier, the number 9 and the quoted units.
    return "\"loggerfile\"\r\n\"rev02\"\r\n" + count +
           "\r\n\"T\"\r\n\"I\"\r\n\"D\"\r\n\"\"\r\n\"L\"\r\n\"\"\r\n\"S\"\r\n" + multiplier + "\r\n9\r\n" + units +
           "\r\n";
}

// A reading without a value in the cases below.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The good files show the reader's rules. A comma may stand for the decimal point. Blanks are
// dropped even inside a number, and a number is read as far as it goes, so " 2 1x" is 21, "1.5.5"
// is 1.5, "abc" is 0 and "&H10" is 16. rev01 puts the seven texts on one line and separates time
// and value by a comma, while another revision has no texts. An empty or 0 multiplier becomes 1,
// and a quoted title may span a line break.
TEST(RecordingFile, ReaderTableOfGoodAndBadFiles)
{
    using E = RecordingReadError;
    // A header and one reading, padded with blanks to one byte more than kMaxRecordingFileBytes.
    QByteArray huge = header("1") + "1\t2\r\n";
    huge += QByteArray(int(kMaxRecordingFileBytes) - huge.size() + 1, ' ');
    // The count 16384 with kMaxRecordingReadings reading lines, the largest file that must still
    // be read.
    QByteArray longest = header("16384");
    for (int i = 0; i < kMaxRecordingReadings; ++i)
        longest += "45000.5\t1\r\n";
    // A different or differently cased magic is NotRecordingFile. Anything else wrong is
    // NotReadable: a count outside 1..16384 or not whole, too few readings, a rev02 line without
    // its TAB, a time or value beyond the double range, or a file over the size limit. Cases with
    // no expected times check only the error.
    struct Case {
        const char *what;
        QByteArray bytes;
        E error;
        std::vector<double> times = {};
        std::vector<double> values = {};
        double multiplier = 1;
        const char *title = "T";
    } cases[] = {
        {"rev02 with points", header("2") + "45000.5\t21.5\r\n45000.75\t-1\r\n", E::None, {45000.5, 45000.75}, {21.5, -1}},
        {"rev02 with commas, a whole value ending in a comma", header("2") + "45000,5\t21,\r\n45000,75\t0,25\r\n",
         E::None, {45000.5, 45000.75}, {21, 0.25}},
        // A value part of nothing or of blanks is a reading without a value (kNone); any
        // other text is read as a number as far as it goes.
        {"rev02 value parts", header("7") + "1\t\r\n2\t   \r\n3\t \t \r\n4\t2.5\r\n5\t-2,5\r\n6\tabc\r\n7\t\n",
         E::None, {1, 2, 3, 4, 5, 6, 7}, {kNone, kNone, kNone, 2.5, -2.5, 0, kNone}},
        {"rev02 a last line without its line end and without a value", header("2") + "1\t5\r\n2\t",
         E::None, {1, 2}, {5, kNone}},
        {"rev01 value fields", "\"loggerfile\"\r\n\"rev01\"\r\n5\r\n\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n1\r\n9\r\n"
         "\"degC\"\r\n1,\r\n2,\"\"\r\n3,\" \"\r\n4,\"2.5\"\r\n5,\"x\"\r\n",
         E::None, {1, 2, 3, 4, 5}, {kNone, kNone, kNone, 2.5, 0}, 1, ""},
        {"rev02 blanks ignored, text after the number dropped", header("1") + " 45000.5 \t 2 1x\r\n", E::None,
         {45000.5}, {21}},
        {"rev02 signs, exponents, hexadecimal, a second point", header("3") + "+3\t-0,5\r\n&H10\t 7 \r\n1e3\t1.5.5\r\n",
         E::None, {3, 16, 1000}, {-0.5, 7, 1.5}},
        {"rev02 LF line ends", QByteArray(header("1") + "45000.5\t3\n").replace("\r\n", "\n"), E::None, {45000.5}, {3}},
        {"rev02 header fields on one line", "\"loggerfile\",\"rev02\",1,\"T\",\"\",\"\",\"\",\"\",\"\",\"\",2,3,\"degC\"\r\n1\t2\r\n",
         E::None, {1}, {2}, 2},
        {"rev02 empty multiplier line becomes 1", header("1", "") + "1\t2\r\n", E::None, {1}, {2}, 1},
        {"rev02 multiplier 0 becomes 1", header("1", "0") + "1\t2\r\n", E::None, {1}, {2}, 1},
        {"rev02 quoted numeric multiplier", header("1", "\"2.5\"") + "1\t2\r\n", E::None, {1}, {2}, 2.5},
        {"rev02 title across a line break", "\"loggerfile\"\r\n\"rev02\"\r\n1\r\n\"two\r\nlines\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n1\r\n3\r\n\"x\"\r\n1\t2\r\n",
         E::None, {1}, {2}, 1, "two\r\nlines"},
        {"rev02 all 16384 readings", longest, E::None},
        {"rev01 readings as two fields",
         "\"loggerfile\"\r\n\"rev01\"\r\n2\r\n\"T\",\"I\",\"D\",\"\",\"L\",\"\",\"S\"\r\n1\r\n9\r\n\"degC\"\r\n45000.5,21.5\r\n45000.75,\"22\"\r\n",
         E::None, {45000.5, 45000.75}, {21.5, 22}},
        {"other revision: no texts, the next field is the multiplier",
         "\"loggerfile\"\r\n\"rev00\"\r\n1\r\n3\r\n9\r\n\"degC\"\r\n45000.5,4\r\n", E::None, {45000.5}, {4}, 3, ""},
        {"empty file", "", E::NotReadable},
        {"another magic", "\"customfile\"\r\n\"rev01\"\r\n", E::NotRecordingFile},
        {"magic in another case", "\"LoggerFile\"\r\n", E::NotRecordingFile},
        {"magic only", "\"loggerfile\"\r\n", E::NotReadable},
        {"count 0", header("0"), E::NotReadable},
        {"count 16385", header("16385") + "1\t2\r\n", E::NotReadable},
        {"count negative", header("-1"), E::NotReadable},
        {"count not whole", header("1.5") + "1\t2\r\n1\t2\r\n", E::NotReadable},
        {"count not a number", header("\"many\"") + "1\t2\r\n", E::NotReadable},
        {"fewer readings than the count", header("3") + "1\t2\r\n1\t2\r\n", E::NotReadable},
        {"header cut short", header("1").left(60), E::NotReadable},
        {"rev02 reading line without TAB", header("2") + "1\t2\r\n1 2\r\n", E::NotReadable},
        {"multiplier not a number", header("1", "\"x\"") + "1\t2\r\n", E::NotReadable},
        {"time beyond the number range", header("1") + "1e999\t2\r\n", E::NotReadable},
        {"rev01 value beyond the number range", "\"loggerfile\"\r\n\"rev01\"\r\n1\r\n\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n1\r\n9\r\n\"degC\"\r\n1,\"1e999\"\r\n",
         E::NotReadable},
        {"larger than any recording", huge, E::NotReadable},
    };
    for (const Case &c : cases) {
        const RecordingReadResult r = readRecordingFile(c.bytes);
        EXPECT_EQ(r.error, c.error) << c.what << ": " << r.detail.toStdString();
        if (c.error != E::None) {
            // A failed read leaves no readings behind.
            EXPECT_TRUE(r.recording.times.empty()) << c.what;
            continue;
        }
        // The largest-file case lists no times; its success is all it checks.
        if (c.times.empty())
            continue;
        const RecordingFile &f = r.recording;
        ASSERT_EQ(f.times.size(), c.times.size()) << c.what;
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_DOUBLE_EQ(f.times[i], c.times[i]) << c.what;
            // A NaN among the expected values marks a reading that must be unset, not 0.
            EXPECT_EQ(f.values[i].isEmpty(), std::isnan(c.values[i])) << c.what << ", reading " << i + 1;
            if (!std::isnan(c.values[i])) {
                EXPECT_DOUBLE_EQ(f.values[i].toNumber(), c.values[i]) << c.what << ", reading " << i + 1;
            }
        }
        // The multiplier is compared as it stands after an empty or 0 line became 1.
        EXPECT_DOUBLE_EQ(f.multiplier.toNumber(), c.multiplier) << c.what;
        EXPECT_EQ(f.description[0], c.title) << c.what;
    }
}

TEST(RecordingFile, ReaderTakesHeadersOfAnyLengthAndTextsBeyondAscii)
{
    // A file with the title given in the bytes given, two readings, the second line's value
    // part given.
    auto file = [](const QByteArray &title, const QByteArray &secondValue = "-1", const QByteArray &units = "degC") {
        // A rev02 file with two readings, whose title, second value part and units go in as raw
        // bytes, unencoded.
        return "\"loggerfile\"\r\n\"rev02\"\r\n2\r\n\"" + title +
               "\"\r\n\"I\"\r\n\"D\"\r\n\"\"\r\n\"L\"\r\n\"\"\r\n\"S\"\r\n1\r\n9\r\n\"" + units +
               "\"\r\n45000.50000000\t21.5\r\n45000.75000000\t" + secondValue + "\r\n";
    };
    // Titles whose closing quote stands just before, at and just after the 4096th byte.
    const int before = 4096 - int(QByteArray("\"loggerfile\"\r\n\"rev02\"\r\n2\r\n\"").size());
    // A title that puts the units, the header's last field, across the 4096th byte: a TAB
    // in them must not make their second half a reading line.
    const int unitsAcross = 4096 - 2 - int(file("").indexOf("degC"));
    // One more title byte shifts the units by one, so their TAB lies beyond the 4096th byte while
    // the units begin before it.
    const QByteArray tabUnits = file(QByteArray(unitsAcross + 1, 'z'), "-1", "de\tgC");
    // The defaults, -1 and "degC", match those of the lambda above. Windows-1252 0xFC must decode
    // to the same title as the UTF-8 pair. A byte-order mark is skipped, and stray non-ASCII bytes
    // after the last reading or after a time's digits are ignored.
    struct Case {
        const char *what;
        QByteArray bytes;
        QString title;
        double secondValue = -1;
        const char *units = "degC";
    } cases[] = {
        {"a title of 5000 characters", file(QByteArray(5000, 'x')), QString(5000, 'x')},
        {"a title ending two bytes before byte 4096", file(QByteArray(before - 2, 'y')), QString(before - 2, 'y')},
        {"a title ending one byte before byte 4096", file(QByteArray(before - 1, 'y')), QString(before - 1, 'y')},
        {"a title ending at byte 4096", file(QByteArray(before, 'y')), QString(before, 'y')},
        {"a title ending after byte 4096", file(QByteArray(before + 1, 'y')), QString(before + 1, 'y')},
        {"units across byte 4096", file(QByteArray(unitsAcross, 'z')), QString(unitsAcross, 'z')},
        {"units with a TAB across byte 4096", tabUnits, QString(unitsAcross + 1, 'z'), -1, "de\tgC"},
        {"UTF-8 texts", file("K\xc3\xbchlraum", "2\xc2\xb0" "C"), QString::fromUtf8("K\xc3\xbchlraum"), 2},
        {"Windows-1252 texts", file("K\xfchlraum", "3\xb0" "C"), QString::fromUtf8("K\xc3\xbchlraum"), 3},
        {"a byte-order mark", "\xef\xbb\xbf" + file("T"), "T"},
        {"a byte beyond ASCII after the last reading", file("T") + "\xff", "T"},
        {"a byte beyond ASCII in a time", file("T", "4").replace("45000.75000000", "45000.75\xb0"), "T", 4},
    };
    for (const Case &c : cases) {
        const RecordingReadResult r = readRecordingFile(c.bytes);
        ASSERT_TRUE(r.ok()) << c.what << ": " << r.detail.toStdString();
        EXPECT_EQ(r.recording.description[0], c.title) << c.what;
        EXPECT_EQ(r.recording.description[1], "I") << c.what;
        EXPECT_EQ(r.recording.units, c.units) << c.what;
        ASSERT_EQ(r.recording.times.size(), 2u) << c.what;
        // The second time must come back exact even where a stray byte follows its digits.
        EXPECT_EQ(r.recording.times[1], 45000.75) << c.what;
        EXPECT_EQ(r.recording.values[1].toNumber(), c.secondValue) << c.what;
    }
    // An unclosed quote runs to the end of the file, wherever it starts.
    for (const QByteArray &unclosed : {QByteArray("\"loggerfile\"\r\n\"rev02\"\r\n1\r\n\"T\r\n1\t2\r\n"),
                                       QByteArray("\"loggerfile\"\r\n\"rev02\"\r\n1\r\n\"") + QByteArray(5000, 'u')})
        EXPECT_EQ(readRecordingFile(unclosed).error, RecordingReadError::NotReadable);
}

// A reading is refused when its value lies beyond plus or minus kMaxRecordingValue, when its time
// precedes the reading before it, or when it lies more than kMaxRecordingSpanDays after the first.
// An equal time is allowed.
TEST(RecordingFile, ReaderTakesOnlyTimesAndValuesTheGraphCanDraw)
{
    const double day = 45000.5;
    struct Case {
        double time;
        double value;
        bool taken;
    } cases[] = {
        {day, 1.7e308, false},
        {day, -1.7e308, false},
        {day, 1e300, false},
        {day, -1e300, false},
        {day, 1.0000001 * kMaxRecordingValue, false},
        {day, kMaxRecordingValue, true},
        {day, -kMaxRecordingValue, true},
        {1e15, 21.5, false},
        {-1e15, 21.5, false},
        {45000.4, 21.5, false},                      // before the reading before it
        {45000.5, 21.5, true},                       // at the same time
        {45000.5 + kMaxRecordingSpanDays, 21.5, true},
        {45000.6 + kMaxRecordingSpanDays, 21.5, false},
    };
    for (const Case &c : cases) {
        // 17 significant digits write each double exactly, so the limits themselves are tested.
        const QByteArray line = QByteArray::number(c.time, 'g', 17) + "\t" + QByteArray::number(c.value, 'g', 17);
        // The first reading, at 45000.5, is the one each case's time is measured against.
        const RecordingReadResult r = readRecordingFile(header("2") + "45000.5\t20\r\n" + line + "\r\n");
        EXPECT_EQ(r.ok(), c.taken) << line.toStdString() << ": " << r.detail.toStdString();
        if (!c.taken) {
            EXPECT_EQ(r.error, RecordingReadError::NotReadable) << line.toStdString();
        }
    }
    // The same for the two-field readings of rev01.
    const QByteArray rev01 = "\"loggerfile\"\r\n\"rev01\"\r\n1\r\n\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n1\r\n9\r\n\"degC\"\r\n";
    EXPECT_EQ(readRecordingFile(rev01 + "45000.5,1e300\r\n").error, RecordingReadError::NotReadable);
    EXPECT_EQ(readRecordingFile(rev01 + "1e15,2\r\n").error, RecordingReadError::NotReadable);
    EXPECT_TRUE(readRecordingFile(rev01 + "45000.5,\r\n").ok()) << "an empty value stays allowed";
    // The first and the last date there is.
    for (const double t : {platform::minDateSerial, platform::maxDateSerial, platform::minDateSerial - 1,
                           platform::maxDateSerial + 1})
        EXPECT_EQ(readRecordingFile(rev01 + QByteArray::number(t, 'g', 17) + ",2\r\n").ok(),
                  t >= platform::minDateSerial && t <= platform::maxDateSerial)
            << t;
}

// A reading a file cannot hold is told by its kind's sentence, in English or from a
// translated pattern whose placeholders may stand in another order: a time as a date of the
// pattern given where it can be one, else without it; days whole, grouped as the region
// groups thousands, never rounded down to the limit.
TEST_F(RegionalSeparator, MisfitSentencesFillTheirPatternsInAnyOrder)
{
    using Kind = RecordingMisfit::Kind;
    // The date pattern for the translated sentences; the English ones use ISO dates.
    const QString datePattern = "dd/mm/yyyy hh:mm:ss";
    // 2958465.99998843 is less than a second before the next day, so it shows as 10000-01-01
    // 00:00:00. 36525.2 days show as 36,526 rather than 36,525, while 36565.33 shows as 36,565.
    // With a comma as the decimal separator, thousands are grouped with a point.
    const struct {
        RecordingMisfit misfit;
        const char *english;     // for the log: ISO dates, a point as the decimal separator
        const char *translated;  // a pattern with the kind's placeholders in reverse order
        const char *filled;      // with a comma as the decimal separator
    } cases[] = {
        // The last second of the year 9999 as a file rounds it: not shown as that second.
        {{300, Kind::NoDate, 2958465.99998843},
         "Reading 300 has the time 10000-01-01 00:00:00, beyond the dates of the years 100 to 9999 that a "
         "recording file holds.",
         "%2 / %1", "01/01/10000 00:00:00 / 300"},
        {{2, Kind::NoDate, 2958465 + 36525 + 0.75},  // a hundred years after 31 December 9999
         "Reading 2 has the time 10099-12-31 18:00:00, beyond the dates of the years 100 to 9999 that a "
         "recording file holds.",
         "%2 / %1", "31/12/10099 18:00:00 / 2"},
        {{2, Kind::FarFromDates, 5726669433.55677},
         "Reading 2 has a time outside the years 100 to 9999; a recording file holds only dates of those years.",
         "(%1)", "(2)"},
        {{7, Kind::BackInTime, 45000},
         "Reading 7 has a time before the one of the reading before it, which a recording file does not hold.",
         "(%1)", "(7)"},
        {{184, Kind::TooLong, 36565.33333333},
         "Reading 184 lies 36,565 days after the first, beyond the 36,525 that a recording file holds.",
         "%3 / %2 / %1", "36.525 / 36.565 / 184"},
        {{9, Kind::TooLong, 36525.2},
         "Reading 9 lies 36,526 days after the first, beyond the 36,525 that a recording file holds.",
         "%3 / %2 / %1", "36.525 / 36.526 / 9"},
        {{120, Kind::ValueTooLarge, -2.5e9},
         "Reading 120 has the value -2500000000, beyond the +-1000000000 that a recording file holds.",
         "%3 / %2 / %1", "1000000000 / -2500000000 / 120"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.english);
        // English is checked with a point as the separator, and the translated pattern with a
        // comma.
        platform::setDecimalSeparator('.');
        EXPECT_EQ(recordingMisfitText(c.misfit), c.english);
        platform::setDecimalSeparator(',');
        EXPECT_EQ(recordingMisfitText(c.misfit, c.translated, datePattern), c.filled);
    }
}

// Which times a file refuses are told as dates: those after the year 9999 up to the year
// 99999; earlier, later and no numbers are not.
TEST(RecordingFile, MisfitTimesAreDatesUpToTheYear99999)
{
    using Kind = RecordingMisfit::Kind;
    // The last date serial of the year 9999 plus 90000 average years of 365.2425 days.
    const double lastDayOf99999 = 2958465 + 90000 * 365.2425;  // 400 years are 146097 days
    const struct {
        double time;
        Kind kind;
    } cases[] = {
        {platform::maxDateSerial + 1e-8, Kind::NoDate},
        {lastDayOf99999 + 0.5, Kind::NoDate},
        {lastDayOf99999 + 1, Kind::FarFromDates},
        {5726669433.55677, Kind::FarFromDates},
        {platform::minDateSerial - 1e-8, Kind::FarFromDates},
        {-1e300, Kind::FarFromDates},
        {std::numeric_limits<double>::quiet_NaN(), Kind::FarFromDates},
        {std::numeric_limits<double>::infinity(), Kind::FarFromDates},
    };
    for (const auto &c : cases) {
        // The bad time is the second reading, so the misfit must name reading 2, counting from 1.
        const std::vector<double> times{45000, c.time};
        const std::vector<Dynamic> values{1, 2};
        const std::optional<RecordingMisfit> misfit = firstRecordingMisfit(times, values);
        ASSERT_TRUE(misfit.has_value()) << c.time;
        EXPECT_EQ(misfit->reading, 2u) << c.time;
        EXPECT_EQ(int(misfit->kind), int(c.kind)) << c.time;
    }
}

// A recording with readings without a value, saved, opened and saved again, is the same
// file: the empty readings stay empty (not 0) in either locale.
TEST_F(RegionalSeparator, ReadingsWithoutAValueSurviveSaveOpenSave)
{
    for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
        // Times one minute apart; readings 2 and 4 are unset.
        const std::vector<double> times{45000.5, 45000.5 + 1.0 / 1440, 45000.5 + 2.0 / 1440, 45000.5 + 3.0 / 1440};
        const std::vector<Dynamic> values{1.5, Dynamic(), 2.5, Dynamic()};
        RecordingToWrite w;
        w.times = times;
        w.values = values;
        w.multiplier = 1;
        w.loggerNumber = 12;
        w.units = "degC";
        w.unitCode = 16;
        w.decimalSeparator = sep;
        const QByteArray first = recordingFileBytes(w);
        ASSERT_TRUE(first.contains(QByteArray("\t\r\n"))) << "an empty reading is written as nothing after its TAB";

        const RecordingReadResult r = readRecordingFile(first);
        ASSERT_TRUE(r.ok()) << r.detail.toStdString();
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(r.recording.values[i].isEmpty(), values[i].isEmpty()) << "reading " << i + 1;
        // Only the times, values and description come from the read; all else is the first
        // write's, so equal bytes show that the read lost nothing.
        RecordingToWrite again = w;
        again.times = r.recording.times;
        again.values = r.recording.values;
        again.description = r.recording.description;
        EXPECT_EQ(recordingFileBytes(again), first) << "separator " << sep.toLatin1();
    }
}

TEST(RecordingFile, UnitsSelectCodeAndForceTheMultiplier)
{
    struct Case {
        const char *units;
        std::optional<int> code;
    } cases[] = {{"degF", 1},  {"degC", 2},   {"kOhm", 3},    {"Volt", 4},   {"Amp", 5},   {"% RH", 6},
                 {"A rms", 7}, {"V rms", 10}, {"V rms ", 11}, {"v rms", {}}, {"degc", {}}, {"bar", {}},
                 {"", {}}};
    // Units select a code only by their exact text: case and a trailing blank count, so "V rms "
    // is 11 while "v rms" has no code.
    for (const Case &c : cases)
        EXPECT_EQ(unitCodeForUnits(c.units), c.code) << c.units;
    // Codes 10 and 11 force the multipliers 2 and 1 whatever is given, while code 7 keeps the
    // given 5.
    EXPECT_EQ(multiplierForUnitCode(10, 5), Dynamic(2));
    EXPECT_EQ(multiplierForUnitCode(11, 5), Dynamic(1));
    EXPECT_EQ(multiplierForUnitCode(7, 5), Dynamic(5));
}

TEST(RecordingFile, DoubleQuoteInATextCannotEndItsField)
{
    RecordingToWrite w;
    const std::vector<double> times{1};
    const std::vector<Dynamic> values{2.0};
    w.times = times;
    w.values = values;
    w.description[0] = "a \"quoted\" title";
    w.units = "in\"";
    // A double quote in a text is written as two apostrophes, so it reads back as '' and cannot
    // close its field early.
    const RecordingReadResult r = readRecordingFile(recordingFileBytes(w));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_EQ(r.recording.description[0], "a ''quoted'' title");
    EXPECT_EQ(r.recording.units, "in''");
}

TEST(RecordingFile, SaveNameGetsTxtUnlessItHasAThreeLetterExtension)
{
    // ".txt" is added unless the name already has a three-character extension, in any case. ".1"
    // and ".text" get it added, the empty name becomes ".txt", and ".ab" stays as chosen.
    const std::pair<const char *, const char *> cases[] = {
        {"/tmp/a/run", "/tmp/a/run.txt"},     {"/tmp/a/run.txt", "/tmp/a/run.txt"},
        {"/tmp/a/run.csv", "/tmp/a/run.csv"}, {"/tmp/a/run.1", "/tmp/a/run.1.txt"},
        {"/tmp/a/run.TXT", "/tmp/a/run.TXT"}, {"/tmp/a/run.text", "/tmp/a/run.text.txt"},
        {".ab", ".ab"},                       {"ab", "ab.txt"},
        {"", ".txt"},
    };
    for (const auto &[chosen, written] : cases)
        EXPECT_EQ(recordingSaveName(chosen), written) << chosen;
}

} // namespace
