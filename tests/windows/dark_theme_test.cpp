// The windows under a dark desktop theme: a dark palette, alone and with a dark application
// style sheet (which overrides every palette). The help page keeps its own colours, its list
// bullets too, the scale editors' chart stays dark on white and their captions readable, the
// labels and frames whose colour means something keep it, options not chosen stand out from
// their window, and the function dialogs' headings stay bold. Checked on the pixels the
// widgets paint.
#include "app/forms.h"
#include "core/profile_engine.h"
#include "dialogs/frmPort/frmPort.h"
#include "dialogs/functions/function_dialogs.h"
#include "dialogs/langfrm/langfrm.h"
#include "main_window/log1.h"
#include "platform/form_registry.h"
#include "platform/help_window.h"
#include "platform/option_button.h"
#include "scale_editors/scale_editor.h"
#include "support/main_window_fixture.h"
#include "support/started_main_window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHash>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace app;

namespace {

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
    p.setColor(QPalette::AlternateBase, QColor(0x28, 0x28, 0x28));
    p.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Link, QColor(0x1f, 0x4e, 0x79));  // a badly chosen dark link colour
    return p;
}

// WCAG contrast ratio of two colours: 1 (the same) to 21 (black on white).
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of a picture have (the paper), and the one farthest from it (the
// ink: the cores of the letters or the lines).
struct Colours {
    QColor paper, ink;
};

Colours coloursOf(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++count[image.pixel(x, y)];
    QRgb paper = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most)
            paper = it.key(), most = it.value();
    const auto distance = [paper](QRgb c) {
        const int r = qRed(c) - qRed(paper), g = qGreen(c) - qGreen(paper), b = qBlue(c) - qBlue(paper);
        return r * r + g * g + b * b;
    };
    QRgb ink = paper;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (distance(it.key()) > distance(ink))
            ink = it.key();
    return {QColor(paper), QColor(ink)};
}

std::string hex(const QColor &c)
{
    return c.name().toStdString();
}

// Near enough: by default for the cores of antialiased letters.
bool near(const QColor &a, const QColor &b, int by = 48)
{
    return std::abs(a.red() - b.red()) <= by && std::abs(a.green() - b.green()) <= by &&
           std::abs(a.blue() - b.blue()) <= by;
}

// What the widget looks like where it stands, with its container's background behind it.
// A pixel is left off each side: a neighbour's border may touch it.
QImage seen(QWidget &w)
{
    return w.parentWidget()->grab(w.geometry().adjusted(1, 1, -1, -1)).toImage();
}

// What the widget paints itself, without its children.
QImage ownPixels(QWidget &w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

struct Theme {
    const char *name;
    const char *styleSheet;
};

void PrintTo(const Theme &theme, std::ostream *os) { *os << theme.name; }

// Letters (or lines) that stand out from their paper.
void expectReadable(const Colours &colours)
{
    EXPECT_GE(contrast(colours.paper, colours.ink), 4.5) << "ink " << hex(colours.ink) << " on " << hex(colours.paper);
}

// A control on its own colours: the paper within what a style may shade, the letters' cores.
void expectColours(QWidget &control, const QColor &paper, const QColor &ink)
{
    const Colours colours = coloursOf(seen(control));
    EXPECT_TRUE(near(colours.paper, paper, 8)) << hex(colours.paper) << " for " << hex(paper);
    EXPECT_TRUE(near(colours.ink, ink)) << hex(colours.ink) << " for " << hex(ink);
}

class DarkTheme : public test_support::MainWindowTest, public ::testing::WithParamInterface<Theme> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        keptPalette = QApplication::palette();
        keptSheet = qApp->styleSheet();
        QApplication::setPalette(darkPalette());
        qApp->setStyleSheet(QString::fromLatin1(GetParam().styleSheet));
    }
    void TearDown() override
    {
        platform::helpWindow().hide();
        MainWindowTest::TearDown();
        qApp->setStyleSheet(keptSheet);
        QApplication::setPalette(keptPalette);
    }

    // Types a point into box K of an editor and presses Enter.
    static void enter(ScaleEditor &e, int k, const QString &text)
    {
        e.pointBox(k).setText(text);
        e.Text_KeyUp(k, 13, 0);
    }

    QPalette keptPalette;
    QString keptSheet;
};

