#pragma once
// A push button with a caption ("&" marks its access key) and a Click event.
#include "platform/control.h"

#include <QPushButton>

namespace platform {

class CommandButton : public Control<QPushButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget *parent = nullptr) : Control<QPushButton>(parent)
    {
        connect(this, &QPushButton::clicked, this, &CommandButton::Click);
    }
    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

signals:
    void Click();
};

} // namespace platform
