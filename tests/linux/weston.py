"""A private Weston compositor on its headless backend, for tests of the
program in Wayland sessions: a Wayland display alone, or with XWayland an X
display beside it, as on a usual GNOME or KDE session.

    with weston.Weston(xwayland=True) as compositor:
        subprocess.Popen([program], env=compositor.env)

`scale` is the scale the headless output announces (2 for a screen at
200 %).

`env` is this process's environment without any display of its own, plus
the compositor's WAYLAND_DISPLAY (an absolute socket path), its
XDG_RUNTIME_DIR and, with XWayland, its DISPLAY. Every wait polls with a
deadline.
"""

import os
import re
import shutil
import socket
import subprocess
import tempfile

import harness

SOCKET_NAME = 'wayland-triangle'


class Weston:

    def __init__(self, xwayland=False, scale=1):
        self.xwayland = xwayland
        self.scale = scale
        self.env = None
        self.socket = None  # path of the Wayland socket
        self._dir = None
        self._process = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        self._dir = tempfile.mkdtemp(prefix='triangle-weston-')
        os.chmod(self._dir, 0o700)
        self.socket = os.path.join(self._dir, SOCKET_NAME)
        self.env = {name: value for name, value in os.environ.items()
                    if name not in ('DISPLAY', 'WAYLAND_DISPLAY', 'WAYLAND_SOCKET', 'QT_QPA_PLATFORM')}
        self.env['XDG_RUNTIME_DIR'] = self._dir
        args = ['weston', '--backend=headless-backend.so', f'--socket={SOCKET_NAME}',
                '--idle-time=0', f'--log={self._log_path()}']
        if self.xwayland:
            args.append('--xwayland')
        if self.scale != 1:
            args.append(f'--scale={self.scale}')
        try:
            with open(os.path.join(self._dir, 'weston.out'), 'wb') as out:
                self._process = subprocess.Popen(args, env=self.env, stdout=out, stderr=out)
            harness.wait_until(self._listening, 'Weston to open its Wayland socket')
            self.env['WAYLAND_DISPLAY'] = self.socket
            if self.xwayland:
                self.env['DISPLAY'] = harness.wait_until(self._x_display, 'Weston to open its X display')
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        if self._process is not None and self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._process = None
        if self._dir:
            shutil.rmtree(self._dir, ignore_errors=True)
            self._dir = None

    def log(self):
        with open(self._log_path(), encoding='utf-8', errors='replace') as log:
            return log.read()

    def _log_path(self):
        return os.path.join(self._dir, 'weston.log')

    def _check_alive(self):
        if self._process.poll() is not None:
            raise RuntimeError(f'weston ended with {self._process.returncode}: {self.log()}')

    def _listening(self):
        self._check_alive()
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
            try:
                probe.connect(self.socket)
            except OSError:
                return False
        return True

    def _x_display(self):
        # XWayland itself starts on the first X client's connection; the
        # display is ready to accept it once Weston says it listens.
        self._check_alive()
        match = re.search(r'xserver listening on display (:\d+)', self.log())
        return match.group(1) if match else None
