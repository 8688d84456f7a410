/*
 * Runs each labelled step of an operation inside its own try block. A thrown failure becomes
 * either a report or, when the interceptor accepts it, the end of the operation; line and stops
 * are both built on test.
 */
#include "app/support/ErrorTrap.h"

#include <utility>

#include "app/support/ErrorReport.h"

namespace tarnwick::app {

ErrorTrap::ErrorTrap(Dialogs& dialogs, QString locationName, Interceptor interceptor)
    : m_dialogs(dialogs),
      m_locationName(std::move(locationName)),
      m_interceptor(std::move(interceptor)) {}

// The action runs as a condition whose false answer is discarded.
void ErrorTrap::line(int label, const std::function<void()>& action) {
    test(label, [&] {
        action();
        return false;
    });
}

bool ErrorTrap::test(int label, const std::function<bool()>& condition) {
    if (m_ended) {
        return false;
    }
    // Set before the step runs so that a report, and currentLabel, name the step that failed.
    m_label = label;
    try {
        return condition();
    } catch (const std::exception& failure) {
        handle(&failure);
    } catch (...) {
        handle(nullptr);
    }
    // Reached only after a failure: true sends a conditional into its then-branch, and false comes
    // only once the interceptor has ended the operation.
    return !m_ended;
}

bool ErrorTrap::stops(int label, const std::function<bool()>& goOn) {
    bool holds = true;
    // holds keeps its true start when goOn throws, so a failing guard lets the operation go on.
    line(label, [&] { holds = goOn(); });
    return !holds;
}

void ErrorTrap::report(int label, const QString& description) {
    MessageDetails none;
    report(label, description, none);
}

void ErrorTrap::report(int label, const QString& description, MessageDetails& details) {
    m_label = label;
    ShowErrorReport(m_dialogs, m_locationName, m_label, description, details);
}

void ErrorTrap::handle(const std::exception* failure) {
    // A failure that is not a std::exception never reaches the interceptor and is always reported.
    if (failure != nullptr && m_interceptor && m_interceptor(*failure)) {
        m_ended = true;
        return;
    }
    report(m_label, failure != nullptr ? QString::fromUtf8(failure->what())
                                       : QStringLiteral("Unexpected failure"));
}

}  // namespace tarnwick::app
