"""Drives the real `triangle` executable on a private X desktop.

A Desktop is an Xvfb server on a free display, openbox managing it (so
windows get frames and Alt+F4 closes them), a private D-Bus session and the
accessibility bus. Programs started on it are driven with real key presses
(xdotool, through the XTEST extension, after their window is activated) and
observed through the accessibility bus (AT-SPI): the text of edit boxes and
labels, and which control has the keyboard focus.

Every wait polls with a deadline; nothing sleeps for a fixed time in the hope
that the program has caught up.

The AT-SPI client library connects once per process and never reconnects, so
a process has at most one accessible Desktop: use `shared_desktop()`, which
starts it on first use and stops it when the process ends.

Typical use:

    desktop = harness.shared_desktop()
    app = desktop.launch(harness.program_path())
    app.wait_until_ready()                  # window viewable, active, controls published
    app.fill(('1', '2', '3'))               # Edit1..Edit3, moving with Tab
    app.click_button()                      # Space on Button1; returns after the click
    assert app.text('Label5') == '6'
    app.close_with_alt_f4()
    assert app.wait_exit() == 0

A desktop scaled as GNOME and KDE scale X11 sets the Xft.dpi resource:
Desktop(dpi=192, screen='2560x1600x24') for 200 %, or set_dpi() between
launches. A program reads it when it starts; its Program.scale is the
factor it started with, and its controls are found at their stored places
times that factor.

Controls are named as in the form (Edit1, Button1, Label5...). For other
windows, such as a dialog: wait_for_window(title), activate(window),
accessible_top_levels(), find_accessible(role, name) and
wait_for_accessible(role, name).
"""

import atexit
import ctypes
import json
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import warnings

DEFAULT_TIMEOUT = 10.0
POLL_INTERVAL = 0.01
PROGRAM_TITLE = 'Периметр трикутника'



def shared_table(name):
    """A table shared with the widget test and the Windows end-to-end tests,
    from $TRIANGLE_TEST_DATA (default: the source tree's tests/data)."""
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.environ.get('TRIANGLE_TEST_DATA') or os.path.join(here, '..', 'data')
    with open(os.path.join(folder, name), encoding='utf-8') as file:
        return json.load(file)


# The main window at start: the client area on the screen, and each
# control's left, top, width and height in it, as far as the form fixes them.
LAYOUT = shared_table('layout.json')
# The sums Label5 shows, each with the sides it is computed from.
SUMS = shared_table('sums.json')['sums']
# Those whose sides can be typed from the keyboard.
TYPED_SUMS = [row for row in SUMS if row.get('keyboard', True)]

# The main form's controls: accessible role and position of the top-left
# corner in the client area. Qt does not publish object names on the
# accessibility bus, so a control is found by its role and its place.
_ROLES = {
    'Edit1': 'text', 'Edit2': 'text', 'Edit3': 'text', 'Button1': 'push button',
    'Label1': 'label', 'Label2': 'label', 'Label3': 'label', 'Label4': 'label', 'Label5': 'label',
}
FORM_CONTROLS = {name: (role, *LAYOUT['controls'][name][:2]) for name, role in _ROLES.items()}

_PR_SET_CHILD_SUBREAPER = 36
_DESKTOP_MARKER = 'TRIANGLE_E2E_DESKTOP'


