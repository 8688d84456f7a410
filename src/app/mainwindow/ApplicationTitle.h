#pragma once

#include <QString>

namespace tarnwick::app {

inline constexpr int kApplicationTitleLimit = 40;

// The caption of message boxes that name no title of their own: the display name cut at its last
// blank, then cut again while longer than the limit. A name without a blank stays whole.
QString applicationTitleFor(const QString& displayName);

}  // namespace tarnwick::app
