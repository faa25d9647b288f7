#pragma once
// A base for window tests that start the main window: an empty temporary folder as the
// current folder (where the settings and language files live), another empty one as the
// program's own folder (where shipped data files are looked for next), an in-memory serial port,
// a fixed PC clock, scripted message boxes and a recorded process end instead of a real
// one. TearDown destroys every window, ends a help viewer a test started and puts everything
// back.
#include "core/awaited_reply.h"
#include "core/module1.h"
#include "platform/comm_backend_memory.h"
#include "platform/data_folders.h"
#include "platform/date_serial.h"
#include "platform/form_registry.h"
#include "platform/help_viewer_client.h"
#include "platform/process_end.h"
#include "platform/scripted_interaction.h"
#include "platform/translations.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace test_support {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::resetModule1();
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        ASSERT_TRUE(programDir.isValid());
        platform::setProgramFolder(programDir.path());
        platform::CommPort::setBackendFactory([this] { return makeBackend(); });
        platform::setProcessEndHandler([this](int code) { endCodes << code; });
        platform::setClockForTests([] { return platform::makeDateSerial(2024, 3, 5, 14, 7, 9); });
    }

    void TearDown() override
    {
        platform::destroyAllForms();
        platform::helpViewer().end();
        platform::helpViewer().setProgram(QString());
        platform::helpViewer().setWaits({}, {});
        platform::CommPort::setBackendFactory(nullptr);
        platform::setProcessEndHandler(nullptr);
        platform::resetClock();
        app::setLinkClockForTests(nullptr);
        QDir::setCurrent(previousDir);
        platform::setProgramFolder(QString());
        platform::useQtLanguage(QLocale::c());  // Qt's own texts back in English
        app::resetModule1();
    }

    // The serial device of the next port created; `port` points at the latest one.
    virtual std::unique_ptr<platform::CommBackend> makeBackend()
    {
        auto b = std::make_unique<platform::MemoryCommBackend>();
        port = b.get();
        return b;
    }

    QTemporaryDir dir;
    QTemporaryDir programDir;
    QString previousDir;
    platform::MemoryCommBackend *port = nullptr;
    QList<int> endCodes;
    platform::ScriptedInteraction ui;
};

// Runs `action` once window T is shown modally: polls the event loop (which runs inside the
// modal showing) and gives up after a generous limit, leaving the test's assertions to say so.
template <class T>
void whenShownModally(QObject *owner, std::function<void(T &)> action)
{
    auto *poll = new QTimer(owner);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, action] {
        if (platform::formCreated<T>() && platform::form<T>().shownModally()) {
            poll->stop();
            poll->deleteLater();
            action(platform::form<T>());
        } else if (clock->elapsed() > 20000) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(5);
}

} // namespace test_support
