/*
 * Implements Dialogs with Qt's standard boxes, each parented to the owner held by a QPointer, so
 * an owner that has been destroyed gives an unparented box. Texts pass through displayLines and
 * are shown as plain text, so markup in a file name is never interpreted. Answers are read from
 * the box after exec: custom buttons by identity through clickedButton, standard ones by exec's
 * result.
 */
#include "app/support/QtDialogs.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tarnwick::app {
namespace {

constexpr int kInformativeWidth = 420;

}  // namespace

// CR LF is replaced first so that it becomes one break, not two: "a\r\n\rb" becomes "a\n\nb".
QString displayLines(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

MessageAnswer QtDialogs::messageBox(const QString& text, const QString& title, MessageIcon icon,
                                    MessageButtons buttons, MessageDetails& details) {
    QMessageBox box(
        icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title,
        displayLines(text),
        buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
        m_owner);
    box.setTextFormat(Qt::PlainText);
    // Application-modal, so the whole program waits for the answer, not only the owner window.
    box.setWindowModality(Qt::ApplicationModal);
    box.setInformativeText(displayLines(details.informativeText));
    if (!details.informativeText.isEmpty()) {
        // A short text would make the box too narrow for a summary with a folder in it.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
            // The spacer fills a new row across every column; it adds width and no height.
            grid->addItem(
                new QSpacerItem(kInformativeWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    QPushButton* extra = details.extraButton.isEmpty()
                             ? nullptr
                             : box.addButton(details.extraButton, QMessageBox::ActionRole);
    if (!details.checkBox.isEmpty()) {
        box.setCheckBox(new QCheckBox(details.checkBox, &box));
        box.checkBox()->setChecked(details.checked);
    }
    const int answer = box.exec();
    // The box owns the check box, so its state is copied back into details before the box is
    // destroyed at the end of the call.
    if (box.checkBox() != nullptr) {
        details.checked = box.checkBox()->isChecked();
    }
    // exec answers an opaque value for a custom button, so the extra button is recognised by
    // identity instead.
    if (extra != nullptr && box.clickedButton() == extra) {
        return MessageAnswer::Extra;
    }
    switch (answer) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        // Ok, and any result other than Yes or No, answers Ok.
        default:
            return MessageAnswer::Ok;
    }
}

// Keep Both is the default, so that Return never destroys a file; Escape and closing cancel.
ReplaceAnswer QtDialogs::askReplace(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Warning, title, displayLines(text), QMessageBox::NoButton,
                    m_owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* replace = box.addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
    QPushButton* keepBoth = box.addButton(QStringLiteral("Keep Both"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(keepBoth);
    // The buttons are kept as pointers so that the answer below is read by identity.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == replace) {
        return ReplaceAnswer::Replace;
    }
    // Any button other than Replace and Keep Both, or none at all, answers Cancel.
    return box.clickedButton() == keepBoth ? ReplaceAnswer::KeepBoth : ReplaceAnswer::Cancel;
}

std::optional<QString> QtDialogs::inputBox(const QString& prompt, const QString& title,
                                           const QString& defaultText) {
    bool accepted = false;
    const QString text = QInputDialog::getText(m_owner, title, displayLines(prompt),
                                               QLineEdit::Normal, defaultText, &accepted);
    // accepted is false when the dialog was cancelled, which keeps an accepted empty text apart
    // from a cancel.
    return accepted ? std::optional<QString>(text) : std::nullopt;
}

QStringList QtDialogs::openFiles(const QString& title, const QString& filter) {
    // An empty start folder lets the dialog choose where it opens.
    return QFileDialog::getOpenFileNames(m_owner, title, QString(), filter);
}

QString QtDialogs::browseForFolder(const QString& title, const QString& startFolder) {
    // A start folder that does not exist is dropped rather than handed to the dialog.
    const QString start = QDir(startFolder).exists() ? startFolder : QString();
    const QString chosen = QFileDialog::getExistingDirectory(m_owner, title, start);
    // An empty answer means cancel and is returned as it is.
    return chosen.isEmpty() ? chosen : QDir::toNativeSeparators(chosen);
}

void QtDialogs::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

void QtDialogs::showPreview(const PreviewWindow& preview) {
    // The dialog made for this call is destroyed when exec returns, at the end of the statement.
    preview.makeDialog(m_owner)->exec();
}

}  // namespace tarnwick::app
