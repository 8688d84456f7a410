#include <QScopeGuard>

#include "app/mainwindow/Form1.h"
#include "app/mainwindow/PointerCode.h"
#include "app/mainwindow/RowNumber.h"
#include "app/support/ErrorTrap.h"
#include "app/support/TrapLocations.h"
#include "core/PathHelpers.h"
#include "core/RemovalRun.h"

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
constexpr char kDone[] = "Done.";

// The label of the handler's line that a failed step stands for.
int stepLabel(RemovalStep step) {
    switch (step) {
        case RemovalStep::ReadSource:
            return 148;
        case RemovalStep::CreateResult:
            return 226;
        case RemovalStep::WriteResult:
            return 228;
        case RemovalStep::CloseResult:
            return 230;
    }
    return 148;
}

// Turns the run's reports into what the window shows: the bar, the busy pointer, error reports
// under "Start Removing", and the closing "Done.".
class WindowRemovalHooks : public RemovalHooks {
public:
    WindowRemovalHooks(Form1& form, Dialogs& dialogs, ErrorTrap& trap, EventPump& pump)
        : m_form(form), m_dialogs(dialogs), m_trap(trap), m_pump(pump) {}

    void fileStarting(std::size_t index, std::size_t count, std::string_view fileName) override {
        // The bar's format treats "%" as a placeholder; a file name shows as it is.
        QString name = QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
        m_form.ProgressBar1()->setFormat(QStringLiteral("Processing: ") +
                                         name.replace(QLatin1Char('%'), QStringLiteral("%%")));
        m_form.ProgressBar1()->setValue(qRound(100.0 * index / count));
    }

    void yield() override {
        m_pump.yieldIfDue();
        m_form.setPointer(PointerCode::kBusy);
    }

    void failure(const RemovalFailure& failure) override {
        m_trap.report(stepLabel(failure.step),
                      QString::fromUtf8(failure.description.data(),
                                        static_cast<qsizetype>(failure.description.size())));
    }

    void finished(const RemovalSummary& /*summary*/) override {
        m_form.setPointer(PointerCode::kDefault);
        m_form.ProgressBar1()->setValue(0);
        m_form.ProgressBar1()->setFormat(QString::fromLatin1(kIdleText));
        m_dialogs.messageBox(QString::fromLatin1(kDone), m_form.applicationTitle(),
                             MessageIcon::None, MessageButtons::Ok);
    }

private:
    Form1& m_form;
    Dialogs& m_dialogs;
    ErrorTrap& m_trap;
    EventPump& m_pump;
};

}  // namespace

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
    return job;
}

void Form1::tell(const QString& text) {
    m_dialogs.messageBox(text, m_applicationTitle, MessageIcon::None, MessageButtons::Ok);
}

RowNumberAnswer Form1::askRowNumber() {
    return readRowNumber(m_dialogs
                             .inputBox(QString::fromLatin1(kRowPrompt),
                                       QString::fromLatin1(kRowTitle),
                                       QString::fromLatin1(kRowDefault))
                             .value_or(QString()));
}

void Form1::refuseRowNumber(const RowNumberAnswer& row) {
    m_dialogs.messageBox(
        QString::fromLatin1(row.kind == RowNumberAnswer::Kind::OutOfRange ? kOutOfRange
                                                                          : kNotNumeric),
        QString::fromLatin1(kNumericTitle), MessageIcon::Warning, MessageButtons::Ok);
}

QString Form1::missingTextMessage() const {
    return QString::fromLatin1(kNoText) + m_label1->text();
}

void Form1::PushButton8_Click() {
    // The run works on the job it took at its start; a second press while it yields is ignored.
    if (m_removalRunning) {
        return;
    }
    m_removalRunning = true;
    const auto running = qScopeGuard([this] { m_removalRunning = false; });

    ErrorTrap trap(m_dialogs, QString::fromLatin1(Location::kPushButton8Click));
    if (trap.stops(100, [&] { return m_listView1->count() > 0; })) {
        trap.line(246, [&] { tell(QString::fromLatin1(kNoFiles)); });
        return;
    }
    if (trap.stops(102, [&] {
            return m_option2->isChecked() || FolderExists(m_text2->text().toStdString());
        })) {
        trap.line(244, [&] { tell(QString::fromLatin1(kNoFolder)); });
        return;
    }
    if (trap.stops(104, [&] { return !m_text1->text().isEmpty(); })) {
        trap.line(242, [&] { tell(missingTextMessage()); });
        return;
    }
    bool allowed = false;
    int rowNumber = 0;
    trap.line(106, [&] { allowed = true; });
    if (trap.test(108, [&] {
            return ruleFromDisplayText(m_combo1->currentText().toStdString()) ==
                   RemovalRule::RemoveLineNumber;
        })) {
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

    RemovalJob job;
    trap.line(120, [&] { setPointer(PointerCode::kBusy); });
    trap.line(122, [&] { job = takeRemovalJob(rowNumber); });
    WindowRemovalHooks hooks(*this, m_dialogs, trap, m_eventPump);
    trap.line(124, [&] { RunRemoval(job, hooks); });
}

}  // namespace tarnwick::app
