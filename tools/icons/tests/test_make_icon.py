#!/usr/bin/python3
"""Checks for make_icon.py and the mainicon.ico it produced.

Run from anywhere with:  python3 -m unittest discover -s app/resources

The .ico is read back with a decoder written here from the file format,
not with the encoder's helpers, so a mistake in the writer cannot hide
behind the same mistake in the reader.
"""

import os
import struct
import unittest
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.dirname(HERE)
sys.path.insert(0, TOOL)

import make_icon  # noqa: E402 - found through the path above

# The program's icon, which make_icon.py draws.
ICON_PATH = os.path.join(TOOL, os.pardir, os.pardir, "app", "resources", "mainicon.ico")

# size, stored as PNG?
EXPECTED_IMAGES = (
    (256, True),
    (128, False),
    (64, False),
    (48, False),
    (32, False),
    (16, False),
)


def read_directory(data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    entries = []
    for i in range(count):
        w, h, colours, res, planes, bits, length, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        entries.append(dict(width=w or 256, height=h or 256, colours=colours,
                            reserved=res, planes=planes, bits=bits,
                            length=length, offset=offset))
    return reserved, kind, entries


def decode_png(blob):
    """Decode an 8-bit RGBA, non-interlaced PNG to top-down RGBA bytes."""
    assert blob[:8] == b"\x89PNG\r\n\x1a\n", "bad PNG signature"
    pos, idat, ihdr, kinds = 8, b"", None, []
    while pos < len(blob):
        (length,) = struct.unpack_from(">I", blob, pos)
        kind = blob[pos + 4:pos + 8]
        body = blob[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack_from(">I", blob, pos + 8 + length)
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF, kind
        kinds.append(kind)
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert kinds[0] == b"IHDR" and kinds[-1] == b"IEND", kinds
    width, height, depth, ctype, comp, filt, interlace = ihdr
    assert (depth, ctype, comp, filt, interlace) == (8, 6, 0, 0, 0), ihdr

    raw = zlib.decompress(idat)
    stride = width * 4
    assert len(raw) == height * (stride + 1)
    out = bytearray()
    prev = bytearray(stride)
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if ftype == 0:
                pred = 0
            elif ftype == 1:
                pred = a
            elif ftype == 2:
                pred = b
            elif ftype == 3:
                pred = (a + b) // 2
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            else:
                raise AssertionError("bad filter type %d" % ftype)
            line[i] = (line[i] + pred) & 0xFF
        out += line
        prev = line
    return width, height, bytes(out)


def decode_dib(blob):
    """Decode a 32-bit icon DIB to (width, height, top-down RGBA, mask rows)."""
    (hsize, width, height2, planes, bits, compression, image_size,
     _, _, clr_used, _) = struct.unpack_from("<IiiHHIIiiII", blob, 0)
    assert hsize == 40 and planes == 1 and bits == 32 and compression == 0
    assert clr_used == 0
    height = height2 // 2
    assert height2 == 2 * width and height == width
    stride = width * 4
    mask_stride = (width + 31) // 32 * 4
    assert len(blob) == 40 + height * (stride + mask_stride)
    assert image_size in (0, height * (stride + mask_stride))

    colour = blob[40:40 + height * stride]
    mask = blob[40 + height * stride:]
    rgba = bytearray()
    mask_rows = []
    for y in range(height):           # top-down output from bottom-up input
        src = height - 1 - y
        row = colour[src * stride:(src + 1) * stride]
        for x in range(width):
            b, g, r, a = row[x * 4:x * 4 + 4]
            rgba += bytes((r, g, b, a))
        mask_rows.append(mask[src * mask_stride:(src + 1) * mask_stride])
    return width, height, bytes(rgba), mask_rows


class IconFileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(ICON_PATH, "rb") as f:
            cls.data = f.read()
        cls.rendered = {size: make_icon.render(size) for size, _ in EXPECTED_IMAGES}

    def test_file_matches_generator(self):
        # Catches a stale mainicon.ico after the artwork was changed, and
        # any non-determinism in the generator.
        self.assertEqual(make_icon.build_icon(), self.data)

    def test_directory(self):
        reserved, kind, entries = read_directory(self.data)
        self.assertEqual((reserved, kind), (0, 1))
        self.assertEqual([e["width"] for e in entries],
                         [size for size, _ in EXPECTED_IMAGES])
        end = 6 + 16 * len(entries)
        for e in entries:
            with self.subTest(size=e["width"]):
                self.assertEqual(e["height"], e["width"])
                self.assertEqual((e["colours"], e["reserved"], e["planes"], e["bits"]),
                                 (0, 0, 1, 32))
                # Images follow the directory back to back, none overlapping.
                self.assertEqual(e["offset"], end)
                end += e["length"]
        self.assertEqual(end, len(self.data))

    def test_images_decode_to_rendered_pixels(self):
        _, _, entries = read_directory(self.data)
        for (size, as_png), e in zip(EXPECTED_IMAGES, entries):
            with self.subTest(size=size):
                blob = self.data[e["offset"]:e["offset"] + e["length"]]
                self.assertEqual(blob[:8] == b"\x89PNG\r\n\x1a\n", as_png)
                if as_png:
                    w, h, rgba = decode_png(blob)
                else:
                    w, h, rgba, mask_rows = decode_dib(blob)
                    for y, row in enumerate(mask_rows):
                        for x in range(w):
                            transparent = rgba[(y * w + x) * 4 + 3] == 0
                            bit = (row[x // 8] >> (7 - x % 8)) & 1
                            self.assertEqual(bit, int(transparent), (x, y))
                self.assertEqual((w, h), (size, size))
                self.assertEqual(rgba, self.rendered[size])


class ArtworkTest(unittest.TestCase):
    """Properties the artwork must keep at every size."""

    @classmethod
    def setUpClass(cls):
        cls.rendered = {size: make_icon.render(size) for size, _ in EXPECTED_IMAGES}

    def pixel(self, size, x, y):
        i = (y * size + x) * 4
        return tuple(self.rendered[size][i:i + 4])

    def test_shape(self):
        for size, rgba in self.rendered.items():
            with self.subTest(size=size):
                # Rounded corners let the desktop show through.
                self.assertLess(self.pixel(size, 0, 0)[3], 64)
                self.assertLess(self.pixel(size, size - 1, size - 1)[3], 64)
                # The middle of the square is opaque face colour.
                self.assertEqual(self.pixel(size, size // 2, size // 2),
                                 make_icon.FILL + (255,))
                # Fully transparent pixels carry no stray colour.
                for i in range(0, len(rgba), 4):
                    if rgba[i + 3] == 0:
                        self.assertEqual(rgba[i:i + 3], b"\0\0\0")

    def test_each_side_visible(self):
        # A stroke that gets too thin at small sizes would lose the pure
        # side colours to blending; each must keep several solid pixels.
        for size, rgba in self.rendered.items():
            pixels = [tuple(rgba[i:i + 4]) for i in range(0, len(rgba), 4)]
            for colour in make_icon.SIDE_COLOURS:
                with self.subTest(size=size, colour=colour):
                    self.assertGreaterEqual(pixels.count(colour + (255,)), 3)


if __name__ == "__main__":
    unittest.main()
