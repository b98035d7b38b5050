#!/usr/bin/python3
"""The 64-bit Windows program's start-up, step by step, under wine64 (which
runs it natively on every x86-64 kernel).

bench/windows/startup_steps.exe is the program itself (app/main.cpp and the
same libraries) linked with timers around a few of its calls (see
startup_steps.cpp); the shipped triangle.exe carries none of them. It ends
itself when its message loop first waits, after printing the time of each
step. This script runs it --runs times on a private Xvfb desktop with
openbox, in the build's Wine prefix with one wineserver kept running (warm),
after one discarded run, and prints each step's median and spread in
milliseconds of wall time, with how many calls the step took.

Usage: bench/windows/startup_steps.py [--build build/windows64] [--runs 20]
"""

import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.append(os.path.join(ROOT, 'bench', 'linux'))
sys.path.append(os.path.join(ROOT, 'tests', 'windows'))

import startup_idle as linux_bench  # noqa: E402 - found through the path above
import wine_harness  # noqa: E402


def run_once(desktop, program):
    """{step: (milliseconds, calls)} of one start-up, in the program's order."""
    # Into a file, not a pipe: the prefix's own processes, which the first
    # program starts, inherit the pipe and would keep it open.
    with tempfile.TemporaryFile(mode='w+') as output:
        subprocess.run([desktop.loader, program], env=desktop.env, stdout=output, stderr=subprocess.DEVNULL,
                       timeout=wine_harness.LAUNCH_TIMEOUT, check=True)
        output.seek(0)
        output = output.read()
    steps = {}
    for line in output.splitlines():
        name, milliseconds, calls = line.split('\t')
        steps[name] = (float(milliseconds), int(calls))
    if not steps:
        raise RuntimeError(f'{program} printed no steps')
    return steps


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--build', default=os.path.join(ROOT, 'build', 'windows64'),
                        help='the 64-bit Windows build tree (default: build/windows64)')
    parser.add_argument('--runs', type=int, default=20, help='measured start-ups')
    args = parser.parse_args()
    program = os.path.join(args.build, 'bench', 'windows', 'startup_steps.exe')
    runs = []
    with wine_harness.WineDesktop(inspector=False, prefix_of=os.path.join(args.build, 'app', 'triangle.exe')) \
            as desktop:
        run_once(desktop, program)
        for _ in range(args.runs):
            runs.append(run_once(desktop, program))
    median, spread = linux_bench.median, linux_bench.spread
    print(f'64-bit, natively under wine64; medians over {len(runs)} start-ups, min..max in brackets')
    print(f'{"step":42} {"ms":>8} {"[min..max]":>18} {"calls":>6}')
    for name in runs[0]:
        values = [run[name][0] for run in runs]
        print(f'{name:42} {median(values):8.2f} {"[" + spread(values) + "]":>18} {runs[0][name][1]:6d}')
    print(f'load average at the end: {" ".join(f"{v:.2f}" for v in os.getloadavg())}')


if __name__ == '__main__':
    main()
