#pragma once

#include <atomic>
#include <chrono>

namespace tarnwick {

// What every long core operation (the removal run, the folder walk) reports through: a chance to
// handle pending work, a clock, and a stop request. The operation never decides how anything is
// shown; a front end derives from it and adds the reports of its operation.
class Reporter {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~Reporter() = default;
    // A chance for the caller to handle pending work (repaints, clicks, signals).
    virtual void yield() {}
    // The clock the operation paces its yields by; tests replace it.
    virtual Clock::time_point now() const { return Clock::now(); }

    // Asks the operation to stop at its next check; safe to call from the yield, another thread or
    // a signal handler.
    void requestStop() noexcept { m_stopRequested.store(true, std::memory_order_relaxed); }
    bool stopRequested() const noexcept { return m_stopRequested.load(std::memory_order_relaxed); }

private:
    static_assert(std::atomic<bool>::is_always_lock_free);
    std::atomic<bool> m_stopRequested{false};
};

// Thrown where an operation checks for a stop request inside a step (a source that waits for
// input, say): the operation ends there as it does at any stop.
struct StopRequested {};

// Passes the reporter's yield on at most every `interval`, so a long operation costs the window
// almost nothing.
class TimedYield {
public:
    static constexpr auto kDefaultInterval = std::chrono::milliseconds(20);

    explicit TimedYield(Reporter& reporter, Reporter::Clock::duration interval = kDefaultInterval)
        : m_reporter(reporter), m_interval(interval), m_last(reporter.now()) {}
    void now() {
        m_reporter.yield();
        m_last = m_reporter.now();
    }
    void whenDue() {
        if (m_reporter.now() - m_last >= m_interval) {
            now();
        }
    }

private:
    Reporter& m_reporter;
    Reporter::Clock::duration m_interval;
    Reporter::Clock::time_point m_last;
};

}  // namespace tarnwick
