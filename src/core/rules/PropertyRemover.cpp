/*
 * Removes named vCard properties while tracking per-card groups. Ungrouped items are decided at
 * once. A grouped helper with no kept member yet waits in `m_waiting`, and every item after it
 * queues behind it so output order holds. Waiting helpers are released as kept when a non-helper
 * of their group stays; otherwise they are settled when the card closes, when a new card opens, or
 * at finish(). Then they are dropped only if a non-helper of their group was removed.
 */
#include "core/rules/PropertyRemover.h"

#include <algorithm>

#include "core/vcard/VCardSyntax.h"

namespace tarnwick {
namespace {

std::string groupKey(std::string_view group) {
    std::string key(group);
    // Only ASCII A–Z is lowered, so "Item1" and "ITEM1" share one Group.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; });
    return key;
}

}  // namespace

PropertyRemover::PropertyRemover(const PropertyNames& names, ItemDecisions& out)
    : m_names(names), m_out(out) {}

void PropertyRemover::take(const VCardReader::Item& item) {
    if (item.opensCard) {
        settleCard();  // the card before may have had no END:VCARD
    }
    if (!item.isProperty) {
        // A plain line is kept, though it may queue behind a waiting helper.
        decide(item, false);
        return;
    }
    const PropertyHead head = splitPropertyHead(item.unfolded);
    const bool removed = m_names.matches(head.name);
    if (head.group.empty()) {
        decide(item, removed);
    } else {
        takeGroupMember(item, groupKey(head.group), isAppleHelperName(head.name), removed);
    }
    if (item.closesCard) {
        settleCard();
    }
}

void PropertyRemover::takeGroupMember(const VCardReader::Item& item, const std::string& key,
                                      bool isHelper, bool removed) {
    Group& group = m_groups[key];
    if (removed) {
        // Only a removed non-helper marks the group; a removed helper goes alone and takes no
        // other helper with it.
        group.memberRemoved = group.memberRemoved || !isHelper;
        decide(item, true);
    } else if (isHelper && !group.memberKept) {
        // Queued with its group key and not yet dropped; settleCard drops it if a member of its
        // group is removed by then.
        m_waiting.push_back({std::string(item.raw), item.lines, true, false, key});
    } else {
        decide(item, false);
        // The first kept non-helper settles every waiting helper of its group as kept, then
        // releaseSettled emits from the front until an unsettled helper of another group is
        // reached.
        if (!isHelper && !group.memberKept) {
            group.memberKept = true;
            for (Waiting& waiting : m_waiting) {
                if (waiting.group == key) {
                    waiting.group.clear();
                }
            }
            releaseSettled();
        }
    }
}

void PropertyRemover::finish() {
    settleCard();
}

void PropertyRemover::decide(const VCardReader::Item& item, bool dropped) {
    if (!m_waiting.empty()) {
        // Queued behind what waits, to keep the output in input order.
        m_waiting.push_back({std::string(item.raw), item.lines, item.isProperty, dropped, {}});
    } else if (dropped) {
        m_out.drop(item);
    } else {
        m_out.keep(item);
    }
}

void PropertyRemover::emit(const Waiting& waiting, bool dropped) {
    if (dropped) {
        m_out.dropHeld(waiting.raw, waiting.lines,
                       waiting.isProperty ? Decisions::Unit::Property : Decisions::Unit::Line);
    } else {
        m_out.keepHeld(waiting.raw);
    }
}

void PropertyRemover::releaseSettled() {
    while (!m_waiting.empty() && m_waiting.front().group.empty()) {
        emit(m_waiting.front(), m_waiting.front().dropped);
        m_waiting.pop_front();
    }
}

void PropertyRemover::settleCard() {
    for (const Waiting& waiting : m_waiting) {
        // For example, item1.X-ABLabel waits and item1.EMAIL is removed: at the card's end the
        // label is dropped too.
        emit(waiting,
             waiting.dropped || (!waiting.group.empty() && m_groups[waiting.group].memberRemoved));
    }
    m_waiting.clear();
    // Group state lasts one card only.
    m_groups.clear();
}

}  // namespace tarnwick
