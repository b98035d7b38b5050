#!/usr/bin/python3
"""The requests that the 64-bit `triangle.exe` and the bare window
(bench/windows/baseline.exe) make to the wineserver at start-up, in total
and by kind, natively under wine64.

Each program runs as it is, with no timer or hook in it, under a wineserver
started as `wineserver -d1`, whose log names every request and the thread
that made it. The count is the program's main thread's requests from its
first window class (its first `create_class`, which Wine's user32 makes
when it registers its own classes) to its message loop's first wait (the
first `select` without a time-out that follows a `get_message`): the
messages that the start-up left waiting, its paints among them, are
handled before it. The program is then ended. Unlike times, the count does
not depend on the machine's load; the display queries (a triple of
requests that Wine makes to answer monitor and DPI questions) vary a little
from run to run, the rest hardly.

All runs share one private Xvfb desktop with openbox and one wineserver,
after one discarded run of each program (the first start of a prefix
makes it ready).

Usage: bench/windows/server_requests.py [--build build/windows64] [--runs 3]
                                         [--by-kind]
"""

import argparse
import collections
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.append(os.path.join(ROOT, 'tests', 'windows'))

import wine_harness  # noqa: E402 - found through the path above

# "0024: create_class( local=0, ... )" is a request; its reply reads
# "0024: create_class() = 0 { ... }".
REQUEST = re.compile(r'^([0-9a-f]{4,8}): (\w+)\((?!\) = )')
# How long a program may take to reach its first wait, and how often the
# log is read meanwhile.
WAIT_DEADLINE = 60.0
POLL_INTERVAL = 0.2


class LoggingDesktop(wine_harness.WineDesktop):
    """The build's prefix on a private desktop, its wineserver logging."""

    def __init__(self, prefix_of):
        super().__init__(inspector=False, prefix_of=prefix_of)
        self.server_log = None

    def _start_wineserver(self, log_name):
        subprocess.run(['wineserver', '-k'], env=self.env, capture_output=True, timeout=60)
        subprocess.run(['wineserver', '-w'], env=self.env, capture_output=True, timeout=60)
        self.server_log = os.path.join(self._dir, log_name)
        with self._log(log_name) as log:
            self.wineserver = subprocess.Popen(['wineserver', '--foreground', '--persistent', '-d1'],
                                               env=self.env, stdout=log, stderr=log)
        self._services.append(self.wineserver)


def requests(log_text):
    """[(thread, request name, line)] in the log's order."""
    found = []
    for line in log_text.splitlines():
        match = REQUEST.match(line)
        if match:
            found.append((*match.groups(), line))
    return found


def start_up_requests(log_text):
    """The main thread's request names from its first window class to its
    loop's first wait, both included; None while the wait has not come."""
    all_requests = requests(log_text)
    main_thread = next((thread for thread, name, _ in all_requests if name == 'init_first_thread'), None)
    main = [(name, line) for thread, name, line in all_requests if thread == main_thread]
    names = [name for name, _ in main]
    if 'create_class' not in names:
        return None
    first = names.index('create_class')
    for index in range(first + 1, len(main)):
        if names[index] == 'select' and names[index - 1] == 'get_message' and 'timeout=infinite' in main[index][1]:
            return names[first:index + 1]
    return None


def count_once(desktop, program):
    """collections.Counter of one start-up's requests by kind."""
    start = os.path.getsize(desktop.server_log)
    with tempfile.TemporaryFile() as output:
        process = subprocess.Popen([desktop.loader, program], env=desktop.env, stdout=output,
                                   stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + WAIT_DEADLINE
            while time.monotonic() < deadline:
                time.sleep(POLL_INTERVAL)
                with open(desktop.server_log, 'rb') as log:
                    log.seek(start)
                    counted = start_up_requests(log.read().decode('utf-8', 'replace'))
                if counted is not None:
                    return collections.Counter(counted)
            raise TimeoutError(f'{program} did not wait within {WAIT_DEADLINE} s')
        finally:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--build', default=os.path.join(ROOT, 'build', 'windows64'),
                        help='the 64-bit Windows build tree (default: build/windows64)')
    parser.add_argument('--runs', type=int, default=3, help='counted start-ups of each program')
    parser.add_argument('--by-kind', action='store_true', help='print every kind of request, not only the largest')
    args = parser.parse_args()
    programs = {
        'triangle': os.path.join(args.build, 'app', 'triangle.exe'),
        'baseline': os.path.join(args.build, 'bench', 'windows', 'baseline.exe'),
    }
    counts = {name: [] for name in programs}
    with LoggingDesktop(programs['triangle']) as desktop:
        for program in programs.values():
            count_once(desktop, program)
        for _ in range(args.runs):
            for name, program in programs.items():
                counts[name].append(count_once(desktop, program))
    totals = {name: [sum(run.values()) for run in runs] for name, runs in counts.items()}
    print(f'wineserver requests of the main thread, first window class to first wait, 64-bit, natively; '
          f'{args.runs} start-ups each')
    for name in programs:
        print(f'{name:10} total {statistics.median(totals[name]):8.0f}   runs: {", ".join(map(str, totals[name]))}')
    print(f'ratio triangle / baseline (medians): '
          f'{statistics.median(totals["triangle"]) / statistics.median(totals["baseline"]):.3f}')
    kinds = collections.Counter()
    for runs in counts.values():
        for run in runs:
            kinds.update(run)
    shown = [kind for kind, _ in kinds.most_common(None if args.by_kind else 20)]
    print(f'\n{"request (median per start-up)":32} {"triangle":>9} {"baseline":>9} {"difference":>10}')
    for kind in shown:
        medians = [statistics.median(run[kind] for run in counts[name]) for name in programs]
        print(f'{kind:32} {medians[0]:9g} {medians[1]:9g} {medians[0] - medians[1]:+10g}')
    print(f'load average at the end: {" ".join(f"{v:.2f}" for v in os.getloadavg())}')


if __name__ == '__main__':
    main()
