// The printed pages as drawing operations: Print Data's header, rows, columns and page breaks,
// the value pattern by units code, the description's line breaks, and the Print Graph page's
// positions on a given page size, with and without the description.
#include "core/print_layout.h"
#include "platform/format.h"

#include <QLineF>
#include <QPolygonF>
#include <QSize>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace app;
using platform::Dynamic;
using platform::PrintOp;
using Kind = platform::PrintOp::Kind;

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Readings r = 1..n: time 45000 + r minutes, value r / 4.
struct Readings {
    std::vector<double> times;
    std::vector<Dynamic> values;
    explicit Readings(int n)
    {
        for (int r = 1; r <= n; ++r) {
            times.push_back(45000 + r / 1440.0);
            values.emplace_back(r / 4.0);
        }
    }
};

DataTable tableOf(const Readings &r, double unitCode = 2)
{
    DataTable t;
    t.times = r.times;
    t.values = r.values;
    t.title = "Cold store";
    t.units = "degC";
    t.unitCode = unitCode;
    t.dateTimeFormat = "dd/mm/yy hh:mm:ss";
    t.lineHeight = 100;
    return t;
}

// The text of reading r as one column prints it.
QString column(const DataTable &t, int r)
{
    return platform::formatDate(t.times[std::size_t(r - 1)], t.dateTimeFormat) + "  " +
           platform::formatValue(t.values[std::size_t(r - 1)], dataValuePattern(t.unitCode)) + " " + t.units;
}

// The operations split into pages; each page is its text lines.
std::vector<std::vector<PrintOp>> pages(const std::vector<PrintOp> &ops)
{
    std::vector<std::vector<PrintOp>> out(1);
    for (const PrintOp &op : ops) {
        if (op.kind == Kind::NewPage)
            out.emplace_back();
        else if (op.kind == Kind::Text)
            out.back().push_back(op);
    }
    return out;
}

TEST(PrintData, ValuePatternByUnitsCode)
{
    const std::pair<double, const char *> cases[] = {
        {1, "##0.0"}, {2, "##0.0"}, {7, "##0.0"}, {11, "##0.0"}, {30, "##0.0"}, {28, "#0.00"},
        {31, "###0.0"}, {0, ""}, {12, ""}, {17, ""}, {64, ""}, {2.5, ""}};
    for (const auto &[code, pattern] : cases)
        EXPECT_EQ(dataValuePattern(code), pattern) << code;
    // A recording opened as "degC" prints one decimal; a downloaded type 17 the general format.
    EXPECT_EQ(platform::formatValue(Dynamic(21.25), dataValuePattern(2)), platform::formatNumber(21.3, "0.0"));
    EXPECT_EQ(platform::formatValue(Dynamic(21.25), dataValuePattern(17)), platform::formatNumber(21.25, ""));
}

