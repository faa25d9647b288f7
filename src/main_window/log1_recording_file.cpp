// The recording file commands of the main window: Save As .TXT writes the entire record
// or the displayed part as a text file, Open shows a saved recording again. The file format
// itself is in files/recording_file.*; here the dialogs, questions, messages and the state
// that each command leaves.
#include "app/forms.h"
#include "core/graph_axes.h"
#include "core/language_rows.h"
#include "dialogs/SaveOpt/SaveOpt.h"
#include "files/recording_file.h"
#include "files/write_failure.h"
#include "main_window/log1.h"
#include "platform/errors.h"
#include "platform/interaction.h"
#include "platform/regional.h"
#include "platform/statement_file.h"

#include <QFileInfo>
#include <algorithm>
#include <span>

namespace app {

using platform::PlatformError;

namespace {

const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);

// Tells the user about a message row of the Open command (OK, information icon).
void tellOpenFailure(int row)
{
    const Module1 &m = module1();
    platform::msgBox(m.langText(row), platform::vbOKOnly | platform::vbInformation, m.langText(kRowSorry));
}

// The open and save dialogs of recordings, offering the name chosen last.
platform::FileDialogOptions recordingDialog(const QString &lastName)
{
    platform::FileDialogOptions dialog;
    dialog.filter = QString::fromLatin1(kRecordingFileFilter);
    dialog.fileName = lastName;
    return dialog;
}

// What is wrong with a reading that a recording file cannot hold, in the language chosen; a
// time as a date in the date order chosen (`dateTimeFormat`), with the year in full.
QString misfitText(const RecordingMisfit &misfit, const QString &dateTimeFormat)
{
    using Kind = RecordingMisfit::Kind;
    const int row = misfit.kind == Kind::NoDate         ? kRowMisfitNoDate
                    : misfit.kind == Kind::FarFromDates ? kRowMisfitFarFromDates
                    : misfit.kind == Kind::BackInTime   ? kRowMisfitBackInTime
                    : misfit.kind == Kind::TooLong      ? kRowMisfitTooLong
                                                        : kRowMisfitValue;
    return recordingMisfitText(misfit, module1().langTextOr(row, recordingMisfitPattern(misfit.kind)),
                               QString(dateTimeFormat).replace(QLatin1String("yy"), QLatin1String("yyyy")));
}

} // namespace

// Label16 tells whether the data on screen is saved: "Data saved" on green, or "Data not
// saved" on yellow.
void Log1::showSavedState(bool saved)
{
    Label16.setCaption(module1().langText(saved ? kRowSaved : kRowNotSaved));
    Label16.setBackColor(saved ? kGreen : kYellow);
}

void Log1::mnuSaveTXT_Click()
{
    Module1 &m = module1();
    m.saveCancelled = 0;

    // What to save: the choice is clear from the saved state, or SaveOpt asks.
    const double saved = m.dataSaved.numberOr(0);
    if (zoomed != 1 && saved == 0) {
        m.saveDisplayedOnly = 0;
    } else if (zoomed == 1 && saved == 1) {
        m.saveDisplayedOnly = 1;
    } else {
        forms().SaveOpt().showModal();
        if (m.saveCancelled.numberOr(0) == 1)
            return;
    }

    if (m.downloadProgress.numberOr(0) != 100) {
        platform::msgBox(QStringLiteral("No Data to Save.  Download First."),
                         platform::vbOKOnly | platform::vbInformation, m.langText(kRowSorry));
        return;
    }

    // A file that Open would refuse is not written: a scale profile can give values far
    // beyond any the graph and the file take, a damaged status header times beyond any
    // date, and the file rounds a time to the eight decimals it holds.
    const bool displayedOnly = m.saveDisplayedOnly == 1;
    const std::size_t count = std::size_t(clampedReadingCount(displayedOnly ? m.shownCount : m.readingCount));
    const std::vector<double> fileTimes =
        recordingFileTimes(std::span<const double>(displayedOnly ? &shownTimes[1] : &times[1], count));
    const std::span<const Dynamic> toSave(displayedOnly ? &shownValues[1] : &values[1], count);
    if (const std::optional<RecordingMisfit> misfit = firstRecordingMisfit(fileTimes, toSave)) {
        QString text = misfitText(*misfit, fullDateTimeFormat);
        if (misfit->kind == RecordingMisfit::Kind::ValueTooLarge)
            text += QLatin1Char(' ') + m.langTextOr(kRowCheckScaleProfile, "Check the scale profile.");
        text += QLatin1Char(' ') + m.langTextOr(kRowRecordingNotSaved, "The recording was not saved.");
        platform::msgBox(text, platform::vbOKOnly | platform::vbExclamation, m.langText(kRowSorry));
        return;
    }

    // The dialog again after No to the overwrite question.
    for (;;) {
        QString chosen;
        try {
            chosen = platform::interaction().saveFileName(recordingDialog(dialogFileName));
        } catch (const PlatformError &) {
            return;  // cancelled
        }
        dialogFileName = chosen;
        saveFileName = recordingSaveName(chosen);
        if (!QFileInfo::exists(saveFileName))
            break;
        const int answer = platform::msgBox(
            m.langText(kRowFileExists), platform::vbYesNoCancel | platform::vbCritical | platform::vbDefaultButton2,
            m.langText(kRowWarning));
        if (answer == platform::vbYes)
            break;
        if (answer != platform::vbNo)
            return;
    }

    try {
        writeRecording();
    } catch (const PlatformError &e) {
        // Nothing was replaced and the recording keeps its save state.
        platform::msgBox(fileNotWrittenText(saveFileName, e), platform::vbOKOnly | platform::vbExclamation,
                         m.langText(kRowSorry));
    }
}