def program_path(variable='TRIANGLE', default_relative='../../build/default/app/triangle'):
    """The executable named by an environment variable, or the default build's."""
    path = os.environ.get(variable)
    if path:
        return path
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, default_relative))


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT, interval=POLL_INTERVAL):
    """Polls `condition` until it returns a true value, which is returned.

    Exceptions raised by `condition` count as "not yet" (the accessibility
    tree changes under our feet); the last one is reported on timeout.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    last_value = None
    while True:
        try:
            last_value = condition()
            if last_value:
                return last_value
        except Exception as error:  # noqa: BLE001 - reported on timeout
            last_error = error
        if time.monotonic() >= deadline:
            detail = f'; last error: {last_error!r}' if last_error else f'; last value: {last_value!r}'
            raise TimeoutError(f'timed out after {timeout:.1f} s waiting for {what}{detail}')
        time.sleep(interval)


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


def _read_line_from_fd(fd, timeout):
    deadline = time.monotonic() + timeout
    data = b''
    while not data.endswith(b'\n'):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise TimeoutError('timed out waiting for a line from a starting server')
        ready, _, _ = select.select([fd], [], [], remaining)
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
    return data.decode().strip()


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
    """Xvfb + openbox + a private D-Bus session + the accessibility bus."""

    def __init__(self, accessibility=True, screen='1280x1024x24', dpi=None):
        self.accessibility = accessibility
        self.screen = screen
        self.dpi = dpi
        self.display = None
        self.env = None
        self._dir = None
        self._services = []
        self._programs = []
        self._atspi = None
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
            if self.accessibility:
                self._start_accessibility_bus()
        except BaseException:
            self.stop()
            raise
        return self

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
            self.display = ':' + _read_line_from_fd(read_end, DEFAULT_TIMEOUT)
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
        with self._log('openbox.log') as log:
            self._services.append(subprocess.Popen(
                ['openbox', '--sm-disable'], stdout=log, stderr=log, env=self.env))
        wait_until(lambda: 'window id #' in run_tool(
            ['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], self.env, check=False),
            'openbox to manage the screen')

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        try:
            with self._log('dbus.log') as log:
                self._services.append(subprocess.Popen(
                    ['dbus-daemon', '--session', f'--address=unix:dir={self._dir}', '--nofork',
                     '--nopidfile', '--nosyslog', f'--print-address={write_end}'],
                    pass_fds=(write_end,), stdout=log, stderr=log, env=self.env))
            os.close(write_end)
            self.env['DBUS_SESSION_BUS_ADDRESS'] = _read_line_from_fd(read_end, DEFAULT_TIMEOUT)
        finally:
            os.close(read_end)

    def _start_accessibility_bus(self):
        with self._log('at-spi.log') as log:
            self._services.append(subprocess.Popen(
                ['/usr/libexec/at-spi-bus-launcher', '--launch-immediately', '--a11y=1'],
                stdout=log, stderr=log, env=self.env))
        # Programs and pyatspi find the bus through the root window property
        # or org.a11y.Bus. Qt 6.4 does not join the bus when it is handed
        # AT_SPI_BUS_ADDRESS instead, so that variable stays unset.
        self.accessibility_bus = wait_until(self._accessibility_bus_address,
                                            'the accessibility bus')
        self.env['QT_LINUX_ACCESSIBILITY_ALWAYS_ON'] = '1'
        self.env['QT_ACCESSIBILITY'] = '1'

    def _accessibility_bus_address(self):
        # The launcher publishes the bus on the root window once its daemon
        # listens. Asking org.a11y.Bus instead could activate a second one.
        output = run_tool(['xprop', '-root', 'AT_SPI_BUS'], self.env, check=False)
        match = re.search(r'AT_SPI_BUS\(STRING\) = "(.*)"', output)
        return match.group(1) if match else None

    def atspi(self):
        """The pyatspi module, connected to this desktop's accessibility bus."""
        if not self.accessibility:
            raise RuntimeError('this desktop was started without the accessibility bus')
        if self._atspi is None:
            os.environ.pop('AT_SPI_BUS_ADDRESS', None)
            for name in ('DISPLAY', 'DBUS_SESSION_BUS_ADDRESS'):
                os.environ[name] = self.env[name]
            with warnings.catch_warnings():
                warnings.simplefilter('ignore')
                import pyatspi  # noqa: PLC0415 - must see this desktop's buses first
            # pyatspi wraps calls that its own GObject bindings mark deprecated.
            warnings.filterwarnings('ignore', category=DeprecationWarning, module='pyatspi')
            self._atspi = pyatspi
        return self._atspi

    def launch(self, program, args=(), env=None, stdout=None):
        """Starts `program`; its output goes to files read by Program, or its
        standard output to `stdout` (a file descriptor) when given."""
        full_env = dict(self.env)
        full_env.update(env or {})
        launched = Program(self, [program, *args], full_env, self._dir, stdout)
        self._programs.append(launched)
        return launched

    def run(self, program, args=(), env=None, timeout=DEFAULT_TIMEOUT):
        """Runs a program that is expected to end by itself; returns its result."""
        full_env = dict(self.env)
        full_env.update(env or {})
        return subprocess.run([program, *args], env=full_env, capture_output=True,
                              text=True, timeout=timeout)


