#include "app/forms.h"
#include "main_window/log1.h"
#include "platform/help_viewer_client.h"
#include "platform/process_end.h"
#include "platform/standard_descriptors.h"
#include "platform/translations.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Before anything opens a file: a closed standard descriptor would be taken by it.
    platform::openClosedStandardDescriptors();
    platform::ignoreFileSizeSignal();
    // The help viewer is started with the same Qt options (-style, -stylesheet, ...), which
    // QApplication takes out of the arguments.
    platform::keepProgramArguments(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    // Message-box buttons and Qt's dialogs speak the system's language until the program's
    // language is applied.
    platform::useQtLanguage(QLocale::system());
    // The main window ends the process itself when it closes.
    QApplication::setQuitOnLastWindowClosed(false);
    app::forms().Log1();
    return app.exec();
}
