"""Drives the real `triangle` executable on a private X desktop.

A Desktop is the desktop that the Windows program's tests use as well
(tests/common/x11.py: Xvfb, openbox, a private D-Bus session) with the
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

import os
import re
import subprocess
import sys
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'common'))

import x11  # noqa: E402 - found through the path above
from gi.repository import GLib  # noqa: E402
from tables import (ARROWS_ON_THE_BUTTON, LAYOUT, PROGRAM_TITLE, SUMS, TAB_RING,  # noqa: E402,F401 - for the tests
                    TYPED_SUMS, shared_table)
from waits import DEFAULT_TIMEOUT, wait_until  # noqa: E402,F401 - for the tests
from x11 import run_tool  # noqa: E402

# The main form's controls: accessible role and position of the top-left
# corner in the client area. Qt does not publish object names on the
# accessibility bus, so a control is found by its role and its place.
_ROLES = {
    'Edit1': 'text', 'Edit2': 'text', 'Edit3': 'text', 'Button1': 'push button',
    'Label1': 'label', 'Label2': 'label', 'Label3': 'label', 'Label4': 'label', 'Label5': 'label',
}
FORM_CONTROLS = {name: (role, *LAYOUT['controls'][name][:2]) for name, role in _ROLES.items()}


def program_path(variable='TRIANGLE', default_relative='../../build/default/app/triangle'):
    """The executable named by an environment variable, or the default build's."""
    path = os.environ.get(variable)
    if path:
        return path
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, default_relative))


class Desktop(x11.Desktop):
    """The shared X desktop with the accessibility bus."""

    def __init__(self, accessibility=True, screen='1280x1024x24', dpi=None):
        super().__init__(screen, dpi)
        self.accessibility = accessibility
        self._atspi = None

    def _start_services(self):
        if self.accessibility:
            self.start_accessibility_bus()
            self.env['QT_LINUX_ACCESSIBILITY_ALWAYS_ON'] = '1'
            self.env['QT_ACCESSIBILITY'] = '1'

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

    def listen(self, event_type):
        """An EventLog of the accessibility bus's events of `event_type`
        (such as 'object:property-change:accessible-name') from now on:
        made before the program to observe starts, it misses none of its
        events."""
        return EventLog(self.atspi(), event_type)

    def launch(self, program, args=(), env=None, stdout=None):
        """Starts `program`; its output goes to files read by Program, or its
        standard output to `stdout` (a file descriptor) when given."""
        return self.track(Program(self, [program, *args], self.environment(env), self._dir, stdout))


class EventLog:
    """The events of one type that the accessibility bus sends this process,
    from when the log is made until close(), each as its source and the
    source's name then. The bus's messages are taken in while a test asks
    for them (names_from), so a wait polls that."""

    def __init__(self, pyatspi, event_type):
        self._pyatspi = pyatspi
        self._event_type = event_type
        self._events = []
        pyatspi.Registry.registerEventListener(self._record, event_type)

    def _record(self, event):
        self._events.append((event.source, event.source.name))

    def names_from(self, accessible):
        """The names that the events from `accessible` have carried so far."""
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return [name for source, name in self._events if source == accessible]

    def close(self):
        self._pyatspi.Registry.deregisterEventListener(self._record, self._event_type)


class Program(x11.Program):
    """A running program on a Desktop, read through its X window and the
    accessibility bus."""

    def __init__(self, desktop, argv, env, log_dir, stdout=None):
        super().__init__(desktop, argv, env, log_dir, stdout)
        self.scale = desktop.scale
        self.window = None
        self._accessible_window = None
        self._controls = {}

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

    def wait_for_state(self, name, state, present=True, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: self.has_state(name, state) == present,
                   f'{name} {"to get" if present else "to lose"} state {state}', timeout=timeout)


def shared_desktop():
    """The process's one accessible Desktop, started on first use."""
    return x11.shared_desktop(Desktop)


class ProgramTestCase(x11.ProgramTestCase):
    """Runs the program of $TRIANGLE for the whole class on the shared desktop."""

    @classmethod
    def desktop(cls):
        return shared_desktop()

    @classmethod
    def program(cls):
        return program_path()
