#pragma once
// The program's own help window: shows one help file (HTML or plain text) in a text
// browser, with a find box above it. Links to a place in the file scroll there; links to
// another help file in the same folder open it here; every other link is not followed, and
// nothing is ever handed to a web browser, a shell or another program. Images, style sheets
// and other resources that a help file refers to are not loaded.
#include <QTextBrowser>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

// A text browser that loads no resource on its own.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl &name) override;
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    enum class Open { Contents, Search };

    HelpWindow();

    // Shows the file (its path already checked by findHelpFile) from its top; for a search
    // the find box is emptied and takes the focus. A file that cannot be read, or that is
    // too large or too costly to lay out (readHelpPage), shows a line saying so; a
    // link to one is not followed.
    void showFile(const QString &path, Open how);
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
};

// The program's single help window, created hidden on first use.
HelpWindow &helpWindow();

} // namespace platform
