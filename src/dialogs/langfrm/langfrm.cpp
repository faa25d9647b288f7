#include "dialogs/langfrm/langfrm.h"

#include "app/forms.h"
#include "core/language_rows.h"

#include <cmath>

namespace app {

langfrm &FormInstances::langfrm() { return platform::form<app::langfrm>(); }

namespace {
// languageIndex as a whole number 1..8, or 0 when it is none of them.
int validLanguage(const Dynamic &index)
{
    const double l = index.numberOr(0);
    return (l >= 1 && l <= 8 && l == int(l)) ? int(l) : 0;
}
} // namespace

langfrm::langfrm() : platform::Form("langfrm")
{
    setCaption("Form1");
    setFixedDialog(3600, 4440);
    centerOnScreen();  // at the first start it is the first window the user sees
    platform::placeTw(Frame1, client(), 240, 120, 3000, 3000);
    for (int k = 1; k <= 8; ++k) {
        auto *o = new platform::OptionButton(&Frame1);
        o->setObjectName(QStringLiteral("Option%1").arg(k));
        o->setCaption(QStringLiteral("Option%1").arg(k));
        platform::placeTw(*o, &Frame1, 240, 300 + (k - 1) * 330, 2520, 300);
        options_[k - 1] = o;
    }
    Command1.setCaption("Command1");
    Command2.setCaption("Command2");
    platform::placeTw(Command1, client(), 360, 3360, 1215, 375);
    platform::placeTw(Command2, client(), 1920, 3360, 1215, 375);
    setDefaultButton(&Command1);
    setCancelButton(&Command2);
    connect(&Command1, &platform::CommandButton::Click, this, &langfrm::Command1_Click);
    connect(&Command2, &platform::CommandButton::Click, this, &langfrm::Command2_Click);
}

void langfrm::Form_Load() { refreshFromLanguage(); }
void langfrm::Form_Activate() { refreshFromLanguage(); }

void langfrm::refreshFromLanguage()
{
    Module1 &m = module1();
    const Dynamic &index = m.languageIndex;
    const double saved = std::nearbyint(index.numberOr(0));
    savedLanguage = (saved >= -32768 && saved <= 32767) ? Int16(saved) : Int16(0);
    setCaption(m.langText(kRowLanguage));

    for (auto *o : options_)
        o->hide();
    // Options 1 and 2 always; then up to the language count, which a count of 0, 1 or more
    // than 8 does not limit.
    for (int k = 1; k <= 8; ++k) {
        if (k >= 3 && m.languageCount == k - 1)
            break;
        option(k).setCaption(m.languageNames[k].toText());
        option(k).show();
    }
    const int current = validLanguage(index);
    for (int k = 1; k <= 8; ++k)
        option(k).setValue(current == k);

    // Without a language the table gives no text: the button still has to say what it is.
    Command1.setCaption(current != 0 ? m.langText(kRowOk) : QStringLiteral("OK"));
    Command2.setCaption(m.langText(kRowCancel));
    // Without a valid language the question cannot be left without choosing one.
    Command2.setVisible(current != 0);
}

void langfrm::Command1_Click()
{
    Module1 &m = module1();
    for (int k = 1; k <= 8; ++k)
        if (option(k).value())
            m.languageIndex = Dynamic(int(Int16(k)));
    if (validLanguage(m.languageIndex) != 0)
        hide();
}

void langfrm::Command2_Click()
{
    module1().languageIndex = Dynamic(int(savedLanguage));
    hide();
}

// The close box is Cancel while Cancel is offered; at the start-up question, where no
// language is set yet, it keeps the dialog open until one is chosen.
void langfrm::Form_QueryUnload(bool &cancel, int)
{
    if (Command2.visible())
        Command2_Click();
    else
        cancel = true;
}

} // namespace app
