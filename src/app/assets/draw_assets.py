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


PAGE = (248, 250, 252, 255)
PAGE_EDGE = (71, 85, 105, 255)
FOLD = (226, 232, 240, 255)
INK = (148, 163, 184, 255)
ACCENT = (37, 99, 235, 255)
STRIKE = (220, 38, 38, 255)
# The page and its folded corner on a 64-unit grid, then the text lines as (left, top, width) two
# units high, and the red stroke through them.
PAGE_LEFT, PAGE_TOP, PAGE_RIGHT, PAGE_BOTTOM, PAGE_FOLD = 12, 4, 52, 60, 12
TEXT_LINES = [(PAGE_LEFT + 7, y, PAGE_RIGHT - PAGE_LEFT - 14 - (number % 2) * 8)
              for number, y in enumerate(range(20, 56, 7))]
STRIKE_BAR = (PAGE_LEFT + 3, 33, PAGE_RIGHT - PAGE_LEFT - 6, 3)


def application_icon(size=64):
    """A page of text lines with one line struck out in red."""
    pixels = [[CLEAR] * size for _ in range(size)]
    left, top, right, bottom, fold = PAGE_LEFT, PAGE_TOP, PAGE_RIGHT, PAGE_BOTTOM, PAGE_FOLD
    for y in range(top, bottom):
        for x in range(left, right):
            if x - (right - fold) > y - top:
                continue
            border = x in (left, right - 1) or y in (top, bottom - 1) or \
                x - (right - fold) == y - top
            pixels[y][x] = PAGE_EDGE if border else PAGE
    for y in range(top, top + fold):
        for x in range(right - fold, right - fold + (y - top) + 1):
            pixels[y][x] = PAGE_EDGE if x == right - fold or y == top + fold - 1 else FOLD
    for number, (line_left, y, width) in enumerate(TEXT_LINES):
        for x in range(line_left, line_left + width):
            pixels[y][x] = pixels[y + 1][x] = ACCENT if number == 0 else INK
    bar_left, bar_top, bar_width, bar_height = STRIKE_BAR
    for x in range(bar_left, bar_left + bar_width):
        for y in range(bar_top, bar_top + bar_height):
            pixels[y][x] = STRIKE
    return pixels


def scaled(pixels, size):
    """`pixels` resampled to `size` square by averaging 8 x 8 samples per pixel (alpha-weighted)."""
    source = len(pixels)
    steps = 8
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            total = [0, 0, 0, 0]
            for sy in range(steps):
                for sx in range(steps):
                    r, g, b, a = pixels[(y * steps + sy) * source // (size * steps)][
                        (x * steps + sx) * source // (size * steps)]
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            alpha = total[3]
            row.append(tuple(round(c / alpha) for c in total[:3]) + (round(alpha / steps ** 2),)
                       if alpha else CLEAR)
        out.append(row)
    return out


def svg_colour(colour):
    return "#%02x%02x%02x" % colour[:3]


def application_icon_svg():
    """The application icon's shapes as SVG, on the same 64-unit grid."""
    left, top, right, bottom, fold = PAGE_LEFT, PAGE_TOP, PAGE_RIGHT, PAGE_BOTTOM, PAGE_FOLD
    inner = lambda value: value + 0.5
    page = [(inner(left), inner(top)), (right - fold, inner(top)), (right - 0.5, top + fold - 0.5),
            (right - 0.5, bottom - 0.5), (inner(left), bottom - 0.5)]
    corner = [(inner(right - fold), inner(top)), (inner(right - fold), top + fold - 0.5),
              (right - 0.5, top + fold - 0.5)]
    points = lambda shape: " ".join("%g,%g" % point for point in shape)
    edge = svg_colour(PAGE_EDGE)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">',
             '  <polygon points="%s" fill="%s" stroke="%s" stroke-linejoin="round"/>'
             % (points(page), svg_colour(PAGE), edge),
             '  <polygon points="%s" fill="%s" stroke="%s" stroke-linejoin="round"/>'
             % (points(corner), svg_colour(FOLD), edge)]
    for number, (line_left, y, width) in enumerate(TEXT_LINES):
        parts.append('  <rect x="%d" y="%d" width="%d" height="2" fill="%s"/>'
                     % (line_left, y, width, svg_colour(ACCENT if number == 0 else INK)))
    parts.append('  <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                 % (STRIKE_BAR + (svg_colour(STRIKE),)))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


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

# The desktop's icon theme gets the same picture at its usual sizes.
ICONS = HERE.parents[2] / "data" / "icons" / "hicolor"
APP_ID = "example.veldrane.Tarnwick"
for icon_size in (16, 22, 24, 32, 48, 64, 128, 256):
    folder = ICONS / ("%dx%d" % (icon_size, icon_size)) / "apps"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / (APP_ID + ".png")).write_bytes(png_file(scaled(application_icon(), icon_size)))
(ICONS / "scalable" / "apps").mkdir(parents=True, exist_ok=True)
(ICONS / "scalable" / "apps" / (APP_ID + ".svg")).write_text(application_icon_svg())
