/*
 * Wraps a QAction as a menu item that sits on a menu bar or in another item's menu, which is
 * created with its first child. Click comes from the action's trigger, from that menu opening, or
 * from click(); the check state lives in checked_ and is put back on each trigger.
 */
#include "platform/menu_item.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace platform {

MenuItem::MenuItem() : action_(new QAction(this))
{
    connect(action_, &QAction::triggered, this, [this] {
        action_->setChecked(checked_);  // the check mark follows code only
        emit Click();
    });
}

MenuItem::~MenuItem()
{
    // The menu's parent is the owner widget, not this item, so it is deleted here; the QPointer is
    // null if the owner has already destroyed it.
    delete menu_.data();
}

void MenuItem::addTo(QMenuBar *bar, const QString &caption)
{
    setCaption(caption);
    addTo(bar);
}

void MenuItem::addTo(MenuItem &parent, const QString &caption)
{
    setCaption(caption);
    addTo(parent);
}

void MenuItem::addTo(QMenuBar *bar)
{
    owner_ = bar;
    bar->addAction(action_);
}

void MenuItem::addTo(MenuItem &parent)
{
    // The parent gets its own menu when its first child is added.
    owner_ = parent.ensureMenu();
    owner_->addAction(action_);
}

QMenu *MenuItem::ensureMenu()
{
    if (!menu_) {
        menu_ = new QMenu(owner_);
        // The menu takes its window's font, which is smaller where the window is laid out
        // smaller.
        menu_->setAttribute(Qt::WA_WindowPropagation);
        // The menu takes the item's caption now; setCaption keeps the two in step afterwards.
        menu_->setTitle(action_->text());
        action_->setMenu(menu_.data());
        connect(menu_.data(), &QMenu::aboutToShow, this, &MenuItem::Click);
    }
    return menu_;
}

QString MenuItem::caption() const
{
    return action_->isSeparator() ? QStringLiteral("-") : action_->text();
}

void MenuItem::setCaption(const QString &caption)
{
    action_->setSeparator(caption == QLatin1String("-"));
    action_->setText(caption == QLatin1String("-") ? QString() : caption);
    if (menu_)
        menu_->setTitle(action_->text());
}

bool MenuItem::visible() const { return action_->isVisible(); }
void MenuItem::setVisible(bool visible) { action_->setVisible(visible); }
bool MenuItem::enabled() const { return action_->isEnabled(); }
void MenuItem::setEnabled(bool enabled) { action_->setEnabled(enabled); }

void MenuItem::setChecked(bool checked)
{
    checked_ = checked;
    action_->setCheckable(checked);  // unchecked items show no check box at all
    action_->setChecked(checked);
}

void MenuItem::click()
{
    if (!action_->isEnabled() || !action_->isVisible())
        return;
    // An item with a menu only fires Click, as when the menu opens; a plain item triggers its
    // action, which also restores the check mark.
    if (menu_)
        emit Click();
    else
        action_->trigger();
}

} // namespace platform
