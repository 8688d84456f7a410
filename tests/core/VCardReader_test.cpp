/*
 * Tests VCardReader, which groups physical lines into items: a property together with its
 * continuation lines, or a plain line outside a card. Continuations come from folds,
 * quoted-printable soft breaks, 2.1 base64 blocks and AGENT cards. readAll collects each item's
 * kind, its physical line count, unfolded text, raw text and card open and close flags. withCrLf
 * builds the raw text expected for the whole input, so comparing the two shows that no line is
 * lost or repeated. Every case runs at the default reading and at many block sizes and read steps.
 */
#include "core/VCardReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "VCardSamples.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

using test::StringSource;

// physicalLines counts the CR LF pairs in the item's raw text; the defaulted operator== lets whole
// vectors be compared in EXPECT_EQ.
struct ReadItem {
    bool isProperty;
    std::size_t physicalLines;
    std::string unfolded;
    bool operator==(const ReadItem&) const = default;
};

// Prints items readably when an expectation fails.
std::ostream& operator<<(std::ostream& out, const ReadItem& item) {
    return out << (item.isProperty ? "property " : "plain ") << item.physicalLines << " \""
               << item.unfolded << "\"";
}

struct ReadAll {
    std::vector<ReadItem> items;
    std::string raw;  // every item's raw text, in order
    int cardsOpened = 0;
    int cardsClosed = 0;
};

// The defaults read with the default block size and no step limit; this is the baseline the split
// readings are compared against.
ReadAll readAll(const std::string& input, std::size_t blockSize = LineReader::kDefaultBlockSize,
                std::size_t step = SIZE_MAX) {
    StringSource source(input, step);
    VCardReader reader(source, "test", blockSize);
    ReadAll all;
    VCardReader::Item item;
    while (reader.next(item)) {
        std::size_t lines = 0;
        // Each physical line in raw ends in CR LF, so counting the pairs counts the lines.
        for (std::size_t pos = item.raw.find("\r\n"); pos != std::string_view::npos;
             pos = item.raw.find("\r\n", pos + 2)) {
            ++lines;
        }
        all.items.push_back({item.isProperty, lines, std::string(item.unfolded)});
        all.raw += item.raw;
        all.cardsOpened += item.opensCard;
        all.cardsClosed += item.closesCard;
    }
    return all;
}

// The input with every line end made CR LF and a break after the last line, as the reader hands
// lines out.
std::string withCrLf(const std::string& input) {
    std::string result;
    for (std::size_t i = 0; i < input.size(); ++i) {
        // For CR CR LF the first CR is skipped and the rest is copied; for example "a\r\r\nb\n"
        // gives "a\r\nb\r\n".
        if (input.compare(i, 3, "\r\r\n") == 0) {
            ++i;
        }
        // A lone LF gets a CR in front; an LF already after a CR is left alone, so CR LF stays as
        // it is.
        if (input[i] == '\n' && (result.empty() || result.back() != '\r')) {
            result += '\r';
        }
        result += input[i];
    }
    // A final break is added when missing, as the reader ends every line with one.
    if (!result.ends_with("\r\n")) {
        result += "\r\n";
    }
    return result;
}

struct ReaderCase {
    const char* name;
    std::string input;
    std::vector<ReadItem> items;
};

