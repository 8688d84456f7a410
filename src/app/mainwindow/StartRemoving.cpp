/*
 * Starts a removal run from the main window's button. It checks the file list and the job's
 * settings, and asks for a row number when the rule needs one. It then asks whether existing
 * results may be replaced, and finally runs the job through window hooks that report progress. The
 * job is rebuilt from the controls by takeRemovalJob each time it is needed, and each step runs
 * through the ErrorTrap under a numeric label. While a run is active, the same button asks it to
 * stop instead.
 */
#include <QScopeGuard>

#include "app/mainwindow/Form1.h"
#include "app/mainwindow/ReplaceQuestion.h"
#include "app/mainwindow/RowNumber.h"
#include "app/mainwindow/WindowRemovalHooks.h"
#include "app/support/ErrorTrap.h"
#include "app/support/TrapLocations.h"
#include "core/run/ExistingResults.h"
#include "core/run/RemovalRun.h"

namespace tarnwick::app {
namespace {

constexpr char kNoFiles[] = "No files added.";
constexpr char kNoFolder[] = "Folder does not exist. Please select another folder.";
constexpr char kNoText[] = "Please provide text for: ";
constexpr char kRowPrompt[] = "Enter row number n: ";
constexpr char kRowTitle[] = "Input Row Number n";
constexpr char kRowDefault[] = "10";
constexpr char kNotNumeric[] = "Must be numeric value.";
constexpr char kOutOfRange[] = "The row number must be a whole number from -32768 to 32767.";
constexpr char kNumericTitle[] = "Numerical Value Required";
constexpr char kIdleText[] = "Progress Bar";
constexpr char kInvalidPattern[] = "The regular expression is not valid at position %1: %2";

}  // namespace

// Reads every control at the time of the call. The row number is taken as given, so validation
// passes 0 and only the final job carries the user's answer.
RemovalJob Form1::takeRemovalJob(int rowNumber) const {
    RemovalJob job;
    for (const QString& path : m_listView1->entries()) {
        job.sourcePaths.push_back(path.toStdString());
    }
    job.rule = ruleFromDisplayText(m_combo1->currentText().toStdString());
    job.conditionText = m_text1->text().toStdString();
    job.rowNumber = rowNumber;
    job.saveMode = m_option1->isChecked() ? SaveMode::SaveToFolder : SaveMode::SaveBesideOriginal;
    job.outputFolder = m_text2->text().toStdString();
    job.lineMode = m_check1->isChecked() ? LineMode::Auto : LineMode::Physical;
    job.regularExpression = m_check2->isChecked();
    job.matchCase = m_check3->isChecked();
    return job;
}

void Form1::tell(const QString& text) {
    m_dialogs.messageBox(text, m_applicationTitle, MessageIcon::None, MessageButtons::Ok);
}

// Returns false only when the user cancels. Choosing to keep both marks the job so the existing
// files are kept, which is why the job is taken by reference.
bool Form1::mayWriteResults(RemovalJob& job) {
    const std::vector<std::string> existing = FindExistingResults(job);
    if (existing.empty()) {
        return true;
    }
    switch (m_dialogs.askReplace(replaceQuestion(existing), m_applicationTitle)) {
        case ReplaceAnswer::Replace:
            return true;
        case ReplaceAnswer::KeepBoth:
            job.keepExisting = true;
            return true;
        case ReplaceAnswer::Cancel:
            break;
    }
    return false;
}

// A dismissed input box is read as an empty answer.
RowNumberAnswer Form1::askRowNumber() {
    return readRowNumber(m_dialogs
                             .inputBox(QString::fromLatin1(kRowPrompt),
                                       QString::fromLatin1(kRowTitle),
                                       QString::fromLatin1(kRowDefault))
                             .value_or(QString()));
}

// OutOfRange gets the range message, and every other kind that is not a number gets the numeric
// one.
void Form1::refuseRowNumber(const RowNumberAnswer& row) {
    m_dialogs.messageBox(
        QString::fromLatin1(row.kind == RowNumberAnswer::Kind::OutOfRange ? kOutOfRange
                                                                          : kNotNumeric),
        QString::fromLatin1(kNumericTitle), MessageIcon::Warning, MessageButtons::Ok);
}

QString Form1::problemMessage(const JobProblem& problem) const {
    switch (problem.kind) {
        case JobProblem::Kind::NoOutputFolder:
            return QString::fromLatin1(kNoFolder);
        case JobProblem::Kind::NoText:
            return QString::fromLatin1(kNoText) + m_label1->text();
        case JobProblem::Kind::InvalidPattern: {
            // The offset counts bytes from 0; people count characters from 1.
            const QByteArray before =
                m_text1->text().toUtf8().left(static_cast<qsizetype>(problem.pattern->offset));
            // For example, with the text "é(" an offset of 2 bytes cuts after the é, giving one
            // character, so the message names position 2.
            return QString::fromLatin1(kInvalidPattern)
                .arg(QString::fromUtf8(before).size() + 1)
                .arg(QString::fromStdString(problem.pattern->message));
        }
        // These two kinds fall through to the shared describe text, built from a job taken with
        // row number 0.
        case JobProblem::Kind::TextNotWritable:  // the window's jobs are UTF-8, which holds all
        case JobProblem::Kind::InvalidNames:
            break;
    }
    return QString::fromStdString(describe(problem, takeRemovalJob(0)));
}

// Clears the active job first, so the next click starts a run instead of stopping one.
void Form1::showIdleLook() {
    setActiveJob(nullptr);
    m_progressBar1->setValue(0);
    m_progressBar1->setFormat(QString::fromLatin1(kIdleText));
}

// The run works on the job it took at its start; while it, or a folder scan, goes on the button
// stops it.
void Form1::PushButton8_Click() {
    if (m_activeJob != nullptr) {
        m_activeJob->requestStop();
        return;
    }
    ErrorTrap trap(m_dialogs, QString::fromLatin1(Location::kPushButton8Click));
    // With an empty list, the click only tells the user there are no files.
    if (trap.stops(100, [&] { return m_listView1->count() > 0; })) {
        trap.line(246, [&] { tell(QString::fromLatin1(kNoFiles)); });
        return;
    }
    std::optional<JobProblem> problem;
    if (trap.test(102, [&] {
            problem = validate(takeRemovalJob(0));
            return problem.has_value();
        })) {
        trap.line(244, [&] { tell(problemMessage(*problem)); });
        return;
    }
    // allowed becomes true in its own trap step and is cleared only when the row number answer is
    // refused. The run goes on only if that step ran and any needed number was given.
    bool allowed = false;
    int rowNumber = 0;
    const RemovalRule rule = ruleFromDisplayText(m_combo1->currentText().toStdString());
    trap.line(106, [&] { allowed = true; });
    if (trap.test(108, [&] { return rule == RemovalRule::RemoveLineNumber; })) {
        RowNumberAnswer row;
        trap.line(110, [&] {
            row = askRowNumber();
            rowNumber = row.value;
        });
        if (trap.test(112, [&] { return row.kind != RowNumberAnswer::Kind::Number; })) {
            trap.line(114, [&] { refuseRowNumber(row); });
            trap.line(116, [&] { allowed = false; });
        }
    }
    if (!trap.test(118, [&] { return allowed; })) {
        return;
    }

    // Nothing is written, and the pointer stays as it is, until the user has answered whether
    // files already there may be replaced.
    RemovalJob job;
    trap.line(122, [&] { job = takeRemovalJob(rowNumber); });
    // A cancelled replace question ends the click here, before the active job is set.
    if (trap.stops(122, [&] { return mayWriteResults(job); })) {
        return;
    }
    // hooks keeps references to job and trap, both declared earlier in this function, so they
    // outlive it.
    WindowRemovalHooks hooks(*this, job, m_dialogs, trap, m_eventPump);
    // The scope guard below is declared after hooks, so it runs first on exit and clears the
    // active job pointer before hooks is destroyed.
    trap.line(120, [&] { setActiveJob(&hooks); });
    // However the run ends, the window is left ready for the next one.
    const auto running = qScopeGuard([this] { showIdleLook(); });
    // Outcomes from the previous run are cleared before the result column is shown for this one.
    m_listView1->clearOutcomes();
    m_listView1->showResultColumn();
    // The run's finished report also restores the idle look; the guard makes sure of it however
    // this call ends.
    trap.line(124, [&] { RunRemoval(job, hooks); });
}

}  // namespace tarnwick::app
