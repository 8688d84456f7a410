#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/ByteStream.h"
#include "core/text/TextFile.h"

namespace tarnwick {

// How a vCard file is cut into properties.
//
// Physical lines are split as LineReader does, with one addition: a CR directly before a line's
// CR LF (the CR CR LF that some phones write) also belongs to the break. A UTF-8 byte-order mark
// at the very start is kept in the first item's raw bytes but is not part of its text.
//
// A card runs from a line that begins with BEGIN:VCARD to the line that begins with END:VCARD
// (letter case ignored). A BEGIN:VCARD line that is not an AGENT's nested card ends a card the
// input left open and opens the next, as vCard readers do, so a card without its END takes no
// other card with it. Outside cards every physical line is a plain line. Inside a card a blank line
// is a plain line, and any other line begins a property that also takes the continuation lines
// after it:
// - a line beginning with a space or a tab continues the line before it (folding);
// - in a property whose parameters name QUOTED-PRINTABLE, a line ending in '=' is a soft break
//   and the next line continues it, unless that line begins with BEGIN:VCARD or END:VCARD: a
//   value cut off before the end of its card does not take the card's end with it;
// - in a card whose VERSION is 2.1, a property whose parameters name BASE64 continues over the
//   lines made only of base64 characters, spaces and tabs, up to and including the blank line that
//   ends the block (a line of anything else ends the block without being taken);
// - an AGENT whose value is empty and is followed by a BEGIN:VCARD line, or whose value is just
//   BEGIN:VCARD, takes the nested card up to its own END:VCARD, nested properties whole. A
//   BEGIN:VCARD line inside it that is not another AGENT's ends every card open around it, the
//   outer one included. Nesting deeper than kMaxNesting cards fails the file ("cards nested too
//   deeply"), so the reader's own nesting (readProperty within readNestedCard) stays bounded.
// A continuation line never begins a property of its own, so nothing of a property can be
// separated from it by the lines that follow.
//
// The unfolded text is what a vCard reader sees: a fold loses its line break and the one space or
// tab after it (a 2.1 card keeps that space or tab), a soft break loses its '=' and line break, a
// 2.1 base64 block's lines are joined and its ending blank line adds nothing. A nested card's
// properties follow the AGENT line each after an LF, which no other unfolded text holds, so a
// condition text never matches across them (see TextMatcher).
//
// Items left in place (leaveFoldsInPlace): an item of one line that ends in a plain CR LF, and a
// property of a card that is not 2.1, other than VERSION and AGENT, whose lines all end in a plain
// CR LF and whose continuation lines are folds, are handed on as their lines where they lie in the
// line reader's block, as long as the line after them lies there too; such a property comes
// without its unfolded text. Any other item is read as above.
//
// Memory: the property being read, its unfolded text and one line read ahead; never the file.
class VCardReader {
public:
    static constexpr int kMaxNesting = 64;  // AGENT cards within a card

    struct Item {
        bool isProperty = false;    // false for a plain line
        std::string_view raw;       // every physical line of the item, each followed by CR LF
        std::uint64_t lines = 0;    // how many physical lines of the input the item took
        std::string_view unfolded;  // a plain line's text is the line itself
        bool quotedPrintable = false;
        bool version21 = false;           // read in a 2.1 card, whose folds keep their blank
        bool opensCard = false;           // the BEGIN:VCARD of a card outside any other
        bool closesCard = false;          // the END:VCARD that closes it
        bool afterByteOrderMark = false;  // raw begins with the file's UTF-8 byte-order mark
        bool holdsNestedCard = false;     // unfolded holds an AGENT's card, its lines after LFs
        // The property's folds were left in place: unfolded is empty, and the unfolded text is
        // raw's lines joined, each continuation line without its first byte. foldWindows holds,
        // for each fold that FoldWindows lets pass, the unfolded text from the window's size
        // before the fold to as far after it (less at the text's ends), then a NUL and an LF.
        bool foldsLeftInPlace = false;
        std::string_view foldWindows;
        // When raw lies in the read block: raw and the rest of that block, and the block's number
        // (which no later block has), so that many items can be searched at once.
        std::string_view restOfBlock;
        std::uint64_t blockNumber = 0;
    };

