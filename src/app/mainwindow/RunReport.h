#pragma once

#include <optional>

#include <QString>

#include "core/run/RemovalRun.h"

namespace tarnwick::app {

// What the Result column shows for one file: "contacts_removed.vcf — 12 lines removed",
// "no lines left, no result", "failed: REASON" or "not reached".
QString outcomeText(const FileOutcome& outcome);
// The cell's tooltip: the full result path, or the whole message.
QString outcomeDetail(const FileOutcome& outcome);

// The "Done." box's informative text: "3 results written to FOLDER, 1 file left no lines,
// 2 failed." ("beside the originals" when results stay with their inputs), and on a second line
// "Stopped after 4 of 10 files." when the run was stopped.
QString runSummaryText(const RemovalSummary& summary, std::size_t fileCount, SaveMode mode,
                       const QString& outputFolder);

}  // namespace tarnwick::app
