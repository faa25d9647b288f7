#pragma once
// An option button; the option buttons of one container form a group. Click fires when it
// becomes selected, by the user or by code. Code can also clear it, so that no option of
// the group is selected.
#include "platform/control.h"

#include <QRadioButton>

namespace platform {

class OptionButton : public Control<QRadioButton> {
    Q_OBJECT
public:
    explicit OptionButton(QWidget *parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    bool value() const { return isChecked(); }
    void setValue(bool selected);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace platform
