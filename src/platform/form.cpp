#include "platform/form.h"

#include "platform/keys.h"
#include "platform/modal_come_back.h"
#include "platform/screen_fit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
Form *lastActive = nullptr;
}

Form::Form(const QString &name, QWidget *parent)
    : QMainWindow(parent), client_(new QWidget(this)), screenFit_(new ScreenFit(this))
{
    setObjectName(name);
    client_->setObjectName(name + "_client");
    setCentralWidget(client_);
    comeBackWhenMinimized(*this);
}

Form::~Form()
{
    if (lastActive == this)
        lastActive = nullptr;
    if (modalLoop_)
        modalLoop_->quit();
}

Form *Form::activeForm() { return lastActive; }

void Form::load()
{
    if (loadState_ != LoadState::NotLoaded)
        return;
    loadState_ = LoadState::Loading;
    {
        struct Done {
            LoadState &state;
            ~Done() { state = LoadState::Loaded; }
        } done{loadState_};
        Form_Load();
    }
    // A window that showed itself in its load handler had its first resize while loading;
    // the resize handler runs for that first showing now.
    if (isVisible())
        Form_Resize();
}

void Form::activated()
{
    if (lastActive == this)
        return;
    lastActive = this;
    Form_Activate();
}

void Form::showModal()
{
    load();
    if (modalLoop_) {  // already up modally: bring it to the front
        raise();
        activateWindow();
        return;
    }
    if (isVisible())
        QMainWindow::setVisible(false);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    activated();
    QEventLoop loop;
    modalLoop_ = &loop;
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
}

void Form::showModeless()
{
    load();
    if (!isVisible())
        setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
    activated();
}

void Form::unload()
{
    unloadReason_ = vbFormCode;
    close();
    unloadReason_ = vbFormControlMenu;
}

void Form::ensureBuilt()
{
    if (built_)
        return;
    built_ = true;
    buildOnFirstShow();
}

void Form::setVisible(bool visible)
{
    if (visible)
        ensureBuilt();
    QMainWindow::setVisible(visible);
    if (!visible) {
        if (lastActive == this)
            lastActive = nullptr;
        if (modalLoop_)
            modalLoop_->quit();
    }
}

void Form::setSizeTw(double width, double height)
{
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(std::max(1, twipsToPixels(this, width) - frame.width()),
           std::max(1, twipsToPixels(this, height) - frame.height()));
}

void Form::setGeometryTw(double left, double top, double width, double height)
{
    setSizeTw(width, height);
    move(twipsToPixels(this, left), twipsToPixels(this, top));
}

QSize Form::frameAllowance() const
{
    const QSize known = frameGeometry().size() - geometry().size();
    if (known.width() > 0 || known.height() > 0)
        return known;
    const QMargins m = estimatedFrame(fontMetrics().height());
    return {m.left() + m.right(), m.top() + m.bottom()};
}

void Form::centerOnScreen() { screenFit_->fit(size(), minimumSize()); }

void Form::fitToScreen(double width, double height, double minWidth, double minHeight)
{
    setLayoutScale(screenFit_->layoutScale(QSize(twipsToPixels(minWidth), twipsToPixels(minHeight))));
    screenFit_->fit(QSize(twipsToPixels(this, width), twipsToPixels(this, height)),
                    QSize(twipsToPixels(this, minWidth), twipsToPixels(this, minHeight)));
}

// The window's font, which its controls inherit, shrinks with its layout; controls that set
// their own size in points get it scaled too (Control::setFontSize).
void Form::setLayoutScale(double scale)
{
    layoutScale_ = scale;
    if (scale == 1) {
        setFont(QFont());  // the program's font, as every other window
        return;
    }
    QFont f = QApplication::font();
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * scale);
    else
        f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * scale))));
    setFont(f);
}

double layoutScale(const QWidget *widget)
{
    const auto *form = widget ? qobject_cast<const Form *>(widget->window()) : nullptr;
    return form ? form->layoutScale() : 1.0;
}

// The window system learns this from the size hints (smallest size equal to largest) and the
// Motif hints Qt sets from the flags (no minimize or maximize function). Openbox 3.6 still
// draws its minimize and maximize buttons on such a window; the maximize button does nothing
// there, and no hint of the program removes it short of removing the title bar.
void Form::setFixedDialog(double width, double height)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(this, width), twipsToPixels(this, height));
}

void Form::setKeyPreview(bool on)
{
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Form::Form_QueryUnload(bool &, int) {}
void Form::Form_KeyPress(int) {}

bool Form::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        // While another window is up modally, activations of the others do not count.
        const QWidget *modal = QApplication::activeModalWidget();
        // A late activation event of a window that has already hidden itself is stale.
        if ((!modal || modal == this) && isVisible())
            activated();
    }
    return QMainWindow::event(e);
}

void Form::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (loadState_ == LoadState::Loaded)
        Form_Resize();
}

void Form::closeEvent(QCloseEvent *e)
{
    e->ignore();  // the window object lives on; it is only hidden
    bool cancel = false;
    Form_QueryUnload(cancel, unloadReason_);
    if (!cancel)
        hide();
}

void Form::keyPressEvent(QKeyEvent *e)
{
    QPushButton *target = nullptr;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter on an option chooses it first: with none chosen yet the arrow keys only move
        // the focus, and the default button would find nothing to take.
        auto *option = qobject_cast<QRadioButton *>(focusWidget());
        if (option && option->isEnabled() && !option->isChecked())
            option->click();
        // A button with the focus is the one Enter presses; else the default button.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        target = focused ? focused : defaultButton_;
    } else if (e->key() == Qt::Key_Escape)
        target = cancelButton_;
    if (target && target->isVisible() && target->isEnabled()) {
        target->click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool Form::eventFilter(QObject *watched, QEvent *e)
{
    if (keyPreview_ && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        // A key press travels from the focus widget up to the window; see it only once.
        // (The event is a key event only for these two types.)
        if (e->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(e);
            if (e != lastKeyPress_ || key->key() != lastKey_ || key->modifiers() != lastModifiers_) {
                lastKeyPress_ = e;
                lastKey_ = key->key();
                lastModifiers_ = key->modifiers();
                if (const int ascii = keyAscii(*key))
                    Form_KeyPress(ascii);
            }
        } else if (e->type() == QEvent::KeyRelease) {
            lastKeyPress_ = nullptr;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace platform
