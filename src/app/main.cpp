#include "app/forms.h"
#include "main_window/log1.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    // The main window ends the process itself when it closes.
    QApplication::setQuitOnLastWindowClosed(false);
    app::forms().Log1();
    return app.exec();
}
