// The logger recall table: which row a logger's function comes from, how the table moves
// when a new logger arrives, and what is stored back.
#include "core/module1.h"
#include "core/recall_table.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace app;
using platform::Dynamic;

namespace {

// One row across the four recall arrays, written into the module before the recall.
struct Row {
    int row;
    Dynamic logger, multiplier, units, caption;
};

struct Case {
    const char *name;
    std::vector<Row> table;  // rows not named are empty
    Dynamic logger;          // the connected logger's number
    int recallRow;           // row in force afterwards
    double multiplier;       // selectedMultiplier afterwards
    QString units;
    QString caption;
    Flag withoutUnits;
    std::vector<double> loggers;  // logger numbers of rows 1..11 afterwards (-1: empty)
};

// -1 marks a row whose logger number must be empty; no logger in the cases has that number.
constexpr double E = -1;  // an empty logger number

// Rows 1..10 hold loggers 100 to 1000 with multipliers 1 to 10, and row 11 repeats row 10.
std::vector<Row> fullTable()
{
    std::vector<Row> t;
    for (int k = 1; k <= 10; ++k)
        t.push_back({k, k * 100, k, QString("U%1").arg(k), QString("C%1").arg(k)});
    t.push_back({11, 1000, 10, "U10", "C10"});
    return t;
}

// In the second case logger 300 is new. Rows 9 and 10 move up to 8 and 9, and 300 takes row 10,
// inheriting row 11's multiplier 0.5, units and caption. In a full table, row 1 with logger 100 is
// dropped. An empty row matches logger 0, and the text "41" matches 41.
const Case kCases[] = {
    {"a known logger keeps its row; its row is copied to row 11",
     {{3, 30, 2, "A rms", "20 A range"}, {10, 77, 5, "V rms", "150 V range"}, {11, 77, 5, "V rms", "150 V range"}},
     30, 3, 2, "A rms", "20 A range", 0,
     {E, E, 30, E, E, E, E, E, E, 77, 30}},
    {"a new logger inherits row 11 and takes row 10; the rows move up",
     {{9, 201, 2, "A rms", "a"}, {10, 202, 0.5, "V rms", "b"}, {11, 202, 0.5, "V rms", "b"}},
     300, 10, 0.5, "V rms", "b", 0,
     {E, E, E, E, E, E, E, 201, 202, 300, 300}},
    {"a full table drops its oldest logger",
     fullTable(), 99, 10, 10, "U10", "C10", 0,
     {200, 300, 400, 500, 600, 700, 800, 900, 1000, 99, 99}},
    {"logger 0 matches the first empty row",
     {{5, 12, 1, "A rms", "x"}},
     0, 1, 1, "", "", 1,
     {0, E, E, E, 12, E, E, E, E, E, 0}},
    {"an empty table: a new logger without units",
     {}, 5, 10, 1, "", "", 1,
     {E, E, E, E, E, E, E, E, E, 5, 5}},
    {"a multiplier of 0 becomes 1",
     {{2, 8, 0, "A rms", "z"}}, 8, 2, 1, "A rms", "z", 0,
     {E, 8, E, E, E, E, E, E, E, E, 8}},
    {"a numeric text logger number matches its number",
     {{4, "41", 3, "A rms", "q"}}, 41, 4, 3, "A rms", "q", 0,
     {E, E, E, 41, E, E, E, E, E, E, 41}},
};

class RecallTable : public ::testing::TestWithParam<Case> {};

TEST_P(RecallTable, RecallsAndStores)
{
    const Case &c = GetParam();
    SCOPED_TRACE(c.name);
    auto m = std::make_unique<Module1>();
    for (const Row &r : c.table) {
        m->recallLoggerNumbers[r.row] = r.logger;
        m->recallMultipliers[r.row] = r.multiplier;
        m->recallUnits[r.row] = r.units;
        m->recallCaptions[r.row] = r.caption;
    }
    // Set to the opposite of the expected flag, so the check below shows that the recall set it.
    m->functionWithoutUnits = Flag(1 - c.withoutUnits);

    const RecalledFunction got = recallLoggerFunction(*m, c.logger);
    ASSERT_EQ(got.error, 0);
    ASSERT_TRUE(got.caption.has_value());
    EXPECT_EQ(*got.caption, c.caption);
    EXPECT_EQ(m->recallRow, Dynamic(c.recallRow));
    EXPECT_EQ(m->selectedMultiplier.toNumber(), c.multiplier);
    EXPECT_EQ(m->currentUnits, c.units);
    EXPECT_EQ(m->functionWithoutUnits, c.withoutUnits);
    // Rows 1..11 are all checked, so a row that moved wrongly or was left behind shows up.
    for (int k = 1; k <= 11; ++k) {
        const double want = c.loggers[std::size_t(k - 1)];
        if (want == E)
            EXPECT_TRUE(m->recallLoggerNumbers[k].isEmpty()) << "row " << k;
        else
            EXPECT_EQ(m->recallLoggerNumbers[k], Dynamic(want)) << "row " << k;
    }
    // The row in force and row 11 hold what was taken, the multiplier as it is now in force.
    for (int r : {c.recallRow, 11}) {
        EXPECT_EQ(m->recallMultipliers[r].toNumber(), c.multiplier) << "row " << r;
        EXPECT_EQ(m->recallUnits[r], Dynamic(c.units)) << "row " << r;
        EXPECT_EQ(m->recallCaptions[r], Dynamic(c.caption)) << "row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecallTable, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(RecallTableStore, BeforeAnyRecallAChoiceGoesToRowZeroAndRowEleven)
{
    auto m = std::make_unique<Module1>();
    m->selectedMultiplier = 20;
    m->currentUnits = "A rms";
    // With an empty logger number, the choice is stored in rows 0 and 11, and row 10 stays
    // untouched.
    storeLoggerFunction(*m, Dynamic(), "5 A range");
    for (int r : {0, 11}) {
        EXPECT_EQ(m->recallMultipliers[r], Dynamic(20));
        EXPECT_EQ(m->recallUnits[r], Dynamic("A rms"));
        EXPECT_EQ(m->recallCaptions[r], Dynamic("5 A range"));
    }
    EXPECT_TRUE(m->recallCaptions[10].isEmpty());

    // The next new probe logger inherits it.
    const RecalledFunction got = recallLoggerFunction(*m, 42);
    EXPECT_EQ(got.caption, QString("5 A range"));
    EXPECT_EQ(m->selectedMultiplier, Dynamic(20));
    EXPECT_EQ(m->recallLoggerNumbers[10], Dynamic(42));
    EXPECT_EQ(m->recallCaptions[10], Dynamic("5 A range"));
}

TEST(RecallTableStore, AChoiceGoesToTheRecalledRowAndRowEleven)
{
    auto m = std::make_unique<Module1>();
    m->recallLoggerNumbers[4] = 9;
    // Logger 9 sits in row 4, so the recall puts row 4 in force before the store.
    recallLoggerFunction(*m, 9);
    m->selectedMultiplier = 0.5;
    m->currentUnits = "V rms";
    storeLoggerFunction(*m, 9, "300 V range");
    for (int r : {4, 11}) {
        EXPECT_EQ(m->recallLoggerNumbers[r], Dynamic(9));
        EXPECT_EQ(m->recallMultipliers[r], Dynamic(0.5));
        EXPECT_EQ(m->recallCaptions[r], Dynamic("300 V range"));
    }
    // The slot store leaves the logger numbers alone.
    m->recallLoggerNumbers[11] = 3;
    // storeFunctionSlot writes the caption to the row in force, row 4, and to row 11 without
    // touching any logger number.
    storeFunctionSlot(*m, "other");
    EXPECT_EQ(m->recallLoggerNumbers[11], Dynamic(3));
    EXPECT_EQ(m->recallCaptions[4], Dynamic("other"));
}

TEST(RecallTableErrors, ATextThatIsNotANumberStopsTheRecallWithErrorThirteen)
{
    // A logger number that cannot be compared: nothing is taken or stored.
    {
        auto m = std::make_unique<Module1>();
        m->recallLoggerNumbers[2] = "abc";
        m->recallLoggerNumbers[3] = 7;
        m->recallRow = 3;
        // Row 2 is searched before row 3. Its text ends the recall with the error even though row
        // 3 holds 7.
        const RecalledFunction got = recallLoggerFunction(*m, 7);
        EXPECT_EQ(got.error, platform::ErrTypeMismatch);
        EXPECT_FALSE(got.caption.has_value());
        EXPECT_EQ(m->recallRow, Dynamic(3));
        EXPECT_TRUE(m->recallLoggerNumbers[11].isEmpty());
    }
    // A multiplier that cannot be compared with 0: the caption and units were taken, the
    // rows did not move and nothing was stored.
    {
        auto m = std::make_unique<Module1>();
        m->recallMultipliers[11] = "lots";
        m->recallUnits[11] = "A rms";
        m->recallCaptions[11] = "cap";
        m->recallLoggerNumbers[10] = 55;
        // Logger 8 is new, so row 11 is taken. The text multiplier fails its comparison with 0
        // only after the units and caption were taken, and row 11 stays in force.
        const RecalledFunction got = recallLoggerFunction(*m, 8);
        EXPECT_EQ(got.error, platform::ErrTypeMismatch);
        EXPECT_EQ(got.caption, QString("cap"));
        EXPECT_EQ(m->currentUnits, "A rms");
        EXPECT_EQ(m->recallRow, Dynamic(11));
        EXPECT_EQ(m->recallLoggerNumbers[10], Dynamic(55));
    }
}

} // namespace

namespace {

TEST(RecallTableMultiplier, AChosenFunctionWithoutAUsableMultiplierGetsOne)
{
    struct Case {
        Dynamic given;
        Dynamic inForce;
    };
    // Nonzero numbers and numeric texts stay as given, kind included. 0, unset, the empty text,
    // non-numeric text, "0" and "1e999" (beyond the double range) all give 1.
    const Case cases[] = {
        {50, 50}, {0.0333, 0.0333}, {"0.5", "0.5"}, {-2, -2},
        {0, 1}, {Dynamic(), 1}, {"", 1}, {"abc", 1}, {"0", 1}, {"1e999", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toText().toStdString());
        const Dynamic got = functionMultiplier(c.given);
        EXPECT_EQ(got.isText(), c.inForce.isText());
        EXPECT_EQ(got, c.inForce);
    }
}

} // namespace
