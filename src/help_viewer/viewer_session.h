#pragma once
// The help viewer's side of the protocol (platform/help_viewer_protocol.h): reads commands on
// standard input, replies on the descriptor it is given, and shows each page in the help window. A command is answered "ok" at once;
// the window then comes to the front with the file's name and the busy pointer, and only once
// it is on screen is the page read and laid out, however long that takes. The end of the
// input ends the viewer.
#include "platform/help_viewer_protocol.h"
#include "platform/help_window.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <optional>

namespace help_viewer {

class ViewerSession : public QObject {
public:
    // `replies`: where the replies go (the program's end of the viewer's standard output).
    ViewerSession(platform::HelpWindow &window, int replies);

private:
    void reply(const platform::HelpViewerReply &reply);
    void readCommands();
    void take(const platform::HelpViewerCommand &command);
    // Lays the page out once the window is on screen (or after a second without it).
    void showWhenOnScreen();

    platform::HelpWindow &window_;
    int replies_;
    QSocketNotifier input_;
    platform::HelpViewerLines lines_;
    std::optional<platform::HelpViewerCommand> waiting_;  // presented, not yet laid out
    QElapsedTimer presented_;
    QTimer onScreen_;
};

} // namespace help_viewer
