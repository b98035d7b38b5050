"""Waits with deadlines, for every end-to-end test: nothing sleeps for a
fixed time in the hope that the program has caught up.
"""

import os
import select
import time

DEFAULT_TIMEOUT = 10.0
POLL_INTERVAL = 0.01


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT, interval=POLL_INTERVAL):
    """Polls `condition` until it returns a true value, which is returned.

    Exceptions raised by `condition` count as "not yet" (the windows change
    under our feet); the last one is reported on timeout.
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


def read_line(fd, timeout, what='a line'):
    """One line that a process writes to the pipe `fd`, without its line
    end: a starting server's, or the answer of one that then waits for
    input, so nothing follows the line's end."""
    deadline = time.monotonic() + timeout
    data = b''
    while not data.endswith(b'\n'):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise TimeoutError(f'timed out waiting for {what}')
        ready, _, _ = select.select([fd], [], [], remaining)
        if ready:
            chunk = os.read(fd, 65536)
            if not chunk:
                raise EOFError(f'{what}: the stream ended')
            data += chunk
    return data.decode('utf-8').strip()
