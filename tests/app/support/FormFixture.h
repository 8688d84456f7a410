#pragma once

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/mainwindow/Form1.h"
#include "support/FakeDialogs.h"
#include "support/TemporaryUserConfig.h"

namespace tarnwick::app::test {

// A main window with scripted dialogs, settings and desktop in a temporary user configuration,
// and an empty program folder (no skin, pointers or samples unless a test puts them there).
class FormFixture {
public:
    static constexpr double kNoHomePageVisit = 0.5;

    FormFixture() : desktop(config.path() + "/Schreibtisch") {
        QDir().mkpath(desktop);
        writeFile(config.path() + "/user-dirs.dirs",
                  "XDG_DESKTOP_DIR=\"" + desktop.toUtf8() + "\"\n");
    }

    Form1& load(double homePageFraction = kNoHomePageVisit) {
        form = std::make_unique<Form1>(
            Form1Environment{dialogs, programFolder.path(),
                             [homePageFraction] { return homePageFraction; }, clockMs});
        form->Form_Load();
        return *form;
    }

    // Shown and exposed, for tests that drive it with real mouse events.
    Form1& loadShown() {
        load();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) {
            qFatal("the main window was not exposed");
        }
        return *form;
    }

    // Where run tests keep their input files and send their results; the test makes them.
    QString inputFolder() const { return config.path() + "/in"; }
    QString outputFolder() const { return config.path() + "/out"; }

    // The loaded window ready for a run: the files of inputFolder() listed, the condition, the
    // rule's index in the drop-down and the folder for results set.
    Form1& prepareRun(const QStringList& files, const QString& condition, int rule,
                      const QString& folder, bool shown = false) {
        Form1& window = shown ? loadShown() : load();
        for (const QString& file : files) {
            window.ListView1()->appendEntry(inputFolder() + "/" + file);
        }
        window.Text1()->setText(condition);
        window.Combo1()->setCurrentIndex(rule);
        window.Text2()->setText(folder);
        return window;
    }

    QString programFile(const QString& relativePath) const {
        return programFolder.filePath(relativePath);
    }

    static void writeFile(const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            qFatal("cannot write %s", qPrintable(path));
        }
        file.write(content);
    }

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void verifyNoWindowLeftOpen() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
    }

    TemporaryUserConfig config;
    QTemporaryDir programFolder;
    FakeDialogs dialogs;
    QString desktop;
    // The window's clock; a test may make every yield due, or act at a yield.
    std::function<qint64()> clockMs = EventPump::monotonicClockMs;
    std::unique_ptr<Form1> form;
};

}  // namespace tarnwick::app::test
