/*
 * Each of the three buttons writes one module flag and hides the window, leaving
 * printDisplayedOnly or printCancelled for the caller to act on.
 */
#include "dialogs/PrintOpt/PrintOpt.h"

#include "app/forms.h"
#include "core/module1.h"

namespace app {

PrintOpt &FormInstances::PrintOpt() { return platform::form<app::PrintOpt>(); }

PrintOpt::PrintOpt() : OptionWindow(QStringLiteral("PrintOpt"), QStringLiteral("Print Options")) {}

void PrintOpt::Command1_Click()
{
    module1().printDisplayedOnly = 0;
    hide();
}

void PrintOpt::Command2_Click()
{
    module1().printDisplayedOnly = 1;
    hide();
}

void PrintOpt::Command3_Click()
{
    module1().printCancelled = 1;
    hide();
}

} // namespace app
