// quorvane_help: the program's help viewer. The program starts it beside itself with its own
// command-line arguments and sends it the pages to show on its standard input (see
// platform/help_viewer_protocol.h). It ends at the end of that input, when its window is
// closed, and, by the kernel's hand, when the program that started it ends.
#include "help_viewer/viewer_session.h"
#include "platform/help_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    help_viewer::ViewerSession session(platform::helpWindow());
    return app.exec();
}
