#pragma once

#include <string_view>

namespace tarnwick {

// The parts of a property's unfolded text before its value:
//   [group "."] name *(";" parameter) ":" value
// The head ends at the first ':' outside double quotes (a quoted parameter value may hold one).
// A text without such a ':' is all head and has an empty value.
struct PropertyHead {
    std::string_view group;       // without its dot; empty when there is none
    std::string_view name;        // as written
    std::string_view parameters;  // everything between the name and the ':', ';' included
    std::string_view value;
    bool hasValue = false;  // the ':' was found
};

PropertyHead splitPropertyHead(std::string_view unfolded);

bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

// True when one of the parameters is `NAME=value` or the bare 2.1 form `value` (any letter case),
// e.g. hasEncoding(";CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE", "QUOTED-PRINTABLE").
bool hasEncoding(std::string_view parameters, std::string_view encoding);

// A line that begins a card or ends one; letter case ignored, nothing allowed before it.
bool beginsCard(std::string_view line);
bool endsCard(std::string_view line);

}  // namespace tarnwick
