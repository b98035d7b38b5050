"""End-to-end tests of what a Windows user gets under Wine: the version
information of the executable, the installer with its silent mode, its
shortcut, its entry among the installed programs and its uninstaller, and
the portable archive.

The files are $TRIANGLE_EXE, $TRIANGLE_INSTALLER and $TRIANGLE_PORTABLE_ARCHIVE
(default: the Windows build's); the expected version and application id are
$TRIANGLE_VERSION and $TRIANGLE_APP_ID (default: the root CMakeLists.txt's).
Installing and uninstalling happen in the build's Wine prefix, for its user.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

import wine_harness

sys.path.append(os.path.join(wine_harness.ROOT, 'tools', 'icons'))
import extract_icons  # noqa: E402 - found through the path above

DISPLAY_NAME = wine_harness.PROGRAM_TITLE
VENDOR = 'Triangle perimeter developers'
INSTALL_TIMEOUT = 300
UNINSTALL_KEY = 'Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\'
UKRAINIAN, UTF16_CODE_PAGE = 0x0422, 1200
VOS_NT_WINDOWS32, VFT_APP = 0x40004, 1
# Wine's own processes, which may start in the prefix while a test runs and
# stay; any other process that an installer or uninstaller started must end.
WINE_SERVICES = {'services.exe', 'winedevice.exe', 'plugplay.exe', 'svchost.exe', 'rpcss.exe',
                 'explorer.exe', 'conhost.exe', 'start.exe', 'inspector.exe'}


def project_setting(pattern):
    with open(os.path.join(wine_harness.ROOT, 'CMakeLists.txt'), encoding='utf-8') as cmake:
        return re.search(pattern, cmake.read()).group(1)


VERSION = os.environ.get('TRIANGLE_VERSION') or project_setting(r'project\(\w+ VERSION ([\d.]+)')
APP_ID = os.environ.get('TRIANGLE_APP_ID') or project_setting(r'set\(TRIANGLE_APP_ID (\S+)\)')


def built(variable, pattern):
    """A file named by an environment variable, or the one the Windows build made."""
    if os.environ.get(variable):
        return os.environ[variable]
    found = glob.glob(os.path.join(wine_harness.ROOT, 'build', 'windows', pattern))
    if len(found) != 1:
        raise FileNotFoundError(f'set {variable}: the build holds {found!r}')
    return found[0]


def program():
    return wine_harness.executable('TRIANGLE_EXE', 'app/triangle.exe')


def read_bytes(path):
    with open(path, 'rb') as file:
        return file.read()


def setUpModule():
    wine_harness.shared_desktop()


class Prefix:
    """Paths and processes of the desktop's Wine prefix, read through the inspector."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.inspector = desktop.inspector

    def unix_path(self, windows_path):
        drive, rest = windows_path.split(':', 1)
        self.require(drive.upper() == 'C', f'{windows_path} is not on drive C:')
        return os.path.join(self.desktop.prefix, 'drive_c', *[p for p in rest.split('\\') if p])

    @staticmethod
    def require(condition, message):
        if not condition:
            raise AssertionError(message)

    def folder(self, name):
        return self.inspector.query('folder', name)['path']

    def install_dir(self):
        return self.folder('local_app_data') + '\\Programs\\triangle'

    def shortcut(self):
        return self.folder('programs') + '\\' + DISPLAY_NAME + '.lnk'

    def uninstall_entry(self):
        return self.inspector.query('registry', UNINSTALL_KEY + APP_ID)

    def processes(self):
        return {p['pid']: p['exe'] for p in self.inspector.query('processes')}

    def run_to_the_end(self, command):
        """Runs a Windows program and waits until it and every process it
        started have ended: an uninstaller goes on in a copy of itself."""
        before = self.processes()
        result = subprocess.run(['wine', *command], env=self.desktop.env, capture_output=True,
                                timeout=INSTALL_TIMEOUT)
        self.require(result.returncode == 0, f'{command} ended with {result.returncode}: {result.stderr[-500:]!r}')

        def started():
            return {pid: exe for pid, exe in self.processes().items()
                    if pid not in before and exe.lower() not in WINE_SERVICES}

        wine_harness.wait_until(lambda: not started(), f'the processes that {command[0]} started to end',
                                timeout=INSTALL_TIMEOUT)

    def install(self):
        self.run_to_the_end([built('TRIANGLE_INSTALLER', 'packaging/windows/triangle-*-setup.exe'), '/S'])

    def uninstall(self):
        """Runs the entry's QuietUninstallString, as a package manager would."""
        entry = self.uninstall_entry()
        self.require(entry is not None, 'no uninstall entry')
        quoted, arguments = re.fullmatch(r'"([^"]+)"\s*(.*)', entry['QuietUninstallString']).groups()
        self.run_to_the_end([quoted, *arguments.split()])


class VersionInformation(unittest.TestCase):
    """The version resource as the system's version library reads it."""

    def test_version_fields(self):
        info = wine_harness.shared_desktop().inspector.query('version', wine_harness.wine_path(program()))
        numbers = (VERSION.split('.') + ['0'] * 4)[:4]
        self.assertEqual((info['file'], info['product']), ('.'.join(numbers),) * 2)
        self.assertEqual((info['os'], info['type']), (VOS_NT_WINDOWS32, VFT_APP))
        self.assertEqual(info['translations'], [[UKRAINIAN, UTF16_CODE_PAGE]])
        self.assertEqual(info['strings'], {
            'CompanyName': VENDOR,
            'FileDescription': DISPLAY_NAME,
            'FileVersion': VERSION,
            'InternalName': 'triangle',
            'LegalCopyright': '© ' + VENDOR,
            'OriginalFilename': 'triangle.exe',
            'ProductName': DISPLAY_NAME,
            'ProductVersion': VERSION,
        })