TEST(PrintData, PagesRowsAndColumns)
{
    struct Case {
        int count;
        int pages;
        int rowsOnLastPage;
        int columnsInFirstRowOfLastPage;
        int columnsInLastRowOfLastPage;
    } cases[] = {
        {1, 1, 1, 1, 1},
        {250, 1, 100, 3, 2},
        {500, 1, 100, 5, 5},
        {501, 2, 1, 1, 1},
        {1000, 2, 100, 5, 5},
        {16384, 33, 100, 4, 3},
    };
    for (const Case &c : cases) {
        const Readings r(c.count);
        const DataTable t = tableOf(r);
        const std::vector<PrintOp> ops = layoutDataTable(t);
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops.back().kind, Kind::End) << c.count;
        EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const PrintOp &o) { return o.kind == Kind::End; }), 1);
        const auto p = pages(ops);
        ASSERT_EQ(int(p.size()), c.pages) << c.count;
        for (std::size_t k = 0; k < p.size(); ++k) {
            // Header line with the title and the page number, two blanks after "page".
            ASSERT_FALSE(p[k].empty());
            EXPECT_EQ(p[k][0].text, blanks(11) + "Cold store" + blanks(187) + "page  " + QString::number(k + 1) + " ");
            EXPECT_EQ(p[k][0].y, 0);
            const int rows = int(p[k].size()) - 1;
            EXPECT_EQ(rows, k + 1 == p.size() ? c.rowsOnLastPage : 100) << c.count << " page " << k + 1;
            for (int row = 1; row <= rows; ++row) {
                EXPECT_EQ(p[k][std::size_t(row)].x, 0);
                EXPECT_EQ(p[k][std::size_t(row)].y, (row + 1) * 100.0);  // after an empty line
                EXPECT_EQ(p[k][std::size_t(row)].font.size, 6);
                EXPECT_EQ(p[k][std::size_t(row)].font.name, "arial");
                EXPECT_FALSE(p[k][std::size_t(row)].font.bold);
            }
        }
        // The rows of the last page: reading first + row - 1 with the readings 100, 200... after it.
        const auto &last = p.back();
        const int first = 500 * (c.pages - 1) + 1;
        auto expectedRow = [&](int reading, int columns) {
            QString s = blanks(33) + column(t, reading);
            for (int k = 1; k < columns; ++k)
                s += blanks(5) + column(t, reading + 100 * k);
            return s;
        };
        EXPECT_EQ(last[1].text, expectedRow(first, c.columnsInFirstRowOfLastPage)) << c.count;
        EXPECT_EQ(last.back().text, expectedRow(first + c.rowsOnLastPage - 1, c.columnsInLastRowOfLastPage))
            << c.count;
    }
}

TEST(PrintData, TwoHundredFiftyReadingsChangeColumnsAtRowFiftyOne)
{
    const Readings r(250);
    const auto p = pages(layoutDataTable(tableOf(r)));
    ASSERT_EQ(p.size(), 1u);
    auto columns = [](const QString &row) { return int(row.count("degC")); };
    EXPECT_EQ(columns(p[0][50].text), 3);  // row 50: readings 50, 150, 250
    EXPECT_EQ(columns(p[0][51].text), 2);  // row 51: readings 51, 151
}

TEST(PrintData, EmptyValuesPrintNoNumber)
{
    Readings r(2);
    r.values[1] = Dynamic();
    const auto p = pages(layoutDataTable(tableOf(r, 17)));
    EXPECT_TRUE(p[0][2].text.endsWith("   degC")) << p[0][2].text.toStdString();  // two blanks, no value, one blank
}

TEST(PrintData, RowsTooWideForThePageGetASmallerFont)
{
    const Readings r(250);
    DataTable t = tableOf(r, 17);  // the general number format: long values
    t.textWidth = [](const QString &text) { return 10.0 * double(text.size()); };
    const std::vector<PrintOp> plain = layoutDataTable(t);
    double widest = 0;
    for (const PrintOp &op : plain)
        if (op.kind == Kind::Text && op.y > 0)
            widest = std::max(widest, t.textWidth(op.text));

    struct Case {
        const char *name;
        double pageWidth;
        bool shrinks;
    } cases[] = {{"fits", widest + 1, false}, {"exactly fits", widest, false}, {"too wide", widest / 2, true}};
    for (const Case &c : cases) {
        t.pageWidth = c.pageWidth;
        const std::vector<PrintOp> ops = layoutDataTable(t);
        ASSERT_EQ(ops.size(), plain.size()) << c.name;
        for (std::size_t k = 0; k < ops.size(); ++k) {
            EXPECT_EQ(ops[k].text, plain[k].text) << c.name;  // the same texts, nothing cut
            if (ops[k].kind != Kind::Text)
                continue;
            const double ratio = c.shrinks ? ops[k].font.size / 6 : 1;
            EXPECT_EQ(ops[k].font.size < 6, c.shrinks) << c.name;
            if (ops[k].y > 0) {  // the rows; the header keeps its blanks before the page number
                EXPECT_LE(t.textWidth(ops[k].text) * ratio, c.pageWidth) << c.name;
            }
            EXPECT_DOUBLE_EQ(ops[k].y, plain[k].y * ratio) << c.name;  // lines closer alike
        }
    }
}

