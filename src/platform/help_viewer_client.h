#pragma once
// The program's side of its help viewer. Help pages are shown by quorvane_help, a program of
// its own beside this one (help_viewer_protocol.h): laying a page out can take as long as the
// page wants, or never end, and in a process of its own that never holds up this program's
// event loop, its timers or the serial link.
//
// The viewer is started on the first page asked for and kept for the next ones. It gets this
// program's command-line arguments (the Qt options: -style, -stylesheet, ...), its
// environment and its working folder. A viewer that has not said "ok" to a command within
// kHelpViewerAnswerWait is ended and a fresh one given the page asked for; a viewer ends with
// this program, also when this program is killed (the kernel ends it then).
#include "platform/help_viewer_protocol.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>

class QProcess;

namespace platform {

// The viewer program's file name, beside the program's own.
inline constexpr char kHelpViewerProgram[] = "quorvane_help";
// How long a viewer that has started may take to say "ok" to a command.
inline constexpr std::chrono::milliseconds kHelpViewerAnswerWait{2000};
// How long a new viewer may take to start (say "ready"): more than a busy machine needs.
inline constexpr std::chrono::milliseconds kHelpViewerStartWait{30000};

class HelpViewerClient : public QObject {
    Q_OBJECT
public:
    HelpViewerClient();
    ~HelpViewerClient() override;

    // Hands a help file (its path checked by findHelpFile) to the viewer, starting one when
    // none runs, and returns at once. Empty when the viewer has the command; otherwise the
    // program's path and why it could not be started.
    QString show(const QString &file, HelpView view);
    // Ends the viewer, when one runs.
    void end();
    // The viewer's process id; 0 when none runs.
    qint64 processId() const;

    // Another viewer program (tests: one that is missing or cannot be run); empty: the one
    // beside this program.
    void setProgram(const QString &path);

signals:
    // The viewer's window is on screen with the file, not yet laid out; then laid out.
    void pageShowing(const QString &file);
    void pageShown(const QString &file);
    // A viewer started on a command ended before it could take it; `failure` as show() says it.
    void startFailed(const QString &failure);

private:
    // Starts a viewer; the reason when it cannot.
    QString start();
    void send(const QByteArray &line);
    void readReplies();
    void readErrors();
    void viewerEnded();
    // Ends a viewer that does not answer and gives the last command to a fresh one.
    void replace();
    // Ends the viewer, if one runs, and gives `command` to a fresh one.
    void restartWith(const QByteArray &command);
    // Ends the running viewer without a word to the program.
    void stop();
    QString failure(const QString &reason) const;
    // The program started: the one set, else the one beside this program.
    QString viewerProgram() const;

    QString program_;
    std::unique_ptr<QProcess> process_;
    HelpViewerLines replies_;
    QByteArray errors_;         // the end of what the viewer wrote on its error output
    QByteArray lastCommand_;
    int unanswered_ = 0;        // commands sent without an "ok" yet
    bool ready_ = false;        // the viewer said "ready"
    bool resent_ = false;       // the last command was given again to a fresh viewer
    QTimer answerWait_;
    QTimer startWait_;
};

// The program's help viewer client.
HelpViewerClient &helpViewer();

// Keeps the program's command-line arguments as main() got them, before QApplication takes
// its own options out of them: the viewer is started with the same ones.
void keepProgramArguments(int argc, char **argv);

} // namespace platform
