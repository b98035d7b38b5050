#!/usr/bin/python3
"""Where the start-up of `triangle` spends its instructions, from exec to
the moment its window is viewable, beside the baseline window of
bench/linux/startup_idle.py.

Each program runs once under callgrind on a private Xvfb desktop (no
accessibility bus, as in bench/linux/startup_idle.py). Once the window is
viewable and the program has gone idle, callgrind writes what it counted so
far and the program is ended. Going idle (its CPU time all but stops
growing) ends the work that follows the mapping: the first paint, and the
icon that the program sets after showing its window. Counting up to the
moment the window was seen instead took in a part of that work that
depended on how soon the poll saw it, which moved the ratio by several
points between runs. The caret's blinking goes on while the program is
idle, and adds a little. Instruction counts do not depend on the load of
the machine, so one run of each is enough.

For each program the total is printed, then the instructions spent inside
each step of start-up (inclusive counts: a step contains the steps it
calls). Steps a program does not take are left out.

Usage: bench/linux/startup_profile.py [--triangle PATH] [--keep DIR]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'linux'))
sys.path.insert(0, HERE)

import harness  # noqa: E402 - found through the path above
import startup_idle  # noqa: E402

# (label, the function whose inclusive count is the step's)
STEPS = (
    ('loading and relocating the libraries', '_dl_start'),
    ('QApplication', 'QApplication::QApplication(int&, char**, int)'),
    ('  platform plugin and display connection', 'QPlatformIntegrationFactory::create('),
    ('  keyboard map', 'xkb_x11_keymap_new_from_device'),
    ('  locale of Xlib (window titles)', '_XlcCreateLC'),
    ('font database (Qt)', 'QFontconfigDatabase::populateFontDatabase()'),
    ('  font configuration (fontconfig: its XML files)', 'FcInitLoadConfigAndFonts'),
    ('font fallbacks (Qt)', 'QFontconfigDatabase::fallbacksForFamily('),
    ('plugins loaded (platform, input method, images)', 'QFactoryLoader::instance(int)'),
    ('our display check', 'ws::qt::RequireDisplay()'),
    ('our stored description: reading', 'ReadComponentStream('),
    ('our stored description: applying', 'ApplyDescription('),
    ('our labels naming their controls', 'FindCaptionedControl('),
    ('our form with its controls', 'TApplication::CreateForm<'),
    ('our icon (after the window shows)', 'ws::qt::ReadIconGroup('),
    ('showing the window', 'QWidget::show()'),
)


# A program is idle once its CPU time grows by less than QUIET_CPU_NS over
# QUIET_SECONDS; the work after the mapping takes about half of the CPU's
# time under callgrind, the blinking caret about a hundredth.
QUIET_SECONDS = 1.0
QUIET_CPU_NS = 20_000_000
IDLE_POLL_SECONDS = 0.25


def wait_until_idle(pid, timeout=120):
    """Waits until the process's CPU time has all but stopped growing."""
    samples = []

    def quiet():
        samples.append((time.monotonic(), startup_idle.process_cpu_ns(pid)))
        now, cpu = samples[-1]
        earlier = [sample for sample in samples if sample[0] <= now - QUIET_SECONDS]
        return bool(earlier) and cpu - earlier[-1][1] < QUIET_CPU_NS

    harness.wait_until(quiet, f'process {pid} to go idle', timeout=timeout, interval=IDLE_POLL_SECONDS)


def profile(desktop, program, out):
    """Runs `program` under callgrind until its window is viewable and it
    has gone idle; returns the file that holds the counts up to then."""
    app = desktop.launch('valgrind', ['--tool=callgrind', f'--callgrind-out-file={out}', program])
    try:
        app.wait_for_window(title=None, timeout=120)
        wait_until_idle(app.pid)
        subprocess.run(['callgrind_control', '--dump=viewable', str(app.pid)], check=True,
                       capture_output=True)
        dump = f'{out}.1'
        harness.wait_until(lambda: os.path.exists(dump) and os.path.getsize(dump) > 0,
                           'callgrind to write its counts', timeout=60)
        time.sleep(0.5)  # the file is complete once callgrind closes it
        return dump
    finally:
        app.kill()


def inclusive_counts(dump):
    """Total instructions and the inclusive count of each function."""
    output = subprocess.run(['callgrind_annotate', '--inclusive=yes', '--threshold=100', dump],
                            check=True, capture_output=True, text=True).stdout
    total = int(re.search(r'([\d,]+) \([^)]*\)\s+PROGRAM TOTALS', output).group(1).replace(',', ''))
    counts = []
    for line in output.splitlines():
        match = re.match(r'\s*([\d,]+) \([^)]*\)\s+\S+?:(.*?)(?: \[[^\]]*\])?$', line)
        if match:
            counts.append((match.group(2), int(match.group(1).replace(',', ''))))
    return total, counts


def step_count(counts, function):
    """The largest inclusive count of a function whose name (after its
    return type, if any) starts with `function`, or None when the program
    never ran it."""
    found = [count for name, count in counts if name.startswith(function) or f' {function}' in name]
    return max(found) if found else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--triangle', default=os.environ.get(
        'TRIANGLE', os.path.join(ROOT, 'build', 'default', 'app', 'triangle')))
    parser.add_argument('--keep', help='a folder to keep the callgrind files in')
    parser.add_argument('--build-dir', default=startup_idle.DEFAULT_BUILD_DIR,
                        help='where the build made the baseline (default: %(default)s)')
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix='triangle-profile-') as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        baseline, _ = startup_idle.built_tools(args.build_dir)
        results = {}
        with harness.Desktop(accessibility=False) as desktop:
            for name, program in (('triangle', args.triangle), ('baseline', baseline)):
                out = os.path.join(folder, f'callgrind.{name}')
                results[name] = inclusive_counts(profile(desktop, program, out))
    print('\ninstructions from exec to the window viewable and the program idle, in millions')
    print(f'{"":54} {"triangle":>9} {"baseline":>9}')
    print(f'{"all threads":54} ' + ' '.join(f'{results[n][0] / 1e6:9.2f}' for n in results))
    for label, function in STEPS:
        cells = []
        for name in results:
            count = step_count(results[name][1], function)
            cells.append(f'{count / 1e6:9.2f}' if count is not None else f'{"-":>9}')
        print(f'{label:54} {" ".join(cells)}')
    ratio = results['triangle'][0] / results['baseline'][0]
    print(f'\ninstructions triangle/baseline: {ratio:.3f}')


if __name__ == '__main__':
    main()
