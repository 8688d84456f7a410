#pragma once

#include <cstdint>
#include <string_view>

#include "core/rules/Decisions.h"
#include "core/vcard/VCardReader.h"

namespace tarnwick {

// Hands the items of a vCard file to the decisions. An item's raw bytes stay where they are only
// when the reader left them in its block; bytes a filter held back are its own copies.
class ItemDecisions {
public:
    using Unit = Decisions::Unit;

    ItemDecisions(Decisions& decisions, const VCardReader& reader)
        : m_decisions(decisions), m_reader(reader) {}

    static Unit unitOf(const VCardReader::Item& item) {
        return item.isProperty ? Unit::Property : Unit::Line;
    }

    void keep(const VCardReader::Item& item) {
        m_decisions.keep(item.raw, Decisions::Breaks::CrLf, m_reader.inReadBlock(item.raw));
    }
    void drop(const VCardReader::Item& item) {
        m_decisions.drop(item.raw, item.lines, unitOf(item));
    }
    void replace(const VCardReader::Item& item, std::string_view output) {
        m_decisions.replace(item.raw, item.lines, output, unitOf(item));
    }
    // Items held back and copied, `raw` being their bytes.
    void keepHeld(std::string_view raw) { m_decisions.keep(raw, Decisions::Breaks::CrLf, false); }
    void dropHeld(std::string_view raw, std::uint64_t lines, Unit unit) {
        m_decisions.drop(raw, lines, unit);
    }

private:
    Decisions& m_decisions;
    const VCardReader& m_reader;
};

}  // namespace tarnwick