TEST(DescriptionLines, CutAtTheLastBlankBeforeEachLimit)
{
    auto text = [](int length, std::initializer_list<int> blankPositions, QChar fill = 'x') {
        QString s(length, fill);
        for (int p : blankPositions)
            s[p - 1] = ' ';  // positions count from 1
        return s;
    };
    struct Case {
        const char *name;
        QString description;
        std::vector<int> lengths;
    } cases[] = {
        {"blanks at 30, 70, 110 of 120", text(120, {30, 70, 110}), {30, 40, 50}},
        {"exactly 50 characters", text(50, {}), {50}},
        {"shorter than the limit", text(7, {3}), {7}},
        {"a blank at the limit itself does not end a line", text(80, {50}), {50, 30}},
        {"a blank early, then none for a while", text(200, {10, 95}), {10, 85, 55, 50}},
        {"a word of 51 characters is cut at the limit", text(51, {}), {50, 1}},
        {"one long word", text(130, {}), {50, 50, 30}},
        {"a long word after a blank", text(103, {3}), {3, 97, 3}},
        {"empty", QString(), {}},
    };
    for (const Case &c : cases) {
        const QStringList lines = descriptionLines(c.description);
        std::vector<int> lengths;
        for (const QString &l : lines)
            lengths.push_back(int(l.size()));
        EXPECT_EQ(lengths, c.lengths) << c.name;
        EXPECT_EQ(lines.join(QString()), c.description) << c.name;  // nothing lost or repeated
    }
}

TEST(DescriptionLines, ACharacterOfTwoUnitsIsNotSplit)
{
    // 49 letters, then a character outside the basic plane across the limit.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QStringList lines = descriptionLines(QString(49, 'x') + emoji + "yz" + QString(60, 'w'));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QString(49, 'x') + emoji);
    EXPECT_TRUE(lines[1].startsWith("yz"));
}

TEST(DescriptionLines, LineBreaksCountAsBlanks)
{
    const QStringList lines = descriptionLines(QString(40, 'a') + "\r\n" + QString(40, 'b'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString(40, 'a') + " ");
    EXPECT_EQ(lines[1], QString(40, 'b'));
}

// --- Print Graph ---

constexpr double W = 10000, H = 14000;
constexpr double L = 2000, PW = 7000, T = 1400, PH = 4200, B = 5600;

class PrintGraph : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Readings every 0.01 day from 0.01 to 0.2; hourly grid in two subdivisions: 5 steps.
        for (int i = 1; i <= 20; ++i) {
            times.push_back(i * 0.01);
            values.emplace_back(10 + i % 5);
        }
        g.pageWidth = W;
        g.pageHeight = H;
        g.lineHeight = 250;
        g.font = {"Arial", 10, false};
        g.titleFontSize = 14;
        g.gridStart = 0;
        g.gridSeconds = 3600;
        g.gridDays = 3600 / 86400.0;
        g.gridSubdivisions = 2;
        g.gridLabelFormat = "hh";
        g.axisLow = 10;
        g.axisHigh = 15;
        g.axisStep = 1;
        g.axisStepCount = 5;
        g.axisFormat = "####0;-###0";
        g.valueFormat = "###0.00;-##0.00";
        g.shownMax = 14;
        g.shownMin = 10;
        g.shownAverage = 12;
        g.loggerNumber = 1234;
        g.units = "degC";
        g.title = "Cold store";
        g.shortDateTimeFormat = "d/m/yy hh:mm:ss";
        g.firstTimeLabel = "Start: ";
        g.maxLabel = "Max: ";
        g.loggerLabel = "Logger No: ";
        g.minLabel = "Min: ";
        g.averageLabel = "Avg: ";
        g.countLabel = "Points: ";
        g.ident = "ID-7";
        g.location = "Hall 3";
        g.description = QString(30, 'd') + " " + QString(30, 'e');
        use();
    }
    void use()
    {
        g.times = times;
        g.values = values;
    }
    static std::vector<PrintOp> select(const GraphLayout &l, Kind kind, int width = -1, QColor colour = QColor())
    {
        std::vector<PrintOp> out;
        for (const PrintOp &op : l.ops)
            if (op.kind == kind && (width < 0 || op.width == width) && (!colour.isValid() || op.colour == colour))
                out.push_back(op);
        return out;
    }
    static const PrintOp *textOf(const GraphLayout &l, const QString &text)
    {
        for (const PrintOp &op : l.ops)
            if (op.kind == Kind::Text && op.text == text)
                return &op;
        return nullptr;
    }

    std::vector<double> times;
    std::vector<Dynamic> values;
    GraphPage g;
    const QColor darkRed{128, 0, 0};
};

