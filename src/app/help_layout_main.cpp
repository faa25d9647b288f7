// quorvane_help_layout: lays out one help page, read from standard input, the way the help
// window will, within a budget of processor time; the program shows only a page this
// process finished with exit code 0. A page whose layout takes longer is ended by SIGPROF.
//   quorvane_help_layout html|text NARROW_WIDTH WIDE_WIDTH SCREEN_HEIGHT BUDGET_MS FONT
#include "platform/help_layout.h"

#include <QFile>
#include <QGuiApplication>

#include <sys/time.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 7)
        return 2;
    // The budget counts from the start, Qt's own start-up included.
    const long budgetMs = std::strtol(argv[5], nullptr, 10);
    if (budgetMs <= 0)
        return 2;
    itimerval budget{};
    budget.it_value.tv_sec = budgetMs / 1000;
    budget.it_value.tv_usec = (budgetMs % 1000) * 1000;
    setitimer(ITIMER_PROF, &budget, nullptr);

    platform::HelpLayoutSizes sizes;
    sizes.narrowWidth = std::atoi(argv[2]);
    sizes.wideWidth = std::atoi(argv[3]);
    sizes.screenHeight = std::atoi(argv[4]);
    sizes.font = QString::fromUtf8(argv[6]);
    const bool plainText = QByteArray(argv[1]) == "text";
    if (sizes.narrowWidth <= 0 || sizes.wideWidth <= 0 || sizes.screenHeight <= 0)
        return 2;
    // It never shows a window, so it needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 2;
    const QString text = QString::fromUtf8(in.readAll());
    platform::layOutHelpPageHere(text, plainText, sizes);
    return 0;
}
