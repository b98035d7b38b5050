#!/usr/bin/python3
"""Start-up time and idle activity of the Windows `triangle.exe` under Wine,
side by side with a bare Win32 window that has the same title, client area,
nine controls, icon and manifest and loads the same version-6 common
controls (bench/windows/baseline.cpp, built by the same preset with the same
toolchain). Also the sizes and the DLL imports of both executables.

Each build is measured on its own and compared only with its own baseline,
never with the other build: the 64-bit build (`windows64` preset, under
wine64, which runs natively on every x86-64 kernel) always, and the 32-bit
build (`windows` preset) only where the kernel runs 32-bit code. Where it
does not, Wine's 32-bit side runs under qemu-i386, which costs every
instruction alike and hides what the program adds; the benchmark then says
that it left the 32-bit build out.

Both run on one private Xvfb desktop with openbox, in the Windows build's
Wine prefix with one wineserver kept running for the whole run (warm), one
program at a time, in alternating order, after one discarded warm-up run
each.

Start-up: from just before the fork that starts `wine PROGRAM` to the moment
the frame of the window titled "Периметр трикутника" is mapped
(bench/linux/map_probe.cpp, no polling). Start-up CPU: the run time of all
the program's threads read as soon as the probe reports the mapping, plus
what the wineserver used meanwhile; it is far less disturbed than wall time
when other work competes for the processors.

Idle: a click into the first edit box puts the caret there, then the
pointer is parked away from the windows (with the pointer resting on a
button Wine wakes a program about 1000 times a second). From --idle-after
seconds after that click, for --idle-window seconds: CPU time and wakeups
(voluntary and involuntary context switches, all threads) of the program's
process and of the wineserver, which does part of every program's work.
Wine's caret blinks forever in any edit box, so the baseline's figures are
the floor, not zero.

Usage: bench/windows/startup_idle_wine.py [--build build/windows64 ...]
                                          [--runs 10] [--idle-runs 3]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.append(os.path.join(ROOT, 'bench', 'linux'))
sys.path.append(os.path.join(ROOT, 'tests', 'windows'))

import startup_idle as linux_bench  # noqa: E402 - found through the path above
import wine_harness  # noqa: E402

# The largest executable the program may be, in bytes.
SIZE_TARGET = 360 * 1024
EDIT1_CENTRE = (918 + 48 + 44, 213 + 40 + 11)
POINTER_PARK = (10, 1000)
MAIN_CLASSES = {'triangle': wine_harness.MAIN_CLASS, 'baseline': 'Baseline'}


def build_probe(build_dir):
    probe = os.path.join(build_dir, 'map_probe')
    subprocess.run(['g++', '-std=c++20', '-O2', os.path.join(ROOT, 'bench', 'linux', 'map_probe.cpp'),
                    '-lxcb', '-o', probe], check=True)
    return probe


def snapshot(pid):
    """CPU nanoseconds and context switches of all of a process's threads."""
    _, threads = linux_bench.activity(pid)
    return (sum(run_ns for _, run_ns, _ in threads.values()),
            sum(switches for _, _, switches in threads.values()))


def idle_activity(pids, start, end):
    """CPU ms and wakeups per second of each process between two monotonic times."""
    linux_bench.sleep_until(start)
    before = [snapshot(pid) for pid in pids]
    began = time.monotonic()
    linux_bench.sleep_until(end)
    after = [snapshot(pid) for pid in pids]
    seconds = time.monotonic() - began
    return [((a[0] - b[0]) / 1e6, (a[1] - b[1]) / seconds) for a, b in zip(after, before)]


class Measurement:
    def __init__(self):
        self.startup_ms = []
        self.startup_cpu_ms = []
        self.early_wakeups_per_s = []
        self.idle_cpu_ms = []
        self.idle_wakeups_per_s = []
        self.server_cpu_ms = []
        self.server_wakeups_per_s = []


