#!/usr/bin/python3
"""The 64-bit Windows program's start-up, step by step, beside the bare
window's, under wine64 (which runs them natively on every x86-64 kernel).

bench/windows/startup_steps.exe starts a program as it was built (the
shipped triangle.exe, and bench/windows/baseline.exe) with the timers of
startup_hooks.dll loaded into it: they time the program's own calls of a
few Windows functions, found in its import table, and end it when its
message loop first waits, after printing each phase and each kind of call
(see startup_hooks.cpp). Nothing of the program is compiled into the timer,
so it measures any build of it alike. This script runs both programs in
turn --runs times on a private Xvfb desktop with openbox, in the build's
Wine prefix with one wineserver kept running (warm), after one discarded
run of each, and prints each step's median in milliseconds of wall time,
with the spread and how many calls the step took.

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


def run_once(desktop, timer, program):
    """{step: (milliseconds, calls)} of one start-up, in the timer's order."""
    # Into a file, not a pipe: the prefix's own processes, which the first
    # program starts, inherit the pipe and would keep it open.
    with tempfile.TemporaryFile(mode='w+') as output:
        subprocess.run([desktop.loader, timer, program], env=desktop.env, stdout=output,
                       stderr=subprocess.DEVNULL, timeout=wine_harness.LAUNCH_TIMEOUT, check=True)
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
    parser.add_argument('--runs', type=int, default=20, help='measured start-ups of each program')
    args = parser.parse_args()
    bench = os.path.join(args.build, 'bench', 'windows')
    timer = os.path.join(bench, 'startup_steps.exe')
    programs = {
        'triangle': os.path.join(args.build, 'app', 'triangle.exe'),
        'baseline': os.path.join(bench, 'baseline.exe'),
    }
    runs = {name: [] for name in programs}
    with wine_harness.WineDesktop(inspector=False, prefix_of=programs['triangle']) as desktop:
        for program in programs.values():
            run_once(desktop, timer, program)
        for _ in range(args.runs):
            for name, program in programs.items():
                runs[name].append(run_once(desktop, timer, program))
    median, spread = linux_bench.median, linux_bench.spread
    print(f'64-bit, natively under wine64; medians over {args.runs} start-ups each, min..max in brackets; '
          'a call inside another timed call counts its calls, not its time')
    print(f'{"step":48} {"triangle ms":>12} {"[min..max]":>16} {"calls":>5}  {"baseline ms":>12} {"calls":>5}')
    for step in runs['triangle'][0]:
        values = {name: [run[step][0] for run in runs[name]] for name in programs}
        calls = {name: runs[name][0][step][1] for name in programs}
        print(f'{step:48} {median(values["triangle"]):12.2f} {"[" + spread(values["triangle"]) + "]":>16} '
              f'{calls["triangle"]:5d}  {median(values["baseline"]):12.2f} {calls["baseline"]:5d}')
    print(f'load average at the end: {" ".join(f"{v:.2f}" for v in os.getloadavg())}')


if __name__ == '__main__':
    main()
