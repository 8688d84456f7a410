/*
 * Applies the skin file found through supportFilePath to a window. When the file is present and
 * opens as text, the window and its radio buttons, check boxes, group boxes and labels are filled
 * with the palette's button colour, and the file's whole text then becomes the window's style
 * sheet. A missing or unopenable file returns before anything changes.
 */
#include "app/mainwindow/Skin.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "app/support/FileIsPresent.h"
#include "app/support/SupportFiles.h"

namespace tarnwick::app {
namespace {

// A Window colour set in the palette is only painted once autoFill is on, so both steps are
// needed.
void paintBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace

void ApplySkin(QWidget& window, const QString& programFolder) {
    const QString path = supportFilePath(programFolder, QString::fromLatin1(kSkinFile));
    if (!FileIsPresent(path)) {
        return;
    }
    QFile skin(path);
    if (!skin.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return;
    }
    const QColor buttonFace = window.palette().color(QPalette::Button);
    paintBackground(window, buttonFace);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(child) || qobject_cast<QCheckBox*>(child) ||
            qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child)) {
            paintBackground(*child, buttonFace);
        }
    }
    window.setStyleSheet(QString::fromUtf8(skin.readAll()));
}

}  // namespace tarnwick::app
