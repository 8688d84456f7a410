#pragma once

#include <QString>

namespace tarnwick::app {

// Readers of stored texts. Each throws std::runtime_error, naming the key and the text, when the
// text is not of its form; the caller's error trap reports it.

// A drop-down position: a whole number from -1 (nothing selected) to `lastIndex`.
int toListIndex(const QString& key, const QString& text, int lastIndex);
// True or False in any letter case, or a number, non-zero meaning true.
bool toBoolean(const QString& key, const QString& text);
// True or False, as the store keeps Booleans.
QString booleanText(bool value);

}  // namespace tarnwick::app
