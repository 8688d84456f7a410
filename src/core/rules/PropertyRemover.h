#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "core/rules/ItemDecisions.h"
#include "core/vcard/PropertyNames.h"
#include "core/vcard/VCardReader.h"

namespace tarnwick {

// Removes the named properties, whole, from a stream of vCard items and keeps every other item
// as it was read.
//
// Apple's helper lines (see isAppleHelperName) belong to their group: when a property of a group
// is removed, the group's helpers go with it unless a property of the group that is not a helper
// stays. Until that is known, a helper and the items after it wait; they are settled when a
// property of the group stays, when the card ends, or at finish(). Memory therefore follows the
// longest property, except after an unsettled helper, where it follows the rest of that card.
class PropertyRemover {
public:
    PropertyRemover(const PropertyNames& names, ItemDecisions& out);
    void take(const VCardReader::Item& item);
    // The end of the input: settles what still waits.
    void finish();

private:
    // An item held back behind an unsettled helper, decided or not.
    struct Waiting {
        std::string raw;
        std::uint64_t lines = 0;
        bool isProperty = false;
        bool dropped = false;
        std::string group;  // the helper's group while it is unsettled, else empty
    };
    struct Group {
        bool memberRemoved = false;
        bool memberKept = false;
    };

    void takeGroupMember(const VCardReader::Item& item, const std::string& key, bool isHelper,
                         bool removed);
    // Keeps or drops the item, behind what waits.
    void decide(const VCardReader::Item& item, bool dropped);
    void emit(const Waiting& waiting, bool dropped);
    void releaseSettled();
    void settleCard();

    const PropertyNames& m_names;
    ItemDecisions& m_out;
    std::deque<Waiting> m_waiting;
    std::map<std::string, Group> m_groups;  // groups of the current card, by lower-case name
};

}  // namespace tarnwick
