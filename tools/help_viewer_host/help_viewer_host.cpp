// help_viewer_host PAGE: asks the help viewer for PAGE as the program does, prints the
// viewer's process id once the viewer's window is on screen with it, then waits to be ended.
// Tests kill this process while the viewer is busy and see whether the viewer ends with it.
#include "platform/help_viewer_client.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    platform::HelpViewerClient viewer;
    QObject::connect(&viewer, &platform::HelpViewerClient::pageShowing, [&viewer] {
        std::printf("%lld\n", static_cast<long long>(viewer.processId()));
        std::fflush(stdout);
    });
    const QString failure = viewer.show(QString::fromLocal8Bit(argv[1]), platform::HelpView::Contents);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    return app.exec();
}