template <class W>
ScaleEditor &editorOf()
{
    return platform::form<W>();
}

// The editors a user can open.
const std::pair<const char *, ScaleEditor &(*)()> kEditors[] = {{"4 to 20 mA", &editorOf<input420>},
                                                                {"0 to 10 V", &editorOf<input10v>},
                                                                {"0 to 100 mV", &editorOf<input100mv>},
                                                                {"custom", &editorOf<custom>}};

const QColor kYellow(255, 255, 0), kGreen(0, 255, 0), kRed(255, 0, 0), kBlack(0, 0, 0);

} // namespace

TEST_P(DarkTheme, TheHelpPageHasItsOwnReadableColours)
{
    platform::HelpWindow &help = platform::helpWindow();
    help.showFile(QStringLiteral(DATA_DIR "/quorvane_en.html"), platform::HelpWindow::Open::Contents);
    QTextBrowser &browser = help.browser();
    struct Case {
        const char *what;
        const char *blockStart;
        bool bullet;  // the list bullet left of the block, not the block
    };
    const Case cases[] = {{"heading", "Quorvane Software", false},
                          {"paragraph", "Quorvane works with", false},
                          {"link", "Getting started", false},
                          {"list bullet", "Getting started", true},
                          {"table header", "Menu or button", false},
                          {"table cell", "Reading logger status", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTextBlock block = browser.document()->begin();
        while (block.isValid() && !block.text().startsWith(QLatin1String(c.blockStart)))
            block = block.next();
        ASSERT_TRUE(block.isValid());
        QRectF place = browser.document()->documentLayout()->blockBoundingRect(block);
        if (c.bullet)  // the room left of the first line's text
            place = QRectF(0, place.top(), place.left() + block.layout()->lineAt(0).x(), place.height());
        browser.verticalScrollBar()->setValue(int(place.top()) - 20);
        const QPoint scroll(browser.horizontalScrollBar()->value(), browser.verticalScrollBar()->value());
        const QRect shown = place.toAlignedRect().translated(-scroll).intersected(browser.viewport()->rect());
        ASSERT_FALSE(shown.isEmpty());
        const Colours colours = coloursOf(browser.viewport()->grab(shown).toImage());
        expectReadable(colours);
        if (QTextCursor(block).currentTable() == nullptr) {
            EXPECT_GT(colours.paper.lightness(), 200) << hex(colours.paper);
        }
    }
}

TEST_P(DarkTheme, TheEditorsChartIsDarkOnWhiteAndItsCaptionsReadable)
{
    for (const auto &[name, editor] : kEditors) {
        SCOPED_TRACE(name);
        ScaleEditor &e = editor();
        e.showForEntry();
        enter(e, 1, QStringLiteral("0"));
        enter(e, e.config().boxCount, QStringLiteral("100"));
        QWidget *area = e.client();
        const auto px = [area](double tw) { return platform::twipsToPixels(area, tw); };
        const QRect frame(QPoint(px(scale::kChartLeft), px(scale::kChartTop)),
                          QPoint(px(scale::kChartRight), px(scale::kChartBottom)));
        const QImage shot = area->grab().toImage();
        // The frame with what it holds, and inside it only the curve.
        for (const QRect &r : {frame, frame.adjusted(3, 3, -3, -3)}) {
            const Colours colours = coloursOf(shot.copy(r));
            EXPECT_EQ(hex(colours.paper), hex(QColor(Qt::white)));
            EXPECT_EQ(hex(colours.ink), hex(kBlack));
        }
        // The captions around the chart and the banner's second line, on the window's colour.
        for (platform::Label *label : {&e.Label19, &e.Label21, &e.Label20, &e.Label22, &e.Label23, &e.Label24,
                                       &e.Label25, &e.Label27}) {
            if (label->isHidden() || label->caption().isEmpty())
                continue;
            SCOPED_TRACE(label->caption().toStdString());
            expectReadable(coloursOf(seen(*label)));
        }
        e.Command3.click();
    }
}

TEST_P(DarkTheme, LabelsAndFramesKeepTheColoursThatTellSomething)
{
    Log1 &w = test_support::startMainWindowOnPort(1);
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "not saved");
        w.showSavedState(saved);
        w.Label16.setVisible(true);  // as a recording on screen shows it
        expectColours(w.Label16, saved ? kGreen : kYellow, kBlack);
        // What a download keeps aside and puts back afterwards.
        EXPECT_EQ(hex(w.Label16.backColor()), hex(saved ? kGreen : kYellow));
    }

    input420 &e420 = forms().input420();
    e420.showForEntry();
    expectColours(e420.Label26, kRed, kYellow);
    e420.Command3.click();

    // The green frames (0 to 100 mV and custom), with their row labels and the units heading
    // on the frame's green in dark letters.
    int framed = 0;
    for (const auto &[name, editor] : kEditors) {
        ScaleEditor &e = editor();
        if (!e.config().frameColor)
            continue;
        SCOPED_TRACE(name);
        ++framed;
        const QColor green = *e.config().frameColor;
        e.showForEntry();
        // The frame itself; the style may shade the panel inside its border a little.
        const QColor frame = coloursOf(ownPixels(e.Frame1)).paper;
        EXPECT_TRUE(near(frame, green, 8)) << hex(frame);
        for (platform::Label *label : {&e.rowLabel(1), &e.Label18})
            expectColours(*label, green, kBlack);
        e.Command3.click();
    }
    EXPECT_EQ(framed, 2);
}

