#pragma once
// PrintOpt: asks whether Print Data prints the entire record or only the displayed (zoomed)
// part. The answer goes to printDisplayedOnly, a cancel to printCancelled; the main window
// sets both to 0 before it shows the window.
#include "dialogs/option_window/option_window.h"

namespace app {

class PrintOpt : public OptionWindow {
public:
    PrintOpt();

    void Command1_Click() override;  // entire record
    void Command2_Click() override;  // displayed graph only
    void Command3_Click() override;  // cancel
};

} // namespace app
