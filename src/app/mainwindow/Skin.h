#pragma once

#include <QString>
#include <QWidget>

namespace tarnwick::app {

// Paints `window` with the skin beside the program (a Qt style sheet); without a readable skin
// file the window keeps its designed look.
void ApplySkin(QWidget& window, const QString& programFolder);

}  // namespace tarnwick::app
