/*
 * Records each control with its geometry at the moment it is added. On apply, it offsets that
 * designed rectangle by the control's shares of the extra size, rounding each part to the nearest
 * pixel.
 */
#include "app/mainwindow/StretchLayout.h"

#include <cmath>

namespace tarnwick::app {

void StretchLayout::add(QWidget* control, Share share) {
    m_entries.push_back({control, control->geometry(), share});
}

void StretchLayout::apply(QSize extra) const {
    // For example, x 100 with moveX 0.5 and an extra width of 31 gives 15.5, which lround makes
    // 16, so x becomes 116. Halves round away from zero, so -31 gives -16.
    const auto part = [](double share, int amount) {
        return static_cast<int>(std::lround(share * amount));
    };
    for (const Entry& entry : m_entries) {
        // Controls deleted since they were added are skipped.
        if (entry.control.isNull()) {
            continue;
        }
        const QRect& rect = entry.designed;
        const Share& share = entry.share;
        entry.control->setGeometry(rect.x() + part(share.moveX, extra.width()),
                                   rect.y() + part(share.moveY, extra.height()),
                                   rect.width() + part(share.growWidth, extra.width()),
                                   rect.height() + part(share.growHeight, extra.height()));
    }
}

}  // namespace tarnwick::app
