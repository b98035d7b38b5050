"""Drives the Windows program under Wine on a private X desktop.

A WineDesktop is the desktop that the Linux program's tests use as well
(tests/common/x11.py: Xvfb, openbox, a private D-Bus session) plus the
build's Wine prefix with a wineserver of its own
that stays up while the desktop does, so that every launch after the first
finds it warm. Wine has no accessibility bridge and its child controls are
no X windows, so one long-lived inspector (inspector/inspector.cpp, a Win32
console program in the same prefix) reads the windows: classes, control ids,
live texts, places, owners, focus. Keys are real X key events (xdotool),
sent once the X input focus is on the window they are meant for.

Every wait polls with a deadline; nothing sleeps for a fixed time in the hope
that the program has caught up. Under qemu emulation a Wine launch takes
seconds, so the deadlines are generous.

Typical use:

    desktop = wine_harness.shared_desktop()
    app = desktop.launch(wine_harness.executable('TRIANGLE_EXE', 'app/triangle.exe'))
    app.wait_until_ready()                  # main window shown, active, focus in a control
    app.fill(('1', '2', '3'))               # Edit1..Edit3, moving with Tab
    app.click_button()                      # Space on Button1, returns after the click
    assert app.text('Label5') == '6'
    app.close()                             # Alt+F4 on the main window
    assert app.wait_exit() == 0

Controls are named as in the form and found by their control ids.
"""

import json
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'common'))

# The tables, the waits and the X desktop the harnesses share.
import tables  # noqa: E402 - found through the path above
import waits  # noqa: E402
import x11  # noqa: E402

DEFAULT_TIMEOUT = 30.0
LAUNCH_TIMEOUT = 90.0
# The inspector says it is ready 5 to 7 s after it is started under qemu.
INSPECTOR_START_TIMEOUT = 45.0
POLL_INTERVAL = 0.05
# A key press whose effect does not show within this time was lost; it is
# pressed again, up to PRESS_ATTEMPTS times in all.
PRESS_TIMEOUT = 5.0
PRESS_ATTEMPTS = 3
PROGRAM_TITLE = tables.PROGRAM_TITLE
MAIN_CLASS = 'TForm1'
APPLICATION_CLASS = 'TApplication'
DIALOG_CLASS = '#32770'
CONTROL_IDS = {
    'Edit1': 100, 'Edit2': 101, 'Edit3': 102, 'Button1': 103,
    'Label1': 104, 'Label2': 105, 'Label3': 106, 'Label4': 107, 'Label5': 108,
}
WINE_ENVIRONMENT = {
    # No menu entries on the Unix desktop for the shortcuts an installer makes.
    'WINEDEBUG': '-all', 'WINEDLLOVERRIDES': 'mscoree,mshtml=;winemenubuilder.exe=d',
    # Wine's own button captions follow the Unix locale.
    'LANG': 'C.UTF-8', 'LC_ALL': 'C.UTF-8',
}
WINE_RUN = os.path.join(ROOT, 'tools', 'wine', 'wine-run')
BM_GETSTATE_PUSHED = 0x4
BS_TYPEMASK, BS_DEFPUSHBUTTON, BS_OWNERDRAW, BS_ICON, BS_BITMAP = 0xF, 0x1, 0xB, 0x40, 0x80
SS_TYPEMASK, SS_ICON = 0x1F, 0x3

wait_until = waits.wait_until


def executable(variable, build_relative):
    """The program named by an environment variable, or the Windows build's."""
    return os.environ.get(variable) or os.path.join(ROOT, 'build', 'windows', build_relative)


def wine_path(unix_path):
    """The Windows name of a Unix file: Wine's drive Z: is the Unix root."""
    return 'Z:' + os.path.abspath(unix_path).replace('/', '\\')


