#pragma once
// A progress bar without a percentage text of its own (minimum, maximum, value).
#include "platform/control.h"

#include <QProgressBar>

namespace platform {

class ProgressBar : public Control<QProgressBar> {
public:
    explicit ProgressBar(QWidget *parent = nullptr) : Control<QProgressBar>(parent)
    {
        setTextVisible(false);
    }
};

} // namespace platform
