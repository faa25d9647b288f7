#pragma once
// The reply the link waits for. The logger is asked one thing at a time: a request is out
// from the moment it is sent until its whole reply has come, or until the logger has stayed
// silent too long (kReplyStartMs before the acknowledge byte, kReplyGapMs between the bytes
// of a reply once it has started). Whatever comes meanwhile is that request's reply, even if
// the link has moved on since; so a slow logger's late bytes are never taken for the reply to
// a later request.
#include <QByteArray>
#include <QtGlobal>
#include <functional>

namespace app {

// A logger answers within a second; the window leaves room for a busy machine.
inline constexpr qint64 kReplyStartMs = 1500;
inline constexpr qint64 kReplyGapMs = 1000;

class AwaitedReply {
public:
    // A request went out whose reply is `replyBytes` long, the acknowledge byte included.
    void sent(char letter, int replyBytes, qint64 nowMs);
    void clear() { letter_ = 0; }

    bool waiting() const { return letter_ != 0; }
    char letter() const { return letter_; }
    bool started() const { return started_; }
    // Every byte of the reply came.
    bool complete() const { return started_ && received_ >= length_; }

    // A read from the port while the reply is awaited. Before the reply starts, a read whose
    // first byte is not the acknowledge byte is noise and does not count; returns whether
    // the read counted as part of the reply.
    bool take(const QByteArray &read, qint64 nowMs);

    // The logger stayed silent too long: no acknowledge byte within kReplyStartMs of the
    // request, or no byte within kReplyGapMs once the reply started.
    bool overdue(qint64 nowMs) const;

private:
    char letter_ = 0;
    int length_ = 0;
    int received_ = 0;
    bool started_ = false;
    qint64 sentAt_ = 0;
    qint64 lastByteAt_ = 0;
};

// Milliseconds on a monotonic clock, for the reply windows.
qint64 linkClockMs();
// Tests that drive the link by hand replace that clock (nullptr: the monotonic one again).
void setLinkClockForTests(std::function<qint64()> clock);

} // namespace app
