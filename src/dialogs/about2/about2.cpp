#include "dialogs/about2/about2.h"

#include "app/forms.h"

namespace app {

using platform::placeTw;

about2 &FormInstances::about2() { return platform::form<app::about2>(); }

about2::about2() : Form(QStringLiteral("about2"))
{
    setFixedDialog(6000, 4920);
    centerOnScreen();
    setCaption("About");
    QWidget *c = client();

    // One centred line each, top to bottom; the layout texts stand until the language
    // texts replace them.
    struct Line {
        platform::Label &label;
        int top;
        int height;
        const char *text;
    };
    const Line lines[] = {
        {Label1, 240, 390, "Quorvane Software"},
        {Label2, 660, 255, "Version 6.20"},
        {Label10, 1080, 255, "The Quorvane Project"},
        {Label3, 1350, 255, "Quorvane\u00ae Data Logger Software"},
        {Label4, 1620, 255, "Free software for RS-232 data loggers"},
        {Label5, 1890, 255, "Desktop edition for Linux"},
        {Label6, 2160, 255, "Worldwide"},
        {Label7, 2430, 255, "No telephone or fax: see Help, Contents"},
        {Label11, 2820, 255, "No web site: the help files come with the program"},
        {Label9, 3240, 255, "The Quorvane Project"},
        {Label8, 3510, 255, "Label8"},
    };
    for (const Line &l : lines) {
        placeTw(l.label, c, 120, l.top, 5760, l.height);
        l.label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l.label.setCaption(QString::fromUtf8(l.text));
    }
    Label1.setFontBold(true);
    Label1.setFontSize(12);
    Label2.setFontBold(true);

    placeTw(Command1, c, 2340, 4200, 1335, 375);
    Command1.setCaption("OK");
    setDefaultButton(&Command1);
    setCancelButton(&Command1);
    connect(&Command1, &platform::CommandButton::Click, this, &about2::Command1_Click);
}

void about2::Command1_Click() { hide(); }

} // namespace app
