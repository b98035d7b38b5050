"""What the end-to-end tests of the Linux program (tests/linux/harness.py) and
of the Windows program under Wine (tests/windows/wine_harness.py) share; the
browser program's tests run WebKit on a Desktop too (tests/web/engines.py).

A Desktop is an Xvfb server on a free display, openbox managing it (so
windows get frames and Alt+F4 closes them) and a private D-Bus session; each
harness adds what it reads the windows with. A Program is a process started
on it, driven with real key presses (xdotool, through the XTEST extension);
each harness says how it reads a control's text and which control has the
focus. ProgramTestCase runs one program for a whole test class, and
shared_desktop() gives a process one desktop of a kind.

The tables come from tables.py and the waits from waits.py.
"""

import atexit
import ctypes
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from tables import FORM_CONTROL_NAMES
from waits import DEFAULT_TIMEOUT, read_line, wait_until

_PR_SET_CHILD_SUBREAPER = 36
_DESKTOP_MARKER = 'TRIANGLE_E2E_DESKTOP'


def run_tool(args, env, timeout=DEFAULT_TIMEOUT, check=True):
    """Runs a short X or D-Bus tool and returns its standard output."""
    result = subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)
    if check and result.returncode != 0:
        raise RuntimeError(f'{args[0]} failed ({result.returncode}): {result.stderr.strip()}')
    return result.stdout


def _become_subreaper():
    # Daemons started by D-Bus activation detach from their parent; as a
    # subreaper this process inherits them, so stop() can end and reap them.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def _children_marked(marker):
    """This process's children whose environment holds `marker`."""
    me = os.getpid()
    children = []
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open(f'/proc/{entry}/stat') as stat:
                parent = int(stat.read().rsplit(')', 1)[1].split()[1])
            if parent != me:
                continue
            with open(f'/proc/{entry}/environ', 'rb') as environ:
                if marker.encode() in environ.read().split(b'\0'):
                    children.append(int(entry))
        except OSError:
            continue
    return children


_KEYSYMS = {' ': 'space', '$': 'dollar', '&': 'ampersand', '%': 'percent', '+': 'plus',
            '-': 'minus', '.': 'period', ',': 'comma'}


def _replacing_keys(text):
    """Keys that select all of an edit box's text and type `text` over it."""
    keys = ['ctrl+a', 'BackSpace']
    for char in text:
        if char.isascii() and char.isalnum():
            keys.append(char)
        elif char in _KEYSYMS:
            keys.append(_KEYSYMS[char])
        else:
            raise ValueError(f'no key for {char!r}')
    return keys


