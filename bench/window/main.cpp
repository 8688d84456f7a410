// Times the window's own work on real data, outside the unit tests:
//   tarnwick-window-bench preview FILE TEXT      opening the preview of FILE (rule 0)
//   tarnwick-window-bench run OUTDIR TEXT PATH...  a whole "Start Removing" run (rule 0) on
//                                                  the files PATH... (folders: their .vcf files)
// With --show as the last argument the window is shown and its dialogs are the real ones, for
// looking at them (on a display). Prints milliseconds of wall-clock time. Run it with
// QT_QPA_PLATFORM=offscreen (unless shown) and XDG_CONFIG_HOME pointing at a scratch folder: the
// window stores its options as it would for a user.
#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QFileInfo>

#include "app/mainwindow/Form1.h"
#include "app/preview/PreviewDialog.h"
#include "app/preview/ResultPreview.h"
#include "app/support/QtDialogs.h"
#include "core/run/FolderWalk.h"

using namespace tarnwick;
using namespace tarnwick::app;

namespace {

// Answers every dialog at once: OK, cancel, nothing chosen, older results replaced (as the CLI
// does); the preview is built and shown.
class AnsweringDialogs : public Dialogs {
public:
    using Dialogs::messageBox;
    MessageAnswer messageBox(const QString& text, const QString&, MessageIcon, MessageButtons,
                             MessageDetails& details) override {
        std::printf("message: %s %s\n", qPrintable(text), qPrintable(details.informativeText));
        return MessageAnswer::Ok;
    }
    ReplaceAnswer askReplace(const QString&, const QString&) override {
        return ReplaceAnswer::Replace;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QStringList openFiles(const QString&, const QString&) override { return {}; }
    QString browseForFolder(const QString&, const QString&) override { return {}; }
    void openUrl(const QUrl&) override {}
    void showPreview(const PreviewWindow& preview) override {
        const std::unique_ptr<QDialog> dialog = preview.makeDialog(nullptr);
        dialog->show();
        QApplication::processEvents();
    }
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Folders give the files the window's folder scan lists, in its order.
QStringList inputFiles(const QStringList& paths) {
    QStringList files;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) {
            files.append(path);
            continue;
        }
        for (const std::string& file : CollectFolderFiles(path.toStdString(), "*.vcf")) {
            files.append(QString::fromStdString(file));
        }
    }
    return files;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments();
    const bool show = arguments.last() == QLatin1String("--show");
    if (show) {
        arguments.removeLast();
    }
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: %s preview FILE TEXT | run OUTDIR TEXT PATH...\n", argv[0]);
        return 2;
    }
    AnsweringDialogs answering;
    QtDialogs real;
    Dialogs& dialogs = show ? static_cast<Dialogs&>(real) : answering;
    Form1 form({dialogs, QApplication::applicationDirPath(), [] { return 0.5; }});
    real.setOwner(&form);
    form.Form_Load();
    if (show) {
        form.show();
        QApplication::processEvents();
    }
    form.Combo1()->setCurrentIndex(0);
    form.Text1()->setText(arguments[3]);

    const auto start = std::chrono::steady_clock::now();
    if (arguments[1] == QLatin1String("preview")) {
        form.ListView1()->appendEntry(arguments[2]);
        form.ListView1_PreviewResult(1);
    } else {
        form.Text2()->setText(arguments[2]);
        for (const QString& file : inputFiles(arguments.mid(4))) {
            form.ListView1()->appendEntry(file);
        }
        std::printf("files: %lld, listed in %.0f ms\n",
                    static_cast<long long>(form.ListView1()->count()), millisecondsSince(start));
        const auto runStart = std::chrono::steady_clock::now();
        form.PushButton8_Click();
        std::printf("run: %.0f ms\n", millisecondsSince(runStart));
    }
    std::printf("%s: %.0f ms\n", qPrintable(arguments[1]), millisecondsSince(start));
    return show ? QApplication::exec() : 0;
}
