#!/usr/bin/python3
"""Start-up time, idle memory and idle activity of `triangle`, side by side
with a bare Qt 6 Widgets window that has the same title, geometry, icon and
nine controls (bench/linux/baseline.cpp, the build's target `baseline`).

Both run on one private Xvfb desktop with openbox and a private D-Bus
session (no accessibility bus), one program at a time, in alternating
order, after one discarded warm-up run each.

Start-up: from just before the fork that execs the program to the moment
the window becomes viewable. bench/linux/map_probe.cpp listens to the root
window's substructure and stamps, on CLOCK_MONOTONIC (the clock this script
reads too), the first non-override-redirect MapNotify: under openbox that is
the frame of the new window, mapped after the client inside it, so the
client is viewable from then on. No polling is involved.

Start-up CPU: the run time of all the program's threads, those that have
already ended included (the process's CPU-time clock, clock_getcpuclockid),
read as soon as the probe reports the mapping;
it includes the few milliseconds between the mapping and the reading, the
same for both programs, and is far less disturbed than wall time when
other work competes for the processors.

Memory: VmRSS from /proc/PID/status one second after the click into the
first edit box (with RssAnon and RssFile alongside).

Idle: the click into the first edit box is the last input. From
--idle-after seconds after it, for --idle-window seconds: CPU time as
utime+stime (/proc/PID/stat, clock ticks) and as the sum of every thread's
run time (/proc/PID/task/*/schedstat, nanoseconds), and wakeups as the sum of
voluntary and involuntary context switches of every thread
(/proc/PID/task/*/status). Threads that woke are listed by name. The same
wakeup count 1-4 s after the click shows that the caret really is in the
edit box (it blinks then), so a quiet idle window means the blinking stopped.
An idle window that reaches past 30 s after the start (--idle-window 25)
also catches Qt's pixmap cache flush: one timer wakeup about 30 s after the
first paint, in both programs.

--dpi 192 runs both on a desktop scaled to 200 % (Xft.dpi 192) on a
screen large enough for the scaled window.

Usage: bench/linux/startup_idle.py [--triangle PATH] [--runs 20] [--idle-runs 5] [--dpi DPI]
"""

import argparse
import os
import select
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'linux'))

import harness  # noqa: E402 - found through the path above

CLOCK_TICK_MS = 1000 / os.sysconf('SC_CLK_TCK')
EDIT1_CENTRE = (48 + 44, 40 + 11)


# Where the default build puts the baseline window and the map probe.
DEFAULT_BUILD_DIR = os.path.join(ROOT, 'build', 'default', 'bench', 'linux')


def built_tools(build_dir):
    """The paths of the baseline window and the map probe that the build
    made in `build_dir`."""
    tools = tuple(os.path.join(build_dir, name) for name in ('baseline', 'map_probe'))
    for tool in tools:
        if not os.access(tool, os.X_OK):
            sys.exit(f'{tool} is missing: build it with `cmake --build --preset default --target baseline map_probe`')
    return tools


def read_line(stream, timeout):
    ready, _, _ = select.select([stream], [], [], timeout)
    if not ready:
        raise TimeoutError('the map probe did not answer')
    return stream.readline().strip()


def proc_status(pid, path='status'):
    with open(f'/proc/{pid}/{path}') as status:
        return dict(line.split(':', 1) for line in status if ':' in line)


def kilobytes(field):
    return int(field.split()[0])


def process_cpu_ns(pid):
    """The CPU time of every thread the process has had, ended ones too.

    The clock id is the one clock_getcpuclockid(pid) gives; the threads
    listed under /proc/PID/task would miss those that have ended.
    """
    return time.clock_gettime_ns((~pid << 3) | 2)


