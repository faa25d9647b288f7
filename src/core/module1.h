#pragma once
// Module1: the one place where the windows share state. Variables only; every window reads
// and assigns them directly. Each starts at the value of its type (0, empty, the empty
// text) until start-up or a window writes it. Tests call resetModule1() between cases.
#include "platform/bounded_array.h"
#include "platform/dynamic.h"

#include <QString>
#include <cstdint>

namespace app {

using platform::BoundedArray;
using platform::Dynamic;
using Flag = std::int16_t;   // 16-bit integer holding 0 or 1
using Int16 = std::int16_t;

// One row of a function set of the probe-definition file.
struct FunctionRow {
    Dynamic caption;
    Dynamic units;
    Dynamic multiplier;
};

// Number of readings and bytes a recording can hold.
inline constexpr int kMaxReadings = 16384;
inline constexpr int kMaxMemoryBytes = 32766;

// A count of readings as a bound for the reading arrays: the count within 0 and
// kMaxReadings, its fraction dropped; 0 when it is not a number.
int clampedReadingCount(const platform::Dynamic &count);

// The values of Module1::linkState: what the link asks the logger for on the next tick.
inline constexpr int kLinkIdle = 0;          // nothing: waiting for a logger
inline constexpr int kLinkStatusHeader = 1;  // the status header
inline constexpr int kLinkDataTransfer = 2;  // the memory, in a download
inline constexpr int kLinkLiveReading = 3;   // the live reading

struct Module1 {
    // --- UserSettings (settings file, section "[PORT etc]") ---
    Int16 commPort = 0;
    Dynamic languageIndex;
    Dynamic baudRate;
    Dynamic fahrenheit;       // Dynamic flag
    Dynamic usDateFormat;     // Dynamic flag

    // --- LoggerLink ---
    Dynamic linkState;        // one of the link states below
    Dynamic portReady;        // Dynamic flag
    Dynamic portConfigured;   // Dynamic flag
    Dynamic linkSuspended;    // Dynamic flag
    Flag otherLoggerWarning = 0;
    Flag scaleEditorOpen = 0;
    Dynamic lastLinkState;
    Dynamic transferTimeoutTicks;
    Dynamic baudSwitchShown;  // Dynamic flag
    Dynamic baudLocked;       // Dynamic flag
    Dynamic autoRestart;      // Dynamic flag

    // --- ConnectedLogger ---
    Dynamic inputType;
    QString currentUnits;
    Dynamic selectedMultiplier;
    Dynamic loggerReadingCount;
    Dynamic loggerBytesPerSample;
    Dynamic hdrElapsed0, hdrElapsed1, hdrElapsed2;
    Int16 hdrElapsed3 = 0;
    Dynamic hdrCount0, hdrCount1;
    Dynamic rangeCode;
    BoundedArray<QString, 0, 4> degreeUnitNames;

    // --- Recording ---
    Dynamic readingCount;
    Dynamic loggerNumber;
    Dynamic dataMultiplier;
    QString displayUnits;
    Dynamic displayUnitCode;
    Dynamic recordMax, recordMin, recordAverage;
    Flag dataFromFile = 0;
    Dynamic downloadProgress;
    Dynamic dataSaved;        // Dynamic flag
    Dynamic baseRangeFactor;
    Dynamic bytesPerSample;
    QString recordingRevision;

    // --- ShownWindow ---
    Dynamic shownCount;
    Dynamic shownMin, shownMax, shownAverage;
    QString valueFormat;
    Dynamic shownLoggerNumber;
    Flag shownSaved = 0;

    // --- RecordingDescription ---
    QString graphTitle;
    QString graphIdent;
    QString graphDescription;
    QString descriptionLine4;
    QString graphLocation;
    QString descriptionLine6;
    QString statisticsLine;
    Dynamic descriptionChanged;  // Dynamic flag

    // --- OutputOptions ---
    Flag printDisplayedOnly = 0;
    Dynamic printCancelled;      // Dynamic flag
    Flag saveDisplayedOnly = 0;
    Dynamic saveCancelled;       // Dynamic flag

    // --- SoftwareClock ---
    Int16 clockMonth = 0, clockDay = 0, clockYear = 0, clockHour = 0, clockMinute = 0, clockSecond = 0;
    QString clockTimeText;
    Dynamic clockOffset;         // days: PC time minus the confirmed present time
    Flag clockConfirmed = 0;
    Flag skipDownloadRequest = 0;
    Flag clockFromMenu = 0;

    // --- FunctionTables ---
    BoundedArray<FunctionRow, 1, 30> functionTable1, functionTable2, functionTable3;
    BoundedArray<Dynamic, 1, 3> functionCaptions;
    BoundedArray<BoundedArray<Dynamic, 1, 3>, 1, 3> functionGroupHeadings;  // [set][group]
    Flag rescaleRequested = 0;
    Flag functionWithoutUnits = 0;

    // --- LoggerRecallTable (section "[probe data]") ---
    BoundedArray<Dynamic, 0, 12> recallLoggerNumbers, recallMultipliers, recallUnits, recallCaptions;
    Dynamic recallRow;

    // --- ScaleProfiles (section "[probe data]") ---
    BoundedArray<Dynamic, 0, 30> mv100ScaleTable, mv100ScaleSlope;
    BoundedArray<Dynamic, 0, 30> type21ScaleTable, type21ScaleSlope;
    BoundedArray<Dynamic, 0, 30> v10ScaleTable, v10ScaleSlope;
    BoundedArray<Dynamic, 0, 30> type23ScaleTable, type23ScaleSlope;
    BoundedArray<Dynamic, 0, 30> ma420ScaleTable, ma420ScaleSlope;
    BoundedArray<Dynamic, 0, 30> type30ScaleTable, type30ScaleSlope;
    BoundedArray<Dynamic, 0, 30> type31ScaleTable, type31ScaleSlope;
    BoundedArray<Dynamic, 0, 30> customScaleTable, customScaleSlope;
    BoundedArray<Dynamic, 0, 20> ma420Points, v10Points, mv100Points, customPoints;
    BoundedArray<QString, 0, 100> unitNames;
    Flag profileChanged = 0;
    Flag profileNotApplied = 0;
    QString profileName;
    Flag profileEntryMode = 0;

    // --- LanguageTable ---
    BoundedArray<BoundedArray<Dynamic, 0, 8>, 0, 200> languageText;  // [row][language]
    Int16 languageCount = 0;
    BoundedArray<Dynamic, 0, 8> languageNames;
    BoundedArray<QString, 0, 8> helpFileNames;
    QString helpFile;

    // --- Build constant ---
    Int16 edition = 0;

    // Text of language row `row` in the current language, to be shown as it is: empty when
    // the row or the language is out of range, or when the text names a place marker ("%1"),
    // which nothing would fill.
    QString langText(int row) const;
    // Text of language row `row` in language column `column`, as langText(row).
    QString langText(int row, int column) const;
    // Text of language row `row` in the current language, or `english` where the language
    // file does not supply it (a damaged file, a file of another version): for messages that
    // must say something. `english` names the place markers the caller fills; a text that
    // names others, or not all of them, counts as not supplied, so no "%1" ever shows and no
    // value lands in another's place.
    QString langTextOr(int row, const char *english) const;
    // The text the language file holds at `row`, whatever place markers it names.
    QString fileText(int row) const;
    QString fileText(int row, int column) const;
    // The function set 1..3.
    BoundedArray<FunctionRow, 1, 30> &functionTable(int set);
};

// The single shared copy.
Module1 &module1();
// Back to the values before any write (tests).
void resetModule1();

} // namespace app
