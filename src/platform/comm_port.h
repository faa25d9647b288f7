#pragma once
// CommPort: the serial control the windows drive. A port number, a line-settings text such as
// "4800,N,8,2", open and close, a receive buffer of a chosen size that a read empties, a
// receive threshold and a receive event, the RTS line, and binary input and output.
//
// COM n opens the device named in the environment variable LOGGER_COMn (n = 1 to 4), else
// /dev/ttyS(n-1). A missing or unusable device raises error 68, a refused one (permission,
// already in use) error 70. The device itself sits behind CommBackend: the Qt serial port
// for real ports and pseudo-terminals, and an in-memory port for tests.
#include "platform/errors.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// Error numbers of the serial control that the platform error list does not carry.
inline constexpr int ErrInvalidPropertyValue = 380;  // a malformed settings text
inline constexpr int ErrInvalidPortNumber = 8002;    // a port number outside 1..16
inline constexpr int ErrPortAlreadyOpen = 8005;      // changing the port number while open

// Line settings parsed from "baud,parity,data bits,stop bits".
struct LineSettings {
    int baud = 9600;
    char parity = 'N';  // N, E, O, M or S
    int dataBits = 8;   // 5..8
    int stopBits = 1;   // 1 or 2 (a "1.5" is kept as 2: the only use of 1.5 is with 5 data bits)

    friend bool operator==(const LineSettings &, const LineSettings &) = default;
};

// Parses a settings text; raises ErrInvalidPropertyValue when it is malformed.
LineSettings parseLineSettings(const QString &text);

// The device under a CommPort. open() raises PlatformError 68 or 70; the other calls are made
// only while open. The backend calls dataReady when bytes can be read and deviceLost when the
// device failed while open (unplugged, hung up); it is then closed.
class CommBackend {
public:
    virtual ~CommBackend() = default;
    virtual void open(const QString &device, const LineSettings &settings, bool rts) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void applyLineSettings(const LineSettings &settings) = 0;
    virtual void setRts(bool on) = 0;
    virtual QByteArray readAvailable() = 0;
    virtual void write(const QByteArray &bytes) = 0;

    std::function<void()> dataReady;
    std::function<void()> deviceLost;
};

class CommPort {
public:
    // Event kinds reported by commEvent().
    static constexpr int comEvReceive = 2;

    using BackendFactory = std::function<std::unique_ptr<CommBackend>()>;

    // A port on the backend that the process-wide factory makes (the Qt serial port unless
    // setBackendFactory replaced it).
    CommPort();
    explicit CommPort(std::unique_ptr<CommBackend> backend);
    ~CommPort();
    CommPort(const CommPort &) = delete;
    CommPort &operator=(const CommPort &) = delete;

    // Replaces the backend every later default-constructed CommPort gets; nullptr restores
    // the Qt serial port. Window tests install the in-memory port this way.
    static void setBackendFactory(BackendFactory factory);
    // The device that COM n opens: $LOGGER_COMn for n = 1..4 when set, else /dev/ttyS(n-1).
    static QString devicePath(int port);

    int commPort() const { return commPort_; }
    // 1..16, else error 8002; while the port is open, error 8005.
    void setCommPort(int port);

    QString settings() const { return settingsText_; }
    // Takes effect at once on an open port.
    void setSettings(const QString &text);
    const LineSettings &lineSettings() const { return line_; }

    bool portOpen() const;
    // Opening raises 68 or 70 (see above) and leaves the port closed; opening an open port
    // or closing a closed one does nothing. Closing empties the receive buffer.
    void setPortOpen(bool open);

    // Bytes that one input() takes; 0 takes everything received.
    int inputLen() const { return inputLen_; }
    void setInputLen(int n);

    // Size of the receive buffer; bytes arriving while it is full are lost.
    int inBufferSize() const { return inBufferSize_; }
    void setInBufferSize(int n);
    // Bytes waiting in the receive buffer (0 while closed). Setting 0 empties it.
    int inBufferCount() const;
    void setInBufferCount(int n);
    // Bytes lost because the receive buffer was full, since the port was opened.
    qint64 overrunCount() const { return overrun_; }

    // The receive event fires when data arrives and at least rThreshold bytes wait;
    // 0 turns it off.
    int rThreshold() const { return rThreshold_; }
    void setRThreshold(int n);

    bool rtsEnable() const { return rts_; }
    void setRtsEnable(bool on);

    // Takes up to inputLen bytes (all with 0) from the receive buffer; empty while closed.
    QByteArray input();
    // Sends bytes; does nothing while the port is closed.
    void output(const QByteArray &bytes);

    // Kind of the event being reported (comEvReceive), read inside onComm.
    int commEvent() const { return commEvent_; }
    // The receive event. It never re-enters: data arriving while it runs (a message box
    // open inside it) is reported once it has returned.
    std::function<void()> onComm;

    CommBackend &backend() { return *backend_; }

private:
    bool absorb();  // moves what the device holds into the receive buffer; true when any
    void pullFromBackend();
    void dispatchReceive();

    std::unique_ptr<CommBackend> backend_;
    int commPort_ = 1;
    QString settingsText_ = QStringLiteral("9600,N,8,1");
    LineSettings line_;
    int inputLen_ = 0;
    int inBufferSize_ = 1024;
    int rThreshold_ = 0;
    bool rts_ = false;
    QByteArray buffer_;
    qint64 overrun_ = 0;
    int commEvent_ = 0;
    bool dispatching_ = false;
    bool dispatchAgain_ = false;
};

} // namespace platform
