"""End-to-end tests of the program in Wayland sessions, under a headless
Weston: on X11 whenever an X display is reachable too, so that the window
keeps its stored position; natively on Wayland when it is the only display;
and on the platform the user names in QT_QPA_PLATFORM. On an output of
scale 2 the window keeps its stored layout in logical pixels and draws
twice as many pixels each way.

libwayland-client's protocol log (WAYLAND_DEBUG=client, on stderr) shows
whether the program speaks Wayland at all, and what it tells the
compositor: the window's title, the application id, its drawn surface.

$TRIANGLE names the program (default: the default build's); $APP_ID the
application id the program announces.
"""

import os
import re
import subprocess
import tempfile
import unittest

import harness
import weston

APP_ID = os.environ.get('APP_ID', 'org.triangleperimeter.triangle')
TITLE = harness.PROGRAM_TITLE


class WaylandClient:
    """The program started with libwayland's protocol log on stderr."""

    def __init__(self, env):
        self._log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([harness.program_path()], env={**env, 'WAYLAND_DEBUG': 'client'},
                                        stdout=subprocess.DEVNULL, stderr=self._log)

    def protocol_log(self):
        self._log.seek(0)
        return self._log.read().decode('utf-8', errors='replace')

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=harness.DEFAULT_TIMEOUT)
        self._log.close()

    def wait_for_drawn_toplevel(self):
        """Waits until a toplevel titled like the main window has been
        configured by the compositor and its surface holds a buffer; returns
        the protocol log."""

        def drawn():
            if self.process.poll() is not None:
                raise RuntimeError(f'the program ended with {self.process.returncode}:\n'
                                   + self.protocol_log()[-4000:])
            log = self.protocol_log()
            surface = re.search(r'-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@\d+, '
                                r'wl_surface@(\d+)\)', log)
            titled = re.search(rf'-> xdg_toplevel@\d+\.set_title\("{re.escape(TITLE)}"\)', log)
            configured = re.search(r'xdg_surface@\d+\.configure\(', log)
            attached = surface and re.search(rf'-> wl_surface@{surface.group(1)}\.attach\(wl_buffer@', log)
            return log if titled and configured and attached else None

        return harness.wait_until(drawn, 'the main window drawn on the Wayland display')


def speaks_wayland(log):
    return re.search(r'-> wl_display@1\.get_registry\(', log) is not None


class WaylandAlone(unittest.TestCase):

    def test_runs_natively_announcing_its_title_and_application_id(self):
        with weston.Weston() as compositor:
            client = WaylandClient(compositor.env)
            try:
                log = client.wait_for_drawn_toplevel()
            finally:
                client.end()
        self.assertIn(f'set_app_id("{APP_ID}")', log)


class WaylandScaled(unittest.TestCase):

    def test_drawn_at_the_outputs_scale_in_the_stored_layout(self):
        with weston.Weston(scale=2) as compositor:
            # Without Qt's own window frame the surface is the client area alone.
            client = WaylandClient({**compositor.env, 'QT_WAYLAND_DISABLE_WINDOWDECORATION': '1'})
            try:
                log = client.wait_for_drawn_toplevel()
            finally:
                client.end()
        self.assertRegex(log, r'wl_output@\d+\.scale\(2\)')
        self.assertRegex(log, r'-> wl_surface@\d+\.set_buffer_scale\(2\)')
        # The window in logical pixels is the stored client area; its buffer
        # holds twice as many pixels each way.
        self.assertRegex(log, r'-> xdg_surface@\d+\.set_window_geometry\(0, 0, 263, 258\)')
        self.assertRegex(log, r'-> wl_shm_pool@\d+\.create_buffer\(new id wl_buffer@\d+, \d+, 526, 516, ')


class WaylandWithX11(unittest.TestCase):

    def test_xwayland_beside_weston_takes_the_program(self):
        with weston.Weston(xwayland=True) as compositor:
            client = WaylandClient(compositor.env)
            try:
                window = harness.wait_until(lambda: self.x_window(compositor.env, client),
                                            'the main window on XWayland')
                wm_class = harness.run_tool(['xprop', '-id', window, 'WM_CLASS'], compositor.env)
                log = client.protocol_log()
            finally:
                client.end()
        self.assertFalse(speaks_wayland(log), log[-4000:])
        # The desktop entry's StartupWMClass matches this.
        self.assertIn('= "triangle", "triangle"', wm_class)

    def test_the_window_keeps_its_stored_position(self):
        with weston.Weston() as compositor, harness.Desktop(accessibility=False) as desktop:
            app = desktop.launch(harness.program_path(),
                                 env={'WAYLAND_DISPLAY': compositor.socket, 'WAYLAND_DEBUG': 'client'})
            try:
                app.wait_for_window()
                self.assertEqual(app.client_geometry(), tuple(harness.LAYOUT['client']))
                app.close_with_alt_f4()
                self.assertEqual(app.wait_exit(), 0)
            finally:
                app.kill()
            self.assertFalse(speaks_wayland(app.stderr()), app.stderr()[-4000:])

    def test_the_users_choice_of_wayland_wins(self):
        with weston.Weston(xwayland=True) as compositor:
            client = WaylandClient({**compositor.env, 'QT_QPA_PLATFORM': 'wayland'})
            try:
                client.wait_for_drawn_toplevel()
            finally:
                client.end()

    @staticmethod
    def x_window(env, client):
        if client.process.poll() is not None:
            raise RuntimeError(f'the program ended with {client.process.returncode}')
        output = harness.run_tool(['xdotool', 'search', '--onlyvisible', '--pid', str(client.process.pid),
                                   '--name', f'^{re.escape(TITLE)}$'], env, check=False)
        return output.split()[0] if output.split() else None


if __name__ == '__main__':
    unittest.main()
