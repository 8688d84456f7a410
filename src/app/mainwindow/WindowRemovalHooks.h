#pragma once

#include <set>
#include <string>

#include "app/support/Dialogs.h"
#include "app/support/ErrorTrap.h"
#include "app/support/EventPump.h"
#include "core/run/RemovalRun.h"

namespace tarnwick::app {

class Form1;

// Turns a run's reports into what the window shows: the bar and the busy pointer, each file's
// outcome in the list, error reports under "Start Removing" until the user silences them, and
// the closing "Done." with the run's summary. The run's clock is the window's.
class WindowRemovalHooks : public RemovalHooks {
public:
    WindowRemovalHooks(Form1& form, const RemovalJob& job, Dialogs& dialogs, ErrorTrap& trap,
                       EventPump& pump);

    void fileStarting(std::size_t index, std::size_t count, std::string_view fileName) override;
    void yield() override;
    Clock::time_point now() const override;
    void failure(const RemovalFailure& failure) override;
    void fileFinished(std::size_t index, const FileOutcome& outcome) override;
    void finished(const RemovalSummary& summary) override;

private:
    void showDone(const RemovalSummary& summary);

    Form1& m_form;
    const RemovalJob& m_job;
    Dialogs& m_dialogs;
    ErrorTrap& m_trap;
    EventPump& m_pump;
    bool m_reportsSilenced = false;
    std::set<std::string> m_resultFolders;
};

}  // namespace tarnwick::app
