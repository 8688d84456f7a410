/*
 * Checks how VCardReader splits a byte stream into items: a vCard property with its fold,
 * soft-break or base64 continuation lines, or a plain line outside cards. readAll drives
 * reader.next() over a StringSource and counts each item's physical lines from its raw CR LF
 * breaks. For items whose folds were left in place, it rebuilds the unfolded text and checks that
 * raw bytes, the rest of the block and the fold windows agree. The parameterised cases are then
 * read again at many block sizes, read steps and window sizes. Each reading must give the same
 * items and the same raw bytes, so block boundaries never change what the reader returns.
 */
#include "core/vcard/VCardReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/VCardSamples.h"
#include "core/text/FileError.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

using test::StringSource;

// One item as the tests compare it: whether it is a property, how many CR LF breaks its raw bytes
// hold, and its unfolded text. The defaulted == lets EXPECT_EQ compare whole item lists.
struct ReadItem {
    bool isProperty;
    std::size_t physicalLines;
    std::string unfolded;
    bool operator==(const ReadItem&) const = default;
};

// Lets gtest print a differing item readably, e.g. property 1 "FN:Bob".
std::ostream& operator<<(std::ostream& out, const ReadItem& item) {
    return out << (item.isProperty ? "property " : "plain ") << item.physicalLines << " \""
               << item.unfolded << "\"";
}

// Totals of one reading, gathered by readAll across every item that next() returns.
struct ReadAll {
    std::vector<ReadItem> items;
    std::string raw;  // every item's raw text, in order
    // Count items with opensCard and closesCard set, which MarksTheOuterCardsOnly compares.
    int cardsOpened = 0;
    int cardsClosed = 0;
    int inPlace = 0;  // items whose raw lies in the read block
    // Every fold window of every in-place item, in reading order, split into separate strings by
    // windowsOf.
    std::vector<std::string> windows;
};

// The unfolded text of an item whose folds were left in place: its lines joined, each after the
// first without its first byte.
std::string joinedFolds(std::string_view raw) {
    std::string text;
    // Each line runs up to its CR LF, and the next begins three bytes on, skipping CR, LF and the
    // fold's leading byte. For example, "NOTE:a\r\n b\r\n" gives "NOTE:a" then "b", so "NOTE:ab".
    // Bytes after the last CR LF are not added.
    for (std::size_t begin = 0, end = raw.find("\r\n"); end != std::string_view::npos;
         begin = end + 3, end = raw.find("\r\n", begin)) {
        text += raw.substr(begin, end - begin);
    }
    return text;
}

// Each window, with the NUL and LF after it.
std::vector<std::string> windowsOf(std::string_view windows) {
    std::vector<std::string> pieces;
    // Cuts at each NUL LF pair and drops the pair, so "GHIJ\0\nrtx\0\n" gives GHIJ and rtx. Each
    // search restarts on the shortened view, so end is always relative to its front.
    for (std::size_t end = windows.find(std::string_view("\0\n", 2)); end != std::string_view::npos;
         end = windows.find(std::string_view("\0\n", 2))) {
        pieces.emplace_back(windows.substr(0, end));
        windows.remove_prefix(end + 2);
    }
    // Bytes left after the last pair would be a window without its terminator, which fails the
    // test.
    EXPECT_TRUE(windows.empty());
    return pieces;
}

// Windows of `size` bytes around every fold.
VCardReader::FoldWindows everyFold(std::size_t size) {
    VCardReader::FoldWindows windows;
    windows.size = size;
    // before and after are indexed by byte value, as the screened test does with 'P'. Filling them
    // with true means no fold is screened out by the bytes around it.
    windows.before.fill(true);
    windows.after.fill(true);
    return windows;
}

