#pragma once
// The description dialog: a title, an ident, a location and a free description for the
// recording on screen. They are drawn on the graph and the printouts and stored in the
// recording file. OK stores them (ident and location cut to 40 characters, the description
// to 1024) and reports in descriptionChanged whether anything changed; Cancel, the close box
// and Escape store nothing.
//
// One instance, created hidden at start-up by the language texts; every showing starts from
// the stored texts. Its controls are placed when it first shows.
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/multi_line_text_box.h"
#include "platform/text_box.h"

namespace app {

class Describe : public platform::Form {
    Q_OBJECT
public:
    Describe();

    // Both fill the boxes from the stored description texts.
    void Form_Load() override;
    void Form_Activate() override;
    // The close box counts as Cancel.
    void Form_QueryUnload(bool &cancel, int reason) override;
    // OK: compare, store, clean, hide.
    void Command1_Click();
    // Cancel: nothing changed; hide.
    void Command2_Click();

    platform::Label Label2;  // heading
    platform::Label Label1;  // "Graph Title:"
    platform::TextBox Text1;  // title
    platform::Label Label3;  // "Ident:"
    platform::TextBox Text2;  // ident
    platform::Label Label4;  // "Location:"
    platform::TextBox Text5;  // location
    platform::Label Label9;  // "Graph Description:"
    platform::Label Label5;  // "Description:" (the same in every language)
    platform::MultiLineTextBox Text3;  // free description
    platform::CommandButton Command1;  // OK
    platform::CommandButton Command2;  // Cancel

protected:
    void buildOnFirstShow() override;

private:
    void fillBoxes();
};

} // namespace app