def x_icons(app, window):
    """{size: ARGB pixels} of the icons Wine gave a window's X window."""
    # xprop draws an icon property as a picture unless told its format.
    output = wine_harness.x11.run_tool(['xprop', '-id', str(window['xid']), '-f', '_NET_WM_ICON', '32c',
                                        '_NET_WM_ICON'], app.env)
    numbers = [int(n) for n in re.findall(r'\d+', output.split('=', 1)[1])]
    icons = {}
    while len(numbers) >= 2:
        width, height = numbers[:2]
        icons[width] = numbers[2:2 + width * height]
        numbers = numbers[2 + width * height:]
    return icons


def icon_pixels(size):
    """The ARGB pixels of one bitmap image of the program's icon file."""
    images = extract_icons.read_images(read_bytes(os.path.join(wine_harness.ROOT, 'app', 'resources',
                                                               'mainicon.ico')))
    rgba = extract_icons.dib_to_rgba(size, images[size])
    return [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2] for i in range(0, len(rgba), 4)]


def check_starts_and_closes(test, executable):
    """Starts a program with its title and icon, then Alt+F4 ends it with 0."""
    app = wine_harness.shared_desktop().launch(executable)
    test.addCleanup(app.kill)
    app.wait_until_ready()
    test.assertEqual(app.record(app.main['hwnd'])['text'], DISPLAY_NAME)
    icons = x_icons(app, app.main)
    test.assertIn(32, icons)
    test.assertEqual(icons[32], icon_pixels(32))
    app.close()
    test.assertEqual(app.wait_exit(), 0)


class Installed(unittest.TestCase):
    """After a silent install, for the current user and without elevation."""

    @classmethod
    def setUpClass(cls):
        cls.prefix = Prefix(wine_harness.shared_desktop())
        cls.prefix.install()
        cls.addClassCleanup(cls.prefix.uninstall)
        cls.install_dir = cls.prefix.install_dir()
        cls.exe = cls.install_dir + '\\triangle.exe'

    def test_files(self):
        folder = self.prefix.unix_path(self.install_dir)
        self.assertEqual(sorted(os.listdir(folder)), ['Uninstall.exe', 'triangle.exe'])
        self.assertEqual(read_bytes(os.path.join(folder, 'triangle.exe')), read_bytes(program()))

    def test_start_menu_shortcut_target_and_icon(self):
        link = self.prefix.inspector.query('shortcut', self.prefix.shortcut())
        self.assertEqual((link['target'], link['arguments'], link['directory']), (self.exe, '', self.install_dir))
        self.assertEqual((link['icon'], link['icon_index']), (self.exe, 0))

    def test_uninstall_entry(self):
        entry = self.prefix.uninstall_entry()
        uninstaller = f'"{self.install_dir}\\Uninstall.exe"'
        folder = self.prefix.unix_path(self.install_dir)
        size_kib = sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder)) / 1024
        self.assertAlmostEqual(entry.pop('EstimatedSize'), size_kib, delta=1)
        self.assertEqual(entry, {
            'DisplayName': DISPLAY_NAME,
            'DisplayVersion': VERSION,
            'DisplayIcon': self.exe + ',0',
            'Publisher': VENDOR,
            'InstallLocation': self.install_dir,
            'UninstallString': uninstaller,
            'QuietUninstallString': uninstaller + ' /S',
            'NoModify': 1,
            'NoRepair': 1,
        })

    def test_program_starts_from_the_shortcut_target(self):
        target = self.prefix.inspector.query('shortcut', self.prefix.shortcut())['target']
        check_starts_and_closes(self, target)


class Uninstalled(unittest.TestCase):
    """After a silent install and the silent uninstall the entry names."""

    def test_nothing_is_left(self):
        prefix = Prefix(wine_harness.shared_desktop())
        prefix.install()
        install_dir, shortcut = prefix.install_dir(), prefix.shortcut()
        self.assertTrue(os.path.isfile(prefix.unix_path(shortcut)))
        prefix.uninstall()
        self.assertFalse(os.path.exists(prefix.unix_path(install_dir)))
        # The folder that other programs share stays.
        self.assertTrue(os.path.isdir(prefix.unix_path(prefix.folder('local_app_data') + '\\Programs')))
        self.assertFalse(os.path.exists(prefix.unix_path(shortcut)))
        self.assertIsNone(prefix.uninstall_entry())


class PortableArchive(unittest.TestCase):

    def test_holds_the_executable_alone_which_runs(self):
        with zipfile.ZipFile(built('TRIANGLE_PORTABLE_ARCHIVE', 'packaging/windows/triangle-*-win32.zip')) as zip:
            self.assertEqual(zip.namelist(), ['triangle.exe'])
            self.assertEqual(zip.read('triangle.exe'), read_bytes(program()))
            unpacked = tempfile.mkdtemp(prefix='triangle-portable-')
            self.addCleanup(shutil.rmtree, unpacked)
            zip.extractall(unpacked)
        check_starts_and_closes(self, os.path.join(unpacked, 'triangle.exe'))


if __name__ == '__main__':
    unittest.main()
