#!/usr/bin/python3
"""The browser program's longest tasks at start-up, from a Chromium trace
under a four times slower CPU, as Lighthouse's mobile profile assumes: the
page loaded --runs times in headless Chromium (cache off, service workers
bypassed) with DevTools' CPU throttling at 4x, and the page's main thread's
tasks (the trace's RunTask events) from the navigation to the program's
ready mark. The page's scripts run in the tasks that hold a script's
event (a function called, a script evaluated, microtasks run); the others
are the browser's own loading of the page (parsing, making its window),
which a plain page has too.

It prints, for each load, the longest task that runs the page's scripts,
the longest task of all, and the tasks over 50 ms (after which a page
counts as unresponsive), script ones marked *; then the longest of all the
loads. With --inside N it also names what the longest task with scripts of
each load spent its time on: the N trace events with the most time of
their own in it (an event's time less that of the events inside it), the
V8 and WebAssembly categories traced too.

Usage: bench/web/startup_tasks.py [--site build/web/site] [--runs 5] [--page program|plain] [--inside 0]
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'site_server'))

from browser import Browser, wait_until  # noqa: E402 - found through the path above
from site_server import SiteServer  # noqa: E402

CATEGORIES = ('devtools.timeline', 'disabled-by-default-devtools.timeline')
# What --inside adds: the engine's compiling, instantiating and running.
INSIDE_CATEGORIES = ('v8', 'v8.wasm', 'disabled-by-default-v8.wasm.detailed', 'v8.execute', 'blink', 'loading')
SLOWDOWN = 4
LONG_TASK_MS = 50
MARKS = {'program': 'triangle-ready', 'plain': 'plain-ready'}


def trace_events(driver):
    """The trace events the driver collected since it was last asked."""
    for entry in driver.get_log('performance'):
        message = json.loads(entry['message'])['message']
        if message.get('method') == 'Tracing.dataCollected':
            yield message['params']


SCRIPT_EVENTS = {'FunctionCall', 'EvaluateScript', 'RunMicrotasks', 'TimerFire', 'v8.callFunction'}


def main_thread_events(events):
    """The complete events ('X') of the renderer's main threads."""
    events = list(events)
    main = {(event['pid'], event['tid']) for event in events
            if event.get('name') == 'thread_name' and event.get('args', {}).get('name') == 'CrRendererMain'}
    return [event for event in events if event.get('ph') == 'X' and (event['pid'], event['tid']) in main]


def main_thread_tasks(timed):
    """The tasks among the main threads' events: (ms, whether it runs the
    page's scripts, the task's event) each."""
    scripts = sorted(event['ts'] for event in timed if event.get('name') in SCRIPT_EVENTS)
    tasks = []
    for task in (event for event in timed if event.get('name') == 'RunTask'):
        start, end = task['ts'], task['ts'] + task['dur']
        tasks.append((task['dur'] / 1000, any(start <= ts < end for ts in scripts), task))
    return tasks


def own_times(timed, task):
    """{event name: ms} of the time each kind of event inside `task` spent
    itself, not in the events nested in it."""
    start, end = task['ts'], task['ts'] + task['dur']
    inside = sorted((event for event in timed if (event['pid'], event['tid']) == (task['pid'], task['tid'])
                     and start <= event['ts'] and event['ts'] + event.get('dur', 0) <= end),
                    key=lambda event: (event['ts'], -event.get('dur', 0)))
    own = {}
    open_events = []  # [name, end, own microseconds], outermost first
    for event in inside:
        while open_events and open_events[-1][1] <= event['ts']:
            name, _, micros = open_events.pop()
            own[name] = own.get(name, 0) + micros
        duration = event.get('dur', 0)
        if open_events:
            open_events[-1][2] -= duration
        open_events.append([event['name'], event['ts'] + duration, duration])
    for name, _, micros in open_events:
        own[name] = own.get(name, 0) + micros
    return {name: micros / 1000 for name, micros in own.items()}


def load(driver, url, mark):
    """Loads the page, waits for its mark, and returns the durations of its
    main thread's tasks."""
    list(trace_events(driver))
    driver.get(url)
    script = 'return performance.getEntriesByName(arguments[0]).length'
    wait_until(lambda: driver.execute_script(script, mark), f'the mark {mark}', timeout=60)
    return main_thread_events(trace_events(driver))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', default=os.path.join(ROOT, 'build', 'web', 'site'))
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--page', choices=tuple(MARKS), default='program')
    parser.add_argument('--inside', type=int, default=0, metavar='N')
    options = parser.parse_args()
    categories = CATEGORIES + (INSIDE_CATEGORIES if options.inside else ())
    folder = options.site if options.page == 'program' else os.path.join(HERE, 'plain')
    longest = []
    with SiteServer(folder) as server, Browser(record=False, trace_categories=categories) as browser:
        driver = browser.driver
        driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
        driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': SLOWDOWN})
        load(driver, server.url, MARKS[options.page])
        print(f'{options.page}, CPU {SLOWDOWN}x slower, main thread tasks up to ready (ms; * runs scripts):')
        for run in range(options.runs):
            timed = load(driver, server.url, MARKS[options.page])
            tasks = main_thread_tasks(timed)
            with_scripts = [task for task in tasks if task[1]]
            longest.append(max((task[0] for task in with_scripts), default=0))
            long_tasks = sorted((task[:2] for task in tasks if task[0] > LONG_TASK_MS), reverse=True)
            print(f'  load {run + 1}: {len(tasks)} tasks, longest with scripts {longest[-1]:6.1f}, '
                  f'of all {max(task[0] for task in tasks):6.1f}; over {LONG_TASK_MS}: '
                  + ' '.join(f'{ms:.1f}{"*" if script else ""}' for ms, script in long_tasks))
            if options.inside and with_scripts:
                own = own_times(timed, max(with_scripts, key=lambda task: task[0])[2])
                print('    inside it: ' + ', '.join(f'{name} {ms:.1f}' for name, ms in
                                                   sorted(own.items(), key=lambda item: -item[1])[:options.inside]))
    print(f'  longest task with scripts of all the loads: {max(longest):.1f} ms')


if __name__ == '__main__':
    main()
