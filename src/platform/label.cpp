/*
 * Sets the label to plain text, wrapped at words, aligned top left.
 */
#include "platform/label.h"

namespace platform {

Label::Label(QWidget *parent) : Control<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

} // namespace platform
