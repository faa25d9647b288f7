/*
 * A wrapping plain-text editor whose text() returns the string last set by code until the user
 * modifies the document, so line breaks set by code read back unchanged.
 */
#include "platform/multi_line_text_box.h"

#include <QKeyEvent>
#include <QMimeData>

namespace platform {

MultiLineTextBox::MultiLineTextBox(QWidget *parent) : Control<QPlainTextEdit>(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
}

QString MultiLineTextBox::text() const
{
    return document()->isModified() ? toPlainText() : setText_;
}

void MultiLineTextBox::setText(const QString &text)
{
    setText_ = text;
    setPlainText(text);
    document()->setModified(false);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        e->ignore();  // the window's default or cancel button takes it
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData *source)
{
    // A paste with no text, such as one holding only an image, inserts nothing.
    if (!source || !source->hasText())
        return;
    QString pasted = source->text();
    // CRLF is replaced first so that a Windows line break becomes one blank, not two: "a\r\nb"
    // gives "a b".
    pasted.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : pasted)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator ||
            c == QChar::LineSeparator)
            c = QLatin1Char(' ');
    // Inserting through the editor marks the document modified, so text() returns the edited text
    // from then on.
    insertPlainText(pasted);
}

} // namespace platform
