#!/usr/bin/python3
"""Write the images of an icon file as PNG files for a desktop icon theme.

    python3 extract_icons.py ICON.ico OUTPUT_DIR NAME SIZE...

For each SIZE it writes OUTPUT_DIR/<SIZE>x<SIZE>/apps/NAME.png from the
image of that size in ICON.ico, the layout of an icon theme's folder.  The
desktop's icons are thereby the very images the program shows, with one
source of the artwork.  An image stored as PNG is copied as it is; a 32-bit
bitmap is turned into a PNG with straight alpha.  A requested size that the
icon lacks, or an image in any other form, is an error.
"""

import os
import struct
import sys

from make_icon import png_bytes

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class IconError(Exception):
    pass


def read_images(data):
    """Map each square size to its stored image bytes."""
    if len(data) < 6:
        raise IconError("too short for an icon header")
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        raise IconError("not an icon file")
    if len(data) < 6 + 16 * count:
        raise IconError("the icon directory runs past the end of the file")
    images = {}
    for i in range(count):
        width, height, _, _, _, _, length, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        width, height = width or 256, height or 256
        if width != height:
            raise IconError("image %d is not square (%dx%d)" % (i, width, height))
        if offset + length > len(data):
            raise IconError("image %d runs past the end of the file" % i)
        images[width] = data[offset:offset + length]
    return images


def png_size(blob):
    if len(blob) < 24:
        raise IconError("a PNG image is too short for its header")
    width, height = struct.unpack_from(">II", blob, 16)
    return width, height


def dib_to_rgba(size, blob):
    """Top-down RGBA bytes of a 32-bit icon bitmap (rows stored bottom-up,
    colour rows before the AND mask, which the alpha channel makes moot)."""
    if len(blob) < 40:
        raise IconError("the %d-pixel bitmap is too short for its header" % size)
    (header_size, width, double_height, planes, bits,
     compression) = struct.unpack_from("<IiiHHI", blob, 0)
    if (width, double_height) != (size, 2 * size):
        raise IconError("the %d-pixel bitmap says it is %dx%d"
                        % (size, width, double_height // 2))
    if (planes, bits, compression) != (1, 32, 0):
        raise IconError("the %d-pixel bitmap is not uncompressed 32-bit"
                        " (%d bits, compression %d)" % (size, bits, compression))
    stride = size * 4
    start = header_size
    if len(blob) < start + size * stride:
        raise IconError("the %d-pixel bitmap's pixels run past its end" % size)
    rgba = bytearray()
    for y in reversed(range(size)):
        row = blob[start + y * stride:start + (y + 1) * stride]
        for x in range(0, stride, 4):
            b, g, r, a = row[x:x + 4]
            rgba += bytes((r, g, b, a))
    return bytes(rgba)


def as_png(size, blob):
    if blob.startswith(PNG_SIGNATURE):
        if png_size(blob) != (size, size):
            raise IconError("the %d-pixel PNG image says it is %dx%d"
                            % ((size,) + png_size(blob)))
        return blob
    return png_bytes(size, dib_to_rgba(size, blob))


def extract(icon_path, output_dir, name, sizes):
    with open(icon_path, "rb") as f:
        images = read_images(f.read())
    for size in sizes:
        if size not in images:
            raise IconError("%s has no %d-pixel image (it has %s)"
                            % (icon_path, size, sorted(images)))
        folder = os.path.join(output_dir, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(as_png(size, images[size]))


def main(argv):
    if len(argv) < 5:
        sys.stderr.write("usage: extract_icons.py ICON.ico OUTPUT_DIR NAME SIZE...\n")
        return 2
    try:
        extract(argv[1], argv[2], argv[3], [int(size) for size in argv[4:]])
    except (IconError, ValueError, OSError) as error:
        sys.stderr.write("extract_icons.py: %s\n" % error)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
