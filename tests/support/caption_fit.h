#pragma once
// Whether a control's caption can be read whole: its text, measured with the control's font
// and laid out as the control draws it (a wrapping label wraps, any other control keeps one
// line), fits the room the control gives its text.
#include "platform/form.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace test_support {

namespace detail {

inline QString sizeText(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

inline QString misfit(const QWidget &control, const QString &text, QSize room, QSize needed)
{
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    return QStringLiteral("%1 \"%2\" at %3,%4: room %5, needs %6")
        .arg(QString::fromLatin1(control.metaObject()->className()), text)
        .arg(control.x())
        .arg(control.y())
        .arg(sizeText(room), sizeText(needed));
}

// The room a button-like control gives its one-line text, and the size the text takes.
template <class Option>
QString buttonMisfit(const QAbstractButton &b, QStyle::SubElement contents)
{
    Option option;
    option.initFrom(&b);
    option.text = b.text();
    option.icon = b.icon();
    option.iconSize = b.iconSize();
    const QRect room = b.style()->subElementRect(contents, &option, &b);
    return misfit(b, b.text(), room.size(), b.fontMetrics().size(Qt::TextShowMnemonic, b.text()));
}

} // namespace detail

// Why `control`'s caption does not fit it; empty when it fits, or when the control has no
// caption or no size (a control the window never shows).
inline QString captionMisfit(const QWidget &control)
{
    if (control.width() <= 0 || control.height() <= 0)
        return {};
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return {};
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, label->text());
        return detail::misfit(control, label->text(), room.size(), needed.size());
    }
    if (const auto *button = qobject_cast<const QPushButton *>(&control))
        return button->text().isEmpty() ? QString()
                                        : detail::buttonMisfit<QStyleOptionButton>(*button, QStyle::SE_PushButtonContents);
    if (const auto *option = qobject_cast<const QRadioButton *>(&control))
        return option->text().isEmpty() ? QString()
                                        : detail::buttonMisfit<QStyleOptionButton>(*option, QStyle::SE_RadioButtonContents);
    if (const auto *box = qobject_cast<const QCheckBox *>(&control))
        return box->text().isEmpty() ? QString()
                                     : detail::buttonMisfit<QStyleOptionButton>(*box, QStyle::SE_CheckBoxContents);
    if (const auto *frame = qobject_cast<const QGroupBox *>(&control)) {
        if (frame->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = frame->alignment();
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        // The title takes the room it needs; it must stay inside the frame.
        const QRect inside = title.intersected(frame->rect());
        return detail::misfit(control, frame->title(), inside.size(), title.size());
    }
    return {};
}

// Every misfit among the window's controls (shown or not), each led by the window's name;
// also a menu bar wider than the window. A window not shown yet gets the controls it places
// on its first showing first.
inline QStringList captionMisfits(QWidget &window)
{
    if (auto *form = qobject_cast<platform::Form *>(&window))
        form->ensureBuilt();
    QStringList out;
    const QString name = window.objectName();
    for (const QWidget *c : window.findChildren<QWidget *>())
        if (const QString why = captionMisfit(*c); !why.isEmpty())
            out << name + ": " + why;
    if (const auto *main = qobject_cast<const QMainWindow *>(&window)) {
        const QMenuBar *bar = main->menuWidget() ? qobject_cast<const QMenuBar *>(main->menuWidget()) : nullptr;
        if (bar && bar->sizeHint().width() > window.width())
            out << name + QStringLiteral(": menu bar needs %1 of %2").arg(bar->sizeHint().width()).arg(window.width());
    }
    return out;
}

} // namespace test_support
