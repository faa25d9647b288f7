#pragma once
// A small modal question with three buttons side by side: "Entire Record", "Displayed
// Graph Only" and "Cancel". The print-option and save-option windows are built on it: each
// says what its buttons store. The close box and Escape act as the third button (Cancel),
// so the window is never left without an answer.
#include "platform/command_button.h"
#include "platform/form.h"

namespace app {

class OptionWindow : public platform::Form {
public:
    // `name` is the window's name, `caption` its layout caption.
    OptionWindow(const QString &name, const QString &caption);

    virtual void Command1_Click() = 0;  // entire record
    virtual void Command2_Click() = 0;  // displayed part only
    virtual void Command3_Click() = 0;  // cancel
    void Form_QueryUnload(bool &cancel, int reason) override;

    platform::CommandButton Command1;
    platform::CommandButton Command2;
    platform::CommandButton Command3;
};

} // namespace app