def run_once(desktop, name, program, probe_path, record, idle, args):
    probe = subprocess.Popen([probe_path, wine_harness.PROGRAM_TITLE], env=desktop.env,
                             stdout=subprocess.PIPE, text=True)
    try:
        if linux_bench.read_line(probe.stdout, 10) != 'ready':
            raise RuntimeError('the map probe did not start')
        server_before, _ = snapshot(desktop.wineserver.pid)
        started = time.monotonic_ns()
        app = desktop.launch(program, main_class=MAIN_CLASSES[name])
        mapped_ns = int(linux_bench.read_line(probe.stdout, wine_harness.LAUNCH_TIMEOUT).split()[0])
        program_cpu_ns, _ = snapshot(app.pid)
        server_after, _ = snapshot(desktop.wineserver.pid)
    finally:
        probe.kill()
        probe.wait()
    try:
        wine_harness.x11.run_tool(['xdotool', 'mousemove', *map(str, EDIT1_CENTRE), 'click', '1',
                                   'mousemove', *map(str, POINTER_PARK)], desktop.env)
        last_input = time.monotonic()
        if record is None:
            return
        record.startup_ms.append((mapped_ns - started) / 1e6)
        record.startup_cpu_ms.append((program_cpu_ns + server_after - server_before) / 1e6)
        if idle:
            pids = (app.pid, desktop.wineserver.pid)
            (_, early), _ = idle_activity(pids, last_input + 0.5, last_input + 1.5)
            record.early_wakeups_per_s.append(early)
            (cpu, wakeups), (server_cpu, server_wakeups) = idle_activity(
                pids, last_input + args.idle_after, last_input + args.idle_after + args.idle_window)
            record.idle_cpu_ms.append(cpu)
            record.idle_wakeups_per_s.append(wakeups)
            record.server_cpu_ms.append(server_cpu)
            record.server_wakeups_per_s.append(server_wakeups)
    finally:
        wine_harness.x11.run_tool(['xdotool', 'key', 'alt+F4'], desktop.env)
        try:
            app.wait_exit(timeout=wine_harness.DEFAULT_TIMEOUT)
        except subprocess.TimeoutExpired:
            app.kill()


def ratio(triangle, baseline):
    return triangle / baseline if baseline else float('inf') if triangle else 1.0


def report(results, args):
    triangle, baseline = results['triangle'], results['baseline']
    median, spread = linux_bench.median, linux_bench.spread
    window = f'{args.idle_window:g} s'
    rows = (
        ('start-up to viewable, ms', 'startup_ms'),
        ('CPU time of the start-up (with wineserver), ms', 'startup_cpu_ms'),
        ('wakeups/s 0.5-1.5 s after the click', 'early_wakeups_per_s'),
        (f'idle CPU of the program, ms/{window}', 'idle_cpu_ms'),
        ('idle wakeups of the program, /s', 'idle_wakeups_per_s'),
        (f'idle CPU of the wineserver, ms/{window}', 'server_cpu_ms'),
        ('idle wakeups of the wineserver, /s', 'server_wakeups_per_s'),
    )
    print(f'\nmedians over {len(triangle.startup_ms)} runs each ({len(triangle.idle_cpu_ms)} '
          f'for idle figures, from {args.idle_after:g} s after the click); min..max in brackets')
    print(f'{"":48} {"triangle":>24} {"baseline":>24} {"ratio":>7}')
    for label, field in rows:
        cells = []
        for record in (triangle, baseline):
            values = getattr(record, field)
            cells.append(f'{median(values):9.2f} [{spread(values)}]')
        value_ratio = ratio(median(getattr(triangle, field)), median(getattr(baseline, field)))
        print(f'{label:48} {cells[0]:>24} {cells[1]:>24} {value_ratio:7.3f}')

    startup_ratio = ratio(median(triangle.startup_ms), median(baseline.startup_ms))
    cpu_ratio = ratio(median(triangle.startup_cpu_ms), median(baseline.startup_cpu_ms))
    print(f'\nstart-up ratio triangle/baseline: {startup_ratio:.3f}')
    print(f'start-up CPU ratio triangle/baseline: {cpu_ratio:.3f}   (target <= 1.05: '
          f'{"met" if cpu_ratio <= 1.05 else "NOT met"}; less disturbed by other load than wall time)')
    if triangle.idle_cpu_ms:
        quiet = (median(triangle.idle_cpu_ms) <= median(baseline.idle_cpu_ms)
                 and median(triangle.idle_wakeups_per_s) <= median(baseline.idle_wakeups_per_s))
        print(f'idle CPU and wakeups no more than the bare window: {"met" if quiet else "NOT met"}')
    print(f'load average at the end: {" ".join(f"{v:.2f}" for v in os.getloadavg())}')


