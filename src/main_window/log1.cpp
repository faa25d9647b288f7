/*
 * Builds the main window's controls, menus and wiring once, in the constructor. The window is
 * first sized to the screen; placeControls then places every control at its design position in
 * twips, and placeForWindowSize moves the graph and the controls below it to fit the size the
 * window actually got. buildMenus then adds the menu items in menu-bar order, and connectHandlers
 * ties each menu item, button, timer, graph mouse event and the serial port to its handler.
 * setBusy switches the busy pointer together with the menus that must not run during a transfer or
 * a redraw.
 */
#include "main_window/log1.h"

#include "platform/interaction.h"

#include <QPrinter>
#include <QMenuBar>
#include <QPixmap>

namespace app {

using platform::placeTw;

namespace {
// Size of the window as laid out (its own size, without the frame), in twips (1200 x 900
// pixels).
constexpr int kDesignWidth = 18000;
constexpr int kDesignHeight = 13500;
// Top of the graph: below the status strip.
constexpr int kGraphTop = 1920;
// Smallest size at which the controls under the graph (placed at 0.8 of the height) stay
// clear of it (its bottom is at kGraphTop + 0.62 of the height) and the status strip fits.
constexpr int kMinWidth = 12000;
// At the minimum height, the graph's bottom is at 1920 + 10800 * 62 / 100 = 8616 and the controls
// under it start at 10800 * 8 / 10 = 8640, leaving them 24 twips clear.
constexpr int kMinHeight = 10800;
} // namespace

// fitToScreen must come before the placement steps, because placeForWindowSize lays the controls
// out for the size it leaves.
Log1::Log1() : Form(QStringLiteral("Log1"))
{
    // The layout's size where the screen has room for it, else the screen's available area.
    fitToScreen(kDesignWidth, kDesignHeight, kMinWidth, kMinHeight);
    // The icon uses variant 2, the same finish as Picture2, the product picture shown at start.
    setWindowIcon(QPixmap::fromImage(productPicture(2, QSize(64, 64))));
    placeControls();
    placeForWindowSize();
    buildMenus();
    connectHandlers();
    setKeyPreview(true);
}

Log1::~Log1() = default;

void Log1::placeControls()
{
    QWidget *c = client();

    // Status strip: the connected logger in Frame1 ...
    placeTw(Frame1, c, 240, 60, 9600, 1740);
    // Children of Frame1 and Frame2 are placed in their frame's own coordinates, not the client
    // area's.
    placeTw(Label34, &Frame1, 180, 300, 3600, 300);
    Label34.setFontBold(true);
    placeTw(Label13, &Frame1, 2400, 1380, 1200, 255);
    placeTw(Label19, &Frame1, 180, 660, 2340, 540);
    Label19.setFontSize(18);
    Label19.setFontBold(true);
    Label19.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTw(Label21, &Frame1, 2580, 780, 1200, 330);
    Label21.setFontSize(11);
    placeTw(Label22, &Frame1, 180, 1380, 1080, 255);
    Label22.setAlignment(Qt::AlignRight | Qt::AlignTop);
    placeTw(Label23, &Frame1, 1320, 1380, 1020, 255);
    placeTw(Label5, &Frame1, 3900, 300, 1800, 255);
    placeTw(Label2, &Frame1, 5760, 300, 3660, 255);
    placeTw(Label11, &Frame1, 3900, 600, 1800, 255);
    placeTw(Label3, &Frame1, 5760, 600, 3660, 255);
    placeTw(Label4, &Frame1, 3900, 900, 600, 255);
    Label4.setAlignment(Qt::AlignRight | Qt::AlignTop);
    placeTw(Label6, &Frame1, 4560, 900, 2400, 255);
    placeTw(Label35, &Frame1, 9240, 300, 240, 255);
    placeTw(Label26, &Frame1, 7320, 1380, 2100, 255);

    // ... the commands and the clock ...
    placeTw(Command1, c, 10080, 120, 1335, 375);
    placeTw(Label1, c, 10080, 600, 3000, 300);
    placeTw(Command5, c, 10080, 1020, 1215, 375);
    placeTw(Command6, c, 11400, 1020, 1215, 375);
    placeTw(Label18, c, 10080, 1500, 5520, 255);

    // ... the cursor read-out and the size of the recording ...
    placeTw(Label25, c, 13320, 120, 2280, 255);
    placeTw(Label9, c, 13320, 390, 2280, 255);
    placeTw(Label10, c, 13320, 660, 1200, 255);
    Label10.setAlignment(Qt::AlignRight | Qt::AlignTop);
    placeTw(Label12, c, 14580, 660, 1020, 255);
    placeTw(Label24, c, 13320, 960, 1260, 255);  // wide enough for the longest translation
    placeTw(Label40, c, 14640, 960, 960, 255);

    // ... and the product.
    for (platform::PictureBox *p : {&Picture2, &Picture3, &Picture4, &Picture5, &Picture6}) {
        // All five product pictures share one rectangle, so the finish on screen is simply
        // whichever box is visible.
        placeTw(*p, c, 16260, 60, 1500, 1110);
        p->setBorder(false);
        p->setBackColor(palette().color(QPalette::Window));
    }
    // Each is drawn when first painted (only Picture2 shows at start, once the window is up).
    const std::pair<platform::PictureBox *, int> pictures[] = {
        {&Picture2, 2}, {&Picture3, 3}, {&Picture4, 4}, {&Picture5, 5}, {&Picture6, 6}};
    for (const auto &[box, variant] : pictures)
        box->setPictureWhenNeeded([v = variant](QSize size) { return productPicture(v, size); });
    placeTw(Label8, c, 15720, 1200, 2160, 360);
    Label8.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    placeTw(Label28, c, 15720, 1560, 2160, 300);
    Label28.setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The graph, with the zoom band and the other-logger warning over it.
    placeTw(Picture1, c, 240, kGraphTop, kDesignWidth * 95 / 100, kDesignHeight * 62 / 100);
    // The band starts with no size at the graph's top-left corner; the zoom drag gives it a size.
    placeTw(Shape1, c, 240, kGraphTop, 0, 0);
    Shape1.setBorderStyle(Qt::DotLine);
    // The warning sits 820 twips above the graph's bottom, at 1920 + 8370 - 820 = 9470 at design
    // size, inside the graph.
    placeTw(Label7, c, 480, kGraphTop + kDesignHeight * 62 / 100 - 820, 9000, 300);
    Label7.setForeColor(Qt::red);
    Label7.setFontBold(true);

    // Below the graph: zoom and annotation, statistics, status, progress.
    const int bottom = kDesignHeight * 8 / 10;
    // The buttons are wide enough for their longest translation ("Zoom aufheben").
    placeTw(Command2, c, 240, bottom, 1680, 345);
    placeTw(Command3, c, 240, bottom + 360, 1680, 345);
    placeTw(Frame2, c, 2040, bottom, 2880, 1140);
    placeTw(Label33, &Frame2, 180, 300, 720, 255);
    placeTw(Label32, &Frame2, 180, 570, 720, 255);
    placeTw(Label27, &Frame2, 180, 840, 720, 255);
    for (platform::Label *l : {&Label29, &Label30, &Label31})
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    placeTw(Label29, &Frame2, 960, 300, 1860, 255);
    placeTw(Label30, &Frame2, 960, 570, 1860, 255);
    placeTw(Label31, &Frame2, 960, 840, 1860, 255);
    // The status text, the progress line and the progress bar share one 4800-twip column at x
    // 5040, in rows 240 twips apart.
    placeTw(Label15, c, 5040, bottom, 4800, 240);
    placeTw(Label14, c, 5040, bottom + 240, 540, 240);
    Label14.setAlignment(Qt::AlignRight | Qt::AlignTop);
    placeTw(Label17, c, 5640, bottom + 240, 300, 240);
    placeTw(Label16, c, 6120, bottom + 240, 3720, 240);
    placeTw(ProgressBar1, c, 5040, bottom + 480, 4800, 255);

    // Labels no procedure uses stay out of sight.
    placeTw(Label20, c, 0, 0, 0, 0);
    placeTw(Label36, c, 0, 0, 0, 0);
    Label20.setVisible(false);
    Label36.setVisible(false);
    Label26.setVisible(false);

    // Layout captions.
    Label33.setCaption("Max:");
    Label32.setCaption("Min:");
    Label27.setCaption("Avg:");
    Label24.setCaption("Points:");
    Label23.setCaption("points");
    Label5.setCaption("First data point:");
    Label11.setCaption("Last data point:");
    Label28.setCaption(QString::fromUtf8("Quorvane\u00ae data loggers"));
    Label17.setCaption("%");
    Label35.setCaption("*");
    // Each of these shows its own name until some procedure sets it.
    const std::pair<platform::Label *, const char *> named[] = {
        {&Label29, "Label29"}, {&Label30, "Label30"}, {&Label31, "Label31"}, {&Label40, "Label40"},
        {&Label1, "Label1"},   {&Label13, "Label13"}, {&Label34, "Label34"}, {&Label19, "Label19"},
        {&Label21, "Label21"}, {&Label22, "Label22"}, {&Label2, "Label2"},   {&Label3, "Label3"},
        {&Label4, "Label4"},   {&Label6, "Label6"},   {&Label7, "Label7"},   {&Label8, "Label8"},
        {&Label14, "Label14"}, {&Label15, "Label15"}, {&Label16, "Label16"}, {&Label18, "Label18"},
        {&Label9, "Label9"},   {&Label10, "Label10"}, {&Label12, "Label12"}, {&Label25, "Label25"},
        {&Label26, "Label26"}, {&Label20, "Label20"}, {&Label36, "Label36"}};
    for (const auto &[label, name] : named)
        label->setCaption(QString::fromLatin1(name));
    Frame2.setCaption("Displayed Graph");
    Command1.setCaption("update");
    Command2.setCaption("Unzoom");
    Command3.setCaption("Annotate");
    Command5.setCaption("High Cal");
    Command6.setCaption("Low Cal");
}

void Log1::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Top-level items go onto the bar and sub-items onto their parent item. The order of the addTo
    // calls is the order shown on screen.
    mnuFile.addTo(bar, QString());
    mnuSaveTXT.addTo(mnuFile, "Save As .TXT");
    mnuOpen.addTo(mnuFile, "Open");
    line1.addTo(mnuFile, "-");
    mnuPGraph.addTo(mnuFile, "Print Graph");
    mnuPData.addTo(mnuFile, "Print Data");
    mnuGClip.addTo(mnuFile, "Graph to Clipboard");
    line2.addTo(mnuFile, "-");
    mnuScaling.addTo(mnuFile, "Scaling");
    mnu420sca.addTo(mnuScaling, "4 to 20 mA");
    mnu100sca.addTo(mnuScaling, "0 to 100 mV");
    mnu10sca.addTo(mnuScaling, "0 to 10 V");
    line3.addTo(mnuFile, "-");
    mnuLang.addTo(mnuFile, "Language");
    line4.addTo(mnuFile, "-");
    mnuExit.addTo(mnuFile, "Exit");

