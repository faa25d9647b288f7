// Controls: option groups that code clears, text box events and texts kept for the showing,
// menu check marks, picture scale, twips geometry.
#include "platform/form.h"
#include "platform/label.h"
#include "platform/menu_item.h"
#include "platform/option_button.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"

#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(PlatformControls, CodeCanClearEveryOptionOfAGroup)
{
    // Both buttons share the one parent widget, so they form a single option group; the test shows
    // that code can leave such a group with no option selected, and that selecting afterwards is
    // still exclusive.
    QWidget box;
    OptionButton a, b;
    placeTw(a, &box, 0, 0, 900, 300);
    placeTw(b, &box, 0, 300, 900, 300);
    int clicks = 0;
    QObject::connect(&b, &OptionButton::Click, [&] { ++clicks; });
    b.setValue(true);
    // Click fires when code selects the option, not only on a user's click.
    EXPECT_EQ(clicks, 1);  // Click also when code selects it
    a.setValue(true);
    EXPECT_FALSE(b.value());
    // Clearing the selected option from code leaves both cleared, rather than moving the selection
    // to the other button.
    a.setValue(false);
    EXPECT_FALSE(a.value());
    EXPECT_FALSE(b.value());
    b.setValue(true);  // the group still works as a group afterwards
    a.setValue(true);
    EXPECT_FALSE(b.value());
}

// KeyUp reports key codes in the Windows virtual-key numbering (Return 13, Shift 16, Up 38, Down
// 40), and the second number is the shift state, 1 when Shift is held.
TEST(PlatformControls, TextBoxChangeAndKeyUpCodes)
{
    TextBox t;
    int changes = 0;
    QList<std::pair<int, int>> keyUps;
    QObject::connect(&t, &TextBox::Change, [&] { ++changes; });
    QObject::connect(&t, &TextBox::KeyUp, [&](int k, int s) { keyUps.append({k, s}); });
    // Setting the text from code counts as one Change.
    t.setText("12");
    EXPECT_EQ(changes, 1);
    QTest::keyClick(&t, Qt::Key_Return);
    QTest::keyClick(&t, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&t, Qt::Key_Down);
    // The Shift key itself reports its release (16) too.
    EXPECT_EQ(keyUps, (QList<std::pair<int, int>>{{13, 0}, {38, 1}, {16, 0}, {40, 0}}));
}

// A form holding two text boxes placed in twips on its client area, for the tests of pending texts
// and focus.
class TwoBoxForm : public Form {
public:
    TwoBoxForm(const QString &name) : Form(name)
    {
        placeTw(Text1, client(), 120, 120, 1200, 300);
        placeTw(Text2, client(), 120, 600, 1200, 300);
    }
    TextBox Text1, Text2;
};

TEST(PlatformControls, TextBoxKeepsATextForItsShowing)
{
    TwoBoxForm f("A");
    int changes = 0;
    QObject::connect(&f.Text1, &TextBox::Change, [&] { ++changes; });
    f.Text1.setText("old");
    // While the form is hidden the text is kept pending: text() already reports it, but the
    // underlying line edit and the Change count are untouched until the showing.
    f.Text1.setTextWhenShown("12");
    EXPECT_EQ(f.Text1.text(), "12");
    EXPECT_EQ(f.Text1.QLineEdit::text(), "old");  // the hidden box has not taken it
    EXPECT_EQ(changes, 1);
    f.Text2.setTextWhenShown("dropped");
    // A plain setText after a pending one replaces it, so "dropped" is never shown.
    f.Text2.setText("set");  // a later text wins

    // Showing applies Text1's pending text and fires its Change, which brings the count to 2.
    f.showModeless();
    EXPECT_EQ(f.Text1.QLineEdit::text(), "12");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(f.Text2.QLineEdit::text(), "set");
    f.Text1.setTextWhenShown("13");  // on screen: at once
    EXPECT_EQ(f.Text1.QLineEdit::text(), "13");

    f.hide();
    f.Text1.setTextWhenShown("14");
    EXPECT_EQ(f.Text1.text(), "14");
    f.showModeless();
    EXPECT_EQ(f.Text1.QLineEdit::text(), "14");
    // Four changes: "old", "12" on the first showing, "13" at once while on screen, and "14" on
    // the second showing.
    EXPECT_EQ(changes, 4);
}

TEST(PlatformControls, LostFocusOnlyWhenFocusMovesInsideTheWindow)
{
    TwoBoxForm f("A"), other("B");
    f.showModeless();
    // The window must be active before setFocus can move the focus between its boxes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 20000));
    int lost = 0;
    QObject::connect(&f.Text1, &TextBox::LostFocus, [&] { ++lost; });
    f.Text1.setFocus();
    f.Text2.setFocus();
    EXPECT_EQ(lost, 1);
    f.Text1.setFocus();
    other.showModeless();  // another window takes the focus
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 20000));
    // Activating another window moves the focus away without a LostFocus, so the count stays at 1.
    EXPECT_EQ(lost, 1);
}