class Desktop:
    """Xvfb + openbox + a private D-Bus session. A subclass starts what else
    it needs in _start_services() and starts its programs with launch()."""

    def __init__(self, screen='1280x1024x24', dpi=None):
        self.screen = screen
        self.dpi = dpi
        self.display = None
        self.env = None
        self._dir = None
        self._services = []
        self._programs = []
        self.accessibility_bus = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        _become_subreaper()
        self._dir = tempfile.mkdtemp(prefix='triangle-e2e-')
        runtime = os.path.join(self._dir, 'runtime')
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ)
        for name in ('WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'AT_SPI_BUS_ADDRESS', 'SESSION_MANAGER'):
            self.env.pop(name, None)
        self.env.update({
            _DESKTOP_MARKER: self._dir,
            'XDG_RUNTIME_DIR': runtime,
            'XDG_CONFIG_HOME': os.path.join(self._dir, 'config'),
            'XDG_CACHE_HOME': os.path.join(self._dir, 'cache'),
        })
        try:
            self._start_x_server()
            if self.dpi is not None:
                self.set_dpi(self.dpi)
            self._start_window_manager()
            self._start_session_bus()
            self._start_services()
        except BaseException:
            self.stop()
            raise
        return self

    def _start_services(self):
        """What a subclass runs on the desktop besides the X server, the
        window manager and the session bus."""

    def stop(self):
        for program in self._programs:
            program.kill()
        self._programs = []
        for process in reversed(self._services):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self._services = []
        self._end_orphans()
        if self._dir:
            shutil.rmtree(self._dir, ignore_errors=True)
            self._dir = None

    def _end_orphans(self):
        # Daemons that D-Bus activation detached have become this process's
        # children. Everything started on this desktop inherits the marker;
        # other desktops' processes in this process do not.
        pending = _children_marked(f'{_DESKTOP_MARKER}={self._dir}')
        for pid in pending:
            os.kill(pid, signal.SIGTERM)
        deadline = time.monotonic() + 3
        while pending and time.monotonic() < deadline:
            pending = [pid for pid in pending if not os.waitpid(pid, os.WNOHANG)[0]]
            time.sleep(0.02)
        for pid in pending:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)

    def _log(self, name):
        return open(os.path.join(self._dir, name), 'wb')

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        try:
            with self._log('xvfb.log') as log:
                self._services.append(subprocess.Popen(
                    ['Xvfb', '-displayfd', str(write_end), '-screen', '0', self.screen,
                     '-nolisten', 'tcp', '-noreset'],
                    pass_fds=(write_end,), stdout=log, stderr=log, env=self.env))
            os.close(write_end)
            self.display = ':' + read_line(read_end, DEFAULT_TIMEOUT, 'the display number')
        finally:
            os.close(read_end)
        if self.display == ':':
            raise RuntimeError('Xvfb did not report a display')
        self.env['DISPLAY'] = self.display

    def set_dpi(self, dpi):
        """Sets the Xft.dpi resource that programs started from now on read.

        Xvfb runs with -noreset, so the resource outlives the client that set it.
        """
        subprocess.run(['xrdb', '-nocpp', '-merge'], input=f'Xft.dpi: {dpi}\n', text=True, env=self.env,
                       check=True, capture_output=True, timeout=DEFAULT_TIMEOUT)
        self.dpi = dpi

    @property
    def scale(self):
        """The scale factor the desktop's Xft.dpi asks for."""
        return 1 if self.dpi is None else self.dpi / 96

    def _start_window_manager(self):
        # openbox started right after Xvfb now and then never claims the
        # screen: it is started again then.
        for attempt in range(3):
            with self._log('openbox.log') as log:
                self._services.append(subprocess.Popen(
                    ['openbox', '--sm-disable'], stdout=log, stderr=log, env=self.env))
            try:
                wait_until(lambda: 'window id #' in run_tool(
                    ['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], self.env, check=False),
                    'openbox to manage the screen')
                return
            except TimeoutError:
                if attempt == 2:
                    raise
                failed = self._services.pop()
                failed.kill()
                failed.wait()

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        try:
            with self._log('dbus.log') as log:
                self._services.append(subprocess.Popen(
                    ['dbus-daemon', '--session', f'--address=unix:dir={self._dir}', '--nofork',
                     '--nopidfile', '--nosyslog', f'--print-address={write_end}'],
                    pass_fds=(write_end,), stdout=log, stderr=log, env=self.env))
            os.close(write_end)
            self.env['DBUS_SESSION_BUS_ADDRESS'] = read_line(read_end, DEFAULT_TIMEOUT, 'the display number')
        finally:
            os.close(read_end)

    def start_accessibility_bus(self):
        """Starts the accessibility bus (AT-SPI), which screen readers and
        the tests that read the accessibility tree listen on."""
        with self._log('at-spi.log') as log:
            self._services.append(subprocess.Popen(
                ['/usr/libexec/at-spi-bus-launcher', '--launch-immediately', '--a11y=1'],
                stdout=log, stderr=log, env=self.env))
        # Programs and pyatspi find the bus through the root window property
        # or org.a11y.Bus. Qt 6.4 does not join the bus when it is handed
        # AT_SPI_BUS_ADDRESS instead, so that variable stays unset.
        self.accessibility_bus = wait_until(self._accessibility_bus_address,
                                            'the accessibility bus')

    def _accessibility_bus_address(self):
        # The launcher publishes the bus on the root window once its daemon
        # listens. Asking org.a11y.Bus instead could activate a second one.
        output = run_tool(['xprop', '-root', 'AT_SPI_BUS'], self.env, check=False)
        match = re.search(r'AT_SPI_BUS\(STRING\) = "(.*)"', output)
        return match.group(1) if match else None

    def private_dir(self, name):
        """A new folder of this desktop's own, removed when it stops."""
        path = os.path.join(self._dir, name)
        os.mkdir(path)
        return path

    def track_service(self, process):
        """Ends `process`, a service started on this desktop (such as a
        screen reader), when the desktop stops, after its programs."""
        self._services.append(process)

    def environment(self, env=None):
        """The desktop's environment with `env`'s variables on top."""
        full_env = dict(self.env)
        full_env.update(env or {})
        return full_env

    def track(self, program):
        """Ends `program` when the desktop stops; returns it."""
        self._programs.append(program)
        return program

    def run(self, program, args=(), env=None, timeout=DEFAULT_TIMEOUT):
        """Runs a program that is expected to end by itself; returns its result."""
        return subprocess.run([program, *args], env=self.environment(env), capture_output=True,
                              text=True, timeout=timeout)


class Program:
    """A running program on a Desktop: its process and the keyboard.

    A subclass reads the form's controls: text(name), an edit box's text or
    a label's or button's caption, and focused_control(), the name of the
    control that has the keyboard focus or None. The methods that fill the
    form and wait for it are built on those two.
    """

    def __init__(self, desktop, argv, env, log_dir, stdout=None):
        self.desktop = desktop
        self.argv = argv
        self.env = env
        base = os.path.join(log_dir, f'{os.path.basename(argv[0])}-{time.monotonic_ns()}')
        self._stdout_path = base + '.out'
        self._stderr_path = base + '.err'
        with open(self._stdout_path, 'wb') as out, open(self._stderr_path, 'wb') as err:
            self.process = subprocess.Popen(argv, env=env, stdout=out if stdout is None else stdout,
                                            stderr=err)
        self.pid = self.process.pid

    def text(self, name):
        raise NotImplementedError

    def focused_control(self):
        raise NotImplementedError

    # -- process ---------------------------------------------------------

    def alive(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end; returns its exit code."""
        return self.process.wait(timeout=timeout)

    def kill(self):
        if self.alive():
            self.process.kill()
        self.process.wait()

    def stderr(self):
        with open(self._stderr_path, encoding='utf-8', errors='replace') as err:
            return err.read()

    def stdout(self):
        with open(self._stdout_path, encoding='utf-8', errors='replace') as out:
            return out.read()

    def _check_alive(self):
        if not self.alive():
            raise RuntimeError(f'{self.argv[0]} ended with {self.process.returncode}; '
                               f'stderr: {self.stderr()!r}')

    # -- keyboard --------------------------------------------------------

    def press(self, *keys):
        """Presses and releases each key in turn (xdotool key names, e.g.
        'Tab', 'shift+Tab', 'Return', 'space', 'alt+F4')."""
        self._check_alive()
        run_tool(['xdotool', 'key', '--delay', '2', *keys], self.env)

    def key_down(self, key):
        run_tool(['xdotool', 'keydown', key], self.env)

    def key_up(self, key):
        run_tool(['xdotool', 'keyup', key], self.env)

    def type_text(self, text):
        """Types `text` into the focused control."""
        self._check_alive()
        if text:
            run_tool(['xdotool', 'type', '--delay', '10', '--', text], self.env)

    def focus_control(self, name):
        """Moves the focus to a control with Tab and waits until it has it."""
        for _ in range(len(FORM_CONTROL_NAMES)):
            current = self.focused_control()
            if current == name:
                return
            self.press('Tab')
            wait_until(lambda: self.focused_control() != current, f'Tab to move the focus from {current}')
        self.wait_for_focus(name)

    def type_into(self, name, text):
        """Focuses an edit box and replaces its text with `text`."""
        self.focus_control(name)
        self.press(*_replacing_keys(text))
        self.wait_for_text(name, text)

    def fill(self, sides):
        """Replaces the texts of Edit1..Edit3, moving between them with Tab.

        All keys go in one burst: the program handles them in order, so each
        text lands in its own box. A box may already show its new text, so
        the texts alone do not tell that the burst has been handled; the
        focus reaching the last box does, as only that box's own keys come
        after the last Tab, and keys sent later queue behind them.
        """
        boxes = ('Edit1', 'Edit2', 'Edit3')[:len(sides)]
        self.focus_control(boxes[0])
        keys = []
        for text in sides:
            keys += (['Tab'] if keys else []) + _replacing_keys(text)
        self.press(*keys)
        self.wait_for_focus(boxes[-1])
        for name, text in zip(boxes, sides):
            self.wait_for_text(name, text)

    def click_button(self, key='space'):
        """Clicks Button1 from the keyboard and returns once its click has
        been handled."""
        raise NotImplementedError

    def perimeter_of(self, sides, key='space'):
        """Fills the three sides, clicks Button1 with `key` and returns what
        Label5 shows once the click has been handled."""
        self.fill(sides)
        self.click_button(key)
        return self.text('Label5')

    def wait_for_focus(self, name, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: self.focused_control() == name, f'{name} to have the focus',
                   timeout=timeout)

    def wait_for_text(self, name, expected, timeout=DEFAULT_TIMEOUT):
        def shows_expected():
            self._check_alive()
            return self.text(name) == expected

        try:
            wait_until(shows_expected, f'{name} to show {expected!r}', timeout=timeout)
        except TimeoutError as error:
            raise AssertionError(f'{error}; it shows {self.text(name)!r}') from None


_shared = {}


def shared_desktop(kind):
    """The process's one desktop of class `kind`, started on first use and
    stopped when the process ends."""
    if kind not in _shared:
        _shared[kind] = kind().start()
        atexit.register(_shared[kind].stop)
    return _shared[kind]


class ProgramTestCase(unittest.TestCase):
    """Runs one program for the whole class, started again if a test ended it.

    A harness's subclass says on which desktop (desktop()) and which
    program (program())."""

    app = None

    @classmethod
    def desktop(cls):
        raise NotImplementedError

    @classmethod
    def program(cls):
        raise NotImplementedError

    @classmethod
    def launch(cls):
        cls.app = cls.desktop().launch(cls.program())
        cls.app.wait_until_ready()

    @classmethod
    def setUpClass(cls):
        cls.launch()

    @classmethod
    def tearDownClass(cls):
        if cls.app is not None:
            cls.app.kill()

    def setUp(self):
        if not self.app.alive():
            self.launch()

    def launch_own(self, program=None, args=(), env=None):
        """A program of the test's own, ended when the test ends."""
        app = self.desktop().launch(program or self.program(), args, env)
        self.addCleanup(app.kill)
        return app
