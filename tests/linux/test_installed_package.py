"""End-to-end test of the Debian package on this machine: apt-get installs
it, the program starts the way the desktop's menu starts it (the installed
desktop entry's Exec line), shows its window with its title, window class
and icon on a private Xvfb desktop, closes with Alt+F4, and apt-get removes
the package again, also when a step fails.

It changes the machine, so it runs only as root, one test at a time, and
not at all while a package named triangle is installed already (that one is
left alone). Run it as a script: it then ends with exit code 77, which CTest
counts as skipped, when it cannot run.

Environment: PACKAGE_DIR (where cpack wrote the package), PACKAGE_VERSION,
APP_ID.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import unittest

import harness

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../tools/icons/tests'))
from test_make_icon import decode_png  # noqa: E402 - the icon's own decoder, found just above

SKIPPED = 77
PACKAGE = 'triangle'
APP_ID = os.environ.get('APP_ID', 'org.triangleperimeter.triangle')
DESKTOP_ENTRY = f'/usr/share/applications/{APP_ID}.desktop'
ICON_SIZES = {16, 32, 48, 64, 128, 256}
APT_TIMEOUT = 600
# Waits for the dpkg lock that another apt-get may hold.
APT = ['apt-get', '-o', 'DPkg::Lock::Timeout=300', '-y']


def apt_environment():
    return {**os.environ, 'DEBIAN_FRONTEND': 'noninteractive'}


def package_path():
    architecture = subprocess.run(['dpkg', '--print-architecture'], capture_output=True, text=True,
                                  check=True).stdout.strip()
    return os.path.join(os.environ['PACKAGE_DIR'],
                        f'{PACKAGE}_{os.environ["PACKAGE_VERSION"]}_{architecture}.deb')


def installed():
    result = subprocess.run(['dpkg-query', '-W', '-f=${Status}', PACKAGE], capture_output=True, text=True)
    return 'installed' in result.stdout.split()


def remove_package():
    subprocess.run([*APT, 'purge', PACKAGE], env=apt_environment(), capture_output=True,
                   timeout=APT_TIMEOUT, check=False)


def reason_not_to_run():
    if os.geteuid() != 0:
        return 'installing a package needs root'
    if installed():
        return f'a package named {PACKAGE} is installed already; it is left alone'
    return None


def command_of_desktop_entry(path):
    """The Exec line as a menu would run it: split by the entry's quoting,
    with the field codes (%f, %U, ...) left out, as when no file is given."""
    with open(path, encoding='utf-8') as entry:
        exec_lines = [line.split('=', 1)[1].strip() for line in entry if line.startswith('Exec=')]
    if len(exec_lines) != 1:
        raise AssertionError(f'{path} has {len(exec_lines)} Exec lines')
    return [word for word in shlex.split(exec_lines[0]) if not re.fullmatch(r'%[a-zA-Z]', word)]


def desktop_entry_key(path, key):
    with open(path, encoding='utf-8') as entry:
        for line in entry:
            if line.startswith(f'{key}='):
                return line.split('=', 1)[1].strip()
    return None


def window_icons(desktop, window):
    """Size -> the window icon's ARGB pixels, from _NET_WM_ICON (width,
    height, then the pixels, for each image)."""
    output = harness.run_tool(['xprop', '-len', '100000000', '-f', '_NET_WM_ICON', '32c', ' = $0+\n',
                               '-id', str(window), '_NET_WM_ICON'], desktop.env)
    if '=' not in output:
        return {}
    values = [int(value) for value in output.split('=', 1)[1].replace(',', ' ').split()]
    icons, at = {}, 0
    while at + 2 <= len(values):
        width, height = values[at:at + 2]
        if width == height:
            icons[width] = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
    return icons


def theme_icon(size):
    """The installed theme icon of this size as ARGB pixels."""
    with open(f'/usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png', 'rb') as icon:
        _, _, rgba = decode_png(icon.read())
    return [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2] for i in range(0, len(rgba), 4)]


def same_picture(argb, expected):
    """Equal alpha, and colours equal once weighed by it: the window system
    keeps the colour of a translucent pixel only as precisely as its alpha."""
    for got, want in zip(argb, expected, strict=True):
        alpha = want >> 24
        if got >> 24 != alpha:
            return False
        for shift in (0, 8, 16):
            if abs(((got >> shift) & 255) - ((want >> shift) & 255)) * alpha > 255:
                return False
    return True


class InstalledPackage(unittest.TestCase):

    def test_install_start_from_the_menu_entry_close_and_remove(self):
        self.addCleanup(remove_package)
        result = subprocess.run([*APT, 'install', '--no-install-recommends', package_path()],
                                env=apt_environment(), capture_output=True, text=True, timeout=APT_TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

        command = command_of_desktop_entry(DESKTOP_ENTRY)
        with harness.Desktop(accessibility=False) as desktop:
            program = shutil.which(command[0], path=desktop.env.get('PATH'))
            self.assertEqual(program, '/usr/bin/triangle', "the Exec line would run another triangle, not the package's")
            app = desktop.launch(program, command[1:])
            try:
                app.wait_for_window()
                self.assertEqual(app.window_title(), harness.PROGRAM_TITLE)
                wm_class = harness.run_tool(['xprop', '-id', str(app.window), 'WM_CLASS'], desktop.env)
                startup_class = desktop_entry_key(DESKTOP_ENTRY, 'StartupWMClass')
                self.assertIn(f'"{startup_class}"', wm_class.split('=', 1)[1].split(',')[-1])
                # The icon is set once the window is up. Each of its images is
                # the installed theme icon of that size.
                def icons_in_every_size():
                    icons = window_icons(desktop, app.window)
                    return icons if set(icons) >= ICON_SIZES else None

                icons = harness.wait_until(icons_in_every_size, 'the window icon in every size')
                for size in sorted(ICON_SIZES):
                    self.assertTrue(same_picture(icons[size], theme_icon(size)), f'{size}-pixel icon')
                app.close_with_alt_f4()
                self.assertEqual(app.wait_exit(), 0, app.stderr())
            finally:
                app.kill()

        remove_package()
        self.assertFalse(installed())
        self.assertFalse(os.path.exists('/usr/bin/triangle'))
        self.assertFalse(os.path.exists(DESKTOP_ENTRY))


if __name__ == '__main__':
    reason = reason_not_to_run()
    if reason:
        print(f'skipped: {reason}')
        sys.exit(SKIPPED)
    unittest.main()
