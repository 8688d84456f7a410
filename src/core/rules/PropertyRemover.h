#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/vcard/PropertyNames.h"
#include "core/vcard/VCardReader.h"

namespace tarnwick {

// Removes the named properties, whole, from a stream of vCard items and passes every other item
// on as it was read.
//
// Apple's helper lines (see isAppleHelperName) belong to their group: when a property of a group
// is removed, the group's helpers go with it unless a property of the group that is not a helper
// stays. Until that is known, a helper and the items after it wait; they are settled when a
// property of the group stays, when the card ends, or at finish(). Memory therefore follows the
// longest property, except after an unsettled helper, where it follows the rest of that card.
class PropertyRemover {
public:
    using Output = std::function<void(std::string_view raw)>;

    PropertyRemover(const PropertyNames& names, Output output);
    void take(const VCardReader::Item& item);
    // The end of the input: settles what still waits.
    void finish();

private:
    struct Waiting {
        std::string raw;
        std::string group;  // the helper's group while it is unsettled, else empty
    };
    struct Group {
        bool memberRemoved = false;
        bool memberKept = false;
    };

    void takeGroupMember(std::string_view raw, const std::string& key, bool isHelper, bool removed);
    void keep(std::string_view raw);
    void releaseSettled();
    void settleCard();

    const PropertyNames& m_names;
    Output m_output;
    std::deque<Waiting> m_waiting;
    std::map<std::string, Group> m_groups;  // groups of the current card, by lower-case name
};

}  // namespace tarnwick
