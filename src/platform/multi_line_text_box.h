#pragma once
// A text box of several lines for one long text: the text wraps at word boundaries and
// holds no line breaks of its own. Enter is left to the window (its default button), Tab
// moves to the next control, and line breaks that are pasted in become blanks. A text set by
// code is given back unchanged, line breaks included, until the user edits it.
#include "platform/control.h"

#include <QPlainTextEdit>

namespace platform {

class MultiLineTextBox : public Control<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    QString setText_;
};

} // namespace platform
