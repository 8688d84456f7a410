#pragma once

#include <QHash>
#include <QSettings>
#include <QString>
#include <memory>

namespace tarnwick::app {

// Setting keys, named after the controls and actions they belong to.
namespace SettingKey {
inline constexpr char kCombo1[] = "Combo1";
inline constexpr char kText1[] = "Text1";
inline constexpr char kText2[] = "Text2";
inline constexpr char kOption1[] = "Option1";
inline constexpr char kOption2[] = "Option2";
inline constexpr char kFoldedLines[] = "FoldedLines";
inline constexpr char kRegularExpression[] = "RegularExpression";
inline constexpr char kMatchCase[] = "MatchCase";
inline constexpr char kLastFolderDot[] = "LastFolderDot";
inline constexpr char kLastFolder[] = "LastFolder";
inline constexpr char kExtension[] = "Extension";
inline constexpr char kSnapshot[] = "Snapshot";
}  // namespace SettingKey

// The user's settings: text values in one section of a per-user INI file
// ($XDG_CONFIG_HOME/Veldrane/Tarnwick.ini on Linux). A file that cannot be read or parsed gives
// the readers' defaults. Only a regular file is ever read or written: when a symbolic link, pipe,
// device or socket stands in its place as the store is made, it is left alone and the settings
// live in memory until the program ends.
class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();

    // The stored text, or `defaultValue` when the key has never been written ("" stays "").
    QString GetSetting(const QString& key, const QString& defaultValue) const;
    bool HasSetting(const QString& key) const;
    // Durable when it returns; throws std::runtime_error when the file cannot be written, and
    // once when something other than a regular file has taken the file's place since the store
    // was made (the value and those read before are then kept in memory).
    void SaveSetting(const QString& key, const QString& value);

    QString fileName() const { return m_fileName; }
    // Why the settings live in memory, the first time it is asked; "" otherwise.
    QString takeFileProblem();

private:
    void keepInMemory();

    QString m_fileName;
    // Null while the settings live in memory.
    std::unique_ptr<QSettings> m_file;
    QHash<QString, QString> m_memory;
    QString m_fileProblem;
};

}  // namespace tarnwick::app
