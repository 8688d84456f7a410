/*
 * Turns the text typed at the row-number prompt into a whole number in -32768..32767, telling a
 * non-number apart from one out of range.
 */
#include "app/mainwindow/RowNumber.h"

#include <cmath>

namespace tarnwick::app {

RowNumberAnswer readRowNumber(const QString& answer, const QLocale& locale) {
    QLocale strict = locale;
    strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool isNumber = false;
    const double number = strict.toDouble(answer.trimmed(), &isNumber);
    if (!isNumber || !std::isfinite(number)) {
        return {RowNumberAnswer::Kind::NotNumeric, 0};
    }
    // The default rounding mode sends halves to the even neighbour.
    const double rounded = std::nearbyint(number);
    // Checked after rounding: 32767.4 rounds to 32767 and passes, while 32767.5 rounds to the even
    // 32768 and is out of range.
    if (rounded < kLowestRowNumber || rounded > kHighestRowNumber) {
        return {RowNumberAnswer::Kind::OutOfRange, 0};
    }
    return {RowNumberAnswer::Kind::Number, static_cast<int>(rounded)};
}

}  // namespace tarnwick::app
