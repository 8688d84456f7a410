#include "mainwindow/SampleFiles.h"

namespace tarnwick::app {

// The record waits for the folder listing of the core; until then there is nothing to record.
void RecordSampleFiles(SettingsStore&, const QString&) {}

}  // namespace tarnwick::app
