#pragma once
// A window-test base for probe loggers: the main window started on the in-memory port with
// its timers stopped (handlers run only when a test calls them), the shipped
// probe-definition file in the program folder (the test's own folder), and helpers that
// read a status header and download a block the way the timers would.
#include "app/forms.h"
#include "core/module1.h"
#include "core/status_header.h"
#include "files/settings_file.h"
#include "main_window/log1.h"
#include "platform/data_folders.h"
#include "support/main_window_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace test_support {

// A one-byte-layout status header of input type `type`, logger 513, 100 readings, one day
// elapsed, range code 0.
inline QByteArray oneByteHeader(int type)
{
    QByteArray h = QByteArray::fromHex("00 0102 ffff ffff ffff ffff 008001 00 00 10 6300 0000 00");
    h[16] = char(type);
    return h;
}

class ProbeLoggerTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        platform::setProgramFolder(dir.path());
        ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/probes.dat"), dir.filePath("probes.dat")));
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        platform::setProgramFolder(QString());
    }

    // Writes the settings file the window starts with; `adjust` may add recall rows.
    void writeSettings(const std::function<void(app::Module1 &)> &adjust = {})
    {
        auto stored = std::make_unique<app::Module1>();
        stored->commPort = 1;
        stored->languageIndex = 1;
        stored->baudRate = 1200;
        if (adjust)
            adjust(*stored);
        app::writeSettingsFile(app::kSettingsFileName, *stored);
    }

    app::Log1 &start()
    {
        if (!QFile::exists("loglang.txt")) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
        }
        if (!QFile::exists(app::kSettingsFileName))
            writeSettings();
        app::Log1 &w = app::forms().Log1();
        for (platform::Timer *t : {&w.Timer1, &w.Timer2, &w.Timer3, &w.Timer4, &w.Timer5, &w.Timer6,
                                   &w.Timer8, &w.Timer9, &w.Timer10})
            t->setInterval(0);
        port->takeWritten();
        return w;
    }

    void readHeader(app::Log1 &w, const QByteArray &header)
    {
        app::module1().linkState = 1;
        w.Timer1_Timer();
        port->push(QByteArray(1, char(app::kAcknowledge)) + header);
    }

    // Reads the header, then takes `block` (as many bytes as the header announces) as the
    // logger's memory, committed after two quiet ticks of the memory request's timer.
    void download(app::Log1 &w, const QByteArray &header, const QByteArray &block)
    {
        readHeader(w, header);
        app::module1().linkState = 2;
        w.downloadRequested = 1;
        w.Timer2_Timer();
        port->push(QByteArray(1, char(app::kAcknowledge)) + block);
        w.Timer2_Timer();
        w.Timer2_Timer();
    }
};

} // namespace test_support
