"""End-to-end tests of a start-up without a display: the program says why
on stderr and ends with exit code 217, without aborting. (A start-up that
fails once the display is open is reported in the error dialog; the error
report's tests cover it.)

$TRIANGLE names the program (default: the default build's).
"""

import os
import signal
import subprocess
import unittest

import harness

START_UP_FAILURE = 217


def environment_without_display(**extra):
    env = {name: value for name, value in os.environ.items()
           if name not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
    env.update(extra)
    return env


def unused_display():
    """A display name that no X server answers to."""
    for number in range(4000, 5000):
        if not (os.path.exists(f'/tmp/.X11-unix/X{number}') or os.path.exists(f'/tmp/.X{number}-lock')):
            return f':{number}'
    raise RuntimeError('no unused display number')


class NoDisplay(unittest.TestCase):

    def test_without_a_display_the_program_ends_with_217_and_says_why(self):
        for case, env in (('DISPLAY unset', environment_without_display()),
                          ('no server at DISPLAY', environment_without_display(DISPLAY=unused_display())),
                          ('no compositor at WAYLAND_DISPLAY',
                           environment_without_display(WAYLAND_DISPLAY='/nonexistent/wayland-0'))):
            with self.subTest(case):
                result = subprocess.run([harness.program_path()], env=env, capture_output=True,
                                        text=True, timeout=harness.DEFAULT_TIMEOUT)
                self.assertNotEqual(result.returncode, -signal.SIGABRT, result.stderr)
                self.assertEqual(result.returncode, START_UP_FAILURE, result.stderr)
                self.assertIn('display', result.stderr.lower())


if __name__ == '__main__':
    unittest.main()