void Log1::writeRecording()
{
    Module1 &m = module1();
    const bool displayedOnly = m.saveDisplayedOnly == 1;
    const int count = clampedReadingCount(displayedOnly ? m.shownCount : m.readingCount);
    const double unitCode = m.displayUnitCode.numberOr(0);
    const QChar separator = platform::decimalSeparator();

    RecordingToWrite r;
    r.times = std::span<const double>(displayedOnly ? &shownTimes[1] : &times[1], std::size_t(count));
    r.values = std::span<const Dynamic>(displayedOnly ? &shownValues[1] : &values[1], std::size_t(count));
    const QString statistics =
        displayedOnly ? recordingStatisticsLine(m.shownMax, m.shownMin, m.shownAverage,
                                                recordingValuePattern(unitCode), separator)
                      : recordingStatisticsLine(m.recordMax, m.recordMin, m.recordAverage,
                                                recordingValuePattern(unitCode), separator);
    r.description = {m.graphTitle,    m.graphIdent,        m.graphDescription, m.descriptionLine4,
                     m.graphLocation, m.descriptionLine6, statistics};
    r.multiplier = m.dataMultiplier;
    r.loggerNumber = m.loggerNumber;
    r.units = m.displayUnits;
    r.unitCode = unitCode;
    r.decimalSeparator = separator;

    // Written beside the old file and renamed over it when complete.
    platform::StatementWriter out(saveFileName);
    out.writeBytes(recordingFileBytes(r));
    out.commit();
    m.statisticsLine = statistics;

    if (displayedOnly) {
        showSavedState(true);
        Label16.setVisible(true);
        Label16.refresh();
        m.shownSaved = 1;
        mnuSaveTXT.setEnabled(false);
        m.saveDisplayedOnly = 0;
    } else {
        m.dataSaved = 1;
        // While zoomed the displayed part can still be saved.
        mnuSaveTXT.setEnabled(zoomed == 1);
        if (zoomed != 1) {
            showSavedState(true);
            Label16.refresh();
        }
    }
}

void Log1::mnuOpen_Click()
{
    Module1 &m = module1();
    if (openRetrying.numberOr(0) != 1) {
        const bool unsaved = !(m.dataSaved.numberOr(0) == 1 || m.downloadProgress.numberOr(0) == 0);
        if (unsaved && platform::msgBox(m.langText(kRowDiscardOnOpen), platform::vbOKCancel | platform::vbCritical,
                                        m.langText(kRowWarning)) != platform::vbOK)
            return;
    }

    // The dialog again after a failed read, without the unsaved-recording question.
    for (;;) {
        QString chosen;
        try {
            chosen = platform::interaction().openFileName(recordingDialog(dialogFileName));
        } catch (const PlatformError &e) {
            openRetrying = 0;
            if (e.number() != platform::ErrFileNotFound)
                return;  // cancelled, or the dialog failed
            tellOpenFailure(kRowRecordingNotFound);
            openRetrying = 1;
            continue;
        }
        dialogFileName = chosen;
        switch (readRecording(chosen)) {
        case ReadOutcome::Shown:
            return;
        case ReadOutcome::OpenAgain:
            openRetrying = 1;
            continue;
        case ReadOutcome::End:
            openRetrying = 0;
            return;
        }
    }
}

