#pragma once
// A label: a caption shown as plain text, wrapped at word boundaries, top left aligned.
#include "platform/control.h"

#include <QLabel>

namespace platform {

class Label : public Control<QLabel> {
public:
    explicit Label(QWidget *parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
};

} // namespace platform
