#include "cli/SignalStop.h"

#include <iterator>

namespace tarnwick::cli {
namespace {

volatile std::sig_atomic_t g_caughtSignal = 0;
Reporter* g_reporter = nullptr;

extern "C" void askToStop(int signalNumber) {
    if (g_caughtSignal == 0) {
        g_caughtSignal = signalNumber;
    }
    if (g_reporter != nullptr) {
        g_reporter->requestStop();
    }
}

}  // namespace

SignalStop::SignalStop(Reporter& reporter) {
    g_reporter = &reporter;
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read waiting on a pipe or terminal returns
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], nullptr, &m_previous[i]);
        // A signal ignored by whoever started us (nohup) stays ignored.
        if (m_previous[i].sa_handler != SIG_IGN) {
            sigaction(kStopSignals[i], &action, nullptr);
        }
    }
}

SignalStop::~SignalStop() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        sigaction(kStopSignals[i], &m_previous[i], nullptr);
    }
    g_reporter = nullptr;
}

int SignalStop::caughtSignal() const {
    return g_caughtSignal;
}

}  // namespace tarnwick::cli
