// The language dialog: which options it offers, OK and Cancel, and the start-up question
// that cannot be left without a language.
#include "app/forms.h"
#include "core/module1.h"
#include "dialogs/langfrm/langfrm.h"
#include "platform/form_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace app;
using platform::Dynamic;

namespace {

class LangfrmDialog : public ::testing::Test {
protected:
    void SetUp() override { resetModule1(); }
    void TearDown() override
    {
        platform::destroyAllForms();
        resetModule1();
    }

    // A language table of `count` languages whose rows 119, 120 and 141 say which they are.
    static void languages(int count)
    {
        Module1 &m = module1();
        m.languageCount = Int16(count);
        for (int l = 1; l <= std::min(count, 8); ++l) {
            m.languageNames[l] = QStringLiteral("Name%1").arg(l);
            m.languageText[119][l] = QStringLiteral("Cancel%1").arg(l);
            m.languageText[120][l] = QStringLiteral("OK%1").arg(l);
            m.languageText[141][l] = QStringLiteral("Language%1").arg(l);
        }
    }

    static QList<bool> shownOptions(langfrm &f)
    {
        QList<bool> shown;
        for (int k = 1; k <= 8; ++k)
            shown << f.option(k).visible();
        return shown;
    }
};

TEST_F(LangfrmDialog, OffersTheLanguagesOfTheFile)
{
    struct Case {
        int count;
        int shown;  // options 1..shown visible, the rest hidden
    } cases[] = {{3, 3}, {2, 2}, {8, 8}, {1, 8}, {0, 8}, {9, 8}};
    for (const Case &c : cases) {
        resetModule1();
        languages(c.count);
        module1().languageIndex = 1;
        langfrm &f = forms().langfrm();
        f.Form_Activate();
        QList<bool> expected;
        for (int k = 1; k <= 8; ++k)
            expected << (k <= c.shown);
        EXPECT_EQ(shownOptions(f), expected) << "count " << c.count;
        EXPECT_EQ(f.option(1).caption(), c.count >= 1 ? "Name1" : "");
        if (c.count < 2) {
            EXPECT_EQ(f.option(2).caption(), "");  // no name: an empty caption
        }
    }
}

TEST_F(LangfrmDialog, CaptionsFollowTheCurrentLanguage)
{
    languages(3);
    module1().languageIndex = 2;
    langfrm &f = forms().langfrm();
    EXPECT_EQ(f.caption(), "Language2");
    EXPECT_EQ(f.Command1.caption(), "OK2");
    EXPECT_EQ(f.Command2.caption(), "Cancel2");
    EXPECT_TRUE(f.option(2).value());
    EXPECT_FALSE(f.option(1).value());
}

TEST_F(LangfrmDialog, StartUpQuestionNeedsAChoice)
{
    languages(2);
    langfrm &f = forms().langfrm();  // no language stored
    f.showModeless();
    EXPECT_EQ(f.caption(), "");  // column 0 holds no text
    EXPECT_FALSE(f.Command2.visible());
    for (int k = 1; k <= 8; ++k)
        EXPECT_FALSE(f.option(k).value()) << k;

    f.Command1_Click();  // nothing checked
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(module1().languageIndex.isEmpty());

    f.close();  // the close box does not leave the question either
    EXPECT_TRUE(f.isVisible());

    f.option(2).setValue(true);
    f.Command1_Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(module1().languageIndex, Dynamic(2));
}

// At the first start the keyboard alone answers the question: the arrows move the focus
// between the options, and Enter on one chooses it and closes the window as OK does.
TEST_F(LangfrmDialog, ArrowsAndEnterAnswerTheStartUpQuestion)
{
    languages(3);
    langfrm &f = forms().langfrm();  // no language stored
    bool ran = false;
    QTimer::singleShot(0, &f, [&] {
        ran = true;
        // No language yet, so row 120 has no text in any column: the button says OK.
        EXPECT_EQ(f.Command1.caption(), "OK");
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 20000));
        f.option(1).setFocus();
        QTest::keyClick(&f.option(1), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), &f.option(2));
        EXPECT_FALSE(f.option(2).value());  // the arrows move the focus only
        QTest::keyClick(&f.option(2), Qt::Key_Return);
        if (f.isVisible()) {
            ADD_FAILURE() << "Enter left the window open";
            f.hide();
        }
    });
    f.showModal();
    EXPECT_TRUE(ran);
    EXPECT_EQ(module1().languageIndex, Dynamic(2));

    // With a language, the button takes that language's text again.
    f.showModeless();
    EXPECT_EQ(f.Command1.caption(), "OK2");
}

TEST_F(LangfrmDialog, CancelRestoresAndOkTakesTheCheckedLanguage)
{
    languages(4);
    module1().languageIndex = 2;
    langfrm &f = forms().langfrm();
    f.showModeless();
    f.Form_Activate();
    EXPECT_TRUE(f.Command2.visible());

    f.option(4).setValue(true);
    f.Command2_Click();
    EXPECT_EQ(module1().languageIndex, Dynamic(2));
    EXPECT_FALSE(f.isVisible());

    f.showModeless();
    f.Form_Activate();
    f.option(4).setValue(true);
    f.close();  // the close box is Cancel here
    EXPECT_EQ(module1().languageIndex, Dynamic(2));
    EXPECT_FALSE(f.isVisible());

    f.showModeless();
    f.Form_Activate();
    f.option(4).setValue(true);
    f.Command1_Click();
    EXPECT_EQ(module1().languageIndex, Dynamic(4));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(LangfrmDialog, ModalShowReturnsAfterOk)
{
    languages(2);
    langfrm &f = forms().langfrm();
    QTimer::singleShot(0, &f, [&f] {
        f.option(1).setValue(true);
        f.Command1.click();
    });
    f.showModal();
    EXPECT_EQ(module1().languageIndex, Dynamic(1));
}

} // namespace
