#include "help_viewer/viewer_session.h"

#include "platform/translations.h"

#include <QCoreApplication>
#include <QWindow>

#include <cerrno>
#include <unistd.h>

namespace help_viewer {

namespace {

// How long the window may take to come on screen before the page is laid out all the same
// (a window the window manager keeps hidden is never exposed).
constexpr int kOnScreenWaitMs = 1000;

void sendLine(int fd, const QByteArray &line)
{
    qsizetype sent = 0;
    while (sent < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + sent, std::size_t(line.size() - sent));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // the program is gone; the end of its input follows
        sent += n;
    }
}

} // namespace

ViewerSession::ViewerSession(platform::HelpWindow &window, int replies)
    : window_(window), replies_(replies), input_(STDIN_FILENO, QSocketNotifier::Read)
{
    connect(&input_, &QSocketNotifier::activated, this, &ViewerSession::readCommands);
    onScreen_.setInterval(10);
    connect(&onScreen_, &QTimer::timeout, this, &ViewerSession::showWhenOnScreen);
    // A line end first: whatever stray bytes reached the program before this line are a line
    // of their own, which the program passes over, and "ready" is read as itself.
    QTimer::singleShot(0, this, [this] { sendLine(replies_, '\n' + platform::helpViewerReplyLine({platform::HelpViewerReplyKind::Ready, {}})); });
}

void ViewerSession::reply(const platform::HelpViewerReply &reply) { sendLine(replies_, platform::helpViewerReplyLine(reply)); }

void ViewerSession::readCommands()
{
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        input_.setEnabled(false);
        QCoreApplication::quit();
        return;
    }
    lines_.add(QByteArrayView(buffer, n));
    while (const std::optional<QByteArray> line = lines_.next())
        if (const std::optional<platform::HelpViewerCommand> command = platform::parseHelpViewerCommand(*line))
            take(*command);
}

void ViewerSession::take(const platform::HelpViewerCommand &command)
{
    reply({platform::HelpViewerReplyKind::Ok, {}});
    platform::useQtLanguage(QLocale(command.language));
    window_.setUnreadableText(command.unreadable);
    window_.present(command.file);
    waiting_ = command;
    presented_.start();
    onScreen_.start();
}

void ViewerSession::showWhenOnScreen()
{
    const QWindow *handle = window_.windowHandle();
    if (handle && !handle->isExposed() && presented_.elapsed() < kOnScreenWaitMs)
        return;
    onScreen_.stop();
    if (!waiting_)
        return;
    const platform::HelpViewerCommand command = *waiting_;
    // The empty window is drawn and reaches the display before the page can hold the viewer up.
    window_.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (waiting_ != command || onScreen_.isActive())
        return;  // a newer command came meanwhile: it is shown instead
    waiting_.reset();
    reply({platform::HelpViewerReplyKind::Showing, command.file});
    window_.showFile(command.file, command.view);
    reply({platform::HelpViewerReplyKind::Shown, command.file});
}

} // namespace help_viewer
