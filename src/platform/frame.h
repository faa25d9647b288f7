#pragma once
// A frame: a captioned border that contains other controls (positions inside it are
// relative to its top left corner).
#include "platform/control.h"

#include <QGroupBox>

namespace platform {

class Frame : public Control<QGroupBox> {
public:
    explicit Frame(QWidget *parent = nullptr) : Control<QGroupBox>(parent) {}
    QString caption() const { return title(); }
    void setCaption(const QString &caption) { setTitle(caption); }
};

} // namespace platform
