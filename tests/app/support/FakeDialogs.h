#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QList>

#include "app/preview/PreviewDialog.h"
#include "app/support/Dialogs.h"

namespace tarnwick::app::test {

struct AskedMessage {
    QString text;
    QString title;
    MessageIcon icon;
    MessageButtons buttons;
    MessageDetails details;
};

struct ShownPreview {
    QString fileName;
    ResultPreview preview;
};

struct AskedReplace {
    QString text;
    QString title;
};

struct AskedInput {
    QString prompt;
    QString title;
    QString defaultText;
};

struct AskedFolder {
    QString title;
    QString startFolder;
};

// Answers dialogs from queues and records what was asked. Without a queued answer a message box
// answers OK (No for a question), an input box and the dialogs are cancelled. A queued failure
// makes the next call of that kind throw with the given description.
class FakeDialogs : public Dialogs {
public:
    QList<AskedMessage> messages;
    QList<AskedReplace> replaceQuestions;
    QList<AskedInput> inputs;
    QList<QString> fileDialogTitles;
    QList<AskedFolder> folders;
    QList<QUrl> openedUrls;
    QList<ShownPreview> previews;

    std::deque<MessageAnswer> messageAnswers;
    // Without a queued answer the replace question is cancelled, as closing it would.
    std::deque<ReplaceAnswer> replaceAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QStringList> fileAnswers;
    std::deque<QString> folderAnswers;
    std::deque<QString> messageFailures;
    std::deque<QString> folderFailures;
    // The state in which the next boxes with a check box leave it; unticked without one.
    std::deque<bool> checkBoxAnswers;
    bool overflowNextFileDialog = false;
    // Runs as each message box is shown, to look at the window at that moment.
    std::function<void(const AskedMessage&)> onMessage;
    // Runs as the replace question is asked.
    std::function<void()> onReplace;

    using Dialogs::messageBox;
    MessageAnswer messageBox(const QString& text, const QString& title, MessageIcon icon,
                             MessageButtons buttons, MessageDetails& details) override {
        throwQueued(messageFailures);
        messages.append({text, title, icon, buttons, details});
        if (!details.checkBox.isEmpty()) {
            details.checked = take(checkBoxAnswers, false);
        }
        if (onMessage) {
            onMessage(messages.last());
        }
        return take(messageAnswers,
                    buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok);
    }

    ReplaceAnswer askReplace(const QString& text, const QString& title) override {
        replaceQuestions.append({text, title});
        if (onReplace) {
            onReplace();
        }
        return take(replaceAnswers, ReplaceAnswer::Cancel);
    }

    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override {
        inputs.append({prompt, title, defaultText});
        return take(inputAnswers, std::optional<QString>());
    }

    QStringList openFiles(const QString& title, const QString&) override {
        fileDialogTitles.append(title);
        if (overflowNextFileDialog) {
            overflowNextFileDialog = false;
            throw SelectionOverflow();
        }
        return take(fileAnswers, QStringList());
    }

    QString browseForFolder(const QString& title, const QString& startFolder) override {
        throwQueued(folderFailures);
        folders.append({title, startFolder});
        return take(folderAnswers, QString());
    }

    void openUrl(const QUrl& url) override { openedUrls.append(url); }

    // Previews come from the window, which shows nothing else this way.
    void showPreview(const PreviewWindow& window) override {
        const auto& shown = dynamic_cast<const ResultPreviewWindow&>(window);
        previews.append({shown.fileName(), shown.preview()});
    }

    QStringList messageTexts() const {
        QStringList texts;
        for (const AskedMessage& message : messages) {
            texts.append(message.text);
        }
        return texts;
    }

private:
    template <class T>
    static T take(std::deque<T>& queue, T fallback) {
        if (!queue.empty()) {
            fallback = std::move(queue.front());
            queue.pop_front();
        }
        return fallback;
    }

    static void throwQueued(std::deque<QString>& failures) {
        if (!failures.empty()) {
            const QString description = failures.front();
            failures.pop_front();
            throw std::runtime_error(description.toStdString());
        }
    }
};

}  // namespace tarnwick::app::test