def describe_executable(name, path, tools):
    """Prints the size and imports of an executable."""
    headers = subprocess.run([f'{tools}-objdump', '-p', path], check=True,
                             capture_output=True, text=True).stdout
    imports = sorted(line.split(':', 1)[1].strip() for line in headers.splitlines()
                     if 'DLL Name:' in line)
    size = os.path.getsize(path)
    verdict = f'target <= {SIZE_TARGET} bytes: {"met" if size <= SIZE_TARGET else "NOT met"}'
    print(f'{name}: {size} bytes ({verdict}); imports {", ".join(imports)}')


def runs_32_bit_code():
    """Whether this kernel runs 32-bit x86 code itself. Where it does not,
    the Windows install script registers qemu-i386 for 32-bit programs."""
    # The script's entry is named triangle-qemu-i386; one made by hand or by
    # Debian's qemu-user-binfmt is qemu-i386.
    binfmt = '/proc/sys/fs/binfmt_misc'
    entries = os.listdir(binfmt) if os.path.isdir(binfmt) else []
    return not any(entry.endswith('qemu-i386') for entry in entries)


def architecture(program):
    """Wine's name of a program's architecture, win32 or win64."""
    return subprocess.run([wine_harness.WINE_RUN, '--loader', program], check=True, capture_output=True,
                          text=True).stdout.split()[1]


def measure_build(build, args):
    """Measures one build's program against its own baseline, and reports."""
    programs = {'triangle': os.path.join(build, 'app', 'triangle.exe'),
                'baseline': os.path.join(build, 'bench', 'windows', 'baseline.exe')}
    arch = architecture(programs['triangle'])
    native = arch == 'win64' or runs_32_bit_code()
    print(f'\n== {build}: {"64" if arch == "win64" else "32"}-bit, '
          f'{"native" if native else "under qemu-i386 emulation: compare the ratios only"}')
    for name, path in programs.items():
        describe_executable(name, path, 'x86_64-w64-mingw32' if arch == 'win64' else 'i686-w64-mingw32')
    with tempfile.TemporaryDirectory(prefix='triangle-wine-bench-') as scratch:
        probe = build_probe(scratch)
        results = {name: Measurement() for name in programs}
        with wine_harness.WineDesktop(inspector=False, prefix_of=programs['triangle']) as desktop:
            for name, program in programs.items():
                run_once(desktop, name, program, probe, None, False, args)
            for run in range(args.runs):
                # Alternate which program goes first, so neither always
                # follows the other's exit.
                order = list(programs) if run % 2 == 0 else list(reversed(programs))
                for name in order:
                    run_once(desktop, name, programs[name], probe, results[name],
                             run < args.idle_runs, args)
                print(f'run {run + 1}/{args.runs}: ' + ', '.join(
                    f'{name} {results[name].startup_ms[-1]:.1f} ms' for name in programs), flush=True)
        report(results, args)


def default_builds():
    builds = [os.path.join(ROOT, 'build', 'windows64')]
    if runs_32_bit_code():
        builds.append(os.path.join(ROOT, 'build', 'windows'))
    else:
        print('The 32-bit build is left out: this kernel runs no 32-bit code, and under qemu-i386 '
              'its figures would not be comparable.')
    return builds


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--build', action='append', dest='builds',
                        help='a Windows build tree to measure (default: build/windows64, and '
                             'build/windows where the kernel runs 32-bit code)')
    parser.add_argument('--runs', type=int, default=10, help='measured runs of each program')
    parser.add_argument('--idle-runs', type=int, default=3,
                        help='how many of those runs also measure the idle window')
    parser.add_argument('--idle-after', type=float, default=2.0,
                        help='seconds from the click to the start of the idle window')
    parser.add_argument('--idle-window', type=float, default=10.0, help='seconds of the idle window')
    args = parser.parse_args()
    for build in args.builds or default_builds():
        measure_build(build, args)


if __name__ == '__main__':
    main()
