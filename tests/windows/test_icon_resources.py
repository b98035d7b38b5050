#!/usr/bin/python3
"""The icon group that the Windows executables carry, read from their
resources as a tool that reads executables would (no Wine needed): MAINICON
holds the icon file's six images, byte for byte, the 256-pixel one as PNG
and the others, the 128 and 64 pixels among them, as 32-bit bitmaps with
their masks."""

import os
import struct
import sys
import unittest

import pefile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.append(os.path.join(ROOT, 'tools', 'icons'))

import extract_icons  # noqa: E402 - found through the path above

ICON_FILE = os.path.join(ROOT, 'app', 'resources', 'mainicon.ico')
SIZES = (256, 128, 64, 48, 32, 16)
PNG_SIZES = {256}
# The environment variables that name the executables, as the build sets them.
EXECUTABLES = ('TRIANGLE_EXE', 'TRIANGLE_WITHOUT_FORM_EXE', 'TRIANGLE_DAMAGED_FORM_EXE',
               'TRIANGLE_WITHOUT_MANIFEST_EXE')


def resource_directory(pe, kind):
    return next(entry.directory for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries if entry.id == kind)


def resource_data(pe, entry):
    """The bytes of a named or numbered resource's first language."""
    data = entry.directory.entries[0].data.struct
    return pe.get_data(data.OffsetToData, data.Size)


def icon_group(path):
    """{size: image bytes} of the executable's MAINICON group, in its order."""
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_RESOURCE']])
    groups = resource_directory(pe, pefile.RESOURCE_TYPE['RT_GROUP_ICON'])
    group = resource_data(pe, next(e for e in groups.entries if e.name is not None and str(e.name) == 'MAINICON'))
    icons = {entry.id: entry for entry in resource_directory(pe, pefile.RESOURCE_TYPE['RT_ICON']).entries}
    reserved, kind, count = struct.unpack_from('<HHH', group, 0)
    if (reserved, kind) != (0, 1):
        raise ValueError(f'{path}: MAINICON is not an icon group')
    images = {}
    for i in range(count):
        width, _, _, _, _, _, length, icon_id = struct.unpack_from('<BBBBHHIH', group, 6 + 14 * i)
        image = resource_data(pe, icons[icon_id])
        if len(image) != length:
            raise ValueError(f'{path}: the group gives image {icon_id} {length} bytes, it has {len(image)}')
        images[width or 256] = image
    return images


def bitmap_bytes(size):
    """A 32-bit icon bitmap's bytes: header, pixels and the 1-bit mask,
    whose rows are padded to 32 bits."""
    return 40 + 4 * size * size + ((size + 31) // 32 * 4) * size


class IconGroupTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        with open(ICON_FILE, 'rb') as icon:
            cls.icon_file = extract_icons.read_images(icon.read())
        cls.paths = {name: os.environ[name] for name in EXECUTABLES if os.environ.get(name)}
        if 'TRIANGLE_EXE' not in cls.paths:
            raise unittest.SkipTest('set TRIANGLE_EXE to the executable to read')

    def test_each_executable_carries_the_icon_files_images(self):
        for name, path in self.paths.items():
            with self.subTest(executable=name):
                images = icon_group(path)
                self.assertEqual(list(images), list(SIZES))
                for size in SIZES:
                    self.assertTrue(images[size] == self.icon_file[size],
                                    f"the {size}-pixel image differs from the icon file's")

    def test_only_the_256_pixel_image_is_png(self):
        images = icon_group(self.paths['TRIANGLE_EXE'])
        for size in SIZES:
            with self.subTest(size=size):
                is_png = images[size].startswith(extract_icons.PNG_SIGNATURE)
                self.assertEqual(is_png, size in PNG_SIZES)
                if not is_png:
                    header_size, width, double_height, planes, bits = struct.unpack_from('<IiiHH', images[size])
                    self.assertEqual((header_size, width, double_height, planes, bits), (40, size, 2 * size, 1, 32))
                    self.assertEqual(len(images[size]), bitmap_bytes(size))


if __name__ == '__main__':
    unittest.main()