// In 2.1 a fold keeps its leading space or tab, and without VERSION:2.1 exactly one is dropped ("
// b" gives " b"). A soft break joins the next line only when the property names quoted-printable,
// and the "=" is dropped. A base64 block runs only in 2.1 and ends at a line that is not base64.
// "AGENT:" or an AGENT with the value BEGIN:VCARD takes lines through END:VCARD, joined by LF.
const ReaderCase kReaderCases[] = {
    {"folded photo",
     samples::kFoldedPhoto,
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "VERSION:3.0"},
      {true, 1, "N:Quillfeather;Odile;;;"},
      {true, 1, "FN:Odile Quillfeather"},
      {true, 3,
       "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQEASABIAAD/2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoH"
       "CwsNDhIQDQ4RDgsLEBYQERMUFRUVDA8XGBYUGBIUFRTELwBDAQMEBAUEBQkFBQkUDQsNFBQUFBQU"
       "FBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBT/wAARCAABAAEDASIA"},
      {true, 1, "TEL;TYPE=CELL:+44 7700 900123"},
      {true, 1, "BDAY:1984-03-07"},
      {true, 1, "END:VCARD"}}},
    {"quoted-printable soft breaks",
     samples::kQuotedPrintableNote,
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "VERSION:2.1"},
      {true, 1, "N:Brackenridge;Tamsin"},
      {true, 3,
       "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Met at the orchard fair.=0D=0APrefers calls "
       "after six.=0D=0A=3D ask about the cider press"},
      {true, 1, "EMAIL;INTERNET:tamsin@example.org"},
      {true, 1, "END:VCARD"}}},
    {"2.1 base64 block with its blank line",
     samples::kBase64Block,
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "VERSION:2.1"},
      {true, 1, "N:Ashgrove;Peregrine"},
      {true, 3,
       "PHOTO;ENCODING=BASE64;TYPE=GIF:R0lGODlhAQABAIAAAAAAAP///"
       "yH5BAEAAAAALAAAAAABAAEAAAIBRAA7TELADR"},
      {true, 1, "TEL;CELL:+1 555 0100"},
      {true, 1, "END:VCARD"}}},
    {"CR CR LF line ends",
     samples::kDoubleCarriageReturn,
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "VERSION:3.0"},
      {true, 1, "FN:Isolde Marchbank"},
      {true, 2, "ADR;TYPE=HOME:;;12 Lantern Row;Eastwold;;EW1 4QT;Wendmark"},
      {true, 1, "END:VCARD"}}},
    {"nested AGENT card",
     samples::kAgent,
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "VERSION:2.1"},
      {true, 1, "N:Fenwright;Hollis"},
      {true, 6, "AGENT:\nBEGIN:VCARD\nVERSION:2.1\nN:Pell;Mirabel\nTEL:+1 555 0199\nEND:VCARD"},
      {true, 1, "TEL;WORK:+1 555 0142"},
      {true, 1, "END:VCARD"}}},
    {"fold splitting a text, plain blank line between cards",
     samples::kSplitByFold,
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "VERSION:3.0"},
      {true, 1, "FN:Corvin Marrowby"},
      {true, 2, "EMAIL:corvin.marrowby@example.com"},
      {true, 1, "END:VCARD"},
      {false, 1, ""},
      {true, 1, "BEGIN:VCARD"},
      {true, 1, "VERSION:3.0"},
      {true, 1, "FN:Sabeline Tobrook"},
      {true, 1, "EMAIL:s.tobrook@example.com"},
      {true, 1, "END:VCARD"}}},
    {"plain text outside cards takes no continuations",
     samples::kPlainText,
     {{false, 1, "Shopping list"},
      {false, 1, " BEGIN:VCARD is not at the start of this line"},
      {false, 1, "="},
      {false, 1, "\tindented line"}}},
    {"empty input is one blank line", "", {{false, 1, ""}}},
    {"a byte-order mark is not part of the first line's text",
     "\xEF\xBB\xBF"
     "BEGIN:VCARD\r\nEND:VCARD\r\n",
     {{true, 1, "BEGIN:VCARD"}, {true, 1, "END:VCARD"}}},
    {"2.1 keeps the fold's space, a tab folds too",
     "begin:vcard\nversion:2.1\nNOTE:a\n b\n\tc\nend:vcard",
     {{true, 1, "begin:vcard"},
      {true, 1, "version:2.1"},
      {true, 3, "NOTE:a b\tc"},
      {true, 1, "end:vcard"}}},
    {"3.0 drops one space of a fold, keeps the rest",
     "BEGIN:VCARD\nNOTE:a\n  b\n\tc\nEND:VCARD\n",
     {{true, 1, "BEGIN:VCARD"}, {true, 3, "NOTE:a bc"}, {true, 1, "END:VCARD"}}},
    {"soft break only with quoted-printable, bare 2.1 parameter, any case",
     "BEGIN:VCARD\nNOTE:x=\nTEL:1\nNOTE;quoted-printable:y=\nTEL:2\nEND:VCARD\n",
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "NOTE:x="},
      {true, 1, "TEL:1"},
      {true, 2, "NOTE;quoted-printable:yTEL:2"},
      {true, 1, "END:VCARD"}}},
    {"soft break takes a blank line and a line of the next card's words",
     "BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE:x=\n\nEND:VCARD\n",
     {{true, 1, "BEGIN:VCARD"},
      {true, 2, "NOTE;ENCODING=QUOTED-PRINTABLE:x"},
      {true, 1, "END:VCARD"}}},
    {"base64 block is 2.1 only and ends at a line that is not base64",
     "BEGIN:VCARD\nVERSION:3.0\nPHOTO;BASE64:QUJD\nREVG\n\nEND:VCARD\n"
     "BEGIN:VCARD\nVERSION:2.1\nPHOTO;BASE64:QUJD\nREVG\nTEL:1\nEND:VCARD\n",
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "VERSION:3.0"},
      {true, 1, "PHOTO;BASE64:QUJD"},
      {true, 1, "REVG"},
      {false, 1, ""},
      {true, 1, "END:VCARD"},
      {true, 1, "BEGIN:VCARD"},
      {true, 1, "VERSION:2.1"},
      {true, 2, "PHOTO;BASE64:QUJDREVG"},
      {true, 1, "TEL:1"},
      {true, 1, "END:VCARD"}}},
    {"fold inside the parameters still finds the encoding",
     "BEGIN:VCARD\nNOTE;ENCODING=QUOTED-\n PRINTABLE:a=\nb\nEND:VCARD\n",
     {{true, 1, "BEGIN:VCARD"},
      {true, 3, "NOTE;ENCODING=QUOTED-PRINTABLE:ab"},
      {true, 1, "END:VCARD"}}},
    {"AGENT with BEGIN:VCARD as its value, unfinished card at the end",
     "BEGIN:VCARD\nAGENT:BEGIN:VCARD\nFN:Tobias Wren\nEND:VCARD\nFN:Ida Wren\n",
     {{true, 1, "BEGIN:VCARD"},
      {true, 3, "AGENT:BEGIN:VCARD\nFN:Tobias Wren\nEND:VCARD"},
      {true, 1, "FN:Ida Wren"}}},
    {"3.0 AGENT value on one line takes nothing more",
     "BEGIN:VCARD\nAGENT:BEGIN:VCARD\\nFN:Tobias Wren\\nEND:VCARD\nEND:VCARD\n",
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "AGENT:BEGIN:VCARD\\nFN:Tobias Wren\\nEND:VCARD"},
      {true, 1, "END:VCARD"}}},
};

class VCardReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(VCardReaderTest, SplitsIntoPropertiesAndPlainLines) {
    const ReaderCase& c = GetParam();
    const ReadAll all = readAll(c.input);
    EXPECT_EQ(all.items, c.items);
    if (!c.input.empty()) {
        // The raw texts of all items, in order, must rebuild the input with its breaks made CR LF.
        EXPECT_EQ(all.raw, withCrLf(c.input)) << "every physical line belongs to one item";
    }
}

TEST_P(VCardReaderTest, GivesTheSameItemsAtEveryBlockSizeAndReadStep) {
    const ReaderCase& c = GetParam();
    const ReadAll whole = readAll(c.input);
    // Block sizes 1 to 9 and steps 1 to 3 place block and read ends at every position of short
    // lines and breaks.
    for (std::size_t blockSize = 1; blockSize <= 9; ++blockSize) {
        for (std::size_t step = 1; step <= 3; ++step) {
            const ReadAll pieces = readAll(c.input, blockSize, step);
            EXPECT_EQ(pieces.items, whole.items) << "block " << blockSize << ", step " << step;
            EXPECT_EQ(pieces.raw, whole.raw);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, VCardReaderTest, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 // Test parameter names may hold only letters, digits and
                                 // underscores, so every other character becomes "_".
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// Only outermost cards count: the AGENT's nested card adds no open or close.
TEST(VCardReader, MarksTheOuterCardsOnly) {
    const ReadAll agent = readAll(samples::kAgent);
    EXPECT_EQ(agent.cardsOpened, 1);
    EXPECT_EQ(agent.cardsClosed, 1);
    const ReadAll two = readAll(samples::kSplitByFold);
    EXPECT_EQ(two.cardsOpened, 2);
    EXPECT_EQ(two.cardsClosed, 2);
    const ReadAll stray =
        readAll("BEGIN:VCARD\nBEGIN:VCARD\nEND:VCARD\nFN:x\nEND:VCARD\nEND:VCARD\n");
    // A second BEGIN inside an open card does not open another, and the first END closes the card,
    // so the END lines after it are plain text.
    EXPECT_EQ(stray.cardsOpened, 1);
    EXPECT_EQ(stray.cardsClosed, 1);
    EXPECT_FALSE(stray.items.back().isProperty) << "the END after the card is plain text";
}

TEST(VCardReader, FlagsQuotedPrintableProperties) {
    StringSource source(samples::kQuotedPrintableNote);
    VCardReader reader(source, "test");
    VCardReader::Item item;
    std::vector<bool> flags;
    while (reader.next(item)) {
        flags.push_back(item.quotedPrintable);
    }
    // Only the fourth item, the NOTE declared quoted-printable, is flagged.
    EXPECT_EQ(flags, (std::vector<bool>{false, false, false, true, false, false}));
}

}  // namespace
}  // namespace tarnwick
