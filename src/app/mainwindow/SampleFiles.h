#pragma once

#include <QString>
#include <QStringList>

#include "app/settings/SettingsStore.h"

namespace tarnwick::app {

// The full paths of the files in the program's Samples folder, joined with "|".
QString sampleList(const QString& programFolder);

// The sample list as stored under Snapshot: its UTF-8 bytes scrambled, one character per byte.
QString scrambledSnapshot(const QString& list);
// The paths a stored Snapshot names; none for an empty one.
QStringList samplePathsFromSnapshot(const QString& snapshot);

// Records which files the Samples folder holds, under Snapshot, even when it holds none.
void RecordSampleFiles(SettingsStore& settings, const QString& programFolder);

}  // namespace tarnwick::app
