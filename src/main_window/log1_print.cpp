// Printing and the clipboard: Print Data (the readings as a table), Print Graph (the
// displayed graph on one page) and Graph to Clipboard. The pages are laid out by the pure
// functions of print_layout and played onto the printer that the print dialog left chosen.
#include "app/forms.h"
#include "core/language_rows.h"
#include "core/print_layout.h"
#include "dialogs/PrintOpt/PrintOpt.h"
#include "files/write_failure.h"
#include "main_window/log1.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/interaction.h"
#include "platform/print_file.h"
#include "platform/printer_canvas.h"
#include "platform/statement_file.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <algorithm>

namespace app {

namespace {

const QColor kPrintingColour(0, 192, 192);  // teal

bool recordingComplete() { return module1().downloadProgress.numberOr(0) == 100; }

void sorry(const char *text)
{
    platform::msgBox(QString::fromLatin1(text), platform::vbOKOnly | platform::vbInformation,
                     module1().langText(kRowSorry));
}

} // namespace

QPrinter &Log1::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

// The frame of both print commands, from the busy state on: the print dialog, the busy
// label, the document, and the common end that restores the window whatever happened.
void Log1::printDocument(int dialogTitleRow,
                         const std::function<platform::PrintOps(platform::PrinterCanvas &)> &layout)
{
    Module1 &m = module1();
    setBusy(true);
    mnuFunc.setVisible(false);
    mnuScale.setVisible(false);
    bool failed = false;
    QString fileFailure;  // why a document printed to a file could not be written
    try {
        platform::interaction().printDialog(printer(), m.langText(dialogTitleRow));
        platform::interaction().setBusyPointer(true);
        Label15.setBackColor(kPrintingColour);
        Label15.setCaption(m.langText(kRowPrinting));
        Label15.setVisible(true);
        Label15.refresh();
        // A print to a file goes to a temporary name first: a failed one leaves no part of a file.
        platform::PrintFile file(printer());
        platform::PrinterCanvas canvas(&printer());
        failed = !file.ready() || !canvas.begin() || !platform::playPrintOps(canvas, layout(canvas));
        canvas.flush();
        try {
            file.finish(!failed);
        } catch (const platform::PlatformError &e) {
            fileFailure = fileNotWrittenText(file.fileName(), e);
        }
    } catch (const platform::NoNewFileInFolder &e) {
        // Refused before the printer began, as a save is: an old file stays as it was.
        fileFailure = fileNotWrittenText(printer().outputFileName(), e);
    } catch (const platform::PlatformError &e) {
        failed = e.number() != platform::ErrDialogCancelled;
    }
    // Common end.
    Label15.setVisible(false);
    setBusy(false);
    showGraphMenus();
    if (!fileFailure.isEmpty()) {
        platform::msgBox(fileFailure, platform::vbOKOnly | platform::vbExclamation, m.langText(kRowSorry));
    } else if (failed) {
        const QString where = printer().outputFileName().isEmpty() ? printer().printerName()
                                                                    : printer().outputFileName();
        platform::msgBox(m.langTextOr(kRowPrintOpenFailed,
                                      "Printing failed: the printer or the output file could not be opened:") +
                             QLatin1Char('\n') + where,
                         platform::vbOKOnly | platform::vbExclamation, m.langText(kRowSorry));
    }
}

void Log1::mnuPData_Click()
{
    Module1 &m = module1();
    m.printCancelled = 0;
    m.printDisplayedOnly = 0;
    if (!recordingComplete()) {
        sorry("No Data to Print.  Open or Download First");
        return;
    }
    if (zoomed == 1) {
        forms().PrintOpt().showModal();
        if (m.printCancelled == 1)
            return;
    }
    const bool displayed = m.printDisplayedOnly == 1;
    printDocument(kRowPrintDataTitle, [this, &m, displayed](platform::PrinterCanvas &canvas) {
        const int count = clampedReadingCount(displayed ? m.shownCount : m.readingCount);
        DataTable t;
        t.times = std::span<const double>(displayed ? &shownTimes[1] : &times[1], std::size_t(count));
        t.values = std::span<const Dynamic>(displayed ? &shownValues[1] : &values[1], std::size_t(count));
        t.title = m.graphTitle;
        t.units = m.displayUnits;
        t.unitCode = m.displayUnitCode.numberOr(0);
        t.dateTimeFormat = fullDateTimeFormat;
        const platform::PrintFont font = dataTableFont();
        canvas.setFontName(font.name);
        canvas.setFontSize(font.size);
        canvas.setFontBold(font.bold);
        t.lineHeight = canvas.textHeight();
        t.pageWidth = canvas.scaleWidth();
        // Every row is measured: by its characters' advances, not by shaping it once more.
        t.textWidth = canvas.advanceSum();
        return layoutDataTable(t);
    });
}

void Log1::mnuPGraph_Click()
{
    Module1 &m = module1();
    // The page is drawn from the numbers of the last redraw: only while that redraw drew the
    // displayed readings of a complete recording.
    if (!recordingComplete() || graphDrawn != 1 || clampedReadingCount(m.shownCount) <= 2) {
        sorry("No Graph to Print.  Download First");
        return;
    }
    const int answer = platform::msgBox(m.langText(kRowPrintDescriptionQuestion),
                                        platform::vbYesNoCancel | platform::vbQuestion,
                                        m.langText(kRowPrintQuestionTitle));
    if (answer == platform::vbCancel)
        return;
    printDocument(kRowPrintGraphTitle, [this, &m, answer](platform::PrinterCanvas &canvas) {
        const int count = clampedReadingCount(m.shownCount);
        GraphPage g;
        g.pageWidth = canvas.scaleWidth();
        g.pageHeight = canvas.scaleHeight();
        g.pixels = canvas.deviceSize();
        g.font = {printFontName.isEmpty() ? QStringLiteral("Arial") : printFontName.toText(),
                  printFontSize.numberOr(0) > 0 ? printFontSize.numberOr(10) : 10, false};
        g.titleFontSize = printTitleFontSize.numberOr(0) > 0 ? printTitleFontSize.numberOr(14) : 14;
        canvas.setFontName(g.font.name);
        canvas.setFontSize(g.font.size);
        canvas.setFontBold(false);
        g.lineHeight = canvas.textHeight();
        g.times = std::span<const double>(&shownTimes[1], std::size_t(count));
        g.values = std::span<const Dynamic>(&shownValues[1], std::size_t(count));
        g.gridStart = gridStart;
        g.gridDays = gridDays;
        g.gridSeconds = gridSeconds;
        g.gridSubdivisions = gridSubdivisions;
        g.gridLabelFormat = gridLabelFormat;
        g.axisLow = axisLow;
        g.axisHigh = axisHigh;
        g.axisStep = axisStep;
        g.axisStepCount = axisStepCount;
        g.axisFormat = axisFormat;
        g.valueFormat = m.valueFormat;
        g.shownMax = m.shownMax;
        g.shownMin = m.shownMin;
        g.shownAverage = m.shownAverage;
        g.loggerNumber = m.loggerNumber;
        g.units = m.displayUnits;
        g.title = m.graphTitle;
        g.shortDateTimeFormat = shortDateTimeFormat;
        g.firstTimeLabel = m.langText(kRowStart);
        g.maxLabel = m.langText(kRowPrintMax);
        g.loggerLabel = m.langText(kRowPrintLoggerNumber);
        g.minLabel = m.langText(kRowPrintMin);
        g.averageLabel = m.langText(kRowPrintAverage);
        g.countLabel = m.langText(kRowPrintPoints);
        g.withDescription = answer == platform::vbYes;
        g.ident = m.graphIdent;
        g.location = m.graphLocation;
        g.description = m.graphDescription;
        GraphLayout page = layoutGraphPage(g);
        gridEnd = page.gridEnd;
        return std::move(page.ops);
    });
}

void Log1::mnuGClip_Click()
{
    // Only the picture of the displayed readings: not one an earlier recording left.
    if (!recordingComplete() || graphDrawn != 1) {
        sorry("No Graph to Copy.  Download First");
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(Picture1.image());
}

} // namespace app