    VCardReader(ByteSource& source, std::string_view name,
                std::size_t blockSize = LineReader::kDefaultBlockSize);

    // The next item, valid until the following call; false after the last one.
    bool next(Item& item);
    // Physical lines taken into items so far.
    std::uint64_t linesRead() const { return m_linesRead; }

    // What an item whose folds are left in place keeps of its unfolded text around them: with a
    // window of a text's size - 1 and the bytes that text may have on either side of a fold, every
    // match of the text in the unfolded text lies in one of raw's lines or in one window.
    struct FoldWindows {
        std::size_t size = 0;            // bytes on each side of a fold
        std::array<bool, 256> before{};  // the byte before a fold must be one of these...
        std::array<bool, 256> after{};   // ...and the one after it one of these, for a window
    };
    // From the next item on, items are left in place (see above).
    void leaveFoldsInPlace(const FoldWindows& windows);
    // Runs before the reader reads past the block that an item's raw bytes may lie in.
    void setBeforeNextBlock(std::function<void()> beforeNextBlock);
    // Whether `bytes` lie in the current item's raw bytes where they stay in the read block, valid
    // until beforeNextBlock runs, rather than in the reader's own buffer.
    bool inReadBlock(std::string_view bytes) const;

private:
    bool readItem(Item& item);
    bool peek();
    void take();
    // Takes the property whose first line is read ahead; true when it is quoted-printable.
    bool readProperty(std::size_t unfoldedStart);
    // Takes an AGENT's card; `begun` when its BEGIN:VCARD was the AGENT's own value.
    void readNestedCard(bool begun);
    // Marks the item whose first line is `firstLine` as opening or closing a card.
    void markCardEdge(Item& item, std::string_view firstLine);
    // Takes the folded lines that follow straight from the line reader's block.
    void takeFoldedLines();
    // Takes the fold read ahead and those after it in place when the property can be left so
    // (see above), its first line being `firstLine`; takes nothing and returns false otherwise.
    bool takeFoldsInPlace(std::string_view firstLine);
    // Takes the line read ahead as a whole item in place when that is all it can be; false
    // (having taken nothing) otherwise.
    bool takeLineInPlace(Item& item);
    // Points the item's raw bytes at m_rawInPlace, in the line reader's current block.
    void placeInBlock(Item& item) const;

    LineReader m_lines;
    // The next physical line without its break, when m_hasAhead; it points into the line reader's
    // block, which stays as it is until the line reader is asked for the line after it.
    std::string_view m_ahead;
    bool m_hasAhead = false;
    bool m_linesDone = false;
    bool m_atStart = true;
    std::uint64_t m_linesRead = 0;
    std::string m_raw;
    std::string m_unfolded;
    std::string m_name;            // for errors
    bool m_inCard = false;         // a card is open around the next line
    int m_nesting = 0;             // AGENT cards open around the line being read
    bool m_cardsCutShort = false;  // a BEGIN:VCARD ended the nested cards being read
    bool m_version21 = false;      // the card being read said VERSION:2.1
    bool m_textInRaw = false;      // the item's unfolded text is its one line in m_raw
    bool m_holdsNestedCard = false;
    std::optional<FoldWindows> m_leftInPlace;  // set when items are left in place
    std::function<void()> m_beforeNextBlock;
    std::uint64_t m_blocksStarted = 0;
    std::string_view m_rawInPlace;  // the item's raw bytes when it was left in place
    std::string m_foldWindows;      // its first m_foldWindowsSize bytes
    std::size_t m_foldWindowsSize = 0;
};

}  // namespace tarnwick
