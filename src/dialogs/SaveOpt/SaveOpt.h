#pragma once
// SaveOpt: asks whether Save As .TXT writes the entire record or only the displayed
// (zoomed) part. It offers only the parts that are not saved yet; Cancel is always there.
// The choice goes to saveDisplayedOnly, Cancel to saveCancelled; the main window sets both
// before it shows the window and reads them when it hides.
#include "dialogs/option_window/option_window.h"

namespace app {

class SaveOpt : public OptionWindow {
public:
    SaveOpt();

    void Form_Load() override;
    void Form_Activate() override;
    void Command1_Click() override;  // entire record: saveDisplayedOnly = 0
    void Command2_Click() override;  // displayed part: saveDisplayedOnly = 1
    void Command3_Click() override;  // cancel: saveCancelled = 1

private:
    // "Entire Record" while the whole recording is unsaved, "Displayed Graph Only" while the
    // displayed part is.
    void showUnsavedParts();
};

} // namespace app