// Reads all of input through a VCardReader named "test" with the given block size and source step,
// optionally with folds left in place, checking each item's invariants on the way. A step of
// SIZE_MAX makes every source read as large as the reader asks.
ReadAll readAll(const std::string& input, std::size_t blockSize = LineReader::kDefaultBlockSize,
                std::size_t step = SIZE_MAX,
                std::optional<VCardReader::FoldWindows> foldWindows = {}) {
    StringSource source(input, step);
    VCardReader reader(source, "test", blockSize);
    if (foldWindows) {
        reader.leaveFoldsInPlace(*foldWindows);
    }
    ReadAll all;
    VCardReader::Item item;
    // The loop ends when next() returns false. The same Item is refilled each round, so what is
    // kept from it is copied out before the next call.
    while (reader.next(item)) {
        std::size_t lines = 0;
        // Physical lines are counted as CR LF pairs in raw. Lines come out with CR LF breaks (see
        // withCrLf), so a property with two folds counts 3.
        for (std::size_t pos = item.raw.find("\r\n"); pos != std::string_view::npos;
             pos = item.raw.find("\r\n", pos + 2)) {
            ++lines;
        }
        std::string unfolded(item.unfolded);
        // With folds in place the reader gives no unfolded text. The text is rebuilt from raw, and
        // each window must be at most size bytes on each side of a fold, at most one per fold, and
        // found in that text.
        if (item.foldsLeftInPlace) {
            EXPECT_TRUE(item.unfolded.empty());
            unfolded = joinedFolds(item.raw);
            const std::vector<std::string> windows = windowsOf(item.foldWindows);
            // A window size of 0 allows no windows at all; otherwise lines - 1 is the item's fold
            // count.
            EXPECT_LE(windows.size(), foldWindows->size > 0 ? lines - 1 : 0);
            all.windows.insert(all.windows.end(), windows.begin(), windows.end());
            for (const std::string& window : windows) {
                EXPECT_LE(window.size(), 2 * foldWindows->size);
                EXPECT_NE(unfolded.find(window), std::string::npos) << window;
            }
        }
        // A non-empty restOfBlock must start with raw, and the reader must report raw as lying in
        // its read block. Items outside the block may never keep their folds in place.
        if (!item.restOfBlock.empty()) {
            EXPECT_TRUE(item.restOfBlock.starts_with(item.raw));
            EXPECT_TRUE(reader.inReadBlock(item.raw));
        } else {
            EXPECT_FALSE(item.foldsLeftInPlace);
            EXPECT_FALSE(reader.inReadBlock(item.raw));
        }
        // Counts in-place items, whose exact totals LeavesItemsInPlaceOnlyWithinOneBlock checks.
        all.inPlace += !item.restOfBlock.empty();
        all.items.push_back({item.isProperty, lines, unfolded});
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
        // A CR CR LF ending is one break: the first CR is skipped, so only CR LF is copied. A lone
        // LF gets a CR put before it, and a CR not followed by LF is copied as is. So "a\r\r\nb"
        // and "a\nb" both give "a\r\nb\r\n".
        if (input.compare(i, 3, "\r\r\n") == 0) {
            ++i;
        }
        if (input[i] == '\n' && (result.empty() || result.back() != '\r')) {
            result += '\r';
        }
        result += input[i];
    }
    // A last line without a break still gets one, matching the raw bytes the reader hands out for
    // it.
    if (!result.ends_with("\r\n")) {
        result += "\r\n";
    }
    return result;
}

// One parameterised case: an input and the items it must read into, in order.
struct ReaderCase {
    const char* name;
    std::string input;
    std::vector<ReadItem> items;
};

// Each case pins one rule of how lines join: folds by space or tab, quoted-printable soft breaks,
// 2.1 base64 blocks ended by a non-base64 line, AGENT values that span an inner card, and plain
// lines outside cards that take no continuations. The line counts show how many input lines each
// item takes.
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
    {"a card without END ends at the next BEGIN",
     "BEGIN:VCARD\nFN:Bob\nBEGIN:VCARD\nFN:Carol\nEND:VCARD\nEND:VCARD\n",
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "FN:Bob"},
      {true, 1, "BEGIN:VCARD"},
      {true, 1, "FN:Carol"},
      {true, 1, "END:VCARD"},
      {false, 1, "END:VCARD"}}},
    {"a soft break does not take END or BEGIN",
     "BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE:First=\nEND:VCARD\n"
     "BEGIN:VCARD\nNOTE;QUOTED-PRINTABLE:a=\nb=\nBEGIN:VCARD\nEND:VCARD\n",
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "NOTE;ENCODING=QUOTED-PRINTABLE:First="},
      {true, 1, "END:VCARD"},
      {true, 1, "BEGIN:VCARD"},
      {true, 2, "NOTE;QUOTED-PRINTABLE:ab="},
      {true, 1, "BEGIN:VCARD"},
      {true, 1, "END:VCARD"}}},
    {"a BEGIN in an AGENT's card left open ends it and the outer card",
     "BEGIN:VCARD\nAGENT:\nBEGIN:VCARD\nFN:Tobias Wren\nBEGIN:VCARD\nFN:Carol\nEND:VCARD\n",
     {{true, 1, "BEGIN:VCARD"},
      {true, 3, "AGENT:\nBEGIN:VCARD\nFN:Tobias Wren"},
      {true, 1, "BEGIN:VCARD"},
      {true, 1, "FN:Carol"},
      {true, 1, "END:VCARD"}}},
    {"3.0 AGENT value on one line takes nothing more",
     "BEGIN:VCARD\nAGENT:BEGIN:VCARD\\nFN:Tobias Wren\\nEND:VCARD\nEND:VCARD\n",
     {{true, 1, "BEGIN:VCARD"},
      {true, 1, "AGENT:BEGIN:VCARD\\nFN:Tobias Wren\\nEND:VCARD"},
      {true, 1, "END:VCARD"}}},
};

