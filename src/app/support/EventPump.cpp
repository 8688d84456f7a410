/*
 * Throttles QCoreApplication::processEvents to at most one call per kIntervalMs of the injected
 * clock.
 */
#include "app/support/EventPump.h"

#include <utility>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace tarnwick::app {

EventPump::EventPump(std::function<qint64()> clockMs) : m_clockMs(std::move(clockMs)) {}

void EventPump::yieldIfDue() {
    const qint64 now = m_clockMs();
    // The first call always pumps. With the last pump at 100 ms, a call at 110 ms returns at once
    // and one at 115 ms pumps.
    if (m_lastMs && now - *m_lastMs < kIntervalMs) {
        return;
    }
    m_lastMs = now;
    QCoreApplication::processEvents();
}

qint64 EventPump::monotonicClockMs() {
    // Started on first use, so times count from that first call.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

}  // namespace tarnwick::app
