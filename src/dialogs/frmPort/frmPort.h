#pragma once
// The port selection dialog: COM 1 to COM 4, or "No Logger", which suspends the logger link.
// On OK it closes the main window's serial port, sets the chosen port number, opens it and
// asks for a status header. A port that cannot be opened is reported and the dialog stays,
// so the user can choose another one.
//
// One instance, created hidden; it has no activate handler, so the options keep whatever
// state they last had between showings. Its controls are placed when it first shows.
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/option_button.h"

namespace app {

class frmPort : public platform::Form {
    Q_OBJECT
public:
    frmPort();

    // Checks the option of the stored port (1..4, "No Logger" for 0, none otherwise).
    void Form_Load() override;
    // OK: apply the checked option.
    void Command1_Click();
    // Cancel: hide, nothing else changes.
    void Command2_Click();

    platform::Label Label1;  // instruction
    platform::Frame Frame1;  // holds the five options
    platform::OptionButton Option1, Option2, Option3, Option4;  // COM 1 .. COM 4
    platform::OptionButton Option5;                             // "No Logger"
    platform::CommandButton Command1;  // OK
    platform::CommandButton Command2;  // Cancel

protected:
    void buildOnFirstShow() override;

private:
    // Option1..Option5 by index 0..4.
    platform::OptionButton &option(int i);
    // The first checked of Option1..Option4 as its port number, 0 when none is.
    int checkedPort() const;
};

} // namespace app
