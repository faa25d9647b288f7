/*
 * Lays help pages out either in this process, as the layout program does, or by running that
 * program and waiting for it under a deadline. helpPageLaysOut passes the page kind, both widths,
 * the screen height, the processor budget and the font as arguments. The page itself goes in as
 * UTF-8 on standard input. Success is a normal exit with code 0. Two file-level durations hold the
 * test overrides, where zero means the constants apply.
 */
#include "platform/help_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>

namespace platform {

namespace {

// Zero means no override: the kHelpLayoutBudget and kHelpLayoutWait constants are used.
std::chrono::milliseconds budgetForTests{0};
std::chrono::milliseconds waitForTests{0};

// A document that loads nothing a page refers to, as the help window's browser does.
class HelpDocument : public QTextDocument {
protected:
    // An empty result for every image, style sheet or other resource keeps the layout from reading
    // anything but the page text.
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

} // namespace

HelpLayoutSizes helpLayoutSizes()
{
    HelpLayoutSizes sizes;
    // The help window is at least 320 pixels wide; its frame, margins and scroll bar take
    // about 40 of them.
    sizes.narrowWidth = 280;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Never below the narrow width; without a primary screen, the struct's default wide width
        // and height stay.
        sizes.wideWidth = std::max(sizes.narrowWidth, screen->availableGeometry().width());
        // At least 1, so the QImage drawn into below is never empty.
        sizes.screenHeight = std::max(1, screen->availableGeometry().height());
    }
    sizes.font = QGuiApplication::font().toString();
    return sizes;
}

void layOutHelpPageHere(const QString &text, bool plainText, const HelpLayoutSizes &sizes)
{
    HelpDocument doc;
    QFont font;
    if (font.fromString(sizes.font))
        doc.setDefaultFont(font);
    if (plainText)
        doc.setPlainText(text);
    else
        doc.setHtml(text);
    for (const int width : {sizes.narrowWidth, sizes.wideWidth}) {
        doc.setTextWidth(width);
        // Asking for the size forces the whole document to be laid out at this width, not only
        // what the drawing touches.
        doc.documentLayout()->documentSize();
        QImage screen(width, sizes.screenHeight, QImage::Format_RGB32);
        QPainter painter(&screen);
        doc.drawContents(&painter, QRectF(0, 0, width, sizes.screenHeight));
    }
}

bool helpPageLaysOut(const QString &text, bool plainText, const HelpLayoutSizes &sizes)
{
    QProcess layout;
    layout.setProgram(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                      QLatin1String(kHelpLayoutProgram));
    layout.setArguments({plainText ? QStringLiteral("text") : QStringLiteral("html"),
                         QString::number(sizes.narrowWidth), QString::number(sizes.wideWidth),
                         QString::number(sizes.screenHeight),
                         QString::number((budgetForTests.count() > 0 ? budgetForTests : kHelpLayoutBudget).count()),
                         sizes.font});
    layout.setStandardOutputFile(QProcess::nullDevice());
    layout.setStandardErrorFile(QProcess::nullDevice());

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&layout, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&layout, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    layout.start();
    // A missing or unstartable program counts as a page that did not lay out.
    if (!layout.waitForStarted())
        return false;
    layout.write(text.toUtf8());
    // Closing the channel gives the program the end of its input, so it can stop reading.
    layout.closeWriteChannel();
    deadline.start(waitForTests.count() > 0 ? waitForTests : kHelpLayoutWait);
    // The process may already have finished, and its finished signal would then never end the
    // loop, which would run until the deadline.
    if (layout.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Still running after the deadline: the process is killed and reaped before the page is
    // refused.
    if (layout.state() != QProcess::NotRunning) {
        layout.kill();
        layout.waitForFinished();
        return false;
    }
    return layout.exitStatus() == QProcess::NormalExit && layout.exitCode() == 0;
}

void setHelpLayoutLimitsForTests(std::chrono::milliseconds budget, std::chrono::milliseconds wait)
{
    budgetForTests = budget;
    waitForTests = wait;
}

} // namespace platform
