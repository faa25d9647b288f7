#include "dialogs/about2/about2.h"

#include "app/forms.h"

namespace app {

using platform::placeTw;

about2 &FormInstances::about2() { return platform::form<app::about2>(); }

namespace {
// One centred line each, top to bottom; the layout texts stand until the language texts
// replace them.
struct Line {
    platform::Label about2::*label;
    int top;
    int height;
    const char *text;
};
const Line kLines[] = {
    {&about2::Label1, 240, 390, "Quorvane Software"},
    {&about2::Label2, 660, 255, "Version 6.20"},
    {&about2::Label10, 1080, 255, "The Quorvane Project"},
    {&about2::Label3, 1350, 255, "Quorvane\u00ae Data Logger Software"},
    {&about2::Label4, 1620, 255, "Free software for RS-232 data loggers"},
    {&about2::Label5, 1890, 255, "Desktop edition for Linux"},
    {&about2::Label6, 2160, 255, "Worldwide"},
    {&about2::Label7, 2430, 255, "No telephone or fax: see Help, Contents"},
    {&about2::Label11, 2820, 255, "No web site: the help files come with the program"},
    {&about2::Label9, 3240, 255, "The Quorvane Project"},
    {&about2::Label8, 3510, 255, "Label8"},
};
} // namespace

// The texts are set here, where the language step finds them; the places and fonts wait for
// the first showing (buildOnFirstShow).
about2::about2() : Form(QStringLiteral("about2"))
{
    setFixedDialog(6000, 4920);
    centerOnScreen();
    setCaption("About");
    for (const Line &l : kLines) {
        platform::Label &label = this->*l.label;
        label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label.setCaption(QString::fromUtf8(l.text));
    }
    Command1.setCaption("OK");
    setDefaultButton(&Command1);
    setCancelButton(&Command1);
    connect(&Command1, &platform::CommandButton::Click, this, &about2::Command1_Click);
}

void about2::buildOnFirstShow()
{
    QWidget *c = client();
    for (const Line &l : kLines)
        placeTw(this->*l.label, c, 120, l.top, 5760, l.height);
    Label1.setFontBold(true);
    Label1.setFontSize(12);
    Label2.setFontBold(true);
    placeTw(Command1, c, 2340, 4200, 1335, 375);
}

void about2::Command1_Click() { hide(); }

} // namespace app