// An option not chosen is a circle that stands out from its window as a control must
// (contrast 3 at least), in each window that has options.
TEST_P(DarkTheme, OptionsNotChosenStandOutFromTheirWindow)
{
    test_support::startMainWindowOnPort(1);
    const std::pair<const char *, platform::Form *> windows[] = {
        {"port", &forms().frmPort()}, {"language", &forms().langfrm()}, {"function", &forms().Func1()}};
    for (const auto &[name, window] : windows) {
        SCOPED_TRACE(name);
        window->showModeless();
        platform::OptionButton *option = nullptr;
        for (platform::OptionButton *o : window->findChildren<platform::OptionButton *>())
            if (!option && o->isVisible() && !o->isChecked())
                option = o;
        ASSERT_NE(option, nullptr);
        QStyleOptionButton look;
        look.initFrom(option);
        const QRect circle = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &look, option);
        const Colours colours = coloursOf(option->grab(circle).toImage());
        EXPECT_GE(contrast(colours.paper, colours.ink), 3.0) << hex(colours.ink) << " on " << hex(colours.paper);
        window->hide();
    }
}

// Each function dialog's three group headings are bold, in the layout's font or the window's.
TEST_P(DarkTheme, TheFunctionDialogsHeadingsStayBold)
{
    test_support::startMainWindowOnPort(1);
    for (FunctionDialog *dialog : {static_cast<FunctionDialog *>(&forms().Func1()),
                                   static_cast<FunctionDialog *>(&forms().FUNC2()),
                                   static_cast<FunctionDialog *>(&forms().FUNC3())}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->showModeless();
        const platform::Label *headings[] = {&dialog->Label1, &dialog->Label2, &dialog->Label3};
        for (int g = 0; g < 3; ++g)
            EXPECT_TRUE(QFontInfo(headings[g]->font()).bold()) << "heading " << g + 1;
        dialog->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, DarkTheme,
                         ::testing::Values(Theme{"Palette", ""},
                                           Theme{"PaletteAndStyleSheet",
                                                 "QWidget { background: #202020; color: #e0e0e0; }"}),
                         [](const ::testing::TestParamInfo<Theme> &info) { return std::string(info.param.name); });
