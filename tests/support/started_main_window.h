#pragma once
// Starts the main window for a window test: the shipped language file (English chosen) and
// a settings file naming `storedPort` at 1200 baud in the current folder, then the window
// itself. Use inside a test_support::MainWindowTest, whose folder and serial device it uses.
#include "app/forms.h"
#include "core/module1.h"
#include "files/settings_file.h"
#include "main_window/log1.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace test_support {

inline app::Log1 &startMainWindowOnPort(int storedPort)
{
    EXPECT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
    auto stored = std::make_unique<app::Module1>();
    stored->commPort = app::Int16(storedPort);
    stored->languageIndex = 1;
    stored->baudRate = 1200;
    app::writeSettingsFile(app::kSettingsFileName, *stored);
    return app::forms().Log1();
}

// Stops every timer of the main window, so its handlers run only when a test calls them.
inline void stopTimers(app::Log1 &w)
{
    for (platform::Timer *t : {&w.Timer1, &w.Timer2, &w.Timer3, &w.Timer4, &w.Timer5, &w.Timer6,
                               &w.Timer8, &w.Timer9, &w.Timer10})
        t->setInterval(0);
}

} // namespace test_support
