#pragma once
// The function dialogs Func1, FUNC2 and FUNC3: one design, each showing one function set of
// the probe-definition file as three group headings over three columns of ten option
// buttons (one group: at most one is selected), with OK and Cancel. OK makes the selected
// row the function in force (units, multiplier, the main window's input caption) and, when
// the downloaded recording on screen can follow it, asks whether to rescale the graph.
// The dialogs differ only in their set and their layout table.
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/option_button.h"

#include <array>

namespace app {

// Where a function dialog puts its controls (twips) and which fonts they use.
struct FunctionDialogLayout {
    struct Font {
        const char *name;  // null: the window font
        double size;
    };
    int set;                    // function set 1..3
    const char *name;           // window name
    const char *layoutCaption;  // caption until the set's caption replaces it
    int clientWidth, clientHeight;
    std::array<int, 3> columnLeft, optionWidth, headingWidth;
    int headingTop;
    int firstRowTop, rowStep;
    int optionHeight, firstOptionHeight, headingHeight;
    int okLeft, okTop, cancelLeft, cancelTop;
    Font headingFont, buttonFont;
    bool tabFromCancel;  // tab order Cancel, OK, Option30..Option1 (else Option1.., OK, Cancel)
};

extern const FunctionDialogLayout kFunc1Layout, kFunc2Layout, kFunc3Layout;

class FunctionDialog : public platform::Form {
public:
    explicit FunctionDialog(const FunctionDialogLayout &layout);

    // The headings are placed for their texts when the window comes up: measuring them with
    // the dialog's font at start-up, where the first dialog is loaded, would load that font
    // for a window that may never show. Coming up, the window has its option buttons.
    void Form_Load() override { fill(false); }
    void Form_Activate() override
    {
        ensureBuilt();
        fill(true);
    }
    // The close box counts as Cancel.
    void Form_QueryUnload(bool &cancel, int reason) override;
    // OK: take the selected row; nothing happens while no row is selected.
    void Command1_Click();
    // Cancel: hide, nothing changes.
    void Command2_Click() { hide(); }

    int functionSet() const { return layout_.set; }

    platform::Label Label1, Label2, Label3;  // group headings
    platform::CommandButton Command1;        // OK
    platform::CommandButton Command2;        // Cancel
    // Option1 .. Option30. The buttons are made when the window first shows or when one is
    // first asked for: the first dialog is loaded at start-up, where it does not show.
    platform::OptionButton &option(int k);
    // Shows or hides option k without making the buttons; they take it when they are made.
    void setOptionVisible(int k, bool visible);

protected:
    // The option buttons with the captions and visibility set so far, and the Tab order.
    void buildOnFirstShow() override;

private:
    // What code sets on an option before its button is made.
    struct OptionState {
        QString caption;
        bool visible = true;
    };
    void setOptionCaption(int k, const QString &caption);

    // Captions of the window, the headings and the rows from the set; "Future" ones hidden.
    // With `placeHeadings`, each heading gets the place its text needs.
    void fill(bool placeHeadings);
    // Gives heading g (0..2) its layout place, or more room when its text needs it.
    void fitHeading(int g);

    const FunctionDialogLayout &layout_;
    std::array<OptionState, 30> optionStates_;
    std::array<platform::OptionButton *, 30> options_{};  // owned by the window, once built
};

class Func1 : public FunctionDialog {
public:
    Func1() : FunctionDialog(kFunc1Layout) {}
};

class FUNC2 : public FunctionDialog {
public:
    FUNC2() : FunctionDialog(kFunc2Layout) {}
};

class FUNC3 : public FunctionDialog {
public:
    FUNC3() : FunctionDialog(kFunc3Layout) {}
};

} // namespace app