// Reads `path` into the recording on screen, or tells why not and leaves the recording as
// it was: the file is read whole into a record of its own and taken over only when valid.
Log1::ReadOutcome Log1::readRecording(const QString &path)
{
    Module1 &m = module1();
    RecordingReadResult read;
    try {
        read = readRecordingFile(platform::readFileBytes(path, kMaxRecordingFileBytes));
    } catch (const PlatformError &e) {
        if (e.number() == platform::ErrBadFileNumber)
            return ReadOutcome::End;
        tellOpenFailure(e.number() == platform::ErrFileNotFound ? kRowRecordingNotFound : kRowRecordingNotReadable);
        return ReadOutcome::OpenAgain;
    }
    if (!read.ok()) {
        tellOpenFailure(read.error == RecordingReadError::NotRecordingFile ? kRowNotRecordingFile
                                                                           : kRowRecordingNotReadable);
        return ReadOutcome::OpenAgain;
    }

    const RecordingFile &f = read.recording;
    m.graphTitle = f.description[0];
    m.graphIdent = f.description[1];
    m.graphDescription = f.description[2];
    m.descriptionLine4 = f.description[3];
    m.graphLocation = f.description[4];
    m.descriptionLine6 = f.description[5];
    m.statisticsLine = f.description[6];
    Command2.setVisible(false);
    m.recordingRevision = f.revision;
    const int count = int(f.times.size());
    m.shownCount = count;
    m.loggerNumber = f.loggerNumber;
    // Units the table does not know leave the units code as it was.
    const std::optional<int> unitCode = unitCodeForUnits(f.units);
    if (unitCode)
        m.displayUnitCode = *unitCode;
    m.dataMultiplier = multiplierForUnitCode(m.displayUnitCode.numberOr(0), f.multiplier);
    // The recording is no longer the one of the memory image: it carries the units code of
    // its file, or no type at all.
    recordingInputType = unitCode ? Dynamic(*unitCode) : Dynamic();
    // Elements 1..count of the arrays, copied as ranges.
    std::copy(f.times.begin(), f.times.end(), &times[1]);
    std::copy(f.times.begin(), f.times.end(), &shownTimes[1]);
    std::copy(f.values.begin(), f.values.end(), &values[1]);
    std::copy(f.values.begin(), f.values.end(), &shownValues[1]);
    openRetrying = 0;

    // Shown as opened from a file and saved.
    Label16.setVisible(true);
    m.displayUnits = f.units;
    showSavedState(true);
    m.downloadProgress = 100;
    for (QWidget *c : std::initializer_list<QWidget *>{&ProgressBar1, &Label14, &Label17})
        c->setVisible(false);
    Command3.setVisible(true);
    Label16.refresh();
    m.dataFromFile = 1;
    mnuFunc.setVisible(false);
    mnuScale.setVisible(false);
    m.dataSaved = 1;
    mnuSaveTXT.setEnabled(false);
    for (platform::MenuItem *menu : {&mnuPGraph, &mnuPData, &mnuGClip})
        menu->setEnabled(true);
    for (platform::Label *l : {&Label5, &Label11, &Label2, &Label4, &Label6, &Label3})
        l->setVisible(false);
    zoomed = 0;
    hideCursorReadout();
    m.readingCount = count;

    const Statistics stats = computeStatistics(std::span<const Dynamic>(&values[1], std::size_t(count)));
    m.recordMax = stats.max;
    m.recordMin = stats.min;
    m.recordAverage = stats.average;
    openFileName = path;
    redrawGraph();
    return ReadOutcome::Shown;
}

} // namespace app
