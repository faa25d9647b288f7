/*
 * Loading and every activation show only the save choices whose parts are still unsaved. Each
 * button then sets one module flag and hides the window.
 */
#include "dialogs/SaveOpt/SaveOpt.h"

#include "app/forms.h"
#include "core/module1.h"

namespace app {

SaveOpt &FormInstances::SaveOpt() { return platform::form<app::SaveOpt>(); }

SaveOpt::SaveOpt() : OptionWindow(QStringLiteral("SaveOpt"), QStringLiteral("Save Options")) {}

void SaveOpt::Form_Load() { showUnsavedParts(); }

void SaveOpt::Form_Activate() { showUnsavedParts(); }

void SaveOpt::showUnsavedParts()
{
    const Module1 &m = module1();
    // An empty dataSaved counts as 0 (not saved).
    Command1.setVisible(m.dataSaved.numberOr(1) == 0);
    Command2.setVisible(m.shownSaved == 0);
    // Cancel is shown every time, so the window offers a way out even when both parts are already
    // saved.
    Command3.setVisible(true);
}

void SaveOpt::Command1_Click()
{
    module1().saveDisplayedOnly = 0;
    hide();
}

void SaveOpt::Command2_Click()
{
    module1().saveDisplayedOnly = 1;
    hide();
}

void SaveOpt::Command3_Click()
{
    module1().saveCancelled = 1;
    hide();
}

} // namespace app