class VCardReaderTest : public ::testing::TestWithParam<ReaderCase> {};

// The raw bytes joined must equal the input with CR LF breaks, so every input byte lands in
// exactly one item, in order. Empty input skips that check, since it reads as one blank line.
TEST_P(VCardReaderTest, SplitsIntoPropertiesAndPlainLines) {
    const ReaderCase& c = GetParam();
    const ReadAll all = readAll(c.input);
    EXPECT_EQ(all.items, c.items);
    if (!c.input.empty()) {
        EXPECT_EQ(all.raw, withCrLf(c.input)) << "every physical line belongs to one item";
    }
}

// Block sizes 1 to 9 and read steps 1 to 3 give 27 readings that cut lines, folds and CR LF pairs
// at block and read boundaries. Each must match the reading with the default block size and whole
// reads.
TEST_P(VCardReaderTest, GivesTheSameItemsAtEveryBlockSizeAndReadStep) {
    const ReaderCase& c = GetParam();
    const ReadAll whole = readAll(c.input);
    for (std::size_t blockSize = 1; blockSize <= 9; ++blockSize) {
        for (std::size_t step = 1; step <= 3; ++step) {
            const ReadAll pieces = readAll(c.input, blockSize, step);
            EXPECT_EQ(pieces.items, whole.items) << "block " << blockSize << ", step " << step;
            EXPECT_EQ(pieces.raw, whole.raw);
        }
    }
}

// The step is fixed at 7, while block sizes run from one byte to 4096, so items fall both inside
// and across blocks. Leaving folds in place must not change any item or raw byte.
TEST_P(VCardReaderTest, GivesTheSameItemsWhenItLeavesThemInPlace) {
    const ReaderCase& c = GetParam();
    // With CR LF breaks throughout, which items need to be left in place.
    const std::string input = withCrLf(c.input);
    const ReadAll whole = readAll(input);
    // With window 0, readAll allows no windows at all.
    for (const std::size_t window : {0, 1, 3}) {
        for (const std::size_t blockSize : {1, 5, 16, 40, 4096}) {
            const ReadAll inPlace = readAll(input, blockSize, 7, everyFold(window));
            EXPECT_EQ(inPlace.items, whole.items) << "block " << blockSize << ", window " << window;
            EXPECT_EQ(inPlace.raw, whole.raw);
        }
    }
}

