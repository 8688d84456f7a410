#include "app/mainwindow/ReplaceQuestion.h"

#include <QStringList>

#include "core/platform/PathHelpers.h"

namespace tarnwick::app {
namespace {

// Enough names to recognise the files, few enough to keep the question short.
constexpr std::size_t kNamesShown = 5;

// The folder as it is usually written, without the separator GetFolderPath leaves at its end.
QString folderText(const std::string& path) {
    std::string folder = GetFolderPath(path);
    if (folder.size() > 1 && folder.back() == kPathSeparator) {
        folder.pop_back();
    }
    return QString::fromStdString(folder);
}

}  // namespace

QString replaceQuestion(const std::vector<std::string>& paths) {
    const QString folder = folderText(paths.front());
    bool oneFolder = true;
    for (const std::string& path : paths) {
        oneFolder = oneFolder && folderText(path) == folder;
    }
    QStringList names;
    for (std::size_t i = 0; i < paths.size() && i < kNamesShown; ++i) {
        names.append(QString::fromStdString(oneFolder ? GetFileName(paths[i]) : paths[i]));
    }
    const qsizetype count = static_cast<qsizetype>(paths.size());
    QString text = count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count);
    if (oneFolder) {
        text += QStringLiteral(" in ") + folder;
    }
    text += QStringLiteral(" would be replaced: ") + names.join(QStringLiteral(", "));
    if (paths.size() > kNamesShown) {
        text += QStringLiteral(" (and %1 more)").arg(paths.size() - kNamesShown);
    }
    return text;
}

}  // namespace tarnwick::app
