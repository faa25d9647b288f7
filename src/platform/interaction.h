#pragma once
// Everything that asks the user or acts on the desktop goes through one replaceable
// interaction object: message boxes, beep, the hourglass pointer, the open, save and print
// dialogs and the help viewer. The program uses the Qt implementation; tests install a
// ScriptedInteraction that answers from a script and records what was asked.
#include <QList>
#include <QString>

class QPrinter;

namespace platform {

// Message box style: buttons + icon + default button.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button the user chose.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

inline int msgBoxButtons(int style) { return style & 7; }
inline int msgBoxIcon(int style) { return style & 0x70; }
inline int msgBoxDefaultButton(int style) { return ((style >> 8) & 3) + 1; }  // 1..3
// The answer of each button of a style, left to right; the default button's answer.
QList<int> msgBoxAnswers(int style);
int msgBoxDefaultAnswer(int style);

// An open or save dialog: title, filter "description|pattern[|description|pattern...]"
// (patterns separated by ";"), initial file name and folder.
struct FileDialogOptions {
    QString title;
    QString filter;
    QString fileName;
    QString initialDir;
};

// Help viewer commands: the file from its top, or its search with an empty key.
enum HelpCommand : int { HelpContents = 3, HelpPartialKey = 0x105 };

class Interaction {
public:
    virtual ~Interaction() = default;
    // Shows a message box (the event loop runs while it is open) and returns the answer.
    // An empty title shows the application's name.
    virtual int msgBox(const QString &text, int style, const QString &title) = 0;
    virtual void beep() = 0;
    // The hourglass pointer over the whole application, on or off.
    virtual void setBusyPointer(bool on) = 0;
    // Whether the hourglass pointer is on.
    virtual bool busyPointerOn() const { return false; }
    // The chosen file name; Cancel raises PlatformError 32755. No overwrite question and no
    // extension added; Open may return a name that does not exist.
    virtual QString openFileName(const FileDialogOptions &options) = 0;
    virtual QString saveFileName(const FileDialogOptions &options) = 0;
    // Lets the user choose and set up the printer (a real one, or a PDF file), under the
    // title given; the choice of pages is not offered (a document always prints whole).
    // Cancel raises PlatformError 32755.
    virtual void printDialog(QPrinter &printer, const QString &title = QString()) = 0;
    // Sets the printer up as the system's default printer without asking; false when the
    // system has none.
    virtual bool useDefaultPrinter(QPrinter &printer) = 0;
    // Shows a help file (a plain local file that the caller has checked, see help_file.h) in
    // the program's help viewer: from its top, or with its search box ready. Returns at once:
    // empty when the viewer has the file, else the viewer program and why it could not be
    // started (help_viewer_client.h).
    virtual QString showHelp(const QString &file, int command) = 0;
};

// What the Qt implementation does for showHelp: hands the file to the help viewer.
QString showHelpInViewer(const QString &file, int command);

// The interaction object in use.
Interaction &interaction();
// Replaces it (not owned); null puts the Qt implementation back.
void setInteraction(Interaction *replacement);

// Shortcuts for the calls the windows make most.
inline int msgBox(const QString &text, int style = vbOKOnly, const QString &title = QString())
{
    return interaction().msgBox(text, style, title);
}
inline void beep() { interaction().beep(); }

// Turns the hourglass pointer on for as long as it lives.
class BusyPointer {
public:
    BusyPointer() { interaction().setBusyPointer(true); }
    ~BusyPointer() { interaction().setBusyPointer(false); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace platform
