#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/rules/Decisions.h"
#include "core/run/RangeWriter.h"
#include "core/text/ByteStream.h"
#include "core/text/Utf16Text.h"

namespace tarnwick {

// Writes what the decisions keep and the replacements, every line ending in CR LF, into the sink
// that `openSink` gives; it is asked for when the first byte is ready, so a file of which nothing
// is kept never opens one. A UTF-16 file's result goes back into UTF-16 in its own byte order.
// Kept text that stays where it is until the input moves is handed on without being copied.
// The sink is left for the caller to commit.
class ResultWriter final : public Decisions {
public:
    ResultWriter(std::function<ByteSink&()> openSink, std::string_view sourceName);

    void readAsUtf16(ByteOrder order) override { m_utf16 = order; }
    void keep(std::string_view lines, Breaks breaks, bool stays) override;
    void drop(std::string_view /*lines*/, std::uint64_t /*count*/, Unit /*unit*/) override {}
    void replace(std::string_view lines, std::uint64_t count, std::string_view output,
                 Unit unit) override;
    void inputMoves() override { m_ranges.flush(); }
    void finish() override;

private:
    static constexpr std::size_t kCopyCapacity = std::size_t{256} << 10;

    ByteSink& open();
    void add(std::string_view bytes, bool stays);

    std::function<ByteSink&()> m_openSink;
    std::string m_resultName;
    std::optional<ByteOrder> m_utf16;
    std::optional<Utf16EncodingSink> m_encoder;
    const std::function<ByteSink&()> m_openForRanges = [this]() -> ByteSink& { return open(); };
    RangeWriter m_ranges{m_openForRanges, kCopyCapacity};
};

}  // namespace tarnwick
