#include "dialogs/functions/function_dialogs.h"

#include "app/forms.h"
#include "core/module1.h"
#include "core/recall_table.h"
#include "files/probes_file.h"
#include "main_window/log1.h"
#include "platform/interaction.h"

#include <QFontMetrics>

namespace app {

using platform::placeTw;

Func1 &FormInstances::Func1() { return platform::form<app::Func1>(); }
FUNC2 &FormInstances::FUNC2() { return platform::form<app::FUNC2>(); }
FUNC3 &FormInstances::FUNC3() { return platform::form<app::FUNC3>(); }

namespace {
constexpr FunctionDialogLayout::Font kWindowFont{nullptr, 0};
constexpr FunctionDialogLayout::Font kArial825{"Arial", 8.25};
constexpr FunctionDialogLayout::Font kArial975{"Arial", 9.75};
} // namespace

const FunctionDialogLayout kFunc1Layout{
    1, "Func1", "Form2", 7080, 3900,
    {360, 2520, 4920}, {1815, 2295, 2175}, {1815, 2055, 2175}, 120,
    480, 240, 255, 315, 255,
    1680, 3240, 4440, 3240,
    kArial975, kWindowFont, false};

const FunctionDialogLayout kFunc2Layout{
    2, "FUNC2", "Form2", 7080, 4020,
    {480, 2640, 5040}, {1815, 2055, 2175}, {1815, 2055, 2175}, 240,
    600, 240, 255, 255, 255,
    1800, 3360, 4560, 3360,
    kArial825, kArial825, true};

const FunctionDialogLayout kFunc3Layout{
    3, "FUNC3", "Form3", 7365, 4020,
    {240, 2400, 4800}, {1815, 2055, 2175}, {1815, 2055, 2175}, 240,
    600, 240, 255, 255, 255,
    1560, 3360, 4320, 3360,
    kWindowFont, kWindowFont, true};

namespace {

template <class C>
void useFont(C &control, const FunctionDialogLayout::Font &font)
{
    if (!font.name)
        return;
    control.setFontName(QString::fromLatin1(font.name));
    control.setFontSize(font.size);
    control.setFontBold(true);
}

const char *const kRescaleQuestion = "Do you want to rescale the displayed graph?";
const char *const kRescaleTitle = "Graph Rescaling";

} // namespace

FunctionDialog::FunctionDialog(const FunctionDialogLayout &layout)
    : Form(QString::fromLatin1(layout.name)), layout_(layout)
{
    setFixedDialog(layout.clientWidth, layout.clientHeight);
    centerOnScreen();
    setCaption(QString::fromLatin1(layout.layoutCaption));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPointSizeF(8.25);
    windowFont.setBold(true);
    setFont(windowFont);

    platform::Label *headings[3] = {&Label1, &Label2, &Label3};
    for (int g = 0; g < 3; ++g) {
        const auto col = std::size_t(g);
        placeTw(*headings[g], client(), layout.columnLeft[col], layout.headingTop, layout.headingWidth[col],
                layout.headingHeight);
        headings[g]->setCaption(QStringLiteral("Label%1").arg(g + 1));
        // While an application style sheet is in force, Qt passes no font from a window down to
        // its controls: a heading in the window's font has that font as its own, bold.
        headings[g]->setFont(windowFont);
        useFont(*headings[g], layout.headingFont);
    }
    for (int k = 1; k <= 30; ++k)
        optionStates_[std::size_t(k - 1)].caption = QStringLiteral("Option%1").arg(k);
    placeTw(Command1, client(), layout.okLeft, layout.okTop, 1335, 375);
    Command1.setCaption(QStringLiteral("OK"));
    placeTw(Command2, client(), layout.cancelLeft, layout.cancelTop, 1215, 375);
    Command2.setCaption(QStringLiteral("Cancel"));
    useFont(Command1, layout.buttonFont);
    useFont(Command2, layout.buttonFont);
    setDefaultButton(&Command1);
    setCancelButton(&Command2);

    connect(&Command1, &platform::CommandButton::Click, this, [this] { Command1_Click(); });
    connect(&Command2, &platform::CommandButton::Click, this, [this] { Command2_Click(); });
}

void FunctionDialog::buildOnFirstShow()
{
    const FunctionDialogLayout &layout = layout_;
    // Each column's options come after its heading and the buttons after all options, in the
    // window's focus chain (where the focus starts and which the Tab order is made from) and
    // in its stacking order. The headings and buttons, made with the window, leave it and
    // join it again behind the options made before them: a control that is given the
    // container it already has keeps its place. While an application style sheet is in force,
    // a control comes back without the font it had, so it is given that font again.
    const auto rejoin = [this](QWidget &control) {
        const bool hidden = control.isHidden();
        const QFont font = control.font();
        control.setParent(nullptr);
        control.setParent(client());
        control.setFont(font);
        control.setVisible(!hidden);
    };
    platform::Label *headings[3] = {&Label1, &Label2, &Label3};
    for (int k = 1; k <= 30; ++k) {
        const auto col = std::size_t((k - 1) / 10);
        const int r = (k - 1) % 10;
        if (r == 0 && k > 1)
            rejoin(*headings[col]);
        auto *o = new platform::OptionButton;
        placeTw(*o, client(), layout.columnLeft[col], layout.firstRowTop + layout.rowStep * r,
                layout.optionWidth[col], k == 1 ? layout.firstOptionHeight : layout.optionHeight);
        useFont(*o, kArial825);
        const OptionState &state = optionStates_[std::size_t(k - 1)];
        o->setCaption(state.caption);
        o->setVisible(state.visible);
        options_[std::size_t(k - 1)] = o;
    }
    rejoin(Command1);
    rejoin(Command2);

    QList<QWidget *> tabs;
    for (platform::OptionButton *o : options_)
        tabs << o;
    tabs << &Command1 << &Command2;
    if (layout.tabFromCancel)
        std::reverse(tabs.begin(), tabs.end());
    for (qsizetype i = 0; i + 1 < tabs.size(); ++i)
        setTabOrder(tabs[i], tabs[i + 1]);
}

platform::OptionButton &FunctionDialog::option(int k)
{
    ensureBuilt();
    return *options_.at(std::size_t(k - 1));
}

void FunctionDialog::setOptionVisible(int k, bool visible)
{
    if (built())
        options_.at(std::size_t(k - 1))->setVisible(visible);
    else
        optionStates_.at(std::size_t(k - 1)).visible = visible;
}

void FunctionDialog::setOptionCaption(int k, const QString &caption)
{
    if (built())
        options_.at(std::size_t(k - 1))->setCaption(caption);
    else
        optionStates_.at(std::size_t(k - 1)).caption = caption;
}

void FunctionDialog::Form_QueryUnload(bool &cancel, int reason)
{
    if (reason == platform::vbFormControlMenu) {
        cancel = true;
        Command2_Click();
    }
}

void FunctionDialog::fill(bool placeHeadings)
{
    Module1 &m = module1();
    const int s = layout_.set;
    platform::Label *headings[3] = {&Label1, &Label2, &Label3};
    for (platform::Label *h : headings)
        h->setVisible(false);
    for (int k = 1; k <= 30; ++k)
        setOptionVisible(k, false);

    setCaption(m.functionCaptions[s].toText());
    for (int g = 1; g <= 3; ++g) {
        platform::Label &h = *headings[g - 1];
        h.setCaption(m.functionGroupHeadings[s][g].toText());
        if (placeHeadings)
            fitHeading(g - 1);
        h.setVisible(!isFutureCaption(h.caption()));
    }
    const auto &table = m.functionTable(s);
    for (int k = 1; k <= 30; ++k) {
        const QString caption = table[k].caption.toText();
        setOptionCaption(k, caption);
        setOptionVisible(k, !isFutureCaption(caption));
    }
}

void FunctionDialog::fitHeading(int g)
{
    using platform::twipsToPixels;
    platform::Label &h = *std::array<platform::Label *, 3>{&Label1, &Label2, &Label3}[std::size_t(g)];
    const auto col = std::size_t(g);
    const QRect laidOut(twipsToPixels(this, layout_.columnLeft[col]), twipsToPixels(this, layout_.headingTop),
                        twipsToPixels(this, layout_.headingWidth[col]), twipsToPixels(this, layout_.headingHeight));
    // The size the heading's text takes, wrapped at `width`, as the label draws it.
    const QFontMetrics metrics(h.font());
    const auto textSize = [&](int width) {
        return metrics.boundingRect(QRect(0, 0, width, 10000), int(h.alignment()) | Qt::TextWordWrap, h.caption())
            .size();
    };
    // The layout's place holds a short heading. A longer one takes the room up to the next
    // column (the last one up to the window's edge) when one line of that holds it; else it
    // wraps, at the layout's width when its words allow, and its lines are raised so that
    // they stay above the first row of options.
    const int rowsTop = twipsToPixels(this, layout_.firstRowTop);
    const int room = twipsToPixels(this, col < 2 ? layout_.columnLeft[col + 1] : layout_.clientWidth) - laidOut.left();
    const struct {
        int width, height;
    } places[] = {{laidOut.width(), laidOut.height()}, {room, laidOut.height()}, {laidOut.width(), rowsTop}};
    // When none holds it, it wraps in the whole room, cut at the options.
    QRect place(laidOut.topLeft(), QSize(room, std::min(textSize(room).height(), rowsTop)));
    for (const auto &p : places) {
        const QSize text = textSize(p.width);
        if (text.width() <= p.width && text.height() <= p.height) {
            place.setSize(QSize(p.width, std::max(laidOut.height(), text.height())));
            break;
        }
    }
    if (place.height() > laidOut.height())
        place.moveTop(std::max(0, std::min(laidOut.top(), rowsTop - place.height())));
    h.setGeometry(place);
}

void FunctionDialog::Command1_Click()
{
    Module1 &m = module1();
    int chosen = 0;
    for (int k = 1; k <= 30; ++k)
        if (option(k).value())
            chosen = k;
    if (chosen == 0)
        return;

    const FunctionRow row = m.functionTable(layout_.set)[chosen];
    const QString caption = row.caption.toText();
    m.currentUnits = row.units.toText();
    m.selectedMultiplier = functionMultiplier(row.multiplier);
    m.functionWithoutUnits = 0;

    Log1 &main = forms().Log1();
    if (m.dataFromFile != 1 && m.downloadProgress.numberOr(0) >= 100) {
        // Only a recording that follows the connected logger can be rescaled; for any other
        // the question is not asked.
        if (!main.recordingFollowsConnectedLogger())
            m.rescaleRequested = 0;
        else
            m.rescaleRequested = Flag(platform::msgBox(QString::fromLatin1(kRescaleQuestion),
                                                       platform::vbYesNo + platform::vbQuestion +
                                                           platform::vbDefaultButton1,
                                                       QString::fromLatin1(kRescaleTitle)) == platform::vbYes
                                          ? 1
                                          : 0);
    }
    main.Label34.setCaption(caption);
    main.Label34.setVisible(true);
    hide();
}

} // namespace app
