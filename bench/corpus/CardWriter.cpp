/*
 * Generates vCard text from one seeded CorpusRandom. The constructor fills a 1 MiB pool of random
 * base64 characters. appendCard then makes a Person, writes the contact lines with their optional
 * properties, and usually adds a folded PHOTO cut from the pool. Every choice is a draw from the
 * one m_random state, so the order of draws is part of the output: moving, adding or removing a
 * draw changes every later card for the same seed.
 */
#include "CardWriter.h"

#include <algorithm>

namespace tarnwick::bench {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kJpegStart = "/9j/4AAQSkZJRgABAQEASABIAAD/";
constexpr std::string_view kPhotoProperty = "PHOTO;ENCODING=b;TYPE=JPEG:";
// vCard lines are folded at 75 octets; a continuation line starts with one space.
constexpr std::size_t kFoldedLineOctets = 75;
// 2^20 = 1,048,576 characters; an unfolded photo longer than this is written as several slices of
// at most this size.
constexpr std::size_t kPoolChars = std::size_t{1} << 20;
// Bounds for between(), both inclusive, counted in photo characters with kJpegStart included.
constexpr std::size_t kMinPhotoChars = 3000;
constexpr std::size_t kMaxPhotoChars = 24000;
constexpr unsigned kPhotoPercent = 70;
constexpr unsigned kBlankLinePercent = 8;

void appendLine(std::string& out, std::string_view text) {
    out += text;
    out += kLineBreak;
}

void appendNumber(std::string& out, std::uint64_t value) {
    out += std::to_string(value);
}

}  // namespace

// The pool's 2^20 draws come before any card, so they shift every card the seed produces.
CardWriter::CardWriter(std::uint64_t seed) : m_random(seed) {
    m_base64Pool.resize(kPoolChars);
    for (char& c : m_base64Pool) {
        c = kBase64Alphabet[m_random.below(kBase64Alphabet.size())];
    }
}

// Draws, in order: the set (30% Cyrillic), given start, family start, given end, family end, since
// braced initialisation evaluates left to right. pieces is kept so that address and note come from
// the same set.
CardWriter::Person CardWriter::makePerson() {
    const NamePieces& pieces = m_random.percent(30) ? cyrillicNamePieces() : latinNamePieces();
    Person person{std::string(m_random.pick(pieces.givenStarts)),
                  std::string(m_random.pick(pieces.familyStarts)), &pieces};
    person.given += m_random.pick(pieces.givenEnds);
    person.family += m_random.pick(pieces.familyEnds);
    return person;
}

void CardWriter::appendCard(std::string& out) {
    const Person person = makePerson();
    appendLine(out, "BEGIN:VCARD");
    appendLine(out, "VERSION:3.0");
    appendContactLines(out, person);
    if (m_random.percent(kPhotoPercent)) {
        appendPhoto(out, m_random.between(kMinPhotoChars, kMaxPhotoChars), true);
    }
    appendLine(out, "END:VCARD");
    if (m_random.percent(kBlankLinePercent)) {
        out += kLineBreak;
    }
}

// Unlike appendCard, this draws no photo chance and no blank line.
void CardWriter::appendCardWithLongPhotoLine(std::string& out, std::size_t photoChars) {
    const Person person = makePerson();
    appendLine(out, "BEGIN:VCARD");
    appendLine(out, "VERSION:3.0");
    appendContactLines(out, person);
    appendPhoto(out, photoChars, false);
    appendLine(out, "END:VCARD");
}

// N holds family;given followed by three empty components, and FN holds given, a space, then
// family.
void CardWriter::appendContactLines(std::string& out, const Person& person) {
    out += "N:";
    out += person.family;
    out += ';';
    out += person.given;
    appendLine(out, ";;;");
    out += "FN:";
    out += person.given;
    out += ' ';
    appendLine(out, person.family);
    if (m_random.percent(40)) {
        out += "ORG:";
        appendLine(out, m_random.pick(organisations()));
    }
    appendPhone(out, "CELL");
    if (m_random.percent(60)) {
        appendPhone(out, "HOME");
    }
    if (m_random.percent(35)) {
        appendPhone(out, "WORK");
    }
    appendEmail(out, "HOME");
    if (m_random.percent(50)) {
        appendEmail(out, "WORK");
    }
    appendAddress(out, person, "HOME");
    if (m_random.percent(25)) {
        appendAddress(out, person, "WORK");
    }
    if (m_random.percent(50)) {
        out += "NOTE:";
        appendLine(out, m_random.pick(person.pieces->notes));
    }
    if (m_random.percent(40)) {
        out += "BDAY:";
        // A written 0 before a month of 1 to 9, and a day of 10 to 28, keep both parts two digits
        // and every date real, e.g. 1975-03-17.
        appendNumber(out, m_random.between(1940, 2008));
        out += "-0";
        appendNumber(out, m_random.between(1, 9));
        out += '-';
        appendNumber(out, m_random.between(10, 28));
        out += kLineBreak;
    }
}

void CardWriter::appendPhone(std::string& out, std::string_view type) {
    out += "TEL;TYPE=";
    out += type;
    out += ":+";
    appendNumber(out, m_random.between(30, 49));
    out += ' ';
    appendNumber(out, m_random.between(100, 999));
    out += ' ';
    appendNumber(out, m_random.between(1000000, 9999999));
    out += kLineBreak;
}

void CardWriter::appendEmail(std::string& out, std::string_view type) {
    out += "EMAIL;TYPE=INTERNET;TYPE=";
    out += type;
    out += ':';
    for (int i = 0, n = static_cast<int>(m_random.between(2, 4)); i < n; ++i) {
        out += m_random.pick(mailSyllables());
    }
    out += '.';
    out += m_random.pick(mailSyllables());
    out += m_random.pick(mailSyllables());
    out += '@';
    appendLine(out, m_random.pick(mailDomains()));
}

void CardWriter::appendAddress(std::string& out, const Person& person, std::string_view type) {
    out += "ADR;TYPE=";
    out += type;
    out += ":;;";
    out += m_random.pick(person.pieces->streets);
    out += ' ';
    appendNumber(out, m_random.between(1, 240));
    out += ';';
    out += m_random.pick(person.pieces->towns);
    out += ";;";
    appendNumber(out, m_random.between(10000, 99999));
    out += ';';
    appendLine(out, m_random.pick(person.pieces->countries));
}

// The property name and kJpegStart take 27 and 28 characters, so a folded first line has room for
// 20 more and reaches 75 octets. Each continuation line is a space plus 74. For chars = 3000: left
// = 2972, giving 20 on the first line, then 39 lines of 74 and a last line of 66. A chars of 28 or
// less still writes the whole prefix.
void CardWriter::appendPhoto(std::string& out, std::size_t chars, bool folded) {
    out += kPhotoProperty;
    out += kJpegStart;
    std::size_t left = chars > kJpegStart.size() ? chars - kJpegStart.size() : 0;
    std::size_t room = kFoldedLineOctets - kPhotoProperty.size() - kJpegStart.size();
    while (left > 0) {
        const std::size_t take = folded ? std::min(left, room) : std::min(left, kPoolChars);
        // The offset lies in [0, kPoolChars - take], so the slice never runs past the pool. A
        // 200MB unfolded line is built from 1 MiB slices at random offsets.
        out.append(m_base64Pool, m_random.below(kPoolChars - take + 1), take);
        left -= take;
        if (folded && left > 0) {
            out += kLineBreak;
            out += ' ';
            room = kFoldedLineOctets - 1;
        }
    }
    out += kLineBreak;
}

}  // namespace tarnwick::bench
