#pragma once

#include <csignal>
#include <iterator>

#include "core/run/Reporter.h"

namespace tarnwick::cli {

// While it lives, SIGINT, SIGTERM and SIGHUP ask `reporter` to stop instead of ending the
// process, so the file in progress can be discarded cleanly. A waiting read returns early.
class SignalStop {
public:
    explicit SignalStop(Reporter& reporter);
    ~SignalStop();
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

    // The signal that asked for the stop, or 0.
    int caughtSignal() const;

private:
    static constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_previous[std::size(kStopSignals)]{};
};

}  // namespace tarnwick::cli