TEST_F(PrintGraph, FrameGridAndLabelsOnThePage)
{
    const GraphLayout l = layoutGraphPage(g);
    ASSERT_EQ(l.ops.back().kind, Kind::End);
    EXPECT_DOUBLE_EQ(l.gridEnd, 5 / 24.0);

    // The frame in width 4, black, open below the axis line.
    const auto frame = select(l, Kind::Line, 4, Qt::black);
    ASSERT_EQ(frame.size(), 4u);
    const double tick = 0.025 * PH;
    const double expected[4][4] = {{L, T, L, B + tick}, {L, B, L + PW, B}, {L + PW, B + tick, L + PW, T}, {L + PW, T, L, T}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(frame[std::size_t(k)].x, expected[k][0]) << k;
        EXPECT_DOUBLE_EQ(frame[std::size_t(k)].y, expected[k][1]) << k;
        EXPECT_DOUBLE_EQ(frame[std::size_t(k)].x2, expected[k][2]) << k;
        EXPECT_DOUBLE_EQ(frame[std::size_t(k)].y2, expected[k][3]) << k;
    }

    // Grid in width 1: 9 vertical lines (5 steps of 2), the even ones reach below the axis;
    // 4 horizontal lines.
    std::vector<PrintOp> vertical, horizontal;
    for (const PrintOp &op : select(l, Kind::Line, 1, Qt::black))
        (op.x == op.x2 ? vertical : horizontal).push_back(op);
    ASSERT_EQ(vertical.size(), 9u);
    for (int k = 1; k <= 9; ++k) {
        const PrintOp &v = vertical[std::size_t(k - 1)];
        EXPECT_NEAR(v.x, L + k * PW / 10, 1e-9);
        EXPECT_DOUBLE_EQ(v.y, T);
        EXPECT_NEAR(v.y2, B + (k % 2 == 0 ? tick : 0), 1e-9) << k;
    }
    ASSERT_EQ(horizontal.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(horizontal[std::size_t(k - 1)].y, B - k * PH / 5, 1e-9);
        EXPECT_DOUBLE_EQ(horizontal[std::size_t(k - 1)].x, L);
        EXPECT_DOUBLE_EQ(horizontal[std::size_t(k - 1)].x2, L + PW);
    }

    // Time labels under the axis, value labels left of it, units further left.
    for (int j = 0; j <= 5; ++j) {
        const PrintOp *label = textOf(l, QString("%1").arg(j, 2, 10, QChar('0')));
        ASSERT_NE(label, nullptr) << j;
        EXPECT_NEAR(label->x, L + j * PW / 5 - 0.04 * PW, 1e-9);
        EXPECT_NEAR(label->y, B + 0.06 * PH, 1e-9);
    }
    for (int k = 0; k <= 5; ++k) {
        const PrintOp *label = textOf(l, QString::number(10 + k));
        ASSERT_NE(label, nullptr) << k;
        EXPECT_NEAR(label->x, 0.72 * L, 1e-9);
        EXPECT_NEAR(label->y, B - k * PH / 5 - 0.02 * PH, 1e-9);
    }
    const PrintOp *units = textOf(l, "degC");
    ASSERT_NE(units, nullptr);
    EXPECT_NEAR(units->x, 0.45 * L, 1e-9);
    EXPECT_NEAR(units->y, T + 0.5 * PH, 1e-9);

    // Title bold in the title size; the statistics in three rows.
    const PrintOp *title = textOf(l, "Cold store");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->x, L);
    EXPECT_DOUBLE_EQ(title->y, 0.6 * T);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.size, 14);
    const QString firstTime = platform::formatDate(0.01, g.shortDateTimeFormat);
    const struct {
        QString text;
        double x, y;
    } stats[] = {{"Start: " + firstTime, L, B + 0.065 * H},
                 {"Max: " + platform::formatNumber(14, g.valueFormat), L + 0.5 * PW, B + 0.065 * H},
                 {"Logger No: 1234", L, B + 0.085 * H},
                 {"Min: " + platform::formatNumber(10, g.valueFormat), L + 0.5 * PW, B + 0.085 * H},
                 {"Points: 20", L, B + 0.105 * H},
                 {"Avg: " + platform::formatNumber(12, g.valueFormat), L + 0.5 * PW, B + 0.105 * H}};
    for (const auto &s : stats) {
        const PrintOp *op = textOf(l, s.text);
        ASSERT_NE(op, nullptr) << s.text.toStdString();
        EXPECT_NEAR(op->x, s.x, 1e-9) << s.text.toStdString();
        EXPECT_NEAR(op->y, s.y, 1e-9) << s.text.toStdString();
        EXPECT_FALSE(op->font.bold);
        EXPECT_EQ(op->font.size, 10);
    }
}

