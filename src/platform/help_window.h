#pragma once
// The help window of the help viewer (quorvane_help): shows one help file (HTML or plain
// text) in a text browser, with a find box above it. Links to a place in the file scroll
// there; links to another help file in the same folder open it here; every other link is not
// followed, and nothing is ever handed to a web browser, a shell or another program. Images,
// style sheets and other resources that a help file names are read only when they are
// regular files in the page's own folder or below it (readHelpResource), within a size limit
// and the page's budget; anything else is left out and the page shows without it. Only the
// viewer shows it: laying a page out can take as long as the page wants, and must never hold
// up the program.
#include "platform/help_viewer_protocol.h"

#include <QHash>
#include <QPixmap>
#include <QTextBrowser>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

// All that a page's resources may take together, and the largest image decoded. A style
// sheet or another resource costs its bytes; an image the largest of its file, its decoded
// pixels and the pixmap shown (4 bytes a pixel), so an image of the full pixel cap fits a
// page on its own.
inline constexpr qint64 kMaxHelpResourcesPerPage = 64 * 1024 * 1024;
inline constexpr qint64 kMaxHelpImagePixels = 16 * 1024 * 1024;

// A text browser that reads a page's resources itself, from the page's folder (and the
// folders below it) only.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // The folder of the page about to be shown; the page's resources come from it alone.
    void setResourceFolder(const QString &folder);
    // The resource, or an empty one (an empty image for an image): never an invalid value,
    // which would make the document read the file itself. An image is decoded only when its
    // declared size fits the pixel cap and what is left of the page's budget, and once a page
    // for each file: named again (another query, another spelling) it is the same image,
    // which costs nothing more. Once the budget is spent nothing more is read.
    QVariant loadResource(int type, const QUrl &name) override;
    // How many images the page has had decoded so far.
    int imagesDecoded() const { return decoded_; }

private:
    QString folder_;  // canonical; empty: no resources at all
    qint64 budget_ = 0;
    QHash<QString, QPixmap> images_;  // the page's images, by the file they come from
    int decoded_ = 0;
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // From the top, or with the find box ready: as the viewer's commands say.
    using Open = HelpView;

    HelpWindow();

    // Brings the window to the front at once, with the file's name as its title, an empty
    // page and the busy pointer: what the user sees while the page is read and laid out.
    void present(const QString &path);
    // Shows the file (its path already checked by findHelpFile) from its top, presenting the
    // window first; for a search the find box is emptied and takes the focus. A file that
    // cannot be read, or is larger than a page may be (readHelpPage), shows a line saying so;
    // a link to one is not followed.
    void showFile(const QString &path, Open how);
    // What follows a page's name when it cannot be read ("cannot be read." when empty).
    void setUnreadableText(const QString &text);
    // The file shown, and its title (the HTML title, else the file name).
    QString currentFile() const { return file_; }
    QString documentTitle() const { return windowTitle(); }

    // Finds the find box's text after the cursor (before it when backward), going round the
    // end of the file; false (and the find box turns red) when the file does not hold it.
    bool findNext(bool backward = false);
    // What a click on a link does: scroll, open another help file of the folder, or nothing.
    void followLink(const QUrl &url);

    HelpBrowser &browser() { return *browser_; }
    QLineEdit &findBox() { return *findBox_; }

private:
    bool load(const QString &path);
    void markFound(bool found);

    HelpBrowser *browser_;
    QLineEdit *findBox_;
    QToolButton *previousButton_;
    QToolButton *nextButton_;
    QString file_;
    QString unreadable_;
    bool busy_ = false;  // the busy pointer is on
};

// The viewer's single help window, created hidden on first use.
HelpWindow &helpWindow();

} // namespace platform
