#pragma once
// A menu item of a window's menu bar: a top-level entry (a menu, or a command that acts
// when clicked) or an item inside a menu, which may itself hold a submenu. The caption
// marks the access key with "&"; the caption "-" makes a separator. The check mark is
// set only by code (a click does not toggle it). Click fires when the item is chosen, and
// for an entry with items when its menu opens.
#include <QObject>
#include <QMenu>
#include <QPointer>
#include <QString>

class QAction;
class QMenuBar;

namespace platform {

class MenuItem : public QObject {
    Q_OBJECT
public:
    MenuItem();
    ~MenuItem() override;

    // Puts the item at the end of a menu bar, or of the menu of another item.
    void addTo(QMenuBar *bar, const QString &caption);
    void addTo(MenuItem &parent, const QString &caption);
    // The same with the caption and state the item has: an item keeps what code sets on it
    // before it is in a menu (a window may put its menus up only when it first shows).
    void addTo(QMenuBar *bar);
    void addTo(MenuItem &parent);

    QString caption() const;
    void setCaption(const QString &caption);
    bool visible() const;
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool checked() const { return checked_; }
    void setChecked(bool checked);

    QAction *action() const { return action_; }
    // The item's own menu (created with its first item), or null.
    QMenu *menu() const { return menu_; }
    // Acts as a user's click on an enabled, visible item.
    void click();

signals:
    void Click();

private:
    QMenu *ensureMenu();
    QAction *action_;
    QPointer<QMenu> menu_;
    QWidget *owner_ = nullptr;
    bool checked_ = false;
};

} // namespace platform