TEST_F(PrintGraph, DescriptionOnlyWhenAskedFor)
{
    g.withDescription = false;
    GraphLayout l = layoutGraphPage(g);
    EXPECT_EQ(textOf(l, "ID-7"), nullptr);
    EXPECT_EQ(textOf(l, "Hall 3"), nullptr);
    for (const PrintOp &op : l.ops)
        EXPECT_LT(op.y, B + 0.12 * H) << op.text.toStdString();

    g.withDescription = true;
    l = layoutGraphPage(g);
    const PrintOp *ident = textOf(l, "ID-7");
    const PrintOp *location = textOf(l, "Hall 3");
    ASSERT_NE(ident, nullptr);
    ASSERT_NE(location, nullptr);
    EXPECT_NEAR(ident->x, L, 1e-9);
    EXPECT_NEAR(ident->y, B + 0.15 * H, 1e-9);
    EXPECT_NEAR(location->x, L + 0.5 * PW, 1e-9);
    EXPECT_NEAR(location->y, B + 0.15 * H, 1e-9);
    const PrintOp *line1 = textOf(l, QString(30, 'd') + " ");
    const PrintOp *line2 = textOf(l, QString(30, 'e'));
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(line2, nullptr);
    EXPECT_NEAR(line1->x, L, 1e-9);
    EXPECT_NEAR(line1->y, B + 0.17 * H, 1e-9);
    EXPECT_NEAR(line2->y, B + 0.17 * H + 250, 1e-9);
}

TEST_F(PrintGraph, CurveIsDarkRedAndCutToThePlot)
{
    // Readings 2 and 3 lie above the axis top (15), reading 5 below the bottom (10): the
    // segments 1-2 and 3-4 are cut at the top, 2-3 is not drawn, 4-5 and 5-6 are cut at the
    // bottom. Reading 7 jumps from above to below: 6-7 and 7-8 cross the plot.
    values = {Dynamic(12), Dynamic(20), Dynamic(18), Dynamic(12), Dynamic(5), Dynamic(12), Dynamic(30),
              Dynamic(0)};
    times.resize(values.size());
    use();
    const GraphLayout l = layoutGraphPage(g);
    const auto curves = select(l, Kind::Polylines, 4, darkRed);
    ASSERT_EQ(curves.size(), 1u);
    // One polyline from each place the curve enters the plot to where it leaves it.
    const std::vector<QPolygonF> &polylines = curves[0].polylines;
    ASSERT_EQ(polylines.size(), 4u);
    const int points[] = {2, 3, 3, 2};
    std::vector<QLineF> curve;
    for (std::size_t k = 0; k < polylines.size(); ++k) {
        EXPECT_EQ(polylines[k].size(), points[k]) << k;
        for (qsizetype p = 1; p < polylines[k].size(); ++p)
            curve.emplace_back(polylines[k][p - 1], polylines[k][p]);
    }
    auto xOf = [&](int i) { return L + PW * (times[std::size_t(i - 1)] - 0) / (l.gridEnd - 0); };
    auto yOf = [&](double v) { return B - PH * (v - 10) / 5; };
    // Six segments drawn (2-3 is left out), every end inside the band and on its uncut segment.
    ASSERT_EQ(curve.size(), 6u);
    const std::pair<int, int> drawn[] = {{1, 2}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}};
    for (std::size_t k = 0; k < curve.size(); ++k) {
        const QLineF &c = curve[k];
        const auto [i, j] = drawn[k];
        const double xa = xOf(i), ya = yOf(values[std::size_t(i - 1)].numberOr(0));
        const double xb = xOf(j), yb = yOf(values[std::size_t(j - 1)].numberOr(0));
        for (const QPointF &p : {c.p1(), c.p2()}) {
            EXPECT_GE(p.y(), T - 1e-9) << k;
            EXPECT_LE(p.y(), B + 1e-9) << k;
            // On the straight line through the uncut ends.
            EXPECT_NEAR((p.x() - xa) * (yb - ya), (p.y() - ya) * (xb - xa), 1e-6) << k;
        }
    }
    // 7-8 runs from above the plot to below it: from the top edge to the bottom edge.
    EXPECT_NEAR(curve[5].y1(), T, 1e-9);
    EXPECT_NEAR(curve[5].y2(), B, 1e-9);
    // 1-2 leaves upward: its end is on the top edge.
    EXPECT_NEAR(curve[0].y2(), T, 1e-9);
}