class Program:
    """A running program on a Desktop."""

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
        self.scale = desktop.scale
        self.window = None
        self._accessible_window = None
        self._controls = {}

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

    # -- X window --------------------------------------------------------

    def wait_for_window(self, title=PROGRAM_TITLE, timeout=DEFAULT_TIMEOUT):
        """Waits until a window of this process with this title (any title
        when None) is viewable; returns its id. The first one found becomes
        the window that the methods below act on."""
        criteria = ['--pid', str(self.pid)]
        if title is not None:
            criteria = ['--all', *criteria, '--name', f'^{re.escape(title)}$']

        def viewable_window():
            self._check_alive()
            output = run_tool(['xdotool', 'search', '--onlyvisible', *criteria], self.env,
                              check=False)
            ids = [int(line) for line in output.split()]
            return ids[0] if ids else None

        window = wait_until(viewable_window, f'a viewable window {title!r} of {self.argv[0]}',
                            timeout=timeout)
        if self.window is None:
            self.window = window
        return window

    def window_title(self):
        output = run_tool(['xprop', '-id', str(self.window), '_NET_WM_NAME'], self.env)
        match = re.search(r'= "(.*)"', output)
        return match.group(1) if match else None

    def client_geometry(self):
        """(x, y, width, height) of the client area on the screen."""
        output = run_tool(['xwininfo', '-id', str(self.window)], self.env)

        def field(label):
            return int(re.search(rf'{label}:\s+(-?\d+)', output).group(1))

        return (field('Absolute upper-left X'), field('Absolute upper-left Y'),
                field('Width'), field('Height'))

    def activate(self, window=None):
        """Raises a window (the main one by default) and gives it the keyboard focus."""
        window = str(window or self.window)

        def focused():
            run_tool(['xdotool', 'windowactivate', '--sync', window], self.env, check=False)
            return run_tool(['xdotool', 'getwindowfocus'], self.env).strip() == window

        wait_until(focused, 'the window to get the keyboard focus', interval=0.05)

    def wait_until_ready(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the window, activates it and waits for its controls on the
        accessibility bus, with one of them focused."""
        self.wait_for_window(timeout=timeout)
        self.activate()
        self.accessible_window(timeout)
        wait_until(self.focused_control, 'a control to have the focus', timeout=timeout)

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
        for _ in range(len(FORM_CONTROLS)):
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
        text lands in its own box.
        """
        self.focus_control('Edit1')
        keys = []
        for text in sides:
            keys += (['Tab'] if keys else []) + _replacing_keys(text)
        self.press(*keys)
        for name, text in zip(('Edit1', 'Edit2', 'Edit3'), sides):
            self.wait_for_text(name, text)

    def click_button(self, key='space', name='Button1'):
        """Clicks a button from the keyboard and returns once the click is over.

        The key goes down, the button shows as pressed, the key comes up and
        the button shows as released: the click's handler has then run, so
        whatever it changed can be read at once, without polling.
        """
        pyatspi = self.desktop.atspi()
        self.focus_control(name)
        self.key_down(key)
        try:
            self.wait_for_state(name, pyatspi.STATE_PRESSED)
        finally:
            self.key_up(key)
        self.wait_for_state(name, pyatspi.STATE_PRESSED, present=False)

    def close_with_alt_f4(self):
        self.activate()
        self.press('alt+F4')

    def click_close_box(self):
        """Clicks the close box at the right end of openbox's title bar."""
        self.activate()
        output = run_tool(['xprop', '-id', str(self.window), '_NET_FRAME_EXTENTS'], self.env)
        _, _, title_height, _ = (int(v) for v in re.findall(r'\d+', output.split('=')[1]))
        x, y, width, _ = self.client_geometry()
        half = title_height // 2
        run_tool(['xdotool', 'mousemove', str(x + width - half), str(y - half),
                  'click', '1'], self.env)

    # -- accessibility ---------------------------------------------------

    def accessible_application(self):
        pyatspi = self.desktop.atspi()
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.pid:
                app.setCacheMask(pyatspi.cache.NONE)
                return app
        return None

    def accessible_top_levels(self):
        """The accessibles of this process's windows, as published now."""
        app = self.accessible_application()
        if app is None:
            return []
        return [app.getChildAtIndex(i) for i in range(app.childCount)]

    def find_accessible(self, role=None, name=None, within=None):
        """The first accessible, depth first, with this role name (e.g.
        'push button', 'label') and accessible name; None if there is none.
        Searches all of this process's windows unless `within` is given."""
        pending = [within] if within is not None else self.accessible_top_levels()
        while pending:
            node = pending.pop(0)
            if (role is None or node.getRoleName() == role) and (name is None or node.name == name):
                return node
            pending[:0] = [node.getChildAtIndex(i) for i in range(node.childCount)]
        return None

    def wait_for_accessible(self, role=None, name=None, timeout=DEFAULT_TIMEOUT):
        def found():
            self._check_alive()
            return self.find_accessible(role, name)

        return wait_until(found, f'an accessible {role!r} named {name!r}', timeout=timeout)

    def accessible_window(self, timeout=DEFAULT_TIMEOUT):
        """The accessible of the main window, once its controls are published."""
        if self._accessible_window is None:

            def window_with_controls():
                self._check_alive()
                for window in self.accessible_top_levels():
                    if window.name == PROGRAM_TITLE and window.childCount >= len(FORM_CONTROLS):
                        return window
                return None

            self._accessible_window = wait_until(
                window_with_controls, 'the main window on the accessibility bus', timeout=timeout)
        return self._accessible_window

    def accessible_children(self):
        window = self.accessible_window()
        return [window.getChildAtIndex(i) for i in range(window.childCount)]

    def describe_accessibles(self):
        """One line per control: role, name and extents. For failure messages."""
        pyatspi = self.desktop.atspi()
        lines = []
        for child in self.accessible_children():
            extents = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            lines.append(f'{child.getRoleName()} {child.name!r} at {tuple(extents)}')
        return '\n'.join(lines)

    def client_origin(self):
        pyatspi = self.desktop.atspi()
        extents = self.accessible_window().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return extents[0], extents[1]

    def control(self, name):
        """The accessible of a form control, found by its role and place.

        Controls live as long as the window, so each is looked up once.
        """
        if name not in self._controls:
            self._controls[name] = self._find_control(name)
        return self._controls[name]

    def _find_control(self, name):
        role, left, top = FORM_CONTROLS[name]
        left, top = round(left * self.scale), round(top * self.scale)
        # A scaled place is rounded by Qt and here, each its own way.
        tolerance = 0 if self.scale == 1 else 1
        pyatspi = self.desktop.atspi()
        origin_x, origin_y = self.client_origin()
        for child in self.accessible_children():
            x, y, _, _ = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if (child.getRoleName() == role and abs(x - origin_x - left) <= tolerance
                    and abs(y - origin_y - top) <= tolerance):
                return child
        raise LookupError(f'no {role} at ({left}, {top}) for {name}; the window has:\n'
                          + self.describe_accessibles())

    def control_extents(self, name):
        """(left, top, width, height) of a control, relative to the client area."""
        pyatspi = self.desktop.atspi()
        origin_x, origin_y = self.client_origin()
        x, y, width, height = self.control(name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return x - origin_x, y - origin_y, width, height

    def text(self, name):
        """An edit box's text, or a label's or button's caption."""
        accessible = self.control(name)
        if accessible.getRoleName() == 'text':
            return accessible.queryText().getText(0, -1)
        return accessible.name

    def accessible_name(self, name):
        return self.control(name).name

    def selection(self, name):
        """(start, end) of the selected text in an edit box, or None."""
        text = self.control(name).queryText()
        if text.getNSelections() == 0:
            return None
        return tuple(text.getSelection(0))

    def has_state(self, name, state):
        return self.control(name).getState().contains(state)

    def focused_control(self):
        """The name of the control that has the keyboard focus, or None."""
        pyatspi = self.desktop.atspi()
        for name in FORM_CONTROLS:
            if FORM_CONTROLS[name][0] == 'label':
                continue
            if self.has_state(name, pyatspi.STATE_FOCUSED):
                return name
        return None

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

    def wait_for_state(self, name, state, present=True, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: self.has_state(name, state) == present,
                   f'{name} {"to get" if present else "to lose"} state {state}', timeout=timeout)


_shared = None


def shared_desktop():
    """The process's one accessible Desktop, started on first use."""
    global _shared
    if _shared is None:
        _shared = Desktop().start()
        atexit.register(_shared.stop)
    return _shared
