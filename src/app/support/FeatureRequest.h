#pragma once

#include <QString>

namespace tarnwick::app {

// What the "?" button tells the user: the question, an empty line, where to ask.
QString featureRequestText();

}  // namespace tarnwick::app
