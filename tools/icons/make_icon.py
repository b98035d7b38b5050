#!/usr/bin/python3
"""Draw the application icon and write it as mainicon.ico.

The artwork is a triangle outline whose three sides have distinct colours
(one colour per side, because the program adds up the three side lengths),
set on a rounded light square with a thin grey-blue border.

Only the Python standard library is used, so the icon can be regenerated on
any machine with a stock python3:

    python3 make_icon.py [OUTPUT.ico]

Without an argument the icon is written next to this script.  Output is
deterministic: running the script twice produces identical bytes.

The .ico holds six 32-bit images with alpha, largest first.  The 256-pixel
image is stored as a PNG (what Windows expects for that size); the smaller
ones are stored as bottom-up BGRA device-independent bitmaps followed by
a 1-bit AND mask.
"""

import math
import os
import struct
import sys
import zlib

SIZES = (256, 128, 64, 48, 32, 16)
PNG_SIZES = frozenset({256})

# Colours as (red, green, blue).
FILL = (0xF5, 0xF7, 0xFA)      # face of the rounded square
BORDER = (0x7D, 0x8B, 0x9E)    # keeps the square visible on light desktops
SIDE_COLOURS = (
    (0x2F, 0x6B, 0xD8),        # base: blue
    (0x2F, 0x9E, 0x5A),        # right side: green
    (0xE5, 0x53, 0x3D),        # left side: red-orange
)


