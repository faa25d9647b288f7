#include "dialogs/option_window/option_window.h"

#include "platform/twips.h"

namespace app {

OptionWindow::OptionWindow(const QString &name, const QString &caption) : platform::Form(name)
{
    using platform::placeTw;
    setCaption(caption);
    setFixedDialog(6120, 1275);
    centerOnScreen();
    QWidget *c = client();
    placeTw(Command1, c, 120, 240, 1815, 495);
    placeTw(Command2, c, 2040, 240, 2175, 495);
    placeTw(Command3, c, 4320, 240, 1575, 495);
    Command1.setCaption(QStringLiteral("Entire Record"));
    Command2.setCaption(QStringLiteral("Displayed Graph Only"));
    Command3.setCaption(QStringLiteral("Cancel"));
    setCancelButton(&Command3);
    connect(&Command1, &platform::CommandButton::Click, this, [this] { Command1_Click(); });
    connect(&Command2, &platform::CommandButton::Click, this, [this] { Command2_Click(); });
    connect(&Command3, &platform::CommandButton::Click, this, [this] { Command3_Click(); });
}

void OptionWindow::Form_QueryUnload(bool &cancel, int reason)
{
    // The close box answers Cancel; Cancel hides the window itself.
    if (reason == platform::vbFormControlMenu) {
        cancel = true;
        Command3_Click();
    }
}

} // namespace app
