/*
 * Scrambles and unscrambles text by adding or subtracting key bytes in turn.
 */
#include "app/mainwindow/Scramble.h"

namespace tarnwick {
namespace {

// direction +1 scrambles, -1 unscrambles; values stay in 1..255.
std::string shiftBytes(std::string_view text, std::string_view key, int direction) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        // With an empty key every shift is zero and the text comes back unchanged.
        const int k = key.empty() ? 0 : static_cast<unsigned char>(key[i % key.size()]);
        int s = c + direction * k;
        // Byte 200 with key byte 100 gives 300, less 255 is 45; unscrambling 45 gives -55, plus
        // 255 is 200 again.
        if (s > 255) {
            s -= 255;
        } else if (s < 1 && direction < 0) {
            s += 255;
        }
        result += static_cast<char>(s);
    }
    return result;
}

}  // namespace

std::string ScrambleText(std::string_view text, std::string_view key) {
    return shiftBytes(text, key, +1);
}

std::string UnscrambleText(std::string_view text, std::string_view key) {
    return shiftBytes(text, key, -1);
}

}  // namespace tarnwick
