#pragma once

#include <exception>
#include <functional>

#include <QString>

#include "app/support/Dialogs.h"

namespace tarnwick::app {

// The trap an operation arms for its whole call. The operation runs as numbered lines; a line
// that fails (throws) is reported with the operation's location name and that line's label, and
// the operation goes on with its next line. Whatever the failing line would have done stays
// undone. A callee without a trap of its own simply throws, so its failure is reported under the
// label of the line that called it.
class ErrorTrap {
public:
    // Takes a failure before it is reported; answering true ends the operation without a report.
    using Interceptor = std::function<bool(const std::exception&)>;

    ErrorTrap(Dialogs& dialogs, QString locationName, Interceptor interceptor = {});

    void line(int label, const std::function<void()>& action);
    // The test of a conditional. A failing test answers true, so that the then-branch runs next.
    bool test(int label, const std::function<bool()>& condition);
    // The test of a guard clause: true when `goOn` does not hold, so that the operation stops
    // there. A failing test answers false: the operation goes on as if the test had passed.
    bool stops(int label, const std::function<bool()>& goOn);
    // A failure passed up as a value (by a hook) rather than thrown, under the current label.
    void report(int label, const QString& description);
    void report(int label, const QString& description, MessageDetails& details);

    int currentLabel() const { return m_label; }
    // True once an interceptor has ended the operation; later lines then do nothing.
    bool ended() const { return m_ended; }

private:
    void handle(const std::exception* failure);

    Dialogs& m_dialogs;
    QString m_locationName;
    Interceptor m_interceptor;
    int m_label = 0;
    bool m_ended = false;
};

}  // namespace tarnwick::app
