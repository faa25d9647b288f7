#include "platform/option_button.h"

namespace platform {

OptionButton::OptionButton(QWidget *parent) : Control<QRadioButton>(parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit Click();
    });
}

void OptionButton::setValue(bool selected)
{
    if (selected || !isChecked()) {
        setChecked(selected);
        return;
    }
    // An exclusive group refuses to clear its selected button; lift the exclusivity meanwhile.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

} // namespace platform
