/*
 * Keeps settings in a per-user INI file through QSettings, each key placed under a section named
 * after the product's display name.
 */
#include "app/mainwindow/SettingsStore.h"

#include <stdexcept>

#include "app/support/ProductInfo.h"

namespace tarnwick::app {
namespace {

constexpr char kOrganisation[] = "Veldrane";

QString sectionKey(const QString& key) {
    return QString::fromLatin1(kDisplayName) + QLatin1Char('/') + key;
}

}  // namespace

SettingsStore::SettingsStore()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation),
                 QString::fromLatin1(kDisplayName)) {}

QString SettingsStore::GetSetting(const QString& key, const QString& defaultValue) const {
    const QVariant value = m_settings.value(sectionKey(key));
    // An absent key gives defaultValue, while a present one comes back as its text even when that
    // text is empty; HasSetting lets callers tell the two apart.
    return value.isValid() ? value.toString() : defaultValue;
}

bool SettingsStore::HasSetting(const QString& key) const {
    return m_settings.contains(sectionKey(key));
}

void SettingsStore::SaveSetting(const QString& key, const QString& value) {
    m_settings.setValue(sectionKey(key), value);
    // sync writes the file at once, so status reports a failed write here, where it becomes an
    // exception for the caller.
    m_settings.sync();
    if (m_settings.status() == QSettings::AccessError) {
        throw std::runtime_error("Cannot save the setting " + key.toStdString() + " in " +
                                 m_settings.fileName().toStdString() +
                                 ": the file cannot be written");
    }
}

}  // namespace tarnwick::app
