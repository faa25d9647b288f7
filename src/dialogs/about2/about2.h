#pragma once
// about2: the About box. Product line, version, company and trade names, address,
// telephone, web, vendor and copyright lines, and OK. The language texts fill its lines
// (from the first language whatever the current one is); OK hides it. Its controls are
// placed when it first shows.
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/label.h"

namespace app {

class about2 : public platform::Form {
public:
    about2();

    void Command1_Click();  // OK

    platform::Label Label1;   // product line
    platform::Label Label2;   // version line
    platform::Label Label10;  // company name line
    platform::Label Label3;   // trade-name line
    platform::Label Label4;   // street line
    platform::Label Label5;   // city line
    platform::Label Label6;   // country line
    platform::Label Label7;   // telephone and fax line
    platform::Label Label11;  // web address line (keeps its layout text)
    platform::Label Label9;   // vendor name line
    platform::Label Label8;   // copyright line
    platform::CommandButton Command1;

protected:
    void buildOnFirstShow() override;
};

} // namespace app
