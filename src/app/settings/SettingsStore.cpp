#include "app/settings/SettingsStore.h"

#include <sys/stat.h>

#include <QFile>
#include <QStandardPaths>
#include <stdexcept>
#include <utility>

#include "app/support/ProductInfo.h"

namespace tarnwick::app {
namespace {

constexpr char kOrganisation[] = "Veldrane";

QString sectionKey(const QString& key) {
    return QString::fromLatin1(kDisplayName) + QLatin1Char('/') + key;
}

// Where the per-user INI file of this program lives, as the settings library places it.
QString settingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QString::fromLatin1(kOrganisation) + QLatin1Char('/') +
           QString::fromLatin1(kDisplayName) + QStringLiteral(".ini");
}

// A link, pipe, device or socket in the file's place: reading it could block or follow it
// elsewhere, and writing would replace what it points to. A missing file is created as a regular
// one; a folder in its place fails as an unwritable file.
bool isSpecialFile(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// The settings file, or the lock file the settings library opens beside it, when it is special;
// else "".
QString specialFileAt(const QString& settingsFile) {
    for (const QString& path : {settingsFile, settingsFile + QStringLiteral(".lock")}) {
        if (isSpecialFile(path)) {
            return path;
        }
    }
    return {};
}

QString specialFileProblem(const QString& path) {
    return QStringLiteral("The settings file ") + path +
           QStringLiteral(
               " is not a regular file; settings are kept until the program ends "
               "and are not saved");
}

}  // namespace

SettingsStore::SettingsStore() : m_fileName(settingsFilePath()) {
    if (const QString special = specialFileAt(m_fileName); !special.isEmpty()) {
        m_fileProblem = specialFileProblem(special);
    } else {
        m_file = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
    }
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::GetSetting(const QString& key, const QString& defaultValue) const {
    if (!m_file) {
        return m_memory.value(key, defaultValue);
    }
    const QVariant value = m_file->value(sectionKey(key));
    return value.isValid() ? value.toString() : defaultValue;
}

bool SettingsStore::HasSetting(const QString& key) const {
    return m_file ? m_file->contains(sectionKey(key)) : m_memory.contains(key);
}

void SettingsStore::SaveSetting(const QString& key, const QString& value) {
    if (const QString special = m_file ? specialFileAt(m_fileName) : QString();
        !special.isEmpty()) {
        keepInMemory();
        m_memory.insert(key, value);
        throw std::runtime_error(specialFileProblem(special).toStdString());
    }
    if (!m_file) {
        m_memory.insert(key, value);
        return;
    }
    m_file->setValue(sectionKey(key), value);
    m_file->sync();
    if (m_file->status() == QSettings::AccessError) {
        throw std::runtime_error("Cannot save the setting " + key.toStdString() + " in " +
                                 m_fileName.toStdString() + ": the file cannot be written");
    }
}

QString SettingsStore::takeFileProblem() {
    return std::exchange(m_fileProblem, QString());
}

// Every value written was synced at once, so dropping the file object writes and reads nothing.
void SettingsStore::keepInMemory() {
    m_file->beginGroup(QString::fromLatin1(kDisplayName));
    for (const QString& key : m_file->childKeys()) {
        m_memory.insert(key, m_file->value(key).toString());
    }
    m_file->endGroup();
    m_file.reset();
}

}  // namespace tarnwick::app
