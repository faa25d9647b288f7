#pragma once
// about2: the About box. The language texts fill its lines; OK hides it.
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/label.h"

namespace app {

class about2 : public platform::Form {
public:
    about2();

    void Command1_Click();  // OK

    platform::Label Label1;  // product line
    platform::Label Label2;  // version line
    platform::CommandButton Command1;
};

} // namespace app
