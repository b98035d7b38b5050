"""Checks of the Debian package that cpack built: its name, its control
fields, the files it installs (the same as `cmake --install` puts under a
prefix), and the desktop entry and AppStream metadata as the validators
see them once unpacked.

Environment: PACKAGE_DIR (where cpack wrote the package), PACKAGE_VERSION,
APP_ID, BUILD_DIR (the build tree, for `cmake --install`).
"""

import os
import re
import struct
import subprocess
import tempfile
import unittest

PACKAGE_DIR = os.environ['PACKAGE_DIR']
VERSION = os.environ['PACKAGE_VERSION']
APP_ID = os.environ['APP_ID']
BUILD_DIR = os.environ['BUILD_DIR']
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, check=True, **kwargs).stdout


def package_path():
    architecture = run('dpkg', '--print-architecture').strip()
    return os.path.join(PACKAGE_DIR, f'triangle_{VERSION}_{architecture}.deb')


def expected_files():
    files = ['usr/bin/triangle',
             f'usr/share/applications/{APP_ID}.desktop',
             f'usr/share/metainfo/{APP_ID}.metainfo.xml']
    files += [f'usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png' for n in ICON_SIZES]
    return sorted(files)


def files_under(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


class PackageTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.deb = package_path()
        cls.scratch = tempfile.TemporaryDirectory()
        cls.unpacked = os.path.join(cls.scratch.name, 'unpacked')
        run('dpkg-deb', '-x', cls.deb, cls.unpacked)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def field(self, name):
        return run('dpkg-deb', '-f', self.deb, name).strip()

    def test_control_fields(self):
        for name, expected in (('Package', 'triangle'), ('Version', VERSION),
                               ('Section', 'math'), ('Priority', 'optional')):
            with self.subTest(name):
                self.assertEqual(self.field(name), expected)
        self.assertRegex(self.field('Maintainer'), r'^[^<>]+ <[^@<>\s]+@[^@<>\s]+>$')
        synopsis, *details = self.field('Description').splitlines()
        self.assertTrue(synopsis and details, 'a synopsis and a longer description')
        self.assertNotIn(synopsis, '\n'.join(details))

    def test_dependencies_come_from_the_binary_plus_fonts_and_wayland(self):
        depends = {re.split(r'[\s(]', item.strip())[0]
                   for item in self.field('Depends').split(',')}
        # From shlibdeps: the libraries the binary links.
        self.assertTrue({'libc6', 'libstdc++6', 'libqt6widgets6', 'libqt6gui6',
                         'libqt6core6', 'libxcb1', 'libwayland-client0'} <= depends, depends)
        # Added by hand: Cyrillic glyphs and the Wayland platform plugin.
        self.assertTrue({'fonts-dejavu-core', 'qt6-wayland'} <= depends, depends)

    def test_installs_the_program_and_its_desktop_files_and_nothing_else(self):
        self.assertEqual(files_under(self.unpacked), expected_files())
        self.assertTrue(os.access(os.path.join(self.unpacked, 'usr/bin/triangle'), os.X_OK))

    def test_cmake_install_puts_the_same_files_under_a_prefix(self):
        prefix = os.path.join(self.scratch.name, 'prefix')
        env = {name: value for name, value in os.environ.items() if name != 'DESTDIR'}
        run('cmake', '--install', BUILD_DIR, '--prefix', prefix, env=env)
        self.assertEqual(files_under(prefix),
                         [path.removeprefix('usr/') for path in expected_files()])

    def test_icons_are_pngs_of_their_theme_size(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = os.path.join(self.unpacked, f'usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png')
                with open(path, 'rb') as icon:
                    header = icon.read(24)
                self.assertEqual(header[:8], b'\x89PNG\r\n\x1a\n')
                self.assertEqual(struct.unpack('>II', header[16:24]), (size, size))

    def test_desktop_entry_passes_the_validator(self):
        path = os.path.join(self.unpacked, f'usr/share/applications/{APP_ID}.desktop')
        result = subprocess.run(['desktop-file-validate', path], capture_output=True, text=True)
        print(f'desktop-file-validate: exit {result.returncode}\n{result.stdout}{result.stderr}')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout + result.stderr, '')

    def test_desktop_entry_names_the_program_its_icon_and_window_class(self):
        path = os.path.join(self.unpacked, f'usr/share/applications/{APP_ID}.desktop')
        with open(path, encoding='utf-8') as entry:
            keys = dict(line.rstrip('\n').split('=', 1) for line in entry if '=' in line)
        self.assertEqual(keys['Name'], 'Периметр трикутника')
        self.assertEqual(keys['Exec'], 'triangle')
        self.assertEqual(keys['Icon'], APP_ID)
        self.assertEqual(keys['Terminal'], 'false')
        # Qt's X11 window class is the executable's name, which the program
        # keeps as its application name.
        self.assertEqual(keys['StartupWMClass'], 'triangle')

    def test_metainfo_passes_the_validator(self):
        path = os.path.join(self.unpacked, f'usr/share/metainfo/{APP_ID}.metainfo.xml')
        result = subprocess.run(['appstreamcli', 'validate', '--no-net', '--explain', path],
                                capture_output=True, text=True)
        print(f'appstreamcli validate --no-net: exit {result.returncode}\n{result.stdout}{result.stderr}')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # Errors and warnings fail; infos and pedantic notes may stand.
        self.assertNotRegex(result.stdout, r'(?m)^[EW]:')


if __name__ == '__main__':
    unittest.main()
