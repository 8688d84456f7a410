#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "app/filelist/FileIntake.h"
#include "app/filelist/FileListView.h"
#include "app/mainwindow/RowNumber.h"
#include "app/mainwindow/StretchLayout.h"
#include "app/settings/SettingsStore.h"
#include "app/support/Dialogs.h"
#include "app/support/EventPump.h"
#include "core/run/RemovalRun.h"

namespace tarnwick::app {

// What the main window takes from outside: where its dialogs come from, the folder holding its
// support files, the random source of the home-page visit, and the clock that paces its yields.
struct Form1Environment {
    Dialogs& dialogs;
    QString programFolder;
    std::function<double()> randomFraction;
    std::function<qint64()> clockMs = EventPump::monotonicClockMs;
};

// The main window. Construction lays out the controls as designed; Form_Load prepares them for
// the user and restores the stored options.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(Form1Environment environment);

    void Form_Load();

    // Handlers, named after their control and event.
    void Combo1_Click();
    void Text1_Change();
    void Text2_Change();
    void Option1_Click();
    void Option2_Click() { Option1_Click(); }
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void PushButton1_Click() { m_intake->addChosenFiles(); }
    void PushButton2_Click();
    void PushButton3_Click();
    void PushButton4_Click();
    void PushButton5_Click() { m_intake->addFolder(); }
    void PushButton7_Click() { m_intake->clearList(); }
    void PushButton8_Click();
    void ListView1_OLEDragDrop(const QStringList& paths) { m_intake->addDropped(paths); }
    // "Preview Result…" of the list's context menu, for entry `index` (from 1).
    void ListView1_PreviewResult(int index);

    int pointer() const { return m_pointer; }
    void setPointer(int code);
    // The look between runs: no active job, the bar at 0 with "Progress Bar".
    void showIdleLook();
    // The job that Stop and Escape end (a run or a folder scan), or nullptr. While there is one,
    // the pointer is busy, the button reads "Stop", and everything that would change the list or
    // the options or start another job is disabled.
    void setActiveJob(Reporter* job);
    bool isBusy() const { return m_activeJob != nullptr; }
    // True once the window was closed during a run, which then ends without a box.
    bool isClosing() const { return m_closing; }
    QString applicationTitle() const { return m_applicationTitle; }

    FileListView* ListView1() const { return m_listView1; }
    QGroupBox* Frame1() const { return m_frame1; }
    QLabel* Label1() const { return m_label1; }
    QLineEdit* Text1() const { return m_text1; }
    QLabel* Label2() const { return m_label2; }
    QComboBox* Combo1() const { return m_combo1; }
    QCheckBox* Check1() const { return m_check1; }
    QCheckBox* Check2() const { return m_check2; }
    QCheckBox* Check3() const { return m_check3; }
    QPushButton* PushButton1() const { return m_pushButton1; }
    QPushButton* PushButton2() const { return m_pushButton2; }
    QPushButton* PushButton3() const { return m_pushButton3; }
    QPushButton* PushButton4() const { return m_pushButton4; }
    QPushButton* PushButton5() const { return m_pushButton5; }
    QPushButton* PushButton7() const { return m_pushButton7; }
    QPushButton* PushButton8() const { return m_pushButton8; }
    QProgressBar* ProgressBar1() const { return m_progressBar1; }
    QGroupBox* Frame3() const { return m_frame3; }
    QRadioButton* Option1() const { return m_option1; }
    QRadioButton* Option2() const { return m_option2; }
    QGroupBox* Frame4() const { return m_frame4; }
    QLineEdit* Text2() const { return m_text2; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape stops a run.
    void keyPressEvent(QKeyEvent* event) override;
    // Closing during a run stops it; the program then ends.
    void closeEvent(QCloseEvent* event) override;
    // The list takes the extra room, or gives it up down to a few rows.
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void allowResizing();
    // Names for screen readers where a control has no caption of its own, labels tied to their
    // fields, and Return pressing a focused button.
    void describeControls();
    void connectHandlers();
    void restoreOption(QRadioButton* option, const QString& key, const QString& defaultText);
    void restoreCheck(QCheckBox* check, const QString& key, const QString& defaultText);
    void storeCheck(const QCheckBox* check, const QString& key);
    // The small change handlers have no report of their own: a setting they cannot write is
    // written again with the next change.
    void storeQuietly(const QString& key, const QString& value);
    // Everything a removal run needs, read from the controls once, as the run starts.
    RemovalJob takeRemovalJob(int rowNumber) const;
    // A message box with the application title, no icon and OK.
    void tell(const QString& text);
    // What a run and a preview tell about a job that cannot run (see validate()).
    QString problemMessage(const JobProblem& problem) const;
    // Asks before results replace files that are already there; false when the user cancels.
    // Keep Both makes `job` keep them.
    bool mayWriteResults(RemovalJob& job);
    RowNumberAnswer askRowNumber();
    void refuseRowNumber(const RowNumberAnswer& row);

    Dialogs& m_dialogs;
    QString m_programFolder;
    std::function<double()> m_randomFraction;
    SettingsStore m_settings;
    QString m_applicationTitle;
    int m_pointer = 0;
    std::optional<QCursor> m_handCursor;
    EventPump m_eventPump;
    Reporter* m_activeJob = nullptr;
    bool m_closing = false;
    std::unique_ptr<FileIntake> m_intake;
    StretchLayout m_stretch;

    FileListView* m_listView1 = nullptr;
    QPushButton* m_pushButton1 = nullptr;
    QPushButton* m_pushButton5 = nullptr;
    QPushButton* m_pushButton7 = nullptr;
    QPushButton* m_pushButton3 = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLabel* m_label2 = nullptr;
    QComboBox* m_combo1 = nullptr;
    QPushButton* m_pushButton2 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_check2 = nullptr;
    QCheckBox* m_check3 = nullptr;
    QGroupBox* m_frame3 = nullptr;
    QRadioButton* m_option1 = nullptr;
    QGroupBox* m_frame4 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QPushButton* m_pushButton4 = nullptr;
    QRadioButton* m_option2 = nullptr;
    QPushButton* m_pushButton8 = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
};

}  // namespace tarnwick::app
