// tarnwick-corpus: writes the benchmark's vCard test data.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CardWriter.h"
#include "OutputFile.h"
#include "SizeArgument.h"

namespace {

using tarnwick::bench::CardWriter;
using tarnwick::bench::OutputFile;
using tarnwick::bench::parseSize;

// Cards are gathered into 8 MiB blocks before each write, since OutputFile does no buffering of
// its own.
constexpr std::size_t kWriteBlock = std::size_t{8} << 20;
constexpr std::uint64_t kDefaultSeed = 1;

constexpr std::string_view kUsage =
    "usage: tarnwick-corpus [--seed N] file SIZE PATH\n"
    "       tarnwick-corpus [--seed N] folder COUNT DIR\n"
    "       tarnwick-corpus [--seed N] long-line SIZE PATH\n"
    "\n"
    "  file       cards until PATH holds at least SIZE bytes (e.g. 1MiB, 1GiB, 4GiB)\n"
    "  folder     COUNT files of one card each: DIR/card-00001.vcf, ...\n"
    "  long-line  one card whose PHOTO is a single unfolded line of SIZE bytes (e.g. 200MB)\n";

void writeFile(CardWriter& writer, std::uint64_t size, const std::string& path) {
    OutputFile file(path);
    std::string block;
    // The extra 64 KiB is headroom for the card that carries the block past 8 MiB.
    block.reserve(kWriteBlock + (std::size_t{1} << 16));
    std::uint64_t written = 0;
    while (written < size) {
        writer.appendCard(block);
        // A block is written once it reaches 8 MiB or brings the total to size, so the file ends
        // at the first card boundary at or past size. For 1MiB, a single block of a little over 1
        // MiB is written.
        if (block.size() >= kWriteBlock || written + block.size() >= size) {
            file.write(block);
            written += block.size();
            block.clear();
        }
    }
    file.close();
}

void writeFolder(CardWriter& writer, std::uint64_t count, const std::string& folder) {
    std::filesystem::create_directories(folder);
    // Numbers are zero-padded to at least 5 digits, or to the width of count, so names sort in
    // order: a count of 123456 gives card-000001.vcf.
    const std::size_t digits = std::max<std::size_t>(5, std::to_string(count).size());
    std::string card;
    for (std::uint64_t i = 1; i <= count; ++i) {
        std::string number = std::to_string(i);
        number.insert(0, digits - number.size(), '0');
        card.clear();
        writer.appendCard(card);
        OutputFile file(folder + "/card-" + number + ".vcf");
        file.write(card);
        file.close();
    }
}

// The whole card is built in memory before the file is opened, so a 200MB line needs that much
// memory.
void writeLongLine(CardWriter& writer, std::uint64_t size, const std::string& path) {
    std::string card;
    writer.appendCardWithLongPhotoLine(card, size);
    OutputFile file(path);
    file.write(card);
    file.close();
}

int run(std::vector<std::string_view> args) {
    std::uint64_t seed = kDefaultSeed;
    // --seed is recognised only as the first argument, and its value must be all digits.
    if (args.size() >= 2 && args[0] == "--seed") {
        const auto [end, error] =
            std::from_chars(args[1].data(), args[1].data() + args[1].size(), seed);
        if (error != std::errc() || end != args[1].data() + args[1].size()) {
            return 2;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 3) {
        return 2;
    }
    // Every mode reads its number with parseSize, so a folder COUNT accepts units too: 1KB writes
    // 1000 files.
    const std::optional<std::uint64_t> amount = parseSize(args[1]);
    if (!amount) {
        return 2;
    }
    const std::string target(args[2]);
    CardWriter writer(seed);
    if (args[0] == "file") {
        writeFile(writer, *amount, target);
    } else if (args[0] == "folder") {
        writeFolder(writer, *amount, target);
    } else if (args[0] == "long-line") {
        writeLongLine(writer, *amount, target);
    } else {
        return 2;
    }
    return 0;
}

}  // namespace

// Status 2 means the arguments did not fit and prints the usage. Errors thrown while writing give
// 1 and print their message.
int main(int argc, char** argv) {
    try {
        const int status = run(std::vector<std::string_view>(argv + 1, argv + argc));
        if (status == 2) {
            std::fputs(kUsage.data(), stderr);
        }
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarnwick-corpus: %s\n", error.what());
        return 1;
    }
}