TEST_F(PrintGraph, WithThePagesPixelsTheCurveIsReducedByColumnOnWholePixels)
{
    // 2000 readings over a page 100 pixels wide (plot: 70 columns): a sawtooth of period 3
    // whose runs of three readings mostly share a column.
    times.clear();
    values.clear();
    for (int i = 1; i <= 2000; ++i) {
        times.push_back(i * 0.0001);
        values.emplace_back(11 + i % 3);
    }
    use();
    const GraphLayout full = layoutGraphPage(g);
    g.pixels = QSize(100, 140);
    const GraphLayout reduced = layoutGraphPage(g);
    const auto fullCurve = select(full, Kind::Polylines, 4, darkRed);
    const auto reducedCurve = select(reduced, Kind::Polylines, 4, darkRed);
    ASSERT_EQ(fullCurve.size(), 1u);
    ASSERT_EQ(reducedCurve.size(), 1u);
    ASSERT_EQ(fullCurve[0].polylines.size(), 1u);
    ASSERT_EQ(reducedCurve[0].polylines.size(), 1u);
    const QPolygonF &before = fullCurve[0].polylines[0];
    const QPolygonF &after = reducedCurve[0].polylines[0];
    EXPECT_EQ(before.size(), 2000);
    // At most four points a column, and every point on a whole pixel of the page.
    EXPECT_LE(after.size(), 4 * 71);
    const double kx = 100 / W, ky = 140 / H;
    for (const QPointF &p : after) {
        EXPECT_NEAR(p.x() * kx, std::round(p.x() * kx), 1e-9);
        EXPECT_NEAR(p.y() * ky, std::round(p.y() * ky), 1e-9);
    }
    // It starts and ends where the full curve does, to the nearest pixel.
    EXPECT_NEAR(after.first().x(), before.first().x(), 0.5 / kx);
    EXPECT_NEAR(after.last().y(), before.last().y(), 0.5 / ky);
}

TEST_F(PrintGraph, GridLoopsEndWhateverTheNumbersSay)
{
    // A grid that was never computed (step 0) and times far apart: at least one and at most
    // the bounded number of steps.
    struct Case {
        const char *name;
        double seconds;
        double start;
        double last;
    } cases[] = {{"no step", 0, 0, 10}, {"negative step", -3600, 0, 10}, {"not a number", NAN, 0, 10},
                 {"years of tiny steps", 10, 0, 4000}};
    for (const Case &c : cases) {
        g.gridSeconds = c.seconds;
        g.gridDays = c.seconds / 86400;
        g.gridStart = c.start;
        times = {c.start, c.last};
        values = {Dynamic(11), Dynamic(12)};
        use();
        const GraphLayout l = layoutGraphPage(g);
        const auto vertical = select(l, Kind::Line, 1, Qt::black);
        EXPECT_LE(vertical.size(), std::size_t(2 * 1000 + 4)) << c.name;
        EXPECT_EQ(l.ops.back().kind, Kind::End) << c.name;
    }
}

} // namespace
