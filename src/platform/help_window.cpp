#include "platform/help_window.h"

#include "platform/help_file.h"
#include "platform/help_page.h"
#include "platform/screen_fit.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// The help page's own colours, the same under every desktop theme: dark text on white,
// blue headings and links, table headers on light blue. A help file's own style sheet comes
// after these and may change them.
const char kPageColours[] = "body { color: #000000; background-color: #ffffff; }"
                            " a { color: #0000ff; }"
                            " h1, h2 { color: #1f4e79; }"
                            " th { color: #000000; background-color: #dde7f0; }";
// The list bullets take no colour from the page: they are drawn in the browser's own text
// colour, which a desktop theme makes light. The browser gets the page's text colour in a style
// sheet of its own, which neither a palette nor an application style sheet overrides.
const char kBulletColour[] = "QTextBrowser { color: #000000; }";

// A magnifying glass for the find box: the box needs no caption in any language.
QIcon findIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 70), 3.5));
    p.drawEllipse(QRectF(4, 4, 17, 17));
    p.setPen(QPen(QColor(70, 70, 70), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
    return QIcon(pixmap);
}

// An image that shows nothing: what stands for an image that is not loaded. (A null image
// would make the document load the file by its name itself.)
QPixmap noImage()
{
    QPixmap pixmap(1, 1);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// What an image shown takes a pixel: the pixmap the document draws holds 32 bits a pixel,
// whatever the file's own format.
constexpr qint64 kShownBytesPerPixel = 4;

// What an image of `format` takes a pixel once decoded, as Qt's reader counts it against its
// allocation limit: the format's own depth, and never less than 32 bits (an unknown format
// has a depth of 0).
qint64 decodedBytesPerPixel(QImage::Format format)
{
    return std::max<qint64>(kShownBytesPerPixel, (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8);
}

// The image the bytes hold, decoded only when its declared size fits the pixel cap and, in
// the format it declares (or as shown, where that is larger), `budget` bytes; null for
// anything else. The reader's allocation limit holds a handler that declares no size (or
// another one than it decodes) to the same bound, and what comes out is checked again.
QImage decodedImage(const QByteArray &bytes, qint64 budget, int &decodes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const auto fits = [budget](QSize size, qint64 bytesPerPixel) {
        const qint64 pixels = qint64(size.width()) * size.height();
        return pixels <= kMaxHelpImagePixels && pixels * bytesPerPixel <= budget;
    };
    // What is refused is refused here, before anything is decoded.
    const QSize declared = reader.size();
    if (declared.isValid() && !fits(declared, decodedBytesPerPixel(reader.imageFormat())))
        return {};
    // Qt refuses an image of more bytes than the limit's whole megabytes: rounded up, the
    // limit never refuses what the check above let through.
    constexpr qint64 kMegabyte = qint64(1) << 20;
    const qint64 limit = std::min(budget, kMaxHelpImagePixels * kShownBytesPerPixel);
    const int previous = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(int(std::max<qint64>((limit + kMegabyte - 1) / kMegabyte, 1)));
    const auto restore = qScopeGuard([previous] { QImageReader::setAllocationLimit(previous); });
    ++decodes;
    QImage image = reader.read();
    if (image.isNull() || !fits(image.size(), kShownBytesPerPixel) || image.sizeInBytes() > budget)
        return {};
    return image;
}

} // namespace

void HelpBrowser::setResourceFolder(const QString &folder)
{
    folder_ = QFileInfo(folder).canonicalFilePath();
    budget_ = kMaxHelpResourcesPerPage;
    images_.clear();
    decoded_ = 0;
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    const bool isImage = type == QTextDocument::ImageResource;
    const QVariant nothing = isImage ? QVariant(noImage()) : QVariant(QByteArray());
    const QString path = helpResourcePath(name, folder_);
    if (path.isEmpty())
        return nothing;
    if (isImage) {
        if (const auto known = images_.constFind(path); known != images_.cend())
            return *known;
    }
    if (budget_ <= 0)
        return nothing;
    // A file larger than what is left of the budget is not read at all.
    const std::optional<QByteArray> bytes =
        readHelpResourceFile(path, folder_, std::min(kMaxHelpResourceBytes, budget_));
    if (!bytes)
        return nothing;
    if (!isImage) {
        budget_ -= bytes->size();
        return *bytes;
    }
    const QImage image = decodedImage(*bytes, budget_, decoded_);
    // Handed on as a pixmap, the form the document draws: held as an image, it would be
    // converted again each time it is laid out or drawn, and once for each name it has.
    const QPixmap pixmap = image.isNull() ? noImage() : QPixmap::fromImage(image);
    const qint64 shown = image.isNull() ? 0 : qint64(pixmap.width()) * pixmap.height() * kShownBytesPerPixel;
    budget_ = std::max<qint64>(0, budget_ - std::max({qint64(bytes->size()), image.sizeInBytes(), shown}));
    images_.insert(path, pixmap);
    return pixmap;
}

HelpWindow::HelpWindow()
    : browser_(new HelpBrowser(this)), findBox_(new QLineEdit(this)),
      previousButton_(new QToolButton(this)), nextButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlag(Qt::Window);

    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    browser_->document()->setDefaultStyleSheet(QString::fromLatin1(kPageColours));
    browser_->setStyleSheet(QString::fromLatin1(kBulletColour));
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);

    findBox_->setObjectName(QStringLiteral("HelpFindBox"));
    findBox_->setClearButtonEnabled(true);
    findBox_->addAction(findIcon(), QLineEdit::LeadingPosition);
    connect(findBox_, &QLineEdit::returnPressed, this, [this] { findNext(false); });
    connect(findBox_, &QLineEdit::textEdited, this, [this] { markFound(true); });
    previousButton_->setArrowType(Qt::UpArrow);
    nextButton_->setArrowType(Qt::DownArrow);
    connect(previousButton_, &QToolButton::clicked, this, [this] { findNext(true); });
    connect(nextButton_, &QToolButton::clicked, this, [this] { findNext(false); });

    auto *findRow = new QHBoxLayout;
    findRow->addWidget(findBox_, 1);
    findRow->addWidget(previousButton_);
    findRow->addWidget(nextButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(browser_, 1);

    auto *focusFind = new QShortcut(QKeySequence::Find, this);
    connect(focusFind, &QShortcut::activated, this, [this] {
        findBox_->setFocus(Qt::ShortcutFocusReason);
        findBox_->selectAll();
    });
    auto *again = new QShortcut(QKeySequence::FindNext, this);
    connect(again, &QShortcut::activated, this, [this] { findNext(false); });
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // 760 x 680 where the screen has room for it with the frame, centred on it.
    (new ScreenFit(this))->fit(QSize(760, 680), QSize(320, 240));
}

bool HelpWindow::load(const QString &path)
{
    const HelpPage page = readHelpPage(path);
    if (page.status != HelpPageStatus::Read)
        return false;
    browser_->setResourceFolder(QFileInfo(path).absolutePath());
    if (page.plainText)
        browser_->setPlainText(page.text);
    else
        browser_->setHtml(page.text);
    file_ = path;
    const QString title = browser_->documentTitle().trimmed();
    setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
    return true;
}

void HelpWindow::present(const QString &path)
{
    file_ = path;
    setWindowTitle(QFileInfo(path).fileName());
    browser_->clear();
    if (!busy_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busy_ = true;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void HelpWindow::showFile(const QString &path, Open how)
{
    present(path);
    const bool loaded = load(path);
    if (busy_) {
        QApplication::restoreOverrideCursor();
        busy_ = false;
    }
    if (!loaded)
        browser_->setPlainText(QFileInfo(path).fileName() + QStringLiteral(": ") +
                               (unreadable_.isEmpty() ? QStringLiteral("cannot be read.") : unreadable_));
    browser_->moveCursor(QTextCursor::Start);
    browser_->verticalScrollBar()->setValue(0);
    markFound(true);
    if (how == Open::Search) {
        findBox_->clear();
        findBox_->setFocus(Qt::OtherFocusReason);
    } else {
        browser_->setFocus(Qt::OtherFocusReason);
    }
}

void HelpWindow::setUnreadableText(const QString &text) { unreadable_ = text; }

bool HelpWindow::findNext(bool backward)
{
    const QString key = findBox_->text();
    if (key.isEmpty()) {
        markFound(true);
        return false;
    }
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward
                                                    : QTextDocument::FindFlags();
    bool found = browser_->find(key, flags);
    if (!found) {
        // Go round the end (or the start) of the file once.
        const QTextCursor keep = browser_->textCursor();
        browser_->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
        found = browser_->find(key, flags);
        if (!found)
            browser_->setTextCursor(keep);
    }
    markFound(found);
    return found;
}

void HelpWindow::markFound(bool found)
{
    QPalette p = findBox_->palette();
    p.setColor(QPalette::Base, found ? palette().color(QPalette::Base) : QColor(255, 200, 200));
    findBox_->setPalette(p);
}

void HelpWindow::followLink(const QUrl &url)
{
    // Only links without a scheme or host: a place in this file, or another help file
    // beside it.
    if (!url.scheme().isEmpty() || !url.host().isEmpty())
        return;
    const QString name = url.path();
    if (!name.isEmpty()) {
        const HelpFileLookup found = findHelpFile(name, {QFileInfo(file_).absolutePath()});
        if (found.status != HelpFileStatus::Found || !load(found.path))
            return;
        browser_->moveCursor(QTextCursor::Start);
        browser_->verticalScrollBar()->setValue(0);
    }
    if (url.hasFragment() && !url.fragment().isEmpty())
        browser_->scrollToAnchor(url.fragment());
}

HelpWindow &helpWindow()
{
    static HelpWindow *window = new HelpWindow;
    return *window;
}

} // namespace platform
