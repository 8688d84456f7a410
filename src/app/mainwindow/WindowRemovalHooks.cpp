/*
 * Relays a removal run's reports to the main window. Progress and file names go to the bar, each
 * file's outcome to the list, failures to the error trap, and the end to a Done box. The folders
 * of written results are collected as files finish, and showDone uses them to decide whether to
 * offer opening a folder. It holds references to the form, job, dialogs, trap and pump, so all of
 * them must outlive it.
 */
#include "app/mainwindow/WindowRemovalHooks.h"

#include <chrono>

#include <QUrl>

#include "app/mainwindow/Form1.h"
#include "app/mainwindow/PointerCode.h"
#include "app/mainwindow/RunReport.h"
#include "core/platform/PathHelpers.h"

namespace tarnwick::app {
namespace {

constexpr char kDone[] = "Done.";
constexpr char kSilenceReports[] = "Don't report further failures of this run";
constexpr char kOpenFolder[] = "Open Folder";

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The step label of the error report for a failed step of a file's handling.
int stepLabel(RemovalStep step) {
    // ReadSource, and any value not listed, falls through to 148.
    switch (step) {
        case RemovalStep::ReadSource:
            break;
        case RemovalStep::CreateResult:
            return 226;
        case RemovalStep::WriteResult:
            return 228;
        case RemovalStep::CloseResult:
            return 230;
    }
    return 148;
}

}  // namespace

WindowRemovalHooks::WindowRemovalHooks(Form1& form, const RemovalJob& job, Dialogs& dialogs,
                                       ErrorTrap& trap, EventPump& pump)
    : m_form(form), m_job(job), m_dialogs(dialogs), m_trap(trap), m_pump(pump) {}

void WindowRemovalHooks::fileStarting(std::size_t index, std::size_t count,
                                      std::string_view fileName) {
    // The bar's format treats "%" as a placeholder; a file name shows as it is.
    QString name = fromUtf8(fileName);
    // For example, "50%.txt" becomes "50%%.txt", which the bar shows as "50%.txt".
    m_form.ProgressBar1()->setFormat(QStringLiteral("Processing: ") +
                                     name.replace(QLatin1Char('%'), QStringLiteral("%%")));
    // For example, index 2 of count 8 shows 25.
    m_form.ProgressBar1()->setValue(
        qRound(100.0 * static_cast<double>(index) / static_cast<double>(count)));
}

void WindowRemovalHooks::yield() {
    m_pump.yieldIfDue();
    // The busy pointer is set again after every pump of events.
    m_form.setPointer(PointerCode::kBusy);
}

RemovalHooks::Clock::time_point WindowRemovalHooks::now() const {
    // The run's time points come from the pump's millisecond clock, taken as a duration from the
    // clock's epoch.
    return Clock::time_point(std::chrono::milliseconds(m_pump.clockMs()));
}

void WindowRemovalHooks::failure(const RemovalFailure& failure) {
    if (m_reportsSilenced) {
        return;
    }
    MessageDetails details;
    details.checkBox = QString::fromLatin1(kSilenceReports);
    m_trap.report(stepLabel(failure.step), fromUtf8(failure.description), details);
    // The check box's state is read after the report closes; once it is ticked, every later
    // failure of this run returns early.
    m_reportsSilenced = details.checked;
}

void WindowRemovalHooks::fileFinished(std::size_t index, const FileOutcome& outcome) {
    m_form.ListView1()->showOutcome(static_cast<int>(index),
                                    QString::fromStdString(outcome.sourcePath),
                                    outcomeText(outcome), outcomeDetail(outcome));
    // Only written files add a folder, and the set keeps each folder once.
    if (outcome.kind == FileOutcome::Kind::Written) {
        m_resultFolders.insert(GetFolderPath(outcome.resultPath));
    }
}

void WindowRemovalHooks::finished(const RemovalSummary& summary) {
    // The idle look comes first, so the window is ready even while the Done box is open. A closing
    // window skips the box.
    m_form.showIdleLook();
    if (!m_form.isClosing()) {
        showDone(summary);
    }
}

// When every result went to one folder, the box offers to open it.
void WindowRemovalHooks::showDone(const RemovalSummary& summary) {
    MessageDetails details;
    details.informativeText = runSummaryText(summary, m_job.sourcePaths.size(), m_job.saveMode,
                                             QString::fromStdString(m_job.outputFolder));
    // More than one folder, or none, gives no Open Folder button.
    if (m_resultFolders.size() == 1) {
        details.extraButton = QString::fromLatin1(kOpenFolder);
    }
    if (m_dialogs.messageBox(QString::fromLatin1(kDone), m_form.applicationTitle(),
                             MessageIcon::None, MessageButtons::Ok,
                             details) == MessageAnswer::Extra) {
        m_dialogs.openUrl(QUrl::fromLocalFile(QString::fromStdString(*m_resultFolders.begin())));
    }
}

}  // namespace tarnwick::app