TEST(PlatformControls, MenuCheckMarkFollowsCodeOnly)
{
    QMenuBar bar;
    MenuItem file, item, sep, command;
    file.addTo(&bar, "&File");
    item.addTo(file, "degF");
    sep.addTo(file, "-");
    command.addTo(&bar, "&Download");
    int clicks = 0, commands = 0;
    QObject::connect(&item, &MenuItem::Click, [&] { ++clicks; });
    QObject::connect(&command, &MenuItem::Click, [&] { ++commands; });

    item.setChecked(true);
    // Triggering the action does not toggle the mark; it stays as code set it, while Click still
    // fires each time, giving 2.
    item.action()->trigger();
    EXPECT_TRUE(item.checked());
    EXPECT_TRUE(item.action()->isChecked());
    item.setChecked(false);
    item.action()->trigger();
    EXPECT_FALSE(item.action()->isChecked());
    EXPECT_EQ(clicks, 2);

    EXPECT_TRUE(sep.action()->isSeparator());
    EXPECT_EQ(sep.caption(), "-");
    ASSERT_NE(file.menu(), nullptr);
    EXPECT_EQ(file.menu()->title(), "&File");
    command.click();
    EXPECT_EQ(commands, 1);
    command.setEnabled(false);
    // A disabled item ignores click(), so the command count stays at 1.
    command.click();
    EXPECT_EQ(commands, 1);
    file.setVisible(false);
    EXPECT_FALSE(file.action()->isVisible());
}

TEST(PlatformControls, PictureMouseInItsScaleAndImageFollowsSize)
{
    PictureBox p;
    p.setBorder(false);
    p.resize(200, 100);
    EXPECT_EQ(p.image().size(), QSize(200, 100));
    // With no own scale the width is in twips: 200 pixels give 3000, 15 twips a pixel.
    EXPECT_DOUBLE_EQ(p.scaleWidth(), 3000);  // twips by default
    // Left 0, top 100, width 1000, height -100: pixel (50, 25) of the 200 by 100 box maps to x = 0
    // + 50/200·1000 = 250 and y = 100 + 25/100·(-100) = 75.
    p.setScale(0, 100, 1000, -100);          // values grow upwards
    double x = -1, y = -1;
    int button = 0;
    QObject::connect(&p, &PictureBox::MouseDown, [&](int b, int, double px, double py) {
        button = b;
        x = px;
        y = py;
    });
    QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(50, 25));
    EXPECT_EQ(button, 1);
    EXPECT_DOUBLE_EQ(x, 250);
    EXPECT_DOUBLE_EQ(y, 75);
    p.resize(400, 100);
    EXPECT_EQ(p.image().width(), 400);
    // The image grows with the box, but an own scale keeps its width of 1000 units over the wider
    // box.
    EXPECT_DOUBLE_EQ(p.scaleWidth(), 1000);  // an own scale stretches with the box
}

// A picture set for when it is needed is drawn once, at the image's size, the first time the
// image is used or the box painted; one dropped by cls() never is.
TEST(PlatformControls, PictureWhenNeededIsDrawnAtFirstUseOnly)
{
    const auto red = [](QSize size) {
        QImage i(size, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::red);
        return i;
    };
    // One pass triggers the first drawing by reading the image, the other by painting the box.
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used ? "image used" : "painted");
        PictureBox p;
        p.setBorder(false);
        p.resize(40, 30);
        QList<QSize> made;
        p.setPictureWhenNeeded([&](QSize size) {
            made << size;
            return red(size);
        });
        EXPECT_TRUE(made.isEmpty());
        if (used)
            EXPECT_EQ(p.image().pixelColor(39, 29), QColor(Qt::red));
        else
            p.grab();  // paints it
        EXPECT_EQ(made, QList<QSize>{QSize(40, 30)});
        EXPECT_EQ(p.image().pixelColor(0, 0), QColor(Qt::red));
        // A later painting reuses the image already made, so the function is called only once.
        p.grab();
        EXPECT_EQ(made.size(), 1);
    }

    PictureBox dropped;
    dropped.resize(40, 30);
    dropped.setBackColor(Qt::blue);
    bool madeDropped = false;
    dropped.setPictureWhenNeeded([&](QSize size) {
        madeDropped = true;
        return red(size);
    });
    // cls() drops the pending picture, so the box shows only its back colour.
    dropped.cls();
    dropped.grab();
    EXPECT_FALSE(madeDropped);
    EXPECT_EQ(dropped.image().pixelColor(5, 5), QColor(Qt::blue));
}

TEST(PlatformControls, GeometryInTwips)
{
    QWidget box;
    Label l;
    // At 15 twips a pixel, 150, 300, 1500 and 255 twips give 10, 20, 100 and 17 pixels.
    placeTw(l, &box, 150, 300, 1500, 255);
    EXPECT_EQ(l.leftTw(), 150);
    EXPECT_EQ(l.topTw(), 300);
    EXPECT_EQ(l.widthTw(), 1500);
    EXPECT_EQ(l.geometry(), QRect(10, 20, 100, 17));
    l.setTopTw(l.topTw() + 240);
    EXPECT_EQ(l.topTw(), 540);
    // visible() reports the label's own setting, true even though its parent box was never shown.
    EXPECT_TRUE(l.visible());  // its own property, though the container is hidden
    l.setVisible(false);
    EXPECT_FALSE(l.visible());
}

} // namespace
