#!/usr/bin/python3
"""Checks for extract_icons.py: the PNG files carry exactly the pixels of
the icon's images, and a broken or incomplete icon is refused.

Run from anywhere with:  python3 -m unittest discover -s app/resources -p 'test_extract*'

The icon's images and the PNG files are decoded with the independent
decoders of test_make_icon.
"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

from test_make_icon import ICON_PATH, decode_dib, decode_png, read_directory

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(os.path.dirname(HERE), "extract_icons.py")
SIZES = (16, 32, 48, 64, 128, 256)


def run_extract(icon_path, output_dir, sizes=SIZES):
    return subprocess.run(
        [sys.executable, SCRIPT, icon_path, output_dir, "app.id", *map(str, sizes)],
        capture_output=True, text=True, check=False)


def icon_pixels(data):
    """Size -> top-down RGBA of every image in an icon file."""
    pixels = {}
    _, _, entries = read_directory(data)
    for entry in entries:
        blob = data[entry["offset"]:entry["offset"] + entry["length"]]
        if blob.startswith(b"\x89PNG"):
            _, _, rgba = decode_png(blob)
        else:
            _, _, rgba, _ = decode_dib(blob)
        pixels[entry["width"]] = rgba
    return pixels


class ExtractTest(unittest.TestCase):

    def test_each_png_holds_the_icon_image_of_its_size(self):
        with open(ICON_PATH, "rb") as f:
            expected = icon_pixels(f.read())
        with tempfile.TemporaryDirectory() as output:
            result = run_extract(ICON_PATH, output)
            self.assertEqual(result.returncode, 0, result.stderr)
            for size in SIZES:
                with self.subTest(size=size):
                    path = os.path.join(output, "%dx%d" % (size, size), "apps", "app.id.png")
                    with open(path, "rb") as f:
                        width, height, rgba = decode_png(f.read())
                    self.assertEqual((width, height), (size, size))
                    self.assertEqual(rgba, expected[size])

    def test_refuses_what_it_cannot_extract(self):
        with open(ICON_PATH, "rb") as f:
            good = f.read()
        _, _, entries = read_directory(good)
        bitmap_16 = next(e for e in entries if e["width"] == 16)
        bits_at = bitmap_16["offset"] + 14
        cases = (
            ("a size the icon lacks", good, (16, 24), "no 24-pixel image"),
            ("not an icon", b"GIF89a" + good[6:], SIZES, "not an icon file"),
            ("truncated directory", good[:20], SIZES, "past the end"),
            ("24-bit bitmap", good[:bits_at] + struct.pack("<H", 24) + good[bits_at + 2:],
             (16,), "not uncompressed 32-bit"),
        )
        with tempfile.TemporaryDirectory() as scratch:
            for case, data, sizes, message in cases:
                with self.subTest(case):
                    icon = os.path.join(scratch, "broken.ico")
                    with open(icon, "wb") as f:
                        f.write(data)
                    result = run_extract(icon, os.path.join(scratch, "out"), sizes)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
