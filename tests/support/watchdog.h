#pragma once
// Makes a test that would hang fail instead: unless destroyed within `limit`, the watchdog
// says so and then calls `rescue` every 100 ms (which lets the stuck call go on: opens the
// other end of a pipe, drains a full one) until it is destroyed. A test that is still stuck
// after twice the limit is ended outright. It says so on standard output: the error output may
// be what the test is stuck on.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace test_support {

class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, std::function<void()> rescue)
        : thread_([this, limit, rescue = std::move(rescue)] {
              std::unique_lock lock(mutex_);
              if (wake_.wait_for(lock, limit, [this] { return done_; }))
                  return;
              fired_ = true;
              std::printf("watchdog: the test is stuck; letting it go on\n");
              std::fflush(stdout);
              const auto end = std::chrono::steady_clock::now() + limit;
              while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; })) {
                  if (std::chrono::steady_clock::now() > end) {
                      std::printf("watchdog: the test is still stuck; ending it\n");
                      std::fflush(stdout);
                      std::abort();
                  }
                  lock.unlock();
                  rescue();
                  lock.lock();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    // The test got stuck at some point.
    bool fired() const
    {
        const std::lock_guard lock(mutex_);
        return fired_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;  // last: started once the rest is ready
};

} // namespace test_support
