#pragma once

// Small vCard files of made-up people, one for each way a property can run over several lines.

#include <string>

namespace tarnwick::samples {

// 3.0: a PHOTO folded with one leading space; "TEL" turns up inside its base64.
inline const std::string kFoldedPhoto =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "N:Quillfeather;Odile;;;\r\n"
    "FN:Odile Quillfeather\r\n"
    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQEASABIAAD/"
    "2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoH\r\n"
    " CwsNDhIQDQ4RDgsLEBYQERMUFRUVDA8XGBYUGBIUFRTELwBDAQMEBAUEBQkFBQkUDQsNFBQUFBQU\r\n"
    " FBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBT/wAARCAABAAEDASIA\r\n"
    "TEL;TYPE=CELL:+44 7700 900123\r\n"
    "BDAY:1984-03-07\r\n"
    "END:VCARD\r\n";

// 2.1: a quoted-printable NOTE whose soft breaks put '=' at the end of a line.
inline const std::string kQuotedPrintableNote =
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N:Brackenridge;Tamsin\r\n"
    "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Met at the orchard fair.=0D=0A=\r\n"
    "Prefers calls after six.=0D=0A=\r\n"
    "=3D ask about the cider press\r\n"
    "EMAIL;INTERNET:tamsin@example.org\r\n"
    "END:VCARD\r\n";

// 2.1: a base64 PHOTO block without indentation, ended by a blank line.
inline const std::string kBase64Block =
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N:Ashgrove;Peregrine\r\n"
    "PHOTO;ENCODING=BASE64;TYPE=GIF:R0lGODlhAQABAIAAAAAAAP\r\n"
    "///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7TELADR\r\n"
    "\r\n"
    "TEL;CELL:+1 555 0100\r\n"
    "END:VCARD\r\n";

// Apple's grouped properties with their X-ABLabel helper lines.
inline const std::string kGroupedEmail =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "FN:Wendeline Orrick\r\n"
    "item1.EMAIL;type=INTERNET;type=pref:wendeline@example.net\r\n"
    "item1.X-ABLabel:_$!<Other>!$_\r\n"
    "item2.URL:https\\://example.net/orrick\r\n"
    "item2.X-ABLabel:_$!<HomePage>!$_\r\n"
    "END:VCARD\r\n";

// iOS line ends (CR CR LF) with a fold.
inline const std::string kDoubleCarriageReturn =
    "BEGIN:VCARD\r\r\n"
    "VERSION:3.0\r\r\n"
    "FN:Isolde Marchbank\r\r\n"
    "ADR;TYPE=HOME:;;12 Lantern Row;Eastwold;;EW1 4QT;\r\r\n"
    " Wendmark\r\r\n"
    "END:VCARD\r\r\n";

// 2.1: an AGENT carrying a nested card.
inline const std::string kAgent =
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N:Fenwright;Hollis\r\n"
    "AGENT:\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N:Pell;Mirabel\r\n"
    "TEL:+1 555 0199\r\n"
    "END:VCARD\r\n"
    "TEL;WORK:+1 555 0142\r\n"
    "END:VCARD\r\n";

// A text split by a fold, with LF line ends and two cards.
inline const std::string kSplitByFold =
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "FN:Corvin Marrowby\n"
    "EMAIL:corvin.\n"
    " marrowby@example.com\n"
    "END:VCARD\n"
    "\n"
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "FN:Sabeline Tobrook\n"
    "EMAIL:s.tobrook@example.com\n"
    "END:VCARD\n";

// Plain text that merely mentions vCards.
inline const std::string kPlainText =
    "Shopping list\r\n"
    " BEGIN:VCARD is not at the start of this line\r\n"
    "=\r\n"
    "\tindented line\r\n";

}  // namespace tarnwick::samples
