#pragma once

#include <optional>
#include <stdexcept>

#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/support/PreviewWindow.h"

namespace tarnwick::app {

enum class MessageIcon { None, Warning };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No, Extra };
// What to do with files that results would replace; closing the question answers Cancel.
enum class ReplaceAnswer { Replace, KeepBoth, Cancel };

// The optional parts of a message box.
struct MessageDetails {
    // Shown under the text, in a smaller type.
    QString informativeText;
    // A button beside the others when not empty; pressing it answers MessageAnswer::Extra.
    QString extraButton;
    // A check box under the text when not empty; `checked` is its state when the box closes.
    QString checkBox;
    bool checked = false;
};

// Raised by a file-open dialog whose chosen names do not fit what it can return; nothing of the
// selection is returned.
class SelectionOverflow : public std::runtime_error {
public:
    SelectionOverflow() : std::runtime_error("The selected file names do not fit the dialog") {}
};

// Everything modal or outside the main window goes through here, so that the window never calls
// a dialog itself and tests can answer in its place.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Texts may end lines with CR LF or a lone CR; the box shows them as line breaks.
    virtual MessageAnswer messageBox(const QString& text, const QString& title, MessageIcon icon,
                                     MessageButtons buttons, MessageDetails& details) = 0;
    MessageAnswer messageBox(const QString& text, const QString& title, MessageIcon icon,
                             MessageButtons buttons) {
        MessageDetails none;
        return messageBox(text, title, icon, buttons, none);
    }
    // Asks with Replace, Keep Both and Cancel buttons.
    virtual ReplaceAnswer askReplace(const QString& text, const QString& title) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // Full paths in the order chosen; empty when cancelled. May throw SelectionOverflow.
    virtual QStringList openFiles(const QString& title, const QString& filter) = 0;
    // The chosen folder without a trailing separator (except a root), or "" when cancelled.
    virtual QString browseForFolder(const QString& title, const QString& startFolder) = 0;
    // Hands a web address or a local folder to the desktop's default handler; does not wait.
    virtual void openUrl(const QUrl& url) = 0;
    // Shows what a run would make of a file; returns when it is closed.
    virtual void showPreview(const PreviewWindow& preview) = 0;
};

}  // namespace tarnwick::app
