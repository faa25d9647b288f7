#include "dialogs/option_window/option_window.h"

#include "platform/twips.h"

namespace app {

OptionWindow::OptionWindow(const QString &name, const QString &caption) : platform::Form(name)
{
    using platform::placeTw;
    setCaption(caption);
    // Entire Record is wide enough for its longest translation ("Gesamte Aufzeichnung"); the
    // buttons after it and the window are wider by as much.
    constexpr int kWider = 465;
    setFixedDialog(6120 + kWider, 1275);
    centerOnScreen();
    QWidget *c = client();
    placeTw(Command1, c, 120, 240, 1815 + kWider, 495);
    placeTw(Command2, c, 2040 + kWider, 240, 2175, 495);
    placeTw(Command3, c, 4320 + kWider, 240, 1575, 495);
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
