/*
 * Builds the texts that report a removal run: a Result column cell and its tooltip for each file,
 * and the summary shown when the run ends. Numbers go through counted, which is given the singular
 * and plural wording, and localeNumber. countsText picks the unit to report from which counts are
 * non-zero.
 */
#include "app/mainwindow/RunReport.h"

#include <QStringList>

#include "app/support/CountText.h"
#include "core/platform/PathHelpers.h"

namespace tarnwick::app {
namespace {

QString text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// What the rule did, in the unit it worked on: "3 contacts removed", "2 properties removed
// (13 lines)", "40 lines changed", "5 lines removed, 1 line changed".
QString countsText(const RuleCounts& counts) {
    // Removals are reported in one unit only, contacts first, then properties, then lines; 2
    // contacts removed with 9 lines removed reads just "2 contacts removed".
    QStringList parts;
    if (counts.contactsRemoved > 0) {
        parts.append(counted(counts.contactsRemoved, "contact removed", "contacts removed"));
    } else if (counts.propertiesRemoved > 0) {
        parts.append(counted(counts.propertiesRemoved, "property removed", "properties removed") +
                     QStringLiteral(" (") + counted(counts.linesRemoved, "line", "lines") +
                     QLatin1Char(')'));
    } else if (counts.linesRemoved > 0 || counts.linesChanged == 0) {
        // Lines removed are also shown when nothing changed at all, so a file left as it was reads
        // "0 lines removed" rather than an empty text.
        parts.append(counted(counts.linesRemoved, "line removed", "lines removed"));
    }
    // Changes follow the same pattern: properties with their line count, otherwise a line count
    // only when some line changed.
    if (counts.propertiesChanged > 0) {
        parts.append(counted(counts.propertiesChanged, "property changed", "properties changed") +
                     QStringLiteral(" (") + counted(counts.linesChanged, "line", "lines") +
                     QLatin1Char(')'));
    } else if (counts.linesChanged > 0) {
        parts.append(counted(counts.linesChanged, "line changed", "lines changed"));
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

QString outcomeText(const FileOutcome& outcome) {
    switch (outcome.kind) {
        case FileOutcome::Kind::Written:
            return text(GetFileName(outcome.resultPath)) + QStringLiteral(" \u2014 ") +
                   countsText(outcome.counts);
        case FileOutcome::Kind::NoLinesLeft:
            return QStringLiteral("no lines left, no result");
        case FileOutcome::Kind::Failed:
            // A Failed outcome that carries no failure details shows just the prefix.
            return QStringLiteral("failed: ") +
                   (outcome.failure ? text(outcome.failure->reason) : QString());
        case FileOutcome::Kind::NotReached:
            break;
    }
    // NotReached leaves the switch to reach here, as would any value outside the listed kinds.
    return QStringLiteral("not reached");
}

QString outcomeDetail(const FileOutcome& outcome) {
    switch (outcome.kind) {
        case FileOutcome::Kind::Written:
            return text(outcome.resultPath);
        case FileOutcome::Kind::NoLinesLeft:
            return QStringLiteral("Every line was removed, so no result was written.");
        case FileOutcome::Kind::Failed:
            return outcome.failure ? text(outcome.failure->description) : QString();
        case FileOutcome::Kind::NotReached:
            break;
    }
    return QStringLiteral("The run was stopped before this file.");
}

QString runSummaryText(const RemovalSummary& summary, std::size_t fileCount, SaveMode mode,
                       const QString& outputFolder) {
    QStringList parts;
    if (summary.resultsWritten == 0) {
        parts.append(QStringLiteral("No results written"));
    } else {
        parts.append(counted(summary.resultsWritten, "result", "results") +
                     (mode == SaveMode::SaveToFolder
                          ? QStringLiteral(" written to ") + outputFolder
                          : QStringLiteral(" written beside the originals")));
    }
    if (summary.filesWithoutOutput > 0) {
        parts.append(
            counted(summary.filesWithoutOutput, "file left no lines", "files left no lines"));
    }
    if (summary.failures > 0) {
        parts.append(localeNumber(summary.failures) + QStringLiteral(" failed"));
    }
    QString summaryText = parts.join(QStringLiteral(", ")) + QLatin1Char('.');
    // fileCount less notReached is the number of files dealt with: 10 files with 6 not reached
    // gives "Stopped after 4 of 10 files."
    if (summary.stopped) {
        summaryText += QStringLiteral("\nStopped after %1 of %2.")
                           .arg(localeNumber(fileCount - summary.notReached))
                           .arg(counted(fileCount, "file", "files"));
    }
    return summaryText;
}

}  // namespace tarnwick::app
