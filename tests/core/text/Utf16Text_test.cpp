/*
 * Tests UTF-16 support: Utf16DecodingSource turns UTF-16 bytes from a source into UTF-8 text, and
 * Utf16EncodingSink turns UTF-8 written to it back into UTF-16. Lone surrogates map to their
 * three-byte forms, so any code-unit sequence makes the round trip exactly. utf16MarkOrder reads
 * the byte order from a mark, and looksLikeUtf16WithoutMark spots unmarked UTF-16. The last test
 * runs a card through the decoder, the vCard reader, the property rules and a ResultWriter that
 * encodes again.
 */
#include "core/text/Utf16Text.h"

#include <gtest/gtest.h>

#include "core/VCardSamples.h"
#include "core/rules/PropertyRemover.h"
#include "core/run/ResultWriter.h"
#include "core/text/FileError.h"
#include "support/TestFiles.h"
#include "support/Utf16Bytes.h"

namespace tarnwick {
namespace {

using test::StringSink;
using test::StringSource;

using test::utf16Bytes;

std::string decode(const std::string& bytes, ByteOrder order, std::size_t step) {
    StringSource source(bytes, step);
    Utf16DecodingSource decoded(source, order, "test.vcf");
    std::string text;
    // An odd buffer size of 5 makes output reads stop in the middle of multi-byte UTF-8
    // characters.
    char buffer[5];
    while (const std::size_t count = decoded.read(buffer, sizeof buffer)) {
        text.append(buffer, count);
    }
    return text;
}

std::string encode(std::string_view text, ByteOrder order, std::size_t step) {
    StringSink sink;
    Utf16EncodingSink encoded(sink, order, "result.vcf");
    for (std::size_t pos = 0; pos < text.size(); pos += step) {
        const std::string_view piece = text.substr(pos, step);
        encoded.write(piece.data(), piece.size());
    }
    // The inner sink is committed only through the encoder's commit, which is checked after it.
    encoded.commit();
    EXPECT_TRUE(sink.committed());
    return sink.text();
}

struct ConversionCase {
    const char* name;
    std::u16string units;
    std::string utf8;
};

// A high surrogate followed by a low one forms a single four-byte character; any other surrogate
// becomes its own three-byte form, so D800 D800 DC00 gives ED A0 80 for the first and F0 90 80 80
// for the pair.
const ConversionCase kConversionCases[] = {
    {"empty", u"", ""},
    {"ascii with CR LF", u"FN:Ada\r\n", "FN:Ada\r\n"},
    {"two and three bytes", u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
    {"surrogate pair", u"a\U0001F600b",
     "a\xF0\x9F\x98\x80"
     "b"},
    {"lone high surrogate", std::u16string{u'a', char16_t(0xD83D), u'b'},
     "a\xED\xA0\xBD"
     "b"},
    {"lone low surrogate", std::u16string{char16_t(0xDE00), u'x'}, "\xED\xB8\x80x"},
    {"high surrogate at the end", std::u16string{u'x', char16_t(0xDBFF)}, "x\xED\xAF\xBF"},
    {"two high surrogates", std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)},
     "\xED\xA0\x80\xF0\x90\x80\x80"},
    {"NUL and the last code unit", std::u16string{u'\0', char16_t(0xFFFF)},
     std::string("\0\xEF\xBF\xBF", 4)},
};

TEST(Utf16Text, ConvertsBothWaysExactlyInEitherByteOrder) {
    for (const ConversionCase& c : kConversionCases) {
        for (const ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
            const std::string bytes = utf16Bytes(c.units, order);
            for (std::size_t step = 1; step <= 5; ++step) {
                EXPECT_EQ(decode(bytes, order, step), c.utf8) << c.name << ", step " << step;
                // The empty text is skipped because nothing would be written to encode.
                if (!c.utf8.empty()) {
                    EXPECT_EQ(encode(c.utf8, order, step), bytes) << c.name << ", step " << step;
                }
            }
        }
    }
}

TEST(Utf16Text, RefusesWhatHasNoExactForm) {
    // An odd byte count leaves half a code unit at the end.
    const std::string oddLength = utf16Bytes(u"ab", ByteOrder::LittleEndian) + "c";
    EXPECT_THROW(decode(oddLength, ByteOrder::LittleEndian, 1), FileError);
    // A stray FF byte, the overlong C0 80, a lead byte above F4, and the overlong E0 80 80 have no
    // UTF-16 form.
    for (const std::string_view text : {"\xFF", "a\xC0\x80", "\xF5\x80\x80\x80", "\xE0\x80\x80"}) {
        EXPECT_THROW(encode(text, ByteOrder::LittleEndian, 64), FileError) << text;
    }
    StringSink sink;
    Utf16EncodingSink encoded(sink, ByteOrder::BigEndian, "result.vcf");
    // C3 starts a two-byte character that never gets its second byte, so the error appears only at
    // commit.
    encoded.write("a\xC3", 2);
    EXPECT_THROW(encoded.commit(), FileError);
    // The failed commit leaves the inner sink uncommitted.
    EXPECT_FALSE(sink.committed());
}

TEST(Utf16Text, TellsTheByteOrderFromTheMark) {
    using std::string_view_literals::operator""sv;
    // FF FE followed by two zero bytes is a UTF-32 mark, not UTF-16; the UTF-8 mark, a single byte
    // and empty input give no order.
    const std::pair<std::string_view, std::optional<ByteOrder>> cases[] = {
        {"\xFF\xFE"
         "B\0"sv,
         ByteOrder::LittleEndian},
        {"\xFE\xFF\0B"sv, ByteOrder::BigEndian},
        {"\xFF\xFE\0\0"sv, std::nullopt},
        {"\0\0\xFE\xFF"sv, std::nullopt},
        {"\xEF\xBB\xBF"
         "BEGIN"sv,
         std::nullopt},
        {"\xFF"sv, std::nullopt},
        {""sv, std::nullopt},
    };
    for (const auto& [head, order] : cases) {
        EXPECT_EQ(utf16MarkOrder(head), order);
    }
}

TEST(Utf16Text, SpotsUtf16WithoutAMark) {
    const std::string line = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    std::u16string units(line.begin(), line.end());
    units += u"FN:\u0416";
    // Text of ASCII characters, each with a zero byte, counts in either order, even for two
    // characters; one character, a marked text, plain ASCII, zeros only, or text whose zero
    // pattern breaks off do not.
    const std::pair<std::string, bool> cases[] = {
        {utf16Bytes(units, ByteOrder::LittleEndian, false), true},
        {utf16Bytes(units, ByteOrder::BigEndian, false), true},
        {utf16Bytes(u"ab", ByteOrder::LittleEndian, false), true},
        {utf16Bytes(u"a", ByteOrder::LittleEndian, false), false},
        {utf16Bytes(units, ByteOrder::LittleEndian, true), false},
        {line, false},
        {std::string("a\0b\0c", 5) + "d\r\n", false},
        {std::string("\0\0\0\0", 4), false},
        {"", false},
    };
    for (const auto& [head, expected] : cases) {
        EXPECT_EQ(looksLikeUtf16WithoutMark(head), expected) << testing::PrintToString(head);
    }
}

// A UTF-16 card goes through the vCard reader and the property rules and comes out as UTF-16
// again, with only the removed property gone.
TEST(Utf16Text, CarriesAVCardThroughThePropertyRules) {
    const std::u16string card =
        u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:J\u00F6rdis Vallance\r\nNOTE:Caf\u00E9 \U0001F600\r\n"
        u" more\r\nTEL:+46 70 000 00 00\r\nEND:VCARD\r\n";
    const std::u16string expected =
        u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:J\u00F6rdis Vallance\r\nTEL:+46 70 000 00 00\r\n"
        u"END:VCARD\r\n";
    std::optional<PropertyNames::Problem> problem;
    const PropertyNames names = PropertyNames::parse("NOTE", problem);
    for (const ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
        // Reads of 3 bytes split code units and surrogate pairs across reads.
        StringSource file(utf16Bytes(card, order), 3);
        Utf16DecodingSource decoded(file, order, "card.vcf");
        StringSink result;
        ResultWriter writer([&]() -> ByteSink& { return result; }, "card.vcf");
        // Tells the writer to encode its output back to UTF-16 in the same byte order.
        writer.readAsUtf16(order);
        VCardReader reader(decoded, "card.vcf", 7);
        ItemDecisions out(writer, reader);
        PropertyRemover remover(names, out);
        VCardReader::Item item;
        while (reader.next(item)) {
            remover.take(item);
        }
        remover.finish();
        writer.finish();
        // The NOTE line and its continuation line " more" go together; the other lines come out
        // byte for byte.
        EXPECT_EQ(result.text(), utf16Bytes(expected, order));
    }
}

}  // namespace
}  // namespace tarnwick
