#pragma once

#include <vector>

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace tarnwick::app {

// Places controls laid out for one window size in a window of another size: each control moves and
// grows by fixed shares of the extra width and height, so that the room goes where it is wanted
// and everything else keeps its designed place relative to its neighbours.
class StretchLayout {
public:
    // Shares of the extra width and height, from 0 to 1.
    struct Share {
        double moveX = 0;
        double growWidth = 0;
        double moveY = 0;
        double growHeight = 0;
    };

    // The control's geometry now is its designed one.
    void add(QWidget* control, Share share);
    // `extra` is the window's size less its designed size; negative shrinks.
    void apply(QSize extra) const;

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect designed;
        Share share;
    };
    std::vector<Entry> m_entries;
};

}  // namespace tarnwick::app
