#pragma once

#include <QPointer>
#include <QWidget>

#include "app/support/Dialogs.h"

namespace tarnwick::app {

// CR LF and a lone CR become line breaks, so that a message shows the lines it was composed of.
QString displayLines(const QString& text);

// The program's dialogs, modal to the owner window.
class QtDialogs : public Dialogs {
public:
    void setOwner(QWidget* owner) { m_owner = owner; }

    using Dialogs::messageBox;
    MessageAnswer messageBox(const QString& text, const QString& title, MessageIcon icon,
                             MessageButtons buttons, MessageDetails& details) override;
    ReplaceAnswer askReplace(const QString& text, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QStringList openFiles(const QString& title, const QString& filter) override;
    QString browseForFolder(const QString& title, const QString& startFolder) override;
    void openUrl(const QUrl& url) override;
    void showPreview(const PreviewWindow& preview) override;

private:
    QPointer<QWidget> m_owner;
};

}  // namespace tarnwick::app
