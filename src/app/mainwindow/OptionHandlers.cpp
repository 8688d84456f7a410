/*
 * Keeps the settings in step with the window: each control's change or click handler stores its
 * value at once and drops any save failure. The two buttons show the feature request text and let
 * the user pick the output folder. Option1_Click stores both save options together and enables
 * frame 4 only while option 1 is chosen.
 */
#include "app/mainwindow/Form1.h"
#include "app/mainwindow/SettingConversions.h"
#include "app/support/ErrorTrap.h"
#include "app/support/FeatureRequest.h"
#include "app/support/TrapLocations.h"
#include "core/platform/PathHelpers.h"

namespace tarnwick::app {
namespace {

constexpr char kFolderPrompt[] = "Please select folder:";

}  // namespace

// Catches std::exception from SaveSetting, such as an unwritable settings file, so a handler that
// fires on each keystroke or click shows no error; the value is then simply not stored.
void Form1::storeQuietly(const QString& key, const QString& value) {
    try {
        m_settings.SaveSetting(key, value);
    } catch (const std::exception&) {
    }
}

void Form1::Combo1_Click() {
    storeQuietly(SettingKey::kCombo1, QString::number(m_combo1->currentIndex()));
}

void Form1::Text1_Change() {
    storeQuietly(SettingKey::kText1, m_text1->text());
}

void Form1::Text2_Change() {
    storeQuietly(SettingKey::kText2, m_text2->text());
}

void Form1::Option1_Click() {
    storeQuietly(SettingKey::kOption1, booleanText(m_option1->isChecked()));
    storeQuietly(SettingKey::kOption2, booleanText(m_option2->isChecked()));
    m_frame4->setEnabled(m_option1->isChecked());
}

void Form1::storeCheck(const QCheckBox* check, const QString& key) {
    storeQuietly(key, booleanText(check->isChecked()));
}

void Form1::Check1_Click() {
    storeCheck(m_check1, SettingKey::kFoldedLines);
}

void Form1::Check2_Click() {
    storeCheck(m_check2, SettingKey::kRegularExpression);
}

void Form1::Check3_Click() {
    storeCheck(m_check3, SettingKey::kMatchCase);
}

void Form1::PushButton2_Click() {
    ErrorTrap trap(m_dialogs, QString::fromLatin1(Location::kPushButton2Click));
    trap.line(100, [&] {
        m_dialogs.messageBox(featureRequestText(), m_applicationTitle, MessageIcon::None,
                             MessageButtons::Ok);
    });
}

void Form1::PushButton4_Click() {
    ErrorTrap trap(m_dialogs, QString::fromLatin1(Location::kPushButton4Click));
    QString chosen;
    trap.line(100, [&] {
        chosen = m_dialogs.browseForFolder(QString::fromLatin1(kFolderPrompt),
                                           m_settings.GetSetting(SettingKey::kLastFolderDot, {}));
    });
    if (trap.test(102, [&] { return chosen.isEmpty(); })) {
        return;
    }
    // Remembered here because browseForFolder above starts from this setting on the next press.
    trap.line(104, [&] { m_settings.SaveSetting(SettingKey::kLastFolderDot, chosen); });
    // A chosen FOLDER becomes FOLDER followed by kPathSeparator, and one that already ends in the
    // separator is kept as it is.
    if (trap.test(106, [&] { return !chosen.endsWith(QLatin1Char(kPathSeparator)); })) {
        trap.line(108, [&] { m_text2->setText(chosen + QLatin1Char(kPathSeparator)); });
    } else {
        trap.line(110, [&] { m_text2->setText(chosen); });
    }
}

}  // namespace tarnwick::app
