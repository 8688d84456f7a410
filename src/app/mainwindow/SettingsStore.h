#pragma once

#include <QSettings>
#include <QString>

namespace tarnwick::app {

// Setting keys, named after the controls and actions they belong to.
namespace SettingKey {
inline constexpr char kCombo1[] = "Combo1";
inline constexpr char kText1[] = "Text1";
inline constexpr char kText2[] = "Text2";
inline constexpr char kOption1[] = "Option1";
inline constexpr char kOption2[] = "Option2";
inline constexpr char kFoldedLines[] = "FoldedLines";
inline constexpr char kLastFolderDot[] = "LastFolderDot";
inline constexpr char kLastFolder[] = "LastFolder";
inline constexpr char kExtension[] = "Extension";
inline constexpr char kSnapshot[] = "Snapshot";
}  // namespace SettingKey

// The user's settings: text values in one section of a per-user INI file
// ($XDG_CONFIG_HOME/Veldrane/Tarnwick.ini on Linux). A file that cannot be read or parsed gives
// the readers' defaults.
class SettingsStore {
public:
    SettingsStore();

    // The stored text, or `defaultValue` when the key has never been written ("" stays "").
    QString GetSetting(const QString& key, const QString& defaultValue) const;
    bool HasSetting(const QString& key) const;
    // Durable when it returns; throws std::runtime_error when the file cannot be written.
    void SaveSetting(const QString& key, const QString& value);

    QString fileName() const { return m_settings.fileName(); }

private:
    mutable QSettings m_settings;
};

}  // namespace tarnwick::app