    mnuSetTime.addTo(bar, "&Time Set");
    mnuDownload.addTo(bar, "&Download");
    mnuPort.addTo(bar, "&Port");

    mnuFunc.addTo(bar, "Fu&nction");
    mnulineb.addTo(mnuFunc, QString());  // an empty entry without a use
    mnudegF.addTo(mnuFunc, "degF");
    mnudegC.addTo(mnuFunc, "degC");
    func01.addTo(mnuFunc, "func01");
    func02.addTo(mnuFunc, "func02");
    func03.addTo(mnuFunc, "func03");

    mnuScale.addTo(bar, "&Scale");
    mnuDate.addTo(bar, "Date Fr&mt");
    mnuUsa.addTo(mnuDate, "USA");
    mnuEur.addTo(mnuDate, "Europe");
    space6.addTo(bar, QString());
    space8.addTo(bar, QString());
    mnuHelp.addTo(bar, "&Help");
    mnuHelpCont.addTo(mnuHelp, "Contents");
    mnuHelpIndex.addTo(mnuHelp, "Search");
    lines.addTo(mnuHelp, "-");
    mnuHelpAbout.addTo(mnuHelp, "About");
}

// mnuFunc and mnuScale are not in the list, so a busy state leaves them as they were.
void Log1::setBusy(bool busy)
{
    platform::interaction().setBusyPointer(busy);
    for (platform::MenuItem *menu : {&mnuFile, &mnuSetTime, &mnuDownload, &mnuDate, &mnuHelp, &mnuPort})
        menu->setEnabled(!busy);
}

