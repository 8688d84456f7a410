#include "core/rules/PropertyRemover.h"

#include <algorithm>

#include "core/vcard/VCardSyntax.h"

namespace tarnwick {
namespace {

std::string groupKey(std::string_view group) {
    std::string key(group);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; });
    return key;
}

}  // namespace

PropertyRemover::PropertyRemover(const PropertyNames& names, Output output)
    : m_names(names), m_output(std::move(output)) {}

void PropertyRemover::take(const VCardReader::Item& item) {
    if (!item.isProperty) {
        keep(item.raw);
        return;
    }
    const PropertyHead head = splitPropertyHead(item.unfolded);
    const bool removed = m_names.matches(head.name);
    if (head.group.empty()) {
        if (!removed) {
            keep(item.raw);
        }
    } else {
        takeGroupMember(item.raw, groupKey(head.group), isAppleHelperName(head.name), removed);
    }
    if (item.closesCard) {
        settleCard();
    }
}

void PropertyRemover::takeGroupMember(std::string_view raw, const std::string& key, bool isHelper,
                                      bool removed) {
    Group& group = m_groups[key];
    if (removed) {
        group.memberRemoved = group.memberRemoved || !isHelper;
    } else if (isHelper && !group.memberKept) {
        m_waiting.push_back({std::string(raw), key});
    } else {
        keep(raw);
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

void PropertyRemover::keep(std::string_view raw) {
    if (m_waiting.empty()) {
        m_output(raw);
    } else {
        m_waiting.push_back({std::string(raw), {}});
    }
}

void PropertyRemover::releaseSettled() {
    while (!m_waiting.empty() && m_waiting.front().group.empty()) {
        m_output(m_waiting.front().raw);
        m_waiting.pop_front();
    }
}

void PropertyRemover::settleCard() {
    for (const Waiting& waiting : m_waiting) {
        if (waiting.group.empty() || !m_groups[waiting.group].memberRemoved) {
            m_output(waiting.raw);
        }
    }
    m_waiting.clear();
    m_groups.clear();
}

}  // namespace tarnwick
