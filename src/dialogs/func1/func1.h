#pragma once
// Func1: the dialog of function set 1: three group headings over three columns of ten
// option buttons (one group), OK and Cancel.
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/option_button.h"

#include <array>

namespace app {

class Func1 : public platform::Form {
public:
    Func1();

    platform::Label Label1, Label2, Label3;  // group headings
    platform::CommandButton Command1;        // OK
    platform::CommandButton Command2;        // Cancel
    // Option1 .. Option30.
    platform::OptionButton &option(int k) { return options_.at(std::size_t(k - 1)); }

private:
    std::array<platform::OptionButton, 30> options_;
};

} // namespace app
