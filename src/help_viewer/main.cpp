// quorvane_help: the program's help viewer. The program starts it beside itself with its own
// command-line arguments and sends it the pages to show on its standard input (see
// platform/help_viewer_protocol.h). It ends at the end of that input, when its window is
// closed, and, by the kernel's hand, when the program that started it ends.
#include "help_viewer/viewer_session.h"
#include "platform/help_window.h"
#include "platform/standard_descriptors.h"

#include <QApplication>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    // Before anything opens a file: a closed standard descriptor would be taken by it.
    platform::openClosedStandardDescriptors();
    // The replies get standard output to themselves: what a library prints there goes to the
    // error output instead, and never into a reply.
    int replies = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (replies < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        replies = STDOUT_FILENO;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    help_viewer::ViewerSession session(platform::helpWindow(), replies);
    return app.exec();
}