void Log1::connectHandlers()
{
    using platform::MenuItem;
    // Each menu item listed here is connected to its Click handler. An item that is not listed,
    // such as a submenu title or a divider, has no handler. A new command needs an entry both in
    // buildMenus and here.
    const std::pair<MenuItem *, void (Log1::*)()> menus[] = {
        {&mnuSaveTXT, &Log1::mnuSaveTXT_Click},   {&mnuOpen, &Log1::mnuOpen_Click},
        {&mnuPGraph, &Log1::mnuPGraph_Click},     {&mnuPData, &Log1::mnuPData_Click},
        {&mnuGClip, &Log1::mnuGClip_Click},       {&mnu420sca, &Log1::mnu420sca_Click},
        {&mnu100sca, &Log1::mnu100sca_Click},     {&mnu10sca, &Log1::mnu10sca_Click},
        {&mnuLang, &Log1::mnuLang_Click},         {&mnuExit, &Log1::mnuExit_Click},
        {&mnuSetTime, &Log1::mnuSetTime_Click},   {&mnuDownload, &Log1::mnuDownload_Click},
        {&mnuPort, &Log1::mnuPort_Click},         {&mnudegF, &Log1::mnudegF_Click},
        {&mnudegC, &Log1::mnudegC_Click},         {&func01, &Log1::func01_Click},
        {&func02, &Log1::func02_Click},           {&func03, &Log1::func03_Click},
        {&mnuScale, &Log1::mnuScale_Click},       {&mnuUsa, &Log1::mnuUsa_Click},
        {&mnuEur, &Log1::mnuEur_Click},           {&mnuHelpCont, &Log1::mnuHelpCont_Click},
        {&mnuHelpIndex, &Log1::mnuHelpIndex_Click}, {&mnuHelpAbout, &Log1::mnuHelpAbout_Click},
    };
    for (const auto &[item, handler] : menus)
        connect(item, &MenuItem::Click, this, handler);

    using platform::CommandButton;
    connect(&Command1, &CommandButton::Click, this, &Log1::Command1_Click);
    connect(&Command2, &CommandButton::Click, this, &Log1::Command2_Click);
    connect(&Command3, &CommandButton::Click, this, &Log1::Command3_Click);
    connect(&Command5, &CommandButton::Click, this, &Log1::Command5_Click);
    connect(&Command6, &CommandButton::Click, this, &Log1::Command6_Click);

    using platform::Timer;
    // Each timer's tick calls its handler of the same number.
    const std::pair<Timer *, void (Log1::*)()> timers[] = {
        {&Timer1, &Log1::Timer1_Timer}, {&Timer2, &Log1::Timer2_Timer}, {&Timer3, &Log1::Timer3_Timer},
        {&Timer4, &Log1::Timer4_Timer}, {&Timer5, &Log1::Timer5_Timer}, {&Timer6, &Log1::Timer6_Timer},
        {&Timer8, &Log1::Timer8_Timer}, {&Timer9, &Log1::Timer9_Timer}, {&Timer10, &Log1::Timer10_Timer},
    };
    for (const auto &[timer, handler] : timers)
        connect(timer, &Timer::tick, this, handler);

    using platform::PictureBox;
    connect(&Picture1, &PictureBox::MouseDown, this, &Log1::Picture1_MouseDown);
    connect(&Picture1, &PictureBox::MouseMove, this, &Log1::Picture1_MouseMove);
    connect(&Picture1, &PictureBox::MouseUp, this, &Log1::Picture1_MouseUp);
    connect(&Picture1, &PictureBox::Click, this, &Log1::Picture1_Click);
    // eventFilter sees the pointer leave the graph, so the cursor read-out can be hidden then.
    Picture1.installEventFilter(this);  // the pointer leaving it
    // Moved to a screen of another pixel ratio: the graph drawn again at that ratio.
    connect(
        &Picture1, &PictureBox::PixelRatioChanged, this,
        [this] {
            // The graph is redrawn only once the download progress reads 100. The queued
            // connection makes the redraw run from the event loop after the ratio-change signal
            // has returned, not inside it.
            if (module1().downloadProgress == 100)
                redrawGraph();
        },
        Qt::QueuedConnection);

    // onComm is a callback member rather than a signal, so it is assigned a lambda instead of
    // being connected.
    MSComm1.onComm = [this] { MSComm1_OnComm(); };
    // This comes last, once every other handler is connected.
    watchHelpViewer();
}

} // namespace app
