#include "dialogs/about2/about2.h"

#include "app/forms.h"

namespace app {

using platform::placeTw;

about2 &FormInstances::about2() { return platform::form<app::about2>(); }

about2::about2() : Form(QStringLiteral("about2"))
{
    setFixedDialog(5400, 3000);
    setCaption("About");
    placeTw(Label1, client(), 360, 360, 4680, 360);
    Label1.setCaption("Quorvane Software");
    Label1.setFontBold(true);
    Label1.setFontSize(11);
    placeTw(Label2, client(), 360, 840, 4680, 300);
    Label2.setCaption("Version 6.20");
    placeTw(Command1, client(), 2040, 2280, 1335, 375);
    Command1.setCaption("OK");
    setDefaultButton(&Command1);
    setCancelButton(&Command1);
    connect(&Command1, &platform::CommandButton::Click, this, &about2::Command1_Click);
}

void about2::Command1_Click() { hide(); }

} // namespace app
