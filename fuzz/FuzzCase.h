#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/job/LineMode.h"
#include "core/job/RemovalRule.h"
#include "core/text/TextEncoding.h"

namespace tarnwick::fuzz {

// One engine run, decoded from the fuzzer's bytes.
struct FuzzCase {
    RemovalRule rule = RemovalRule::RemoveLinesContaining;
    TextEncoding encoding = TextEncoding::Utf8;
    LineMode lineMode = LineMode::Auto;
    std::string conditionText;
    bool regularExpression = false;
    bool matchCase = false;
    std::int64_t rowNumber = 0;
    std::size_t blockSize = 1;
    // The source hands out at most this many bytes per read.
    std::size_t readLimit = SIZE_MAX;
    std::string body;
};

// Builds a case from raw fuzz bytes. The body is assembled from pieces that make hits likely:
// the condition text in mixed letter case and cut short, every kind of line break, letters with
// and without case partners, malformed UTF-8, NUL bytes, and the pieces of vCard properties that
// continue them (folds, soft breaks, base64 blocks, nested cards, groups).
FuzzCase decodeFuzzCase(const std::uint8_t* data, std::size_t size);

// Bytes as one C string literal, for pasting into a test.
std::string toLiteral(std::string_view bytes);
// The whole case, its texts as C string literals.
std::string describe(const FuzzCase& fuzzCase);

}  // namespace tarnwick::fuzz
