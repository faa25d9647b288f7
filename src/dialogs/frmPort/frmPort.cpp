#include "dialogs/frmPort/frmPort.h"

#include "app/forms.h"
#include "core/language_rows.h"
#include "core/module1.h"
#include "main_window/log1.h"
#include "platform/errors.h"
#include "platform/interaction.h"
#include "platform/twips.h"

namespace app {

frmPort &FormInstances::frmPort() { return platform::form<app::frmPort>(); }

// The texts are set here, where the language step finds them, and the options go into
// their frame, so that they form one group for Form_Load; the places wait for the first
// showing (buildOnFirstShow).
frmPort::frmPort() : platform::Form(QStringLiteral("frmPort"))
{
    setCaption(QStringLiteral("PORT SELECTION"));
    setFixedDialog(4680, 3300);
    centerOnScreen();

    Label1.setWordWrap(true);
    Label1.setCaption(QStringLiteral("Select a communications port to connect with the logger"));
    for (int i = 0; i < 5; ++i) {
        platform::OptionButton &o = option(i);
        o.setObjectName(QStringLiteral("Option%1").arg(i + 1));
        o.setParent(&Frame1);
        o.setCaption(i < 4 ? QStringLiteral("COM %1").arg(i + 1) : QStringLiteral("No Logger"));
    }

    Command1.setCaption(QStringLiteral("OK"));
    Command2.setCaption(QStringLiteral("Cancel"));
    setDefaultButton(&Command1);
    setCancelButton(&Command2);

    connect(&Command1, &platform::CommandButton::Click, this, &frmPort::Command1_Click);
    connect(&Command2, &platform::CommandButton::Click, this, &frmPort::Command2_Click);
}

platform::OptionButton &frmPort::option(int i)
{
    platform::OptionButton *options[] = {&Option1, &Option2, &Option3, &Option4, &Option5};
    return *options[i];
}

void frmPort::buildOnFirstShow()
{
    using platform::placeTw;
    QWidget *c = client();
    placeTw(Label1, c, 240, 120, 4200, 480);
    placeTw(Frame1, c, 240, 660, 2520, 2340);
    for (int i = 0; i < 5; ++i)
        placeTw(option(i), &Frame1, 240, 300 + i * 390, 2100, 330);
    placeTw(Command1, c, 3000, 900, 1215, 420);
    placeTw(Command2, c, 3000, 1500, 1215, 420);
}

void frmPort::Form_Load()
{
    const int port = module1().commPort;
    platform::OptionButton *options[] = {&Option5, &Option1, &Option2, &Option3, &Option4};
    if (port >= 0 && port <= 4) {
        options[port]->setValue(true);
    } else {
        // A stored port the dialog does not offer: no option is checked.
        for (platform::OptionButton *o : options)
            o->setValue(false);
    }
}

int frmPort::checkedPort() const
{
    const platform::OptionButton *ports[] = {&Option1, &Option2, &Option3, &Option4};
    for (int n = 1; n <= 4; ++n)
        if (ports[n - 1]->value())
            return n;
    return 0;
}

void frmPort::Command1_Click()
{
    Module1 &m = module1();
    platform::CommPort &port = forms().Log1().MSComm1;
    try {
        if (port.portOpen())
            port.setPortOpen(false);
        if (const int n = checkedPort()) {
            port.setCommPort(n);
            m.portReady = 1;
            m.commPort = Int16(n);
            m.linkState = kLinkStatusHeader;  // ask for a status header
            if (!port.portOpen())
                port.setPortOpen(true);
            m.linkSuspended = 0;
            hide();
        } else {
            // "No Logger" (or nothing checked): the link rests; commPort keeps the last real
            // port for the settings file.
            if (port.portOpen())
                port.setPortOpen(false);
            m.linkSuspended = 1;
            m.portReady = 0;
            m.inputType = 0;
            hide();
        }
    } catch (const platform::PlatformError &e) {
        // A port that did not open is never left marked ready: the link timers would
        // otherwise poll a closed port as if a logger could answer on it.
        if (!port.portOpen())
            m.portReady = 0;
        if (e.number() == platform::ErrPermissionDenied)
            m.linkState = kLinkStatusHeader;
        if (e.number() != platform::ErrDeviceUnavailable) {
            hide();
            return;
        }
        platform::msgBox(QStringLiteral("COM ") + QString::number(port.commPort()) +
                             QStringLiteral(" is not available."),
                         platform::vbOKOnly + platform::vbExclamation,
                         m.langText(kRowSorry));
        if (port.portOpen())
            port.setPortOpen(false);
        m.portReady = 0;
        // The dialog stays up for another choice.
    }
}

void frmPort::Command2_Click() { hide(); }

} // namespace app
