/*
 * Gives ASCII-only case-insensitive comparisons and splits an unfolded vCard property line into
 * its parts. splitPropertyHead returns group, name, parameters and value, and hasEncoding scans
 * the parameters part it returns. beginsCard and endsCard use the same prefix test to spot where
 * cards start and end.
 */
#include "core/VCardSyntax.h"

#include <algorithm>

namespace tarnwick {
namespace {

// Only A-Z change; bytes of 0x80 and above stay as they are, so accented letters of any encoding
// are not folded here.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The value starts after the first ':' outside double quotes, so a quoted parameter may hold
// colons. For item1.TEL;TYPE="a:b":+1 the name ends at the ';' at offset 9, and the last '.'
// splits group item1 from name TEL. The parameters are ;TYPE="a:b" and the value is +1. Without
// such a colon the head is the whole line, the value is empty and the last field is false.
PropertyHead splitPropertyHead(std::string_view unfolded) {
    bool quoted = false;
    std::size_t colon = unfolded.size();
    for (std::size_t i = 0; i < unfolded.size(); ++i) {
        if (unfolded[i] == '"') {
            quoted = !quoted;
        } else if (unfolded[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    const std::string_view head = unfolded.substr(0, colon);
    const std::size_t nameEnd = std::min(head.find(';'), head.size());
    std::string_view name = head.substr(0, nameEnd);
    std::string_view group;
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        group = name.substr(0, dot);
        name = name.substr(dot + 1);
    }
    return {group, name, head.substr(nameEnd),
            colon < unfolded.size() ? unfolded.substr(colon + 1) : std::string_view(),
            colon < unfolded.size()};
}

// Expects the parameters as splitPropertyHead gives them: empty or starting with ';'. A parameter
// counts with or without its ENCODING= key, so both ;CHARSET=UTF-8;ENCODING=BASE64 and ;BASE64
// match "base64".
bool hasEncoding(std::string_view parameters, std::string_view encoding) {
    while (!parameters.empty()) {
        parameters.remove_prefix(1);  // the ';'
        const std::size_t end = std::min(parameters.find(';'), parameters.size());
        std::string_view parameter = parameters.substr(0, end);
        parameters.remove_prefix(end);
        if (startsWithIgnoringCase(parameter, "ENCODING=")) {
            parameter.remove_prefix(9);
        }
        if (equalsIgnoringCase(parameter, encoding)) {
            return true;
        }
    }
    return false;
}

bool beginsCard(std::string_view line) {
    return startsWithIgnoringCase(line, "BEGIN:VCARD");
}

bool endsCard(std::string_view line) {
    return startsWithIgnoringCase(line, "END:VCARD");
}

}  // namespace tarnwick
