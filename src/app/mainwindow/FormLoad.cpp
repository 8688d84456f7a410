#include <QIcon>

#include "app/mainwindow/ApplicationTitle.h"
#include "app/mainwindow/DesktopFolder.h"
#include "app/mainwindow/Form1.h"
#include "app/mainwindow/HomePageVisit.h"
#include "app/mainwindow/SampleFiles.h"
#include "app/mainwindow/SettingConversions.h"
#include "app/mainwindow/Skin.h"
#include "app/mainwindow/Twips.h"
#include "app/support/CursorFile.h"
#include "app/support/ErrorReport.h"
#include "app/support/ErrorTrap.h"
#include "app/support/FileIsPresent.h"
#include "app/support/ProductInfo.h"
#include "app/support/SupportFiles.h"
#include "app/support/TrapLocations.h"
#include "core/job/RemovalRule.h"

namespace tarnwick::app {
namespace {

constexpr int kFileColumnWidth = 7000;

}  // namespace

void Form1::Form_Load() {
    ErrorTrap trap(m_dialogs, QString::fromLatin1(Location::kFormLoad));
    const QString handCursorPath =
        supportFilePath(m_programFolder, QString::fromLatin1(kHandCursorFile));

    trap.line(100, [&] { ApplySkin(*this, m_programFolder); });
    if (trap.test(102, [&] { return FileIsPresent(handCursorPath); })) {
        trap.line(104, [&] { m_handCursor = loadCursorFile(handCursorPath); });
    }
    trap.line(106, [&] { HomePageVisit(m_dialogs, m_randomFraction()); });
    if (const QString problem = m_settings.takeFileProblem(); !problem.isEmpty()) {
        ShowErrorReport(m_dialogs, QString::fromLatin1(Location::kFormLoad), 108, problem);
    }
    if (trap.test(108,
                  [&] { return m_settings.GetSetting(SettingKey::kSnapshot, {}).isEmpty(); })) {
        trap.line(108, [&] { RecordSampleFiles(m_settings, m_programFolder); });
    }
    trap.line(130, [&] {
        setWindowTitle(QString::fromLatin1(kDisplayName));
        setWindowIcon(QIcon(QStringLiteral(":/tarnwick.png")));
        m_applicationTitle = applicationTitleFor(QString::fromLatin1(kDisplayName));
    });
    trap.line(132, [&] {
        m_listView1->setHeaderLabels({QStringLiteral("VCF File(s)"), QStringLiteral("Result")});
    });
    trap.line(134, [&] { m_listView1->setColumnWidth(0, twips(kFileColumnWidth)); });
    trap.line(136, [&] { m_text1->setText(m_settings.GetSetting(SettingKey::kText1, {})); });
    trap.line(138, [&] {
        m_text2->setText(m_settings.HasSetting(SettingKey::kText2)
                             ? m_settings.GetSetting(SettingKey::kText2, {})
                             : DesktopFolderPath());
    });
    // Filling the list must not count as choosing a rule, or the stored choice would be
    // overwritten before it is read.
    m_combo1->blockSignals(true);
    for (int rule = 0; rule < static_cast<int>(kRuleDisplayTexts.size()); ++rule) {
        // The card rules came after the labels up to 162 were given; theirs follow those.
        const int label = rule < static_cast<int>(kLineRuleCount) ? 140 + 2 * rule : 152 + 2 * rule;
        trap.line(label, [&] {
            m_combo1->addItem(
                QString::fromUtf8(kRuleDisplayTexts[rule].data(), kRuleDisplayTexts[rule].size()));
        });
    }
    m_combo1->setCurrentIndex(-1);
    m_combo1->blockSignals(false);
    trap.line(152, [&] {
        m_combo1->setCurrentIndex(toListIndex(
            SettingKey::kCombo1, m_settings.GetSetting(SettingKey::kCombo1, QStringLiteral("0")),
            m_combo1->count() - 1));
    });
    // With no rule shown the first would run unseen; so the first is shown, whatever was stored.
    if (m_combo1->currentIndex() < 0) {
        m_combo1->setCurrentIndex(0);
    }
    trap.line(154, [&] { restoreOption(m_option1, SettingKey::kOption1, QStringLiteral("1")); });
    trap.line(156, [&] { restoreOption(m_option2, SettingKey::kOption2, QStringLiteral("0")); });
    if (trap.test(158, [&] { return m_option1->isChecked(); })) {
        trap.line(160, [&] { m_frame4->setEnabled(true); });
    } else {
        trap.line(162, [&] { m_frame4->setEnabled(false); });
    }
    trap.line(170,
              [&] { restoreCheck(m_check1, SettingKey::kFoldedLines, QStringLiteral("True")); });
    trap.line(172, [&] {
        restoreCheck(m_check2, SettingKey::kRegularExpression, QStringLiteral("False"));
    });
    trap.line(174,
              [&] { restoreCheck(m_check3, SettingKey::kMatchCase, QStringLiteral("False")); });
}

void Form1::restoreCheck(QCheckBox* check, const QString& key, const QString& defaultText) {
    check->setChecked(toBoolean(key, m_settings.GetSetting(key, defaultText)));
}

// Choosing an option fires its click handler, which stores both options; an option that is already
// chosen fires nothing, so that a stored value not yet restored is not overwritten first. A stored
// False leaves the choice as it stands: exactly one save option is always chosen.
void Form1::restoreOption(QRadioButton* option, const QString& key, const QString& defaultText) {
    if (toBoolean(key, m_settings.GetSetting(key, defaultText)) && !option->isChecked()) {
        option->setChecked(true);
        Option1_Click();
    }
}

}  // namespace tarnwick::app
