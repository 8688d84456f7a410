/*
 * Checks that QtDialogs::askReplace shows a message box with the given title and text, and turns
 * each way of answering it into a ReplaceAnswer. askReplace blocks until the box is answered, so
 * each test first arms a polling timer. The timer finds the visible box from inside that blocking
 * loop and clicks a button, presses a key or closes the box. init gives every test a fresh
 * temporary user configuration. cleanup checks that no top-level window is left visible.
 */
#include <functional>
#include <memory>

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "app/support/QtDialogs.h"
#include "support/TemporaryUserConfig.h"

using namespace tarnwick::app;
using tarnwick::app::test::TemporaryUserConfig;

// ReplaceAnswer and, further down, BoxAction are registered as metatypes so the data rows can
// carry them through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(ReplaceAnswer)

namespace {

using BoxAction = std::function<void(QMessageBox&)>;

// Does `action` to the message box once it is shown.
void whenBoxShows(const BoxAction& action) {
    // The timer has no parent and polls every 10 ms; its timeout runs inside the box's own event
    // loop while askReplace waits. It is stopped and scheduled for deletion before the action, so
    // the action runs once even if it opens another box.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->isVisible()) {
                timer->deleteLater();
                timer->stop();
                action(*box);
                return;
            }
        }
    });
    timer->start(10);
}

// Clicks every button whose text equals the caption; with no match nothing is clicked and the box
// stays open.
BoxAction click(const QString& caption) {
    return [caption](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == caption) {
                button->click();
            }
        }
    };
}

BoxAction press(Qt::Key key) {
    return [key](QMessageBox& box) { QTest::keyClick(&box, key); };
}

}  // namespace

Q_DECLARE_METATYPE(BoxAction)

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_config = std::make_unique<TemporaryUserConfig>(); }
    void cleanup() {
        m_config.reset();
        const QWidgetList open = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(open.begin(), open.end(), [](QWidget* w) { return w->isVisible(); }));
    }

    // Escape and closing cancel; Return keeps both, so that no key destroys a file.
    void replaceQuestionAnswers_data() {
        QTest::addColumn<BoxAction>("action");
        QTest::addColumn<ReplaceAnswer>("answer");
        QTest::newRow("Replace") << click("Replace") << ReplaceAnswer::Replace;
        QTest::newRow("Keep Both") << click("Keep Both") << ReplaceAnswer::KeepBoth;
        QTest::newRow("Cancel") << click("Cancel") << ReplaceAnswer::Cancel;
        QTest::newRow("Escape") << press(Qt::Key_Escape) << ReplaceAnswer::Cancel;
        QTest::newRow("Return") << press(Qt::Key_Return) << ReplaceAnswer::KeepBoth;
        QTest::newRow("closed") << BoxAction([](QMessageBox& box) { box.close(); })
                                << ReplaceAnswer::Cancel;
    }
    void replaceQuestionAnswers() {
        QFETCH(BoxAction, action);
        QFETCH(ReplaceAnswer, answer);
        QtDialogs dialogs;
        QString shown;
        // Title and text are captured before the action closes the box, then compared once
        // askReplace has returned.
        whenBoxShows([&](QMessageBox& box) {
            shown = box.windowTitle() + "|" + box.text();
            action(box);
        });
        QCOMPARE(dialogs.askReplace("1 file in /o would be replaced: a.vcf", "Tarnwick"), answer);
        QCOMPARE(shown, QStringLiteral("Tarnwick|1 file in /o would be replaced: a.vcf"));
    }

private:
    std::unique_ptr<TemporaryUserConfig> m_config;
};

QTEST_MAIN(QtDialogsTest)
#include "QtDialogs_test.moc"
