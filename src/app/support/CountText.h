#pragma once

#include <cstdint>

#include <QLatin1String>
#include <QLocale>
#include <QString>

namespace tarnwick::app {

// A count as the user's locale writes it ("1,200").
inline QString localeNumber(std::uint64_t count) {
    return QLocale().toString(static_cast<qulonglong>(count));
}

// The count and the words for one or for many of it: "1 file", "1,200 files".
inline QString counted(std::uint64_t count, const char* one, const char* many) {
    return localeNumber(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

}  // namespace tarnwick::app
