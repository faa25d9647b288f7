/*
 * Tracks the one outstanding logger request. sent() arms it and resets the count, and take()
 * counts bytes once a read opening with the acknowledge byte has started the reply. overdue()
 * picks its silence limit by whether the reply has started. linkClockMs supplies the times, from
 * the test clock when one is set.
 */
#include "core/awaited_reply.h"

#include "core/status_header.h"

#include <QElapsedTimer>

namespace app {

void AwaitedReply::sent(char letter, int replyBytes, qint64 nowMs)
{
    letter_ = letter;
    length_ = replyBytes;
    received_ = 0;
    started_ = false;
    sentAt_ = nowMs;
    lastByteAt_ = nowMs;
}

bool AwaitedReply::take(const QByteArray &read, qint64 nowMs)
{
    if (!waiting() || read.isEmpty())
        return false;
    if (!started_) {
        if (static_cast<unsigned char>(read[0]) != kAcknowledge)
            return false;
        started_ = true;
    }
    // The acknowledge byte counts toward length_, so a 5-byte reply is complete after reads of 2
    // and 3 bytes.
    received_ += int(read.size());
    lastByteAt_ = nowMs;
    return true;
}

bool AwaitedReply::overdue(qint64 nowMs) const
{
    if (!waiting())
        return false;
    return started_ ? nowMs - lastByteAt_ > kReplyGapMs : nowMs - sentAt_ > kReplyStartMs;
}

namespace {
std::function<qint64()> &testClock()
{
    static std::function<qint64()> clock;
    return clock;
}
} // namespace

qint64 linkClockMs()
{
    if (testClock())
        return testClock()();
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

void setLinkClockForTests(std::function<qint64()> clock) { testClock() = std::move(clock); }

} // namespace app
