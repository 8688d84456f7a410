#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

namespace tarnwick::app {

// Lets the window handle pending events from inside a long loop, but only when some time has
// passed since the last time, so that a loop calling it for every line stays fast.
class EventPump {
public:
    static constexpr qint64 kIntervalMs = 15;

    // `clockMs` answers a monotonic time in milliseconds.
    explicit EventPump(std::function<qint64()> clockMs = monotonicClockMs);

    void yieldIfDue();
    qint64 clockMs() const { return m_clockMs(); }

    static qint64 monotonicClockMs();

private:
    std::function<qint64()> m_clockMs;
    std::optional<qint64> m_lastMs;
};

}  // namespace tarnwick::app
