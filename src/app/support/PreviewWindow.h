#pragma once

#include <memory>

#include <QDialog>

namespace tarnwick::app {

// A preview as the dialogs see it: something that makes its own window. The preview itself lives
// above this folder (preview/), so the dialogs name it only through this.
class PreviewWindow {
public:
    virtual ~PreviewWindow() = default;
    virtual std::unique_ptr<QDialog> makeDialog(QWidget* owner) const = 0;
};

}  // namespace tarnwick::app
