#pragma once

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace tarnwick::app::test {

// Points the per-user configuration (settings and desktop folder) at a fresh temporary folder for
// as long as it lives. Qt keeps the settings path it first derived, so it is set explicitly too.
class TemporaryUserConfig {
public:
    TemporaryUserConfig() : m_previous(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    }
    ~TemporaryUserConfig() { qputenv("XDG_CONFIG_HOME", m_previous); }

    QString path() const { return m_folder.path(); }
    QString settingsFile() const {
        return m_folder.filePath(QStringLiteral("Veldrane/Tarnwick.ini"));
    }

    // The value the settings file holds for `key`; an invalid variant when it holds none.
    QVariant stored(const QString& key) const {
        QSettings file(settingsFile(), QSettings::IniFormat);
        return file.value(QStringLiteral("Tarnwick/") + key);
    }
    void store(const QString& key, const QString& value) const {
        QSettings file(settingsFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("Tarnwick/") + key, value);
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

}  // namespace tarnwick::app::test
