/*
 * Checks that lineOutOfMemory builds a read-source FileError whose reason gives the line length,
 * scaled to a binary unit, and whose message puts the file name in front of that reason.
 */
#include "core/text/FileError.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(FileError, ALineWithoutMemorySaysHowLongItIs) {
    // Below 1024 the count stays in bytes; from there on it is divided by 1024 per unit and shown
    // with one decimal, so 1536 is 1.5 KiB and 3 << 29 (three times 512 MiB) is 1.5 GiB.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {1023, "1023 bytes"},
        {1536, "1.5 KiB"},
        {std::uint64_t{256} << 20, "256.0 MiB"},
        {std::uint64_t{3} << 29, "1.5 GiB"},
        {std::uint64_t{2} << 30, "2.0 GiB"},
        {std::uint64_t{1} << 40, "1.0 TiB"},
    };
    for (const auto& [bytes, size] : cases) {
        const FileError error = lineOutOfMemory("big.txt", bytes);
        EXPECT_EQ(error.step(), RemovalStep::ReadSource);
        EXPECT_EQ(error.reason(),
                  std::string("not enough memory to hold a line longer than ") + size);
        EXPECT_EQ(std::string(error.what()), "cannot read big.txt: " + error.reason());
    }
}

}  // namespace
}  // namespace tarnwick
