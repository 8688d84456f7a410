/*
 * GoogleTest cases for ScrambleText and UnscrambleText. Each byte is shifted by the matching byte
 * of a key that repeats over the text, with a wrap that keeps bytes 1 to 255 inside that range.
 */
#include "app/mainwindow/Scramble.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(Scramble, EveryByteFrom1To255RoundTripsAndNeverBecomesNul) {
    std::string text;
    for (int repeat = 0; repeat < 8; ++repeat) {  // every byte meets every key position
        for (int byte = 1; byte <= 255; ++byte) {
            text += static_cast<char>(byte);
        }
    }
    const std::string scrambled = ScrambleText(text, kSnapshotKey);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(scrambled.find('\0'), std::string::npos);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(UnscrambleText(scrambled, kSnapshotKey), text);
}

TEST(Scramble, ShiftsByTheCyclingKey) {
    // 'a' + 'q' = 97 + 113 = 210; 0xFF + 'u' = 255 + 117 - 255 = 117.
    EXPECT_EQ(ScrambleText("a\xFF", "qu"), "\xD2u");
    // Empty input gives empty output.
    EXPECT_EQ(ScrambleText("", kSnapshotKey), "");
}

}  // namespace
}  // namespace tarnwick
