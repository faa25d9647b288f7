#pragma once
// The pages of Print Data and Print Graph as lists of drawing operations, from the readings
// and the numbers the last graph redraw left. Pure: no printer, no widget; the window plays
// the list onto the printer.
#include "platform/dynamic.h"
#include "platform/print_ops.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

namespace app {

// The pattern Print Data formats values with, by units code: one decimal for temperatures,
// resistances and the other units of codes 1 to 11 and 30, two for 28, "###0.0" for 31, and
// the general number format for any other code.
QString dataValuePattern(double unitCode);

struct DataTable {
    // The readings printed: times (date serials) and values, element 0 is reading 1.
    std::span<const double> times;
    std::span<const platform::Dynamic> values;
    QString title;           // graphTitle, in each page's header
    QString units;           // displayUnits, after each value
    double unitCode = 0;     // displayUnitCode, chooses the value pattern
    QString dateTimeFormat;  // fullDateTimeFormat
    double lineHeight = 0;   // height of a text line in the table's font, in page units
    // The printable width and the width of a text in the table's font, both in page units.
    // When given, a table whose rows would run off the page is printed in a font just small
    // enough for its widest row (long values in the general number format do that).
    double pageWidth = 0;
    std::function<double(const QString &)> textWidth;
};

// Readings per column and per page of the table.
inline constexpr int kDataRowsPerPage = 100;
inline constexpr int kDataColumns = 5;

// The table's font: "arial", size 6.
platform::PrintFont dataTableFont();

// Pages of 500 readings in five columns of 100 rows: a header line (title and page number),
// an empty line, then one text line per row from the top of the page. Reading r is in
// row (r - 1) mod 100 + 1 of its page. Always ends with End, never with an empty page. The
// font is dataTableFont(), smaller only where the rows would not fit the page's width.
platform::PrintOps layoutDataTable(const DataTable &t);

// The description cut into printed lines: each line ends at the last blank before the next
// limit (50, 100, 150... characters from the start), the last line holds the rest. A word
// that reaches over a limit without a blank is cut at the limit. Line breaks in the text
// count as blanks. An empty description gives no line.
QStringList descriptionLines(const QString &description, int limit = 50);

struct GraphPage {
    double pageWidth = 0, pageHeight = 0;  // W and H: the printable page in page units
    // The printable page in device pixels, its top-left corner at page units 0, 0. When given,
    // the curve is reduced by pixel column at this resolution; when empty, it runs through
    // every reading.
    QSize pixels;
    double lineHeight = 0;                 // height of a text line in the normal font
    platform::PrintFont font;              // printFontName, printFontSize
    double titleFontSize = 14;             // printTitleFontSize

    // The displayed readings: element 0 is the first.
    std::span<const double> times;
    std::span<const platform::Dynamic> values;

    // What the last redraw left.
    double gridStart = 0, gridDays = 0, gridSeconds = 0;
    int gridSubdivisions = 1;
    QString gridLabelFormat;
    double axisLow = 0, axisHigh = 1, axisStep = 1;
    int axisStepCount = 1;
    QString axisFormat, valueFormat;
    platform::Dynamic shownMax, shownMin, shownAverage, loggerNumber;

    QString units, title, shortDateTimeFormat;
    // Labels of the statistics (language rows 58, 145, 146, 147, 148 and 149).
    QString firstTimeLabel, maxLabel, loggerLabel, minLabel, averageLabel, countLabel;

    bool withDescription = false;  // the ident, location and description lines as well
    QString ident, location, description;
};

struct GraphLayout {
    platform::PrintOps ops;
    double gridEnd = 0;  // the right edge of the time axis on the page
};

// The graph page: frame, time and value grid with their labels, units, the dark-red curve
// cut to the plot's vertical band (polylines; with the page's pixels, on whole device pixels
// and reduced by pixel column), the title, the statistics block and, on request, the
// ident, location and description. Every loop is bounded: the time grid has at least one
// and at most kMaxGridSteps labelled steps, whatever the times are.
GraphLayout layoutGraphPage(const GraphPage &g);

} // namespace app