class Geometry:
    """Shape parameters for one icon size, in pixel units.

    Edges that run along the pixel grid (the square's sides, the triangle's
    base) are snapped to whole pixels so they stay crisp at small sizes.
    """

    def __init__(self, size):
        self.size = size
        inset = size // 32
        self.left = self.top = float(inset)
        self.right = self.bottom = float(size - inset)
        self.radius = size * 0.18
        self.border = float(max(1, size // 64))

        # Stroke of the triangle: at least two pixels so that it survives
        # at 16 px, and a whole number so the base's inner edge is crisp.
        self.stroke = float(max(2, round(size * 0.085)))

        # Equilateral triangle, base horizontal.  It is centred halfway
        # between its bounding box centre and its centroid, which looks
        # balanced rather than bottom-heavy.
        side = size * 0.74
        height = side * math.sqrt(3.0) / 2.0
        centre = size / 2.0
        base_y = centre + height * (0.5 + 1.0 / 3.0) / 2.0
        base_y = float(round(base_y))
        self.vertices = (
            (centre - side / 2.0, base_y),       # bottom left
            (centre + side / 2.0, base_y),       # bottom right
            (centre, base_y - height),           # apex
        )

        # For each side: a point on it and its inward unit normal.  A point
        # lies inside the triangle when all three signed distances are >= 0.
        self.edges = []
        for i in range(3):
            ax, ay = self.vertices[i]
            bx, by = self.vertices[(i + 1) % 3]
            length = math.hypot(bx - ax, by - ay)
            # The vertices run clockwise on screen (y grows downward), so
            # the inward normal is the edge direction turned left.
            nx, ny = (by - ay) / length, -(bx - ax) / length
            self.edges.append((ax, ay, nx, ny))


def _in_rounded_rect(x, y, left, top, right, bottom, radius):
    """True when (x, y) lies inside the rectangle with rounded corners."""
    dx = max(left + radius - x, x - (right - radius), 0.0)
    dy = max(top + radius - y, y - (bottom - radius), 0.0)
    if x < left or x > right or y < top or y > bottom:
        return False
    return dx * dx + dy * dy <= radius * radius


def _colour_at(g, x, y):
    """Colour of the artwork at point (x, y), or None where transparent."""
    if not _in_rounded_rect(x, y, g.left, g.top, g.right, g.bottom, g.radius):
        return None

    # Distance to each side's line, measured inward.  Inside the stroke
    # band the nearest side owns the point, which gives clean mitred
    # corners where two colours meet along the angle bisector.
    nearest, owner = None, 0
    for i, (ax, ay, nx, ny) in enumerate(g.edges):
        d = (x - ax) * nx + (y - ay) * ny
        if d < 0.0:
            nearest = None
            break
        if nearest is None or d < nearest:
            nearest, owner = d, i
    if nearest is not None and nearest < g.stroke:
        return SIDE_COLOURS[owner]

    b = g.border
    if _in_rounded_rect(x, y, g.left + b, g.top + b, g.right - b,
                        g.bottom - b, max(g.radius - b, 0.0)):
        return FILL
    return BORDER


def render(size):
    """Return the icon at size x size as top-down RGBA bytes (straight alpha).

    Each pixel is anti-aliased by sampling a regular grid inside it; more
    samples are taken at small sizes, where every edge pixel matters.
    """
    g = Geometry(size)
    grid = 4 if size >= 128 else 8
    offsets = [(k + 0.5) / grid for k in range(grid)]
    samples = grid * grid
    out = bytearray()
    for py in range(size):
        for px in range(size):
            covered = r = gr = b = 0
            for oy in offsets:
                for ox in offsets:
                    c = _colour_at(g, px + ox, py + oy)
                    if c is not None:
                        covered += 1
                        r += c[0]
                        gr += c[1]
                        b += c[2]
            if covered == 0:
                out += b"\0\0\0\0"
                continue
            # Covered samples are all opaque, so averaging their colours
            # gives the straight (non-premultiplied) colour of the pixel.
            out += bytes((
                (r + covered // 2) // covered,
                (gr + covered // 2) // covered,
                (b + covered // 2) // covered,
                (255 * covered + samples // 2) // samples,
            ))
    return bytes(out)


def png_bytes(size, rgba):
    """Encode top-down RGBA pixels as a PNG (8-bit, colour type 6)."""

    def chunk(kind, data):
        crc = zlib.crc32(kind + data) & 0xFFFFFFFF
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)

    stride = size * 4
    raw = bytearray()
    for y in range(size):
        row = rgba[y * stride:(y + 1) * stride]
        # Filter type 1 ("Sub"): each byte minus the byte of the pixel to
        # its left.  Flat artwork turns into long runs of zeros.
        filtered = bytearray(row[:4])
        for i in range(4, stride):
            filtered.append((row[i] - row[i - 4]) & 0xFF)
        raw.append(1)
        raw += filtered

    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def dib_bytes(size, rgba):
    """Encode top-down RGBA pixels as an icon DIB.

    Layout: BITMAPINFOHEADER (height doubled to cover colour and mask),
    32-bit BGRA rows bottom-up, then the 1-bit AND mask rows bottom-up,
    each padded to a multiple of 32 bits.  A set mask bit marks a fully
    transparent pixel, for readers that ignore the alpha channel.
    """
    stride = size * 4
    mask_stride = (size + 31) // 32 * 4
    colour = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):
        row = rgba[y * stride:(y + 1) * stride]
        mask_row = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[x * 4:x * 4 + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row

    header = struct.pack(
        "<IiiHHIIiiII",
        40,                         # biSize
        size,                       # biWidth
        size * 2,                   # biHeight: colour image plus mask
        1,                          # biPlanes
        32,                         # biBitCount
        0,                          # biCompression: BI_RGB
        len(colour) + len(mask),    # biSizeImage
        0, 0,                       # resolution: not given
        0, 0,                       # biClrUsed, biClrImportant
    )
    return header + bytes(colour) + bytes(mask)


def ico_bytes(images):
    """Assemble an icon group file from (size, encoded image) pairs."""
    header = struct.pack("<HHH", 0, 1, len(images))   # reserved, type 1 = icon
    offset = len(header) + 16 * len(images)
    directory = bytearray()
    for size, data in images:
        directory += struct.pack(
            "<BBBBHHII",
            size % 256, size % 256,  # width, height; 0 stands for 256
            0,                       # colour count: not a palette image
            0,                       # reserved
            1,                       # planes
            32,                      # bits per pixel
            len(data),
            offset,
        )
        offset += len(data)
    return header + bytes(directory) + b"".join(data for _, data in images)


def build_icon():
    """Render every size and return the complete .ico file contents."""
    images = []
    for size in SIZES:
        rgba = render(size)
        encode = png_bytes if size in PNG_SIZES else dib_bytes
        images.append((size, encode(size, rgba)))
    return ico_bytes(images)


def main(argv):
    if len(argv) > 2:
        sys.stderr.write("usage: make_icon.py [OUTPUT.ico]\n")
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    path = argv[1] if len(argv) == 2 else os.path.join(here, "mainicon.ico")
    data = build_icon()
    with open(path, "wb") as f:
        f.write(data)
    print("wrote %s (%d bytes)" % (path, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