def activity(pid):
    """CPU ticks, CPU nanoseconds and context switches per thread, now."""
    with open(f'/proc/{pid}/stat') as stat:
        fields = stat.read().rsplit(')', 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    threads = {}
    for tid in os.listdir(f'/proc/{pid}/task'):
        try:
            status = proc_status(pid, f'task/{tid}/status')
            with open(f'/proc/{pid}/task/{tid}/schedstat') as schedstat:
                run_ns = int(schedstat.read().split()[0])
        except OSError:
            continue
        switches = int(status['voluntary_ctxt_switches']) + int(status['nonvoluntary_ctxt_switches'])
        threads[tid] = (status['Name'].strip(), run_ns, switches)
    return ticks, threads


def measure_activity(pid, start, end):
    """CPU and wakeups of a process between two monotonic times.

    Returns CPU ms from clock ticks, CPU ms from run times, context switches
    per second, and per second for each thread name that switched.
    """
    sleep_until(start)
    ticks_before, threads_before = activity(pid)
    began = time.monotonic()
    sleep_until(end)
    ticks_after, threads_after = activity(pid)
    seconds = time.monotonic() - began
    run_ns = switches = 0
    by_thread = {}
    for tid, (name, run_after, switches_after) in threads_after.items():
        _, run_before, switches_before = threads_before.get(tid, (name, 0, 0))
        run_ns += run_after - run_before
        switches += switches_after - switches_before
        if switches_after != switches_before:
            by_thread[name] = by_thread.get(name, 0) + (switches_after - switches_before) / seconds
    return ((ticks_after - ticks_before) * CLOCK_TICK_MS, run_ns / 1e6, switches / seconds, by_thread)


class Measurement:
    def __init__(self):
        self.startup_ms = []
        self.startup_cpu_ms = []
        self.rss_kb = []
        self.rss_anon_kb = []
        self.rss_file_kb = []
        self.idle_cpu_ticks_ms = []
        self.idle_cpu_ms = []
        self.idle_wakeups_per_s = []
        self.early_wakeups_per_s = []
        self.waking_threads = {}


def sleep_until(deadline):
    remaining = deadline - time.monotonic()
    if remaining > 0:
        time.sleep(remaining)


def run_once(desktop, program, probe_path, record, idle, args):
    probe = subprocess.Popen([probe_path], env=desktop.env, stdout=subprocess.PIPE, text=True)
    try:
        if read_line(probe.stdout, 10) != 'ready':
            raise RuntimeError('the map probe did not start')
        started = time.monotonic_ns()
        app = desktop.launch(program)
        mapped_ns = int(read_line(probe.stdout, 30).split()[0])
        cpu_at_map_ns = process_cpu_ns(app.pid)
    finally:
        probe.kill()
        probe.wait()
    try:
        app.wait_for_window()
        x, y, _, _ = app.client_geometry()
        harness.run_tool(['xdotool', 'mousemove', str(x + round(EDIT1_CENTRE[0] * desktop.scale)),
                          str(y + round(EDIT1_CENTRE[1] * desktop.scale)), 'click', '1'], desktop.env)
        last_input = time.monotonic()
        sleep_until(last_input + 1)
        status = proc_status(app.pid)
        if record is None:
            return
        record.startup_ms.append((mapped_ns - started) / 1e6)
        record.startup_cpu_ms.append(cpu_at_map_ns / 1e6)
        record.rss_kb.append(kilobytes(status['VmRSS']))
        record.rss_anon_kb.append(kilobytes(status['RssAnon']))
        record.rss_file_kb.append(kilobytes(status['RssFile']))
        if idle:
            # Shortly after the input the caret still blinks: this shows the
            # caret is in the edit box, so a quiet window later means it stopped.
            _, _, early_wakeups, _ = measure_activity(app.pid, last_input + 1, last_input + 4)
            record.early_wakeups_per_s.append(early_wakeups)
            ticks_ms, cpu_ms, wakeups, by_thread = measure_activity(
                app.pid, last_input + args.idle_after, last_input + args.idle_after + args.idle_window)
            record.idle_cpu_ticks_ms.append(ticks_ms)
            record.idle_cpu_ms.append(cpu_ms)
            record.idle_wakeups_per_s.append(wakeups)
            for name, rate in by_thread.items():
                record.waking_threads.setdefault(name, []).append(rate)
    finally:
        app.close_with_alt_f4()
        try:
            app.wait_exit(timeout=5)
        except subprocess.TimeoutExpired:
            app.kill()


def median(values):
    return statistics.median(values) if values else float('nan')


def spread(values):
    return f'{min(values):.1f}..{max(values):.1f}' if values else '-'


def report(results, args):
    triangle, baseline = results['triangle'], results['baseline']
    rows = (
        ('start-up to viewable, ms', 'startup_ms'),
        ('CPU time of the start-up, ms', 'startup_cpu_ms'),
        ('VmRSS after 1 s, MB', 'rss_kb', 1 / 1024),
        ('  RssAnon, MB', 'rss_anon_kb', 1 / 1024),
        ('  RssFile, MB', 'rss_file_kb', 1 / 1024),
        (f'idle CPU (utime+stime), ms/{args.idle_window:g} s', 'idle_cpu_ticks_ms'),
        (f'idle CPU (schedstat), ms/{args.idle_window:g} s', 'idle_cpu_ms'),
        ('idle wakeups (context switches)/s', 'idle_wakeups_per_s'),
        ('wakeups/s 1-4 s after the input', 'early_wakeups_per_s'),
    )
    print(f'\nmedians over {len(triangle.startup_ms)} runs each '
          f'({len(triangle.idle_cpu_ms)} for idle figures, measured from {args.idle_after:g} s '
          f'after the last input); min..max in brackets')
    print(f'{"":44} {"triangle":>22} {"baseline":>22}')
    for label, field, *scale in rows:
        factor = scale[0] if scale else 1
        cells = []
        for record in (triangle, baseline):
            values = [v * factor for v in getattr(record, field)]
            cells.append(f'{median(values):9.2f} [{spread(values)}]')
        print(f'{label:44} {cells[0]:>22} {cells[1]:>22}')

    startup_ratio = median(triangle.startup_ms) / median(baseline.startup_ms)
    cpu_ratio = median(triangle.startup_cpu_ms) / median(baseline.startup_cpu_ms)
    rss_difference = (median(triangle.rss_kb) - median(baseline.rss_kb)) / 1024
    idle_cpu = median(triangle.idle_cpu_ms)
    idle_wakeups = median(triangle.idle_wakeups_per_s)
    print()
    print(f'start-up ratio triangle/baseline: {startup_ratio:.3f}   (target <= 0.9: '
          f'{"met" if startup_ratio <= 0.9 else "NOT met"})')
    print(f'start-up CPU ratio triangle/baseline: {cpu_ratio:.3f}   (target <= 1.0: '
          f'{"met" if cpu_ratio <= 1.0 else "NOT met"}; less disturbed by other load)')
    print(f'RSS above baseline: {rss_difference:+.2f} MB   (target <= 3 MB: '
          f'{"met" if rss_difference <= 3 else "NOT met"})')
    if triangle.idle_cpu_ms:
        print(f'triangle idle CPU: {idle_cpu:.2f} ms per {args.idle_window:g} s, '
              f'wakeups: {idle_wakeups:.2f}/s   (target 0 and 0: '
              f'{"met" if idle_cpu == 0 and idle_wakeups == 0 else "NOT met"})')
    else:
        print('idle activity not measured (--idle-runs 0)')
    for name, record in results.items():
        if record.waking_threads:
            woke = ', '.join(f'{thread} {median(rates):.2f}/s in {len(rates)} runs'
                             for thread, rates in sorted(record.waking_threads.items()))
            print(f'{name} threads that woke while idle: {woke}')
    print(f'load average at the end: {" ".join(f"{v:.2f}" for v in os.getloadavg())}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--triangle', default=os.environ.get(
        'TRIANGLE', os.path.join(ROOT, 'build', 'default', 'app', 'triangle')))
    parser.add_argument('--runs', type=int, default=20, help='measured runs of each program')
    parser.add_argument('--idle-runs', type=int, default=5,
                        help='how many of those runs also measure the idle window')
    parser.add_argument('--idle-after', type=float, default=10.0,
                        help='seconds from the last input to the start of the idle window')
    parser.add_argument('--idle-window', type=float, default=5.0, help='seconds of the idle window')
    parser.add_argument('--dpi', type=int, help="the desktop's Xft.dpi (default: none set, 100 %%)")
    parser.add_argument('--build-dir', default=DEFAULT_BUILD_DIR,
                        help='where the build made the baseline and the map probe (default: %(default)s)')
    args = parser.parse_args()

    baseline, probe = built_tools(args.build_dir)
    programs = {'triangle': args.triangle, 'baseline': baseline}
    results = {name: Measurement() for name in programs}
    screen = {} if args.dpi is None else {'screen': '2560x1600x24', 'dpi': args.dpi}
    with harness.Desktop(accessibility=False, **screen) as desktop:
        for name, program in programs.items():
            run_once(desktop, program, probe, None, False, args)
        for run in range(args.runs):
            # Alternate which program goes first, so neither always
            # follows the other's exit.
            order = list(programs) if run % 2 == 0 else list(reversed(programs))
            for name in order:
                run_once(desktop, programs[name], probe, results[name], run < args.idle_runs, args)
            print(f'run {run + 1}/{args.runs}: ' + ', '.join(
                f'{name} {results[name].startup_ms[-1]:.1f} ms' for name in programs), flush=True)
    report(results, args)


if __name__ == '__main__':
    main()
