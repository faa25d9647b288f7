#pragma once
// A window of the program with its life cycle:
// - it is created hidden; load() runs its Form_Load once (the form registry does this
//   when the window is first touched);
// - Form_Resize runs whenever its size changes and when it is first shown, also when its
//   own Form_Load shows it;
// - Form_Activate runs each time it becomes the active window of the program, not when it
//   gets the focus back from one of its own message boxes or file dialogs;
// - showModal() shows it and returns when it hides itself; meanwhile the event loop runs,
//   so timers and serial events of other windows go on; minimized meanwhile, it comes back
//   (modal_come_back.h);
// - showModeless() shows it without waiting; hide() hides it;
// - it is never destroyed: its close box asks Form_QueryUnload, and unless that cancels,
//   the window hides.
// Controls are placed in client() with positions and sizes in twips; the menu bar is
// QMainWindow's.
#include "platform/twips.h"

#include <QMainWindow>

class QEventLoop;
class QPushButton;

namespace platform {

class ScreenFit;

// Why the window is asked to close (second argument of Form_QueryUnload).
enum UnloadReason : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2 };

class Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Form(const QString &name, QWidget *parent = nullptr);
    ~Form() override;

    // Runs Form_Load, once.
    void load();
    bool loaded() const { return loadState_ != LoadState::NotLoaded; }

    void showModal();
    void showModeless();
    bool shownModally() const { return modalLoop_ != nullptr; }
    // Asks the window to close from code (runs Form_QueryUnload).
    void unload();

    // The area the controls are placed in.
    QWidget *client() const { return client_; }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // Outer position and size (frame included) in twips.
    int leftTw() const { return pixelsToTwips(this, frameGeometry().x()); }
    int topTw() const { return pixelsToTwips(this, frameGeometry().y()); }
    int widthTw() const { return pixelsToTwips(this, frameGeometry().width()); }
    int heightTw() const { return pixelsToTwips(this, frameGeometry().height()); }
    void setSizeTw(double width, double height);
    void setGeometryTw(double left, double top, double width, double height);
    // The window's own size in twips: the menu bar and the control area, without the frame
    // the window manager draws around it (which some window systems report only after the
    // window is first shown, so it is no measure a layout can start from).
    int ownWidthTw() const { return pixelsToTwips(this, width()); }
    int ownHeightTw() const { return pixelsToTwips(this, height()); }
    // Inner size of the control area in twips.
    int scaleWidthTw() const { return pixelsToTwips(this, client_->width()); }
    int scaleHeightTw() const { return pixelsToTwips(this, client_->height()); }
    // Centres the window with its frame on the available area of its screen, smaller where
    // it would not fit; its title bar and menus stay on the screen.
    void centerOnScreen();
    // Gives the window the size `width` x `height` and the smallest size `minWidth` x
    // `minHeight` (its own sizes in twips, without the frame), each limited to what fits in
    // the available area of the screen it opens on with the frame, and centres it there.
    // Where the window system reports the frame only once the window is shown (X11), the
    // window is placed again then if its frame does not lie on the area.
    // Where the area has no room for the smallest size, the window's layout scale becomes
    // the factor that makes it fit (see layoutScaleFor): call this before placing controls.
    void fitToScreen(double width, double height, double minWidth, double minHeight);
    // The factor the window's layout is drawn at: positions, sizes and fonts in points of
    // its controls (1 unless fitToScreen found too little room).
    double layoutScale() const { return layoutScale_; }
    // Room the window manager's frame takes around the window, in pixels: what the window
    // system reports, or before it reports anything (or where there is no window manager
    // that draws one) an allowance for a title bar and borders.
    QSize frameAllowance() const;
    // A fixed-size dialog frame (no resizing, no minimize or maximize box).
    void setFixedDialog(double width, double height);

    // Enter clicks the button that has the focus, else the default button (Enter on an option
    // chooses it first); Escape clicks the cancel button.
    void setDefaultButton(QPushButton *button) { defaultButton_ = button; }
    void setCancelButton(QPushButton *button) { cancelButton_ = button; }
    // Form_KeyPress sees the character keys typed into any control of the window.
    void setKeyPreview(bool on);

    // The window of the program that was activated last (null when it hid).
    static Form *activeForm();

    // Handlers of the window's events; a window overrides those it has.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(bool &cancel, int reason);
    virtual void Form_KeyPress(int keyAscii);

    void setVisible(bool visible) override;
    // Runs buildOnFirstShow now if it has not run yet (for code that needs those parts of a
    // window that has not been shown).
    void ensureBuilt();
    bool built() const { return built_; }

protected:
    // Parts of the window that matter only on screen (controls nobody reads before, costly
    // text layout): built once, just before the window first shows, or by ensureBuilt.
    // Windows created at start-up that do not show then leave this cost to their first showing.
    virtual void buildOnFirstShow() {}
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activated();
    void setLayoutScale(double scale);
    enum class LoadState { NotLoaded, Loading, Loaded };
    LoadState loadState_ = LoadState::NotLoaded;
    QWidget *client_;
    ScreenFit *screenFit_;
    double layoutScale_ = 1;
    QEventLoop *modalLoop_ = nullptr;
    QPushButton *defaultButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    bool keyPreview_ = false;
    bool built_ = false;
    const QEvent *lastKeyPress_ = nullptr;
    int lastKey_ = 0;
    Qt::KeyboardModifiers lastModifiers_;
    int unloadReason_ = vbFormControlMenu;
};

} // namespace platform
