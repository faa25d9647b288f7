#pragma once
// langfrm: the language dialog. Offers the languages of the language file as eight option
// buttons; OK takes the checked one as languageIndex (and stays open while none is valid),
// Cancel restores the language of the last activation. Shown modally at start-up when no
// valid language is stored, and from the Language menu. Sets its own captions from the
// language table at every activation.
#include "core/module1.h"
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/option_button.h"

#include <array>

namespace app {

class langfrm : public platform::Form {
    Q_OBJECT
public:
    langfrm();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool &cancel, int reason) override;

    void Command1_Click();  // OK
    void Command2_Click();  // Cancel

    // Option1 .. Option8.
    platform::OptionButton &option(int k) { return *options_[k - 1]; }

    platform::Frame Frame1;
    platform::CommandButton Command1;
    platform::CommandButton Command2;

private:
    void refreshFromLanguage();

    std::array<platform::OptionButton *, 8> options_{};
    Int16 savedLanguage = 0;
};

} // namespace app
