/*
 * Converts between stored setting texts and the values the controls take, throwing on any text of
 * the wrong form.
 */
#include "app/mainwindow/SettingConversions.h"

#include <stdexcept>

namespace tarnwick::app {
namespace {

[[noreturn]] void refuse(const QString& key, const QString& text, const char* expected) {
    throw std::runtime_error("The setting " + key.toStdString() + " holds \"" + text.toStdString() +
                             "\", which is not " + expected);
}

}  // namespace

int toListIndex(const QString& key, const QString& text, int lastIndex) {
    bool isNumber = false;
    // Blanks around the number are ignored; a text such as 2.5 is not a whole number and is
    // refused.
    const int index = text.trimmed().toInt(&isNumber);
    if (!isNumber) {
        refuse(key, text, "a whole number");
    }
    // -1 is accepted as nothing selected; with 4 entries lastIndex is 3, so 4 is refused.
    if (index < -1 || index > lastIndex) {
        refuse(key, text, "a position in the list");
    }
    return index;
}

bool toBoolean(const QString& key, const QString& text) {
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    bool isNumber = false;
    // Any number counts, so 1 and -1 read as true, and 0 and 0.0 read as false.
    const double number = word.toDouble(&isNumber);
    if (!isNumber) {
        refuse(key, text, "True or False");
    }
    return number != 0;
}

QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace tarnwick::app
