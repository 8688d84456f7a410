/*
 * Reads a .cur or .ico file whole and lets Qt's ICO reader decode the picture. The hot spot comes
 * from the file's own header bytes only when the type field marks a cursor; an icon gets the
 * picture's centre instead.
 */
#include "app/support/CursorFile.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

namespace tarnwick::app {
namespace {

// ICONDIR (6 bytes) then the first ICONDIRENTRY, whose planes and bit-count fields hold a
// cursor's hot spot.
constexpr int kTypeOffset = 2;
constexpr int kHotSpotXOffset = 10;
constexpr int kHotSpotYOffset = 12;
constexpr int kHeaderSize = 22;
constexpr int kCursorType = 2;

// Reads two bytes as an unsigned little-endian value: bytes 0x10 0x01 give 0x0110, which is 272.
// The caller must keep offset + 1 inside the array.
int littleEndian16(const QByteArray& bytes, int offset) {
    return static_cast<unsigned char>(bytes[offset]) |
           (static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

}  // namespace

std::optional<QCursor> loadCursorFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    const QImage image = QImage::fromData(bytes, "ICO");
    // The size check is what keeps the header reads below inside the array, even for a file the
    // decoder accepted.
    if (image.isNull() || bytes.size() < kHeaderSize) {
        return std::nullopt;
    }
    const bool isCursor = littleEndian16(bytes, kTypeOffset) == kCursorType;
    // An icon of 32 by 32 pixels gets its hot spot at 16, 16.
    const int hotX = isCursor ? littleEndian16(bytes, kHotSpotXOffset) : image.width() / 2;
    const int hotY = isCursor ? littleEndian16(bytes, kHotSpotYOffset) : image.height() / 2;
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

}  // namespace tarnwick::app
