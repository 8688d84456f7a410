#pragma once

#include <QRect>

namespace tarnwick::app {

// The window is designed in twips; fifteen make one device-independent pixel.
constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value) {
    return (value + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

}  // namespace tarnwick::app
