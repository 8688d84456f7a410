#pragma once

#include <QString>

#include "mainwindow/SettingsStore.h"

namespace tarnwick::app {

// Records which files the program's Samples folder holds, under the setting Snapshot.
void RecordSampleFiles(SettingsStore& settings, const QString& programFolder);

}  // namespace tarnwick::app
