#include "dialogs/frmTimeset/frmTimeset.h"

#include "app/forms.h"
#include "core/language_rows.h"
#include "core/module1.h"
#include "platform/date_serial.h"
#include "platform/twips.h"

#include <utility>

namespace app {

frmTimeset &FormInstances::frmTimeset() { return platform::form<app::frmTimeset>(); }

namespace {

bool usOrder(const Module1 &m)
{
    return m.usDateFormat.numberOr(0) == 1;
}

// The rows of the six fields: the date on the left, the time on the right.
int rowLeft(int i) { return i < 3 ? 240 : 3000; }
int rowTop(int i) { return 1020 + (i % 3) * 480; }

} // namespace

frmTimeset::Field frmTimeset::field(int i)
{
    platform::TextBox *const texts[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6};
    platform::UpDown *const arrows[] = {&UpDown1, &UpDown2, &UpDown3, &UpDown4, &UpDown5, &UpDown6};
    return {*texts[i], *arrows[i]};
}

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

    // The field names; the fields and their arrows are put beside them, locked, when the
    // window first shows (buildOnFirstShow). Until then the arrows work and the fields keep
    // their texts all the same.
    const std::pair<platform::Label *, const char *> names[] = {
        {&Label1, "Month:"}, {&Label2, "Day:"},     {&Label3, "Year:"},
        {&Label4, "Hour:"},  {&Label5, "Minutes:"}, {&Label6, "Seconds:"},
    };
    for (int i = 0; i < 6; ++i) {
        placeTw(*names[i].first, c, rowLeft(i), rowTop(i) + 45, 1080, 285);
        names[i].first->setCaption(QString::fromLatin1(names[i].second));
        const Field f = field(i);
        // Tab visits the fields, whose Up and Down keys press their arrows; the keyboard
        // focus starts on OK.
        f.text.setFocusPolicy(Qt::StrongFocus);
        f.text.setAlignment(Qt::AlignRight);
        f.arrows.setBuddy(&f.text);
    }

    // The date and time lines: Form_Load empties them, each tick writes them.
    placeTw(Label7, c, 240, 2520, 2700, 330);
    placeTw(Label8, c, 3000, 2520, 2400, 330);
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

void frmTimeset::buildOnFirstShow()
{
    using platform::placeTw;
    for (int i = 0; i < 6; ++i) {
        const Field f = field(i);
        placeTw(f.text, client(), rowLeft(i) + 1140, rowTop(i), 960, 330);
        // The fields are changed with the arrows only; typing would be overwritten by the
        // next tick and is never read.
        f.text.setLocked(true);
        placeTw(f.arrows, client(), rowLeft(i) + 2100, rowTop(i), 255, 330);
    }
}

void frmTimeset::Form_Load() { readClock(); }

// Each showing starts with the keyboard focus on OK, as the first one does, wherever the last
// showing left it: Enter confirms the time.
void frmTimeset::Form_Activate()
{
    readClock();
    Command2.setFocus(Qt::OtherFocusReason);
}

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
    // Only the fields on screen lay their texts out; hidden ones keep them for the showing.
    const ClockFields f = sharedClockFields(module1());
    const int values[] = {f.month, f.day, f.year, f.hour, f.minute, f.second};
    for (int i = 0; i < 6; ++i)
        field(i).text.setTextWhenShown(QString::number(values[i]));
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