// With window 2, each window holds the 2 bytes before a fold and up to 2 after it in the unfolded
// text. That gives GH + IJ around the first PHOTO fold and rt + x around the NOTE fold, where only
// one byte follows.
TEST(VCardReader, LeavesItemsInPlaceOnlyWithinOneBlock) {
    const std::string card =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nPHOTO:ABCDEFGH\r\n IJKLMNOP\r\n QRSTUVWX\r\n"
        "NOTE:short\r\n x\r\nEND:VCARD\r\n";
    const ReadAll whole = readAll(card, 4096, SIZE_MAX, everyFold(2));
    EXPECT_EQ(whole.inPlace, 4) << "the last line has none after it in the block";
    EXPECT_EQ(whole.items[2].physicalLines, 3u);
    EXPECT_EQ(whole.items[2].unfolded, "PHOTO:ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(whole.windows, (std::vector<std::string>{"GHIJ", "OPQR", "rtx"}));
    // Only 'P' is marked as a byte before a fold, and only the second PHOTO fold has it (from OP)
    // on its before side, so that fold alone gets a window.
    VCardReader::FoldWindows screened = everyFold(2);
    screened.before.fill(false);
    screened.before['P'] = true;
    EXPECT_EQ(readAll(card, 4096, SIZE_MAX, screened).windows, std::vector<std::string>{"OPQR"})
        << "only folds whose bytes may be part of a match get windows";
    // With window 9, IJKLMNOP, the only piece between two folds, is 8 bytes long, and one item
    // fewer is left in place.
    EXPECT_EQ(readAll(card, 4096, SIZE_MAX, everyFold(9)).inPlace, 3)
        << "a piece between folds shorter than the window lets a match span two folds";
    EXPECT_EQ(readAll(card, 20, SIZE_MAX, everyFold(2)).inPlace, 0) << "blocks of one line";
    EXPECT_EQ(readAll("\xEF\xBB\xBF" + card, 4096, SIZE_MAX, everyFold(2)).inPlace, 3)
        << "a byte-order mark is not in the first line's raw bytes in the block";
}

INSTANTIATE_TEST_SUITE_P(Samples, VCardReaderTest, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 // gtest test names allow only letters, digits and underscores, so
                                 // every other byte of a case name becomes '_'. The cast keeps
                                 // isalnum defined for bytes above 127.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(VCardReader, MarksTheOuterCardsOnly) {
    // kAgent's inner card, inside the AGENT value, adds to neither total.
    const ReadAll agent = readAll(samples::kAgent);
    EXPECT_EQ(agent.cardsOpened, 1);
    EXPECT_EQ(agent.cardsClosed, 1);
    const ReadAll two = readAll(samples::kSplitByFold);
    EXPECT_EQ(two.cardsOpened, 2);
    EXPECT_EQ(two.cardsClosed, 2);
    // A BEGIN inside a card ends it and opens the next: it needs no END of its own.
    const ReadAll stray =
        readAll("BEGIN:VCARD\nBEGIN:VCARD\nEND:VCARD\nFN:x\nEND:VCARD\nEND:VCARD\n");
    // Two opens but one close: the first END closes the second card, which leaves FN and both
    // later ENDs outside any card.
    EXPECT_EQ(stray.cardsOpened, 2);
    EXPECT_EQ(stray.cardsClosed, 1);
    EXPECT_FALSE(stray.items[3].isProperty) << "FN after the card is plain text";
    EXPECT_FALSE(stray.items.back().isProperty) << "the END after the card is plain text";
}

// `depth` AGENT cards, each within the one before, inside one outer card.
std::string nestedAgents(int depth) {
    // For example, depth 1 gives BEGIN, VERSION, AGENT:, BEGIN, FN:Agent 0, END, END. There is one
    // END per inner card plus the outer one, depth + 1 in all.
    std::string input = "BEGIN:VCARD\nVERSION:3.0\n";
    for (int i = 0; i < depth; ++i) {
        input += "AGENT:\nBEGIN:VCARD\nFN:Agent " + std::to_string(i) + "\n";
    }
    for (int i = 0; i <= depth; ++i) {
        input += "END:VCARD\n";
    }
    return input;
}

TEST(VCardReader, FailsTheFileWhenCardsNestTooDeeply) {
    // At exactly kMaxNesting the whole AGENT chain is one property. That makes four items (BEGIN,
    // VERSION, the AGENT item and the outer END), with only the outer card closed.
    const ReadAll deepest = readAll(nestedAgents(VCardReader::kMaxNesting));
    ASSERT_EQ(deepest.items.size(), 4u);
    EXPECT_EQ(deepest.cardsClosed, 1);
    // One past the limit, and a depth far beyond it, must both fail the file as a read error
    // instead of being read.
    for (const int depth : {VCardReader::kMaxNesting + 1, 20000}) {
        try {
            readAll(nestedAgents(depth));
            ADD_FAILURE() << depth << " cards deep was read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.reason(), "cards nested too deeply") << depth;
            EXPECT_EQ(error.step(), RemovalStep::ReadSource);
        }
    }
}

TEST(VCardReader, FlagsQuotedPrintableProperties) {
    StringSource source(samples::kQuotedPrintableNote);
    VCardReader reader(source, "test");
    VCardReader::Item item;
    std::vector<bool> flags;
    while (reader.next(item)) {
        flags.push_back(item.quotedPrintable);
    }
    // kQuotedPrintableNote reads into six items, and only the fourth, the NOTE with
    // ENCODING=QUOTED-PRINTABLE, is flagged.
    EXPECT_EQ(flags, (std::vector<bool>{false, false, false, true, false, false}));
}

}  // namespace
}  // namespace tarnwick
