#pragma once
// The program's side of its help viewer. Help pages are shown by quorvane_help, a program of
// its own beside this one (help_viewer_protocol.h): laying a page out can take as long as the
// page wants, or never end, and in a process of its own that never holds up this program's
// event loop, its timers or the serial link.
//
// The viewer is started on the first page asked for and kept for the next ones. It gets this
// program's command-line arguments (the Qt options: -style, -stylesheet, ...), its
// environment and its working folder. A viewer that has not said "ok" to a command within
// kHelpViewerAnswerWait, or that ends before it says it, is ended and a fresh one given the
// page asked for; when that one does not answer either, the client gives up on the command
// and says so (the next command tries again). A viewer ends with this program, also when this
// program is killed (the kernel ends it then).
//
// What the viewer writes on its error output goes on to this program's error output through
// an OutputRelay: this program never waits on it, even when no one reads its error output.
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
// How much of the viewer's error output may wait to be written; more is left out.
inline constexpr qsizetype kHelpViewerErrorBacklog = 64 * 1024;

// Why the viewer did not take a command, for the program to say in its language.
struct HelpViewerFailure {
    enum class Kind {
        NotRun,     // it could not be run; `said` is why, in Qt's words
        Said,       // it ended before it was ready; `said` is the last line it wrote on its error output
        ExitCode,   // it ended before it was ready, saying nothing, with exit code `number`
        Signal,     // it ended before it was ready, saying nothing, on a signal
        StartTime,  // it did not say "ready" within `number` seconds (rounded up)
        NoAnswer,   // neither it nor a fresh one took the command
    };
    Kind kind = Kind::NotRun;
    QString program;  // the viewer program
    QString said;
    qint64 number = 0;
};

class HelpViewerClient : public QObject {
    Q_OBJECT
public:
    HelpViewerClient();
    ~HelpViewerClient() override;

    // Hands a help file (its path checked by findHelpFile) to the viewer, starting one when
    // none runs, and returns at once. Empty when the viewer has the command; otherwise the
    // program's path and why it could not be started (a NotRun failure as "PROGRAM\nSAID").
    QString show(const QString &file, HelpView view);
    // What the help window says after a page's name when it cannot read the page, in the
    // program's language: sent with every command from now on.
    void setUnreadableText(const QString &text);
    // Ends the viewer, when one runs.
    void end();
    // The viewer's process id; 0 when none runs.
    qint64 processId() const;
    // A viewer runs and has said "ready".
    bool viewerReady() const;

    // Another viewer program (tests: one that is missing or cannot be run, or a stand-in);
    // empty: the one beside this program.
    void setProgram(const QString &path);
    // Other waits for the "ok" and for "ready" (tests); zero: kHelpViewerAnswerWait and
    // kHelpViewerStartWait.
    void setWaits(std::chrono::milliseconds answer, std::chrono::milliseconds start);

signals:
    // The viewer's window is on screen with the file, not yet laid out; then laid out.
    void pageShowing(const QString &file);
    void pageShown(const QString &file);
    // After show() returned, the command was not taken: a viewer started on it ended or did
    // not start in time, or neither the viewer nor a fresh one answered.
    void failed(const platform::HelpViewerFailure &failure);

private:
    // Starts a viewer; the reason when it cannot.
    QString start();
    void send(const QByteArray &line);
    void readReplies();
    void readErrors();
    void viewerEnded();
    // Ends a viewer that does not answer (or ended without an answer) and gives the last
    // command to a fresh one; when that was one already, reports NoAnswer.
    void replace();
    // Ends the viewer, if one runs, and gives `command` to a fresh one.
    void restartWith(const QByteArray &command);
    // Ends the running viewer without a word to the program.
    void stop();
    // Ends the running viewer and reports why the command was not taken.
    void fail(HelpViewerFailure::Kind kind, const QString &said = {}, qint64 number = 0);
    // The program started: the one set, else the one beside this program.
    QString viewerProgram() const;

    QString program_;
    QString unreadable_;
    std::unique_ptr<QProcess> process_;
    HelpViewerLines replies_;
    QByteArray errors_;         // the end of what the viewer wrote on its error output
    QByteArray lastCommand_;
    int unanswered_ = 0;        // commands sent without an "ok" yet
    bool ready_ = false;        // the viewer said "ready"
    bool resent_ = false;       // the last command was given to a fresh viewer once already
    QTimer answerWait_;
    QTimer startWait_;
};

// The program's help viewer client.
HelpViewerClient &helpViewer();

// Keeps the program's command-line arguments as main() got them, before QApplication takes
// its own options out of them: the viewer is started with the same ones.
void keepProgramArguments(int argc, char **argv);

} // namespace platform
