// A recording downloaded from the simulated logger over a real pseudo-terminal, then printed
// from the File menu: Print Graph (with the description) and Print Data each to a PDF file,
// and Graph to Clipboard. With QUORVANE_PRINT_OUT naming a folder the two PDFs are kept
// there, and under a real X server (QT_QPA_PLATFORM=xcb in xvfb-run) the clipboard is also
// read back through xclip as a PNG saved there.
#include "app/forms.h"
#include "core/module1.h"
#include "logger_sim.h"
#include "main_window/log1.h"
#include "platform/format.h"
#include "support/pdf_text.h"
#include "support/simulator_window_fixture.h"
#include "support/started_main_window.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace app;
using namespace loggersim;
using test_support::pdfPageCount;
using test_support::pdfText;

namespace {

constexpr int kWaitMs = 30000;

class PrintLink : public test_support::SimulatorWindowTest {};

TEST_F(PrintLink, DownloadedRecordingPrintsAndCopies)
{
    constexpr int kReadings = 1800;
    LoggerConfig c;
    c.inputType = 17;
    c.loggerNumber = 1187;
    c.memoryCode = 1;
    c.rangeCode = 1;
    c.readings = generateWaveform(Wave::Sine, kReadings, 3, 12, 600, c.inputType);
    startSimulator(c);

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
    EXPECT_EQ(pdfPageCount(graph), 1);
    for (const char *shown : {"Cold store, north wall", "Logger 1187", "Hall 3", "night shift", "1800"})
        EXPECT_TRUE(graph.contains(shown)) << shown;
    const QString data = pdfText(dataPdf);
    EXPECT_EQ(pdfPageCount(data), 4);  // 1800 readings, 500 a page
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