class Inspector:
    """The inspector running in the desktop's prefix; one query per call."""

    def __init__(self, env, command, timeout):
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            first = self._answer(time.monotonic() + timeout)
            if first != {'ready': True}:
                raise RuntimeError(f'the inspector did not start: {first!r}')
        except BaseException:
            self.process.kill()
            self.process.wait()
            raise

    def _answer(self, deadline):
        return json.loads(waits.read_line(self.process.stdout.fileno(), deadline - time.monotonic(), 'the inspector'))

    def query(self, *words):
        self.process.stdin.write((' '.join(str(w) for w in words) + '\n').encode())
        self.process.stdin.flush()
        answer = self._answer(time.monotonic() + DEFAULT_TIMEOUT)
        if isinstance(answer, dict) and 'error' in answer:
            raise LookupError(f'inspector: {answer["error"]}')
        return answer

    def stop(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.write(b'quit\n')
                self.process.stdin.close()
                self.process.wait(timeout=DEFAULT_TIMEOUT)
            except (OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()


class WineDesktop(x11.Desktop):
    """The shared X desktop + the build's Wine prefix with its own wineserver."""

    def __init__(self, inspector=True, prefix_of=None):
        """`inspector`: its path, or True for the build's, or False for none.
        `prefix_of`: a program of the build whose prefix to use, where
        $TRIANGLE_WINEPREFIX does not name one, and whose architecture (32 or
        64 bits) the prefix has; by default the build's triangle.exe."""
        super().__init__()
        self._inspector_program = inspector if inspector is not True else executable(
            'TRIANGLE_INSPECTOR', 'tests/windows/inspector/inspector.exe')
        self._prefix_of = prefix_of or executable('TRIANGLE_EXE', 'app/triangle.exe')
        self.prefix = None
        # The Wine loader of the prefix's architecture, which starts every
        # program of the build.
        self.loader = None
        self.inspector = None
        self.wineserver = None

    def _start_services(self):
        # The build's one prefix, made once by wine-run. Nothing else runs in
        # it while these tests do (CTest runs them alone), so a server left
        # by earlier tests, started without this display, is ended first.
        self.prefix = x11.run_tool([WINE_RUN, '--prefix', self._prefix_of], self.env, timeout=300).strip()
        self.loader, architecture = x11.run_tool([WINE_RUN, '--loader', self._prefix_of], self.env).split()
        self.env.update(WINE_ENVIRONMENT)
        self.env['WINEPREFIX'] = self.prefix
        self.env['WINEARCH'] = architecture
        self._start_wineserver('wineserver.log')
        if not self._inspector_program:
            return
        # Under qemu a Wine start now and then hangs before the inspector
        # says a word (once in a CI run; not seen in some sixty starts
        # since), so the server and the inspector are started afresh once.
        try:
            self.inspector = Inspector(self.env, [self.loader, self._inspector_program], INSPECTOR_START_TIMEOUT)
        except TimeoutError:
            self._start_wineserver('wineserver-again.log')
            self.inspector = Inspector(self.env, [self.loader, self._inspector_program], LAUNCH_TIMEOUT)

    def _start_wineserver(self, log_name):
        """Ends the prefix's server, if any, and starts one of this desktop's
        that stays up until the desktop stops."""
        subprocess.run(['wineserver', '-k'], env=self.env, capture_output=True, timeout=60)
        subprocess.run(['wineserver', '-w'], env=self.env, capture_output=True, timeout=60)
        with self._log(log_name) as log:
            self.wineserver = subprocess.Popen(['wineserver', '--foreground', '--persistent'],
                                               env=self.env, stdout=log, stderr=log)
        self._services.append(self.wineserver)

    def stop(self):
        if self.inspector is not None:
            self.inspector.stop()
            self.inspector = None
        for program in self._programs:
            program.kill()
        self._programs = []
        if self.prefix is not None:
            # Ends the prefix's own processes (explorer, services) as well.
            subprocess.run(['wineserver', '-k'], env=self.env, capture_output=True, timeout=60)
            self.prefix = None
        super().stop()

    def launch(self, program, args=(), env=None, main_class=MAIN_CLASS):
        return self.track(WineProgram(self, program, args, self.environment(env), main_class))

    def screen_size(self):
        output = x11.run_tool(['xdpyinfo'], self.env)
        width, height = re.search(r'dimensions:\s+(\d+)x(\d+) pixels', output).groups()
        return int(width), int(height)


class WineProgram(x11.Program):
    """A Windows program running under Wine on a WineDesktop.

    The process, the key presses and the waits for texts and focus are the
    shared ones; windows and controls are read through the inspector.
    """

    def __init__(self, desktop, program, args, env, main_class):
        super().__init__(desktop, [desktop.loader, program, *args], env, desktop._dir)
        self.program = program
        self.main_class = main_class
        self.inspector = desktop.inspector
        self.windows_pid = None
        self.main = None
        self._shown = None
        self._children = None
        self._started_twice = False

    # -- windows ---------------------------------------------------------

    def _owns(self, window):
        """Whether a top-level window belongs to this process. The first
        window is recognised by the Unix process id that Wine gives its X
        window; the rest by the Windows process id found so."""
        if self.windows_pid is not None:
            return window['pid'] == self.windows_pid
        if not window['xid']:
            return False
        output = x11.run_tool(['xprop', '-id', str(window['xid']), '_NET_WM_PID'], self.env,
                              check=False)
        if re.search(rf'= {self.pid}$', output.strip()):
            self.windows_pid = window['pid']
            return True
        return False

    def top_levels(self, window_class=None):
        """This program's top-level windows (all, or of one class)."""
        return [w for w in self.inspector.query('windows')
                if (window_class is None or w['class'] == window_class) and self._owns(w)]

    def wait_for_top_level(self, window_class, timeout=LAUNCH_TIMEOUT):
        """Waits until a visible top-level window of this class is shown; returns its record."""

        def shown():
            if self._start_again():
                return None
            self._check_alive()
            for window in self.top_levels(window_class):
                if window['visible']:
                    self._shown = window
                    return window
            return None

        return wait_until(shown, f'a {window_class} window of {self.program}', timeout=timeout,
                          interval=POLL_INTERVAL)

    def _start_again(self):
        """Wine now and then ends the first program started in a new prefix
        before it shows any window: such a program is started once more."""
        if self.alive() or self.windows_pid is not None or self._started_twice:
            return False
        self._started_twice = True
        x11.Program.__init__(self, self.desktop, self.argv, self.env, self.desktop._dir)
        return True

    def record(self, hwnd):
        """The inspector's window record of a window handle."""
        return self.inspector.query('window', hwnd)

    def wait_until_ready(self, timeout=LAUNCH_TIMEOUT):
        """Waits for the main window, gives it the X input focus and waits
        until a control has the keyboard focus."""
        self.main = self.wait_for_top_level(self.main_class, timeout)
        self.activate(self.main)
        wait_until(self.focused_control, 'a control to have the focus', interval=POLL_INTERVAL)
        return self.main

    def activate(self, window=None):
        """Gives a top-level window (the main one by default) the X input
        focus and waits until Wine has made it the active window."""
        window = window or self.main
        xid = str(window['xid'])

        def focused():
            self._check_alive()
            x11.run_tool(['xdotool', 'windowactivate', '--sync', xid], self.env, check=False)
            if x11.run_tool(['xdotool', 'getwindowfocus'], self.env, check=False).strip() != xid:
                return False
            return self.inspector.query('focus', window['hwnd'])['active'] == window['hwnd']

        wait_until(focused, f'{window["class"]} to have the input focus', interval=0.1)

    def x_property(self, window, name):
        return x11.run_tool(['xprop', '-id', str(window['xid']), name], self.env)

    # -- controls --------------------------------------------------------

    def controls(self):
        """The main window's child windows by control name."""
        if self._children is None:
            by_id = {child['id']: child for child in self.inspector.query('children', self.main['hwnd'])}
            self._children = {name: by_id[id] for name, id in CONTROL_IDS.items() if id in by_id}
        return self._children

    def control(self, name):
        return self.inspector.query('window', self.controls()[name]['hwnd'])

    def text(self, name):
        return self.control(name)['text']

    def client_rect(self, name):
        """(left, top, width, height) of a control relative to the main window's client area."""
        left, top, right, bottom = self.control(name)['rect']
        x, y, _, _ = self.record(self.main['hwnd'])['client']
        return left - x, top - y, right - left, bottom - top

    def selection(self, name):
        answer = self.inspector.query('selection', self.controls()[name]['hwnd'])
        return answer['start'], answer['end']

    def button_pushed(self, name='Button1'):
        state = self.inspector.query('state', self.controls()[name]['hwnd'])['state']
        return bool(state & BM_GETSTATE_PUSHED)

    def focus(self):
        """The focused and active windows of the program's GUI thread."""
        return self.inspector.query('focus', (self.main or self._shown)['hwnd'])

    def focused_control(self):
        """The name of the main window's control that has the focus, or None."""
        focused = self.focus()['focus']
        for name, control in self.controls().items():
            if control['hwnd'] == focused:
                return name
        return None

    # -- keyboard and mouse ----------------------------------------------

    def _ensure_input_focus(self):
        """Gives the X input focus back to the program's active window when
        something else took it, so that the next keys reach the program."""
        active = self.focus()['active']
        if not active:
            return
        window = self.record(active)
        if x11.run_tool(['xdotool', 'getwindowfocus'], self.env, check=False).strip() != str(window['xid']):
            self.activate(window)

    def press(self, *keys):
        self._check_alive()
        self._ensure_input_focus()
        super().press(*keys)

    def key_down(self, key):
        self._ensure_input_focus()
        super().key_down(key)

    def click_button(self, key='space'):
        """Clicks Button1 with Space: the key goes down, the button shows as
        pushed, the key comes up and the button shows as released. The click
        is handled with the key's release, before the program answers about
        the button again, so its effect can be read at once."""
        self.focus_control('Button1')
        # Wine's own windows can take the X input focus between the check
        # and the key press, and the key is then lost: a key that never
        # pushed the button clicks nothing when it comes up, so it is
        # pressed again.
        for attempt in range(PRESS_ATTEMPTS):
            self.key_down(key)
            try:
                last = attempt == PRESS_ATTEMPTS - 1
                wait_until(self.button_pushed, 'Button1 to show as pushed', interval=POLL_INTERVAL,
                           timeout=DEFAULT_TIMEOUT if last else PRESS_TIMEOUT)
                break
            except TimeoutError:
                if last:
                    raise
            finally:
                self.key_up(key)
        wait_until(lambda: not self.button_pushed(), 'Button1 to show as released',
                   interval=POLL_INTERVAL)

    def press_until(self, condition, what, *keys):
        """Presses keys until `condition` holds, and returns its value. Just
        after the window manager has moved the input focus, Wine can lose a
        key press or its modifier (Ctrl+C arriving as C), so keys whose effect
        does not show are pressed again: only keys that are harmless to
        repeat, such as a copy, belong here."""
        for attempt in range(PRESS_ATTEMPTS):
            self.press(*keys)
            last = attempt == PRESS_ATTEMPTS - 1
            try:
                return wait_until(condition, what, interval=POLL_INTERVAL,
                                  timeout=DEFAULT_TIMEOUT if last else PRESS_TIMEOUT)
            except TimeoutError:
                if last:
                    raise

    def close(self):
        """Alt+F4 on the main window."""
        self.activate(self.main)
        self.press('alt+F4')

    def click_close_box(self, window):
        """Clicks the close box at the right end of openbox's title bar."""
        self.activate(window)
        extents = self.x_property(window, '_NET_FRAME_EXTENTS')
        _, _, title_height, _ = (int(v) for v in re.findall(r'\d+', extents.split('=')[1]))
        output = x11.run_tool(['xwininfo', '-id', str(window['xid'])], self.env)

        def field(label):
            return int(re.search(rf'{label}:\s+(-?\d+)', output).group(1))

        x, y, width = field('Absolute upper-left X'), field('Absolute upper-left Y'), field('Width')
        half = title_height // 2
        x11.run_tool(['xdotool', 'mousemove', str(x + width - half), str(y - half), 'click', '1'],
                     self.env)

    # -- dialogs ---------------------------------------------------------

    def wait_for_dialog(self, timeout=LAUNCH_TIMEOUT):
        return Dialog(self, self.wait_for_top_level(DIALOG_CLASS, timeout))


class Dialog:
    """A dialog window (#32770) of a program: the task dialog or the program's own message dialog."""

    def __init__(self, app, record):
        self.app = app
        self.record = record
        self.hwnd = record['hwnd']

    def children(self):
        return self.app.inspector.query('children', self.hwnd)

    @property
    def title(self):
        return self.app.record(self.hwnd)['text']

    def text(self):
        """The longest static text: the message with its prompt lines."""
        statics = [c['text'] for c in self.children() if c['class'] == 'Static' and c['visible']]
        return max(statics, key=len, default='')

    def lines(self):
        return self.text().split('\r\n')

    def buttons(self):
        """{control id: caption} of the visible push buttons."""
        return {c['id']: c['text'] for c in self.children()
                if c['class'] == 'Button' and c['visible']}

    def has_icon(self):
        return any(c['class'] == 'Static' and c['visible'] and c['style'] & SS_TYPEMASK == SS_ICON
                   for c in self.children())

    def kind(self):
        """'task dialog' when the buttons are the plain push buttons of the
        system's task dialog, 'message dialog' when each shows a picture (the
        program's own message dialog), else 'unknown'."""
        styles = [c['style'] for c in self.children() if c['class'] == 'Button' and c['visible']]
        if styles and all(style & BS_TYPEMASK <= BS_DEFPUSHBUTTON for style in styles):
            return 'task dialog'
        if styles and all(style & BS_TYPEMASK == BS_OWNERDRAW or style & (BS_ICON | BS_BITMAP)
                          for style in styles):
            return 'message dialog'
        return 'unknown'

    def focused_button(self):
        focused = self.app.inspector.query('focus', self.hwnd)['focus']
        for child in self.children():
            if child['hwnd'] == focused:
                return child['id']
        return None

    def activate(self):
        self.app.activate(self.record)

    def answer(self, *keys):
        """Gives the dialog the input focus and presses keys."""
        self.activate()
        self.app.press(*keys)

    def answer_until(self, condition, what, *keys):
        """Gives the dialog the input focus and presses keys until `condition`
        holds (WineProgram.press_until)."""
        self.activate()
        return self.app.press_until(condition, what, *keys)

    def wait_until_closed(self, timeout=DEFAULT_TIMEOUT):
        def closed():
            try:
                return not self.app.record(self.hwnd)['visible']
            except LookupError:
                return True

        wait_until(closed, 'the dialog to close', timeout=timeout, interval=POLL_INTERVAL)


def shared_desktop():
    """The process's one WineDesktop, started on first use."""
    return x11.shared_desktop(WineDesktop)


class ProgramTestCase(x11.ProgramTestCase):
    """Runs one program of the build for the whole class on the shared desktop."""

    program_variable = 'TRIANGLE_EXE'
    program_name = 'triangle.exe'

    @classmethod
    def desktop(cls):
        return shared_desktop()

    @classmethod
    def program(cls):
        return executable(cls.program_variable, f'app/{cls.program_name}')
