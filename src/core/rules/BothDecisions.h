/*
 * Fans each Decisions call out to two consumers with the same arguments, so both see one sequence
 * of decisions and neither can drift from the other.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/rules/Decisions.h"

namespace tarnwick {

// Hands every decision to two consumers in turn: the result and someone who watches it.
class BothDecisions final : public Decisions {
public:
    // Only references are kept, so both consumers must outlive this object.
    BothDecisions(Decisions& first, Decisions& second) : m_first(first), m_second(second) {}
    void readAsUtf16(ByteOrder order) override {
        // m_first always gets each call before m_second; if m_first throws, m_second never sees
        // that call.
        m_first.readAsUtf16(order);
        m_second.readAsUtf16(order);
    }
    void keep(std::string_view lines, Breaks breaks, bool stays) override {
        m_first.keep(lines, breaks, stays);
        m_second.keep(lines, breaks, stays);
    }
    void drop(std::string_view lines, std::uint64_t count, Unit unit) override {
        m_first.drop(lines, count, unit);
        m_second.drop(lines, count, unit);
    }
    void replace(std::string_view lines, std::uint64_t count, std::string_view output,
                 Unit unit) override {
        m_first.replace(lines, count, output, unit);
        m_second.replace(lines, count, output, unit);
    }
    void inputMoves() override {
        m_first.inputMoves();
        m_second.inputMoves();
    }
    void finish() override {
        m_first.finish();
        m_second.finish();
    }

private:
    Decisions& m_first;
    Decisions& m_second;
};

}  // namespace tarnwick
