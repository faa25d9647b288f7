// The start-up anchor of scripts/bench_compare.sh: a bare Qt main window with a menu bar,
// started and shown the way the program's main window is.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Anchor"));
    for (const char *menu : {"&File", "&Time Set", "&Download", "&Port", "&Help"})
        w.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("Item"));
    w.resize(1200, 900);
    w.show();
    return app.exec();
}
