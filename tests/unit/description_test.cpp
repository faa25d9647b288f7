// What the description dialog's OK stores: the changed flag from each box, the length cuts
// (never through a character), and double quotes turned into blanks in all seven texts.
#include "core/description.h"
#include "platform/text_cut.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// A stored description of four distinct texts.
std::unique_ptr<Module1> describedModule()
{
    auto m = std::make_unique<Module1>();
    m->graphTitle = "Cold store";
    m->graphIdent = "CS-1";
    m->graphDescription = "Door opened twice";
    m->graphLocation = "Hall 3";
    return m;
}

DescriptionBoxes storedBoxes(const Module1 &m)
{
    return {m.graphTitle, m.graphIdent, m.graphDescription, m.graphLocation};
}

} // namespace

TEST(Description, OkReportsAChangeOnlyWhenABoxDiffers)
{
    struct Case {
        const char *name;
        QString DescriptionBoxes::*box;  // null: nothing changed
        QString typed;
        int changed;
    };
    const Case cases[] = {
        {"nothing", nullptr, {}, 0},
        {"title", &DescriptionBoxes::title, "Cold store B", 1},
        {"ident", &DescriptionBoxes::ident, "CS-2", 1},
        {"description", &DescriptionBoxes::description, "Door opened once", 1},
        {"location", &DescriptionBoxes::location, "Hall 4", 1},
        {"case only", &DescriptionBoxes::title, "cold store", 1},
        {"emptied", &DescriptionBoxes::location, "", 1},
    };
    for (const Case &c : cases) {
        auto m = describedModule();
        m->descriptionChanged = 1;  // an earlier OK changed something
        DescriptionBoxes boxes = storedBoxes(*m);
        if (c.box)
            boxes.*c.box = c.typed;
        storeDescription(*m, boxes);
        EXPECT_EQ(m->descriptionChanged, platform::Dynamic(c.changed)) << c.name;
        EXPECT_EQ(storedBoxes(*m).title, boxes.title) << c.name;
        EXPECT_EQ(storedBoxes(*m).ident, boxes.ident) << c.name;
        EXPECT_EQ(storedBoxes(*m).description, boxes.description) << c.name;
        EXPECT_EQ(storedBoxes(*m).location, boxes.location) << c.name;
    }
}

TEST(Description, IdentLocationAndDescriptionAreCutTheTitleIsNot)
{
    auto m = describedModule();
    const QString longTitle(3000, QLatin1Char('t'));
    storeDescription(*m, {longTitle, QString(45, 'i'), QString(1030, 'd'), QString(41, 'l')});
    EXPECT_EQ(m->graphTitle, longTitle);
    EXPECT_EQ(m->graphIdent, QString(40, 'i'));
    EXPECT_EQ(m->graphDescription, QString(1024, 'd'));
    EXPECT_EQ(m->graphLocation, QString(40, 'l'));

    // The cut texts shown again and confirmed unchanged are no change.
    storeDescription(*m, storedBoxes(*m));
    EXPECT_EQ(m->descriptionChanged, platform::Dynamic(0));
    EXPECT_EQ(m->graphIdent, QString(40, 'i'));
}

TEST(Description, CutsNeverSplitACharacter)
{
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");   // one character, two UTF-16 units
    const QString eAcute = QString::fromUtf8("e\xCC\x81");        // e with a combining accent
    struct Case {
        const char *name;
        QString text;
        int count;
        QString expected;
    };
    const Case cases[] = {
        {"plain", "abcdef", 4, "abcd"},
        {"shorter than the cut", "abc", 40, "abc"},
        {"zero", "abc", 0, ""},
        {"pair at the cut", QString(39, 'a') + clef + "b", 40, QString(39, 'a') + clef},
        {"pair after the cut", QString(40, 'a') + clef, 40, QString(40, 'a')},
        {"pairs only", clef.repeated(45), 40, clef.repeated(40)},
        {"combining mark kept with its letter", QString(39, 'a') + eAcute + "b", 40,
         QString(39, 'a') + eAcute},
        {"letter before the cut keeps its mark", eAcute.repeated(41), 40, eAcute.repeated(40)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::leftCharacters(c.text, c.count), c.expected) << c.name;

    // Through the dialog's OK: 45 two-unit characters in the ident keep 40 whole ones.
    auto m = describedModule();
    storeDescription(*m, {"t", clef.repeated(45), "d", eAcute.repeated(50)});
    EXPECT_EQ(m->graphIdent, clef.repeated(40));
    EXPECT_EQ(m->graphLocation, eAcute.repeated(40));
}

TEST(Description, DoubleQuotesBecomeBlanksInAllSevenTexts)
{
    auto m = describedModule();
    m->descriptionLine4 = "line \"4\"";
    m->descriptionLine6 = "\"6\"";
    m->statisticsLine = "Max: 3\"";
    storeDescription(*m, {"\"Title\"", "a\"b", "say \"hi\"", "\"Hall\""});
    EXPECT_EQ(m->graphTitle, " Title ");
    EXPECT_EQ(m->graphIdent, "a b");
    EXPECT_EQ(m->graphDescription, "say  hi ");
    EXPECT_EQ(m->graphLocation, " Hall ");
    EXPECT_EQ(m->descriptionLine4, "line  4 ");
    EXPECT_EQ(m->descriptionLine6, " 6 ");
    EXPECT_EQ(m->statisticsLine, "Max: 3 ");
    EXPECT_EQ(m->descriptionChanged, platform::Dynamic(1));

    // Quotes are replaced after the cut: a quote past the 40th character goes with the cut.
    storeDescription(*m, {m->graphTitle, QString(40, 'x') + "\"", m->graphDescription, m->graphLocation});
    EXPECT_EQ(m->graphIdent, QString(40, 'x'));
}
