#include "platform/help_viewer_client.h"

#include "platform/output_relay.h"
#include "platform/translations.h"

#include <QCoreApplication>
#include <QProcess>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace platform {

namespace {

QStringList &programArguments()
{
    static QStringList arguments;
    return arguments;
}

QString besideProgram()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kHelpViewerProgram);
}

// The last line the viewer wrote on its error output; empty when it wrote none.
QString lastLine(const QByteArray &errors)
{
    const QList<QByteArray> lines = errors.trimmed().split('\n');
    return lines.isEmpty() ? QString() : QString::fromLocal8Bit(lines.last().trimmed());
}

// This program's error output, where the viewers' error output goes on.
OutputRelay &errorOutput()
{
    static auto *relay = new OutputRelay(STDERR_FILENO, kHelpViewerErrorBacklog, kHelpViewerProgram);
    return *relay;
}

} // namespace

void keepProgramArguments(int argc, char **argv)
{
    QStringList &arguments = programArguments();
    arguments.clear();
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
}

HelpViewerClient::HelpViewerClient()
{
    answerWait_.setSingleShot(true);
    answerWait_.setInterval(kHelpViewerAnswerWait);
    connect(&answerWait_, &QTimer::timeout, this, &HelpViewerClient::replace);
    startWait_.setSingleShot(true);
    startWait_.setInterval(kHelpViewerStartWait);
    connect(&startWait_, &QTimer::timeout, this, [this] {
        fail(HelpViewerFailure::Kind::StartTime, {}, (startWait_.interval() + 999) / 1000);
    });
}

HelpViewerClient::~HelpViewerClient() { stop(); }

void HelpViewerClient::setProgram(const QString &path)
{
    stop();
    program_ = path;
}

void HelpViewerClient::setWaits(std::chrono::milliseconds answer, std::chrono::milliseconds start)
{
    answerWait_.setInterval(answer.count() > 0 ? answer : kHelpViewerAnswerWait);
    startWait_.setInterval(start.count() > 0 ? start : kHelpViewerStartWait);
}

void HelpViewerClient::setUnreadableText(const QString &text) { unreadable_ = text; }

qint64 HelpViewerClient::processId() const { return process_ ? process_->processId() : 0; }

bool HelpViewerClient::viewerReady() const { return process_ && ready_; }

QString HelpViewerClient::viewerProgram() const { return program_.isEmpty() ? besideProgram() : program_; }

void HelpViewerClient::fail(HelpViewerFailure::Kind kind, const QString &said, qint64 number)
{
    stop();
    emit failed({kind, viewerProgram(), said, number});
}

QString HelpViewerClient::show(const QString &file, HelpView view)
{
    resent_ = false;
    if (!process_) {
        const QString reason = start();
        if (!reason.isEmpty())
            return viewerProgram() + QLatin1Char('\n') + reason;
    }
    send(helpViewerCommandLine({view, qtLanguage().name(), file, unreadable_}));
    return {};
}

void HelpViewerClient::end()
{
    stop();
    lastCommand_.clear();
}

QString HelpViewerClient::start()
{
    auto viewer = std::make_unique<QProcess>();
    viewer->setProgram(viewerProgram());
    viewer->setArguments(programArguments());
    const pid_t parent = ::getpid();
    viewer->setChildProcessModifier([parent] {
        // The kernel ends the viewer when this program ends, however it ends; a program that
        // ended before this line leaves no viewer either.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
    connect(viewer.get(), &QProcess::readyReadStandardOutput, this, &HelpViewerClient::readReplies);
    connect(viewer.get(), &QProcess::readyReadStandardError, this, &HelpViewerClient::readErrors);
    connect(viewer.get(), &QProcess::finished, this, &HelpViewerClient::viewerEnded);
    viewer->start();
    if (!viewer->waitForStarted())
        return viewer->errorString();
    process_ = std::move(viewer);
    ready_ = false;
    unanswered_ = 0;
    replies_ = {};
    errors_.clear();
    startWait_.start();
    return {};
}

void HelpViewerClient::send(const QByteArray &line)
{
    process_->write(line);
    ++unanswered_;
    lastCommand_ = line;
    if (ready_ && !answerWait_.isActive())
        answerWait_.start();
}

void HelpViewerClient::readReplies()
{
    if (!process_)
        return;
    replies_.add(process_->readAllStandardOutput());
    while (const std::optional<QByteArray> line = replies_.next()) {
        const std::optional<HelpViewerReply> reply = parseHelpViewerReply(*line);
        if (!reply)
            continue;
        switch (reply->kind) {
        case HelpViewerReplyKind::Ready:
            ready_ = true;
            startWait_.stop();
            if (unanswered_ > 0)
                answerWait_.start();
            break;
        case HelpViewerReplyKind::Ok:
            unanswered_ = std::max(0, unanswered_ - 1);
            if (unanswered_ == 0)
                answerWait_.stop();
            else
                answerWait_.start();  // the next command's wait
            break;
        case HelpViewerReplyKind::Showing:
            emit pageShowing(reply->file);
            break;
        case HelpViewerReplyKind::Shown:
            emit pageShown(reply->file);
            break;
        }
    }
}

void HelpViewerClient::readErrors()
{
    if (!process_)
        return;
    // What the viewer says goes on to this program's error output, never holding this
    // program up; its end is kept as the reason when the viewer cannot start.
    const QByteArray bytes = process_->readAllStandardError();
    errorOutput().pass(bytes);
    errors_ = (errors_ + bytes).right(1024);
}

void HelpViewerClient::viewerEnded()
{
    readReplies();
    readErrors();
    const bool commandLost = unanswered_ > 0;
    const bool normalEnd = process_->exitStatus() == QProcess::NormalExit;
    if (!ready_) {
        const QString said = lastLine(errors_);
        if (!said.isEmpty())
            fail(HelpViewerFailure::Kind::Said, said);
        else if (normalEnd)
            fail(HelpViewerFailure::Kind::ExitCode, {}, process_->exitCode());
        else
            fail(HelpViewerFailure::Kind::Signal);
        return;
    }
    // A viewer that ended with a command unanswered (it crashed, or its window was closed,
    // just as the command came) did not answer it; one that ended between commands is
    // replaced by the next command.
    if (commandLost)
        replace();
    else
        stop();
}

void HelpViewerClient::replace()
{
    if (!process_ || unanswered_ == 0)
        return;
    // One fresh viewer a command: one that does not answer either is not replaced again.
    if (resent_) {
        fail(HelpViewerFailure::Kind::NoAnswer);
        return;
    }
    resent_ = true;
    restartWith(lastCommand_);
}

void HelpViewerClient::restartWith(const QByteArray &command)
{
    stop();
    const QString reason = start();
    if (!reason.isEmpty()) {
        fail(HelpViewerFailure::Kind::NotRun, reason);
        return;
    }
    send(command);
}

void HelpViewerClient::stop()
{
    answerWait_.stop();
    startWait_.stop();
    ready_ = false;
    unanswered_ = 0;
    if (!process_)
        return;
    // Deleted later: this may run in one of the process's own signals.
    QProcess *viewer = process_.release();
    viewer->disconnect(this);
    viewer->kill();
    viewer->waitForFinished();
    viewer->deleteLater();
}

HelpViewerClient &helpViewer()
{
    static auto *client = new HelpViewerClient;
    return *client;
}

} // namespace platform
