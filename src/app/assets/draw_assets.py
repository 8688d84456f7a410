#!/usr/bin/env python3
"""Draws the program's pointer and icon images; run it after changing a picture below."""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
OUTLINE = (24, 28, 36, 255)
FILL = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)

HAND = [
    "      ##          ",
    "     #..#         ",
    "     #..#         ",
    "     #..#         ",
    "     #..#         ",
    "     #..###       ",
    "     #..#..###    ",
    "     #..#..#..##  ",
    "     #..#..#..#.# ",
    " ### #..#..#..#..#",
    " #..##........#..#",
    " #...#...........#",
    "  #..............#",
    "  #..............#",
    "   #.............#",
    "   #............# ",
    "    #...........# ",
    "    #..........#  ",
    "     #.........#  ",
    "     #.........#  ",
    "     ###########  ",
]
HAND_HOT_SPOT = (6, 1)

MOVE = [
    "       #       ",
    "      #.#      ",
    "     #...#     ",
    "    #.....#    ",
    "   #.......#   ",
    "  #####.#####  ",
    "      #.#      ",
    "      #.#      ",
    "      #.#      ",
    "      #.#      ",
    "      #.#      ",
    "      #.#      ",
    "  #####.#####  ",
    "   #.......#   ",
    "    #.....#    ",
    "     #...#     ",
    "      #.#      ",
    "       #       ",
]


def canvas(art, size=32, left=0, top=0):
    pixels = [[CLEAR] * size for _ in range(size)]
    for y, row in enumerate(art):
        for x, mark in enumerate(row):
            if mark == "#":
                pixels[top + y][left + x] = OUTLINE
            elif mark == ".":
                pixels[top + y][left + x] = FILL
    return pixels


def icon_file(pixels, kind, hot_spot):
    """A one-image .ico (kind 1) or .cur (kind 2) holding a 32-bit bitmap with its mask."""
    size = len(pixels)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask_row = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(pixels):
        bits = 0
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (mask_row * 8 - 1 - x)
        mask += bits.to_bytes(mask_row, "big")
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask),
                         0, 0, 0, 0)
    image = header + colour + mask
    first, second = hot_spot if kind == 2 else (1, 32)
    directory = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, first, second, len(image), 6 + 16)
    return directory + entry + image


def png_file(pixels):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    width, height = len(pixels[0]), len(pixels)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def application_icon(size=64):
    """A page of text lines with one line struck out in red."""
    pixels = [[CLEAR] * size for _ in range(size)]
    page = (248, 250, 252, 255)
    edge = (71, 85, 105, 255)
    ink = (148, 163, 184, 255)
    accent = (37, 99, 235, 255)
    strike = (220, 38, 38, 255)
    left, top, right, bottom, fold = 12, 4, 52, 60, 12
    for y in range(top, bottom):
        for x in range(left, right):
            if x - (right - fold) > y - top:
                continue
            border = x in (left, right - 1) or y in (top, bottom - 1) or \
                x - (right - fold) == y - top
            pixels[y][x] = edge if border else page
    for y in range(top, top + fold):
        for x in range(right - fold, right - fold + (y - top) + 1):
            pixels[y][x] = edge if x == right - fold or y == top + fold - 1 else (226, 232, 240, 255)
    for number, y in enumerate(range(20, 56, 7)):
        for x in range(left + 7, right - 7 - (number % 2) * 8):
            pixels[y][x] = pixels[y + 1][x] = accent if number == 0 else ink
    for x in range(left + 3, right - 3):
        for y in (33, 34, 35):
            pixels[y][x] = strike
    return pixels


ARROW = [
    "##      ##",
    "###    ###",
    " ###  ### ",
    "  ######  ",
    "   ####   ",
    "    ##    ",
]


def drop_down_arrow():
    """The chevron that the skin draws on the rule drop-down."""
    ink = (71, 85, 105, 255)
    return [[ink if mark == "#" else CLEAR for mark in row] for row in ARROW]


(HERE / "HAND-M.CUR").write_bytes(icon_file(canvas(HAND, left=0, top=0), 2, HAND_HOT_SPOT))
(HERE / "drag.ico").write_bytes(icon_file(canvas(MOVE, left=8, top=7), 1, None))
(HERE / "tarnwick.png").write_bytes(png_file(application_icon()))
(HERE / "drop-down-arrow.png").write_bytes(png_file(drop_down_arrow()))
