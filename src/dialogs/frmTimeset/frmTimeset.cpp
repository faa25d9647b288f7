#include "dialogs/frmTimeset/frmTimeset.h"

#include "app/forms.h"
#include "core/language_rows.h"
#include "core/module1.h"
#include "platform/date_serial.h"
#include "platform/twips.h"

namespace app {

frmTimeset &FormInstances::frmTimeset() { return platform::form<app::frmTimeset>(); }

namespace {

bool usOrder(const Module1 &m)
{
    return m.usDateFormat.numberOr(0) == 1;
}

} // namespace

frmTimeset::frmTimeset() : platform::Form(QStringLiteral("frmTimeset"))
{
    using platform::placeTw;
    setCaption(QStringLiteral("Set Date and Time"));
    setFixedDialog(5880, 3780);
    centerOnScreen();
    QWidget *c = client();

    placeTw(Label9, c, 240, 120, 5400, 720);
    Label9.setWordWrap(true);
    Label9.setCaption(QStringLiteral("The program needs the correct present time to calculate "
                                     "timing for logger downloads.  Your system clock will not "
                                     "change."));

    // Date fields on the left, time fields on the right, one row each.
    struct Row {
        platform::Label &label;
        platform::TextBox &text;
        platform::UpDown &arrows;
        const char *caption;
        const char *layoutText;
    };
    const Row rows[] = {
        {Label1, Text1, UpDown1, "Month:", "Text1"},   {Label2, Text2, UpDown2, "Day:", "Text2"},
        {Label3, Text3, UpDown3, "Year:", "Text3"},    {Label4, Text4, UpDown4, "Hour:", "Text4"},
        {Label5, Text5, UpDown5, "Minutes:", "Text5"}, {Label6, Text6, UpDown6, "Seconds:", "Text6"},
    };
    for (int i = 0; i < 6; ++i) {
        const int left = i < 3 ? 240 : 3000;
        const int top = 1020 + (i % 3) * 480;
        placeTw(rows[i].label, c, left, top + 45, 1080, 285);
        rows[i].label.setCaption(QString::fromLatin1(rows[i].caption));
        placeTw(rows[i].text, c, left + 1140, top, 960, 330);
        rows[i].text.setText(QString::fromLatin1(rows[i].layoutText));
        // The fields are changed with the arrows only; typing would be overwritten by the
        // next tick and is never read. Tab visits the fields, whose Up and Down keys press
        // their arrows; the keyboard focus starts on OK.
        rows[i].text.setLocked(true);
        rows[i].text.setFocusPolicy(Qt::StrongFocus);
        rows[i].text.setAlignment(Qt::AlignRight);
        placeTw(rows[i].arrows, c, left + 2100, top, 255, 330);
        rows[i].arrows.setBuddy(&rows[i].text);
    }

    placeTw(Label7, c, 240, 2520, 2700, 330);
    Label7.setCaption(QStringLiteral("Label7"));
    placeTw(Label8, c, 3000, 2520, 2400, 330);
    Label8.setCaption(QStringLiteral("Label8"));
    for (platform::Label *l : {&Label7, &Label8})
        l->setFontBold(true);

    placeTw(Command2, c, 1560, 3120, 1215, 420);
    Command2.setCaption(QStringLiteral("OK"));
    placeTw(Command3, c, 3120, 3120, 1215, 420);
    Command3.setCaption(QStringLiteral("Cancel"));
    setDefaultButton(&Command2);
    setCancelButton(&Command3);
    Command2.setFocus(Qt::OtherFocusReason);

    connect(&Timer1, &platform::Timer::tick, this, &frmTimeset::Timer1_Timer);
    connect(&Command2, &platform::CommandButton::Click, this, &frmTimeset::Command2_Click);
    connect(&Command3, &platform::CommandButton::Click, this, &frmTimeset::Command3_Click);
    connect(&UpDown1, &platform::UpDown::DownClick, this, &frmTimeset::UpDown1_DownClick);
    connect(&UpDown1, &platform::UpDown::UpClick, this, &frmTimeset::UpDown1_UpClick);
    connect(&UpDown2, &platform::UpDown::DownClick, this, &frmTimeset::UpDown2_DownClick);
    connect(&UpDown2, &platform::UpDown::UpClick, this, &frmTimeset::UpDown2_UpClick);
    connect(&UpDown3, &platform::UpDown::DownClick, this, &frmTimeset::UpDown3_DownClick);
    connect(&UpDown3, &platform::UpDown::UpClick, this, &frmTimeset::UpDown3_UpClick);
    connect(&UpDown4, &platform::UpDown::DownClick, this, &frmTimeset::UpDown4_DownClick);
    connect(&UpDown4, &platform::UpDown::UpClick, this, &frmTimeset::UpDown4_UpClick);
    connect(&UpDown5, &platform::UpDown::DownClick, this, &frmTimeset::UpDown5_DownClick);
    connect(&UpDown5, &platform::UpDown::UpClick, this, &frmTimeset::UpDown5_UpClick);
    connect(&UpDown6, &platform::UpDown::DownClick, this, &frmTimeset::UpDown6_DownClick);
    connect(&UpDown6, &platform::UpDown::UpClick, this, &frmTimeset::UpDown6_UpClick);
}

void frmTimeset::Form_Load() { readClock(); }

void frmTimeset::Form_Activate() { readClock(); }

void frmTimeset::Form_QueryUnload(bool &cancel, int reason)
{
    if (reason == platform::vbFormControlMenu) {
        cancel = true;
        Command3_Click();
    }
}

// The clock starts from the program's present time; whatever was changed without OK is
// dropped. The PC clock is read once, so the six fields name one moment.
void frmTimeset::readClock()
{
    Module1 &m = module1();
    const ClockFields f = clockFieldsAt(platform::now(), m.clockOffset);
    storeSharedClockFields(m, f);
    daysInMonth_ = monthLengthsFor(f.year);
    showFields();
    Label7.setCaption(QString());
    Label8.setCaption(QString());
    Timer1.setInterval(1000);
    for (int k = 1; k <= 12; ++k)
        monthNames_[k] = m.langText(kRowJanuary - 1 + k);
}

void frmTimeset::Timer1_Timer()
{
    Module1 &m = module1();
    ClockFields f = sharedClockFields(m);
    advanceOneSecond(f, daysInMonth_);
    storeSharedClockFields(m, f);
    showFields();
    const QString monthName = (f.month >= 1 && f.month <= 12) ? monthNames_[f.month] : QString();
    Label7.setCaption(clockDateLine(f, monthName, usOrder(m)));
    m.clockTimeText = clockTimeLine(f);
    Label8.setCaption(m.clockTimeText);
}

void frmTimeset::stepField(ClockField which, int direction)
{
    Module1 &m = module1();
    ClockFields f = sharedClockFields(m);
    stepClockField(f, which, direction, daysInMonth_);
    storeSharedClockFields(m, f);
    showFields();
}

void frmTimeset::showFields()
{
    const ClockFields f = sharedClockFields(module1());
    Text1.setText(QString::number(f.month));
    Text2.setText(QString::number(f.day));
    Text3.setText(QString::number(f.year));
    Text4.setText(QString::number(f.hour));
    Text5.setText(QString::number(f.minute));
    Text6.setText(QString::number(f.second));
}

void frmTimeset::storeOffset()
{
    Module1 &m = module1();
    m.clockOffset = clockOffsetFor(platform::now(), sharedClockFields(m));
}

void frmTimeset::Command2_Click()
{
    Module1 &m = module1();
    storeOffset();
    m.skipDownloadRequest = 0;
    m.clockConfirmed = 1;
    hide();
}

void frmTimeset::Command3_Click()
{
    Module1 &m = module1();
    if (m.clockFromMenu != 1)
        m.skipDownloadRequest = 1;
    m.clockFromMenu = 0;
    hide();
}

void frmTimeset::storeClockOffsetUnconfirmed()
{
    Module1 &m = module1();
    storeOffset();
    m.clockConfirmed = 0;
    m.skipDownloadRequest = 0;
    hide();
}

} // namespace app
