// A recording downloaded from the simulated logger over a real pseudo-terminal, then printed
// from the File menu: Print Graph (with the description) and Print Data each to a PDF file,
// and Graph to Clipboard. With QUORVANE_PRINT_OUT naming a folder the two PDFs are kept
// there, and under a real X server (QT_QPA_PLATFORM=xcb in xvfb-run) the clipboard is also
// read back through xclip as a PNG saved there.
#include "app/forms.h"
#include "app/module1.h"
#include "logger_sim.h"
#include "main_window/log1.h"
#include "platform/format.h"
#include "platform/regional.h"
#include "support/main_window_fixture.h"
#include "support/started_main_window.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace app;
using namespace loggersim;

namespace {

constexpr int kWaitMs = 30000;

class PrintLink : public test_support::MainWindowTest {
protected:
    void SetUp() override
    {
        test_support::MainWindowTest::SetUp();
        platform::CommPort::setBackendFactory(nullptr);
        platform::resetClock();
        platform::setDecimalSeparator('.');
    }
    void TearDown() override
    {
        test_support::MainWindowTest::TearDown();
        sim.stop();
        qunsetenv("LOGGER_COM1");
        platform::resetRegionalSettings();
    }

    // The text of a PDF file through pdftotext, pages separated by form feeds.
    static QString pdfText(const QString &path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    LoggerSim sim;
};

TEST_F(PrintLink, DownloadedRecordingPrintsAndCopies)
{
    constexpr int kReadings = 1800;
    LoggerConfig c;
    c.inputType = 17;
    c.loggerNumber = 1187;
    c.memoryCode = 1;
    c.rangeCode = 1;
    c.readings = generateWaveform(Wave::Sine, kReadings, 3, 12, 600, c.inputType);
    sim.setConfig(c);
    sim.setBaud(1200);
    sim.start();
    qputenv("LOGGER_COM1", QByteArray::fromStdString(sim.slavePath()));

    Log1 &w = test_support::startMainWindowOnPort(1);
    Module1 &m = module1();
    m.clockConfirmed = 1;  // no time question
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.linkUp == 1 && w.headerDone == 1; }, kWaitMs));
    w.mnuDownload.click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.downloadProgress == 100 && w.downloadRequested == 0; },
                                kWaitMs * 2));
    ASSERT_EQ(m.readingCount, kReadings);
    m.graphTitle = "Cold store, north wall";
    m.graphIdent = "Logger 1187";
    m.graphLocation = "Hall 3";
    m.graphDescription = "Readings of the night shift. The door was opened twice; the cooling "
                         "restarted at about half past two and held the temperature after that.";
    w.redrawGraph();

    const QString out = qEnvironmentVariable("QUORVANE_PRINT_OUT", dir.path());
    const QString graphPdf = out + "/graph.pdf", dataPdf = out + "/data.pdf";
    QFile::remove(graphPdf);
    QFile::remove(dataPdf);
    ui.queueAnswer(platform::vbYes);
    ui.queuePrintAccept(graphPdf);
    w.mnuPGraph.click();
    ui.queuePrintAccept(dataPdf);
    w.mnuPData.click();
    EXPECT_TRUE(ui.messages.size() == 1 && ui.messages[0].style == (platform::vbYesNoCancel | platform::vbQuestion));

    const QString graph = pdfText(graphPdf);
    EXPECT_EQ(graph.count(QLatin1Char('\f')), 1);
    for (const char *shown : {"Cold store, north wall", "Logger 1187", "Hall 3", "night shift", "1800"})
        EXPECT_TRUE(graph.contains(shown)) << shown;
    const QString data = pdfText(dataPdf);
    EXPECT_EQ(data.count(QLatin1Char('\f')), 4);  // 1800 readings, 500 a page
    EXPECT_TRUE(data.contains(platform::formatDate(w.times[1], w.fullDateTimeFormat)));
    EXPECT_TRUE(data.contains(platform::formatDate(w.times[kReadings], w.fullDateTimeFormat)));

    w.mnuGClip.click();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), w.Picture1.image().convertToFormat(QImage::Format_RGB32));
    if (qEnvironmentVariableIsSet("QUORVANE_PRINT_OUT") && QGuiApplication::platformName() == "xcb") {
        // Another program reads the clipboard while this one serves it from its event loop.
        QProcess xclip;
        xclip.setStandardOutputFile(out + "/clipboard.png");
        xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, kWaitMs));
        EXPECT_EQ(xclip.exitCode(), 0);
    }
}

} // namespace
