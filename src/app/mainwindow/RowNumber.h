#pragma once

#include <QLocale>
#include <QString>

namespace tarnwick::app {

struct RowNumberAnswer {
    enum class Kind { Number, NotNumeric, OutOfRange };
    Kind kind = Kind::NotNumeric;
    int value = 0;
};

inline constexpr int kLowestRowNumber = -32768;
inline constexpr int kHighestRowNumber = 32767;

// Reads the row-number prompt's answer as a number in `locale` (sign, digits, decimal separator,
// exponent; blanks around it ignored; no grouping), rounded to the nearest whole number with
// halves going to the even neighbour.
RowNumberAnswer readRowNumber(const QString& answer, const QLocale& locale = QLocale());

}  // namespace tarnwick::app
