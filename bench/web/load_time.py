#!/usr/bin/python3
"""How long the browser program takes to load, and how many bytes it
sends, side by side with a plain page that has the same window and nine
controls in hand-written HTML and a few lines of script
(bench/web/plain/), and with the instantiated-module floor: a copy of the
program's site whose page script marks ready as soon as the module is
instantiated, without running main.

The three are served from this process on the loopback interface and
loaded --runs times each, in turn, in one headless Chromium (Debian's,
under chromedriver, with a fresh profile) with the HTTP cache off and
service workers bypassed, so that every load fetches every file.

Ready: from the start of the navigation to the page's own mark, the
program's "triangle-ready" (set when its form is shown and it waits for its
first event), the plain page's "plain-ready" (set by its script once the
button listens) and the floor's "floor-ready"; each is read from the page's
performance timeline, whose time origin is the navigation's start. The
figure is the median; the program's is also given against the floor's,
which is the fair yardstick of the program's own start-up: the plain page
has no module to fetch, compile and instantiate.

Bytes: the document and every file its resource timing lists (the favicon,
which the browser fetches outside the page, is left out), each compressed
with gzip -9 here, as a server that compresses its answers would send them;
the test server itself sends them uncompressed. Then the whole first visit:
those files, the favicon, the service worker and every file its pre-cache
fetches after the page has loaded.

Usage: bench/web/load_time.py [--site build/web/site] [--runs 20]
"""

import argparse
import gzip
import json
import os
import re
import shutil
import statistics
import sys
import tempfile
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'site_server'))

from browser import Browser, wait_until  # noqa: E402 - found through the path above
from site_server import SiteServer  # noqa: E402

PAGES = (('program', 'triangle-ready'), ('plain', 'plain-ready'), ('floor', 'floor-ready'))
# The floor is the program's page with its call of main replaced by the
# mark.
MAIN_CALL = 'program.callMain([]);'
FLOOR_MARK = "performance.mark('floor-ready');"
WORKER = 'sw.js'
FAVICONS = re.compile(r'<link rel="icon"[^>]*href="([^"]+)"')


def ready_time(driver, url, mark):
    """Loads the page and returns the milliseconds from the navigation's
    start to its mark, and the paths of the files it fetched."""
    driver.get(url)
    script = 'return performance.getEntriesByName(arguments[0]).map(entry => entry.startTime)'
    wait_until(lambda: driver.execute_script(script, mark), f'the mark {mark}', timeout=30)
    start = driver.execute_script(script, mark)[0]
    files = driver.execute_script(
        'return [location.href, ...performance.getEntriesByType("resource").map(entry => entry.name)]')
    return start, [urllib.parse.urlsplit(file).path for file in files]


def floor_site(site, into):
    """A copy of the program's site at `into` whose page instantiates the
    module as the program's does, and then marks floor-ready instead of
    running main."""
    shutil.copytree(site, into)
    script = os.path.join(into, 'page.js')
    with open(script, encoding='utf-8') as file:
        text = file.read()
    if MAIN_CALL not in text:
        raise RuntimeError(f'{script} has no {MAIN_CALL} to replace')
    with open(script, 'w', encoding='utf-8') as file:
        file.write(text.replace(MAIN_CALL, FLOOR_MARK))
    # The server would send the site's compressed copies of the program's
    # script in its place.
    for packed in (script + '.gz', script + '.br'):
        if os.path.exists(packed):
            os.remove(packed)
    return into


def gzipped_bytes(folder, paths):
    """Each file's size gzipped -9, by name."""
    sizes = {}
    for path in paths:
        name = path.lstrip('/') or 'index.html'
        if name.endswith('/'):
            name += 'index.html'
        with open(os.path.join(folder, name), 'rb') as file:
            data = file.read()
        sizes[name] = (len(data), len(gzip.compress(data, 9)))
    return sizes


def first_visit(folder, fetched):
    """The files a first visit transfers: what the page fetched, its
    favicons, and, where the site has a service worker, the worker and
    the files it keeps."""
    files = set(fetched)
    with open(os.path.join(folder, 'index.html'), encoding='utf-8') as file:
        files.update(FAVICONS.findall(file.read()))
    worker = os.path.join(folder, WORKER)
    if os.path.isfile(worker):
        with open(worker, encoding='utf-8') as file:
            listed = re.search(r'^const FILES = (\[.*\]);$', file.read(), re.MULTILINE)
        files.add(WORKER)
        if listed:
            files.update(json.loads(listed.group(1)))
    return sorted(files)


def print_sizes(name, sizes):
    for file, (raw, packed) in sorted(sizes.items()):
        print(f'  {name:8} {file:20} {raw:9,} {packed:9,}')
    print(f'  {name:8} {"all":20} {sum(r for r, _ in sizes.values()):9,} '
          f'{sum(p for _, p in sizes.values()):9,}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', default=os.path.join(ROOT, 'build', 'web', 'site'))
    parser.add_argument('--runs', type=int, default=20)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix='load-time-') as scratch:
        folders = {'program': options.site, 'plain': os.path.join(HERE, 'plain'),
                   'floor': floor_site(options.site, os.path.join(scratch, 'floor'))}
        times, files = load_times(folders, options.runs)

    medians = {name: statistics.median(values) for name, values in times.items()}
    print(f'{options.runs} loads each, in turn, cache off; ms from the navigation start to ready:')
    for name, values in times.items():
        print(f'  {name:8} median {medians[name]:7.1f}   min {min(values):7.1f}   max {max(values):7.1f}')
    print(f'  program / plain {medians["program"] / medians["plain"]:.2f}')
    print(f'  program / floor {medians["program"] / medians["floor"]:.3f}')
    print('Bytes fetched by the page (each file raw / gzip -9):')
    for name in ('program', 'plain'):
        print_sizes(name, gzipped_bytes(folders[name], files[name]))
    print('Bytes of the first visit, with the favicon and the service worker\'s pre-cache:')
    for name in ('program', 'plain'):
        print_sizes(name, gzipped_bytes(folders[name], first_visit(folders[name], files[name])))


def load_times(folders, runs):
    """Loads each page of PAGES `runs` times, in turn, after one discarded
    load each (the browser's own first-use work): the milliseconds to
    ready by page, and the paths of the files each page fetched."""
    servers = {name: SiteServer(folder).start() for name, folder in folders.items()}
    times = {name: [] for name, _ in PAGES}
    files = {}
    try:
        with Browser(count_crossings=False) as browser:
            driver = browser.driver
            driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
            for name, mark in PAGES:
                ready_time(driver, servers[name].url, mark)
            for _ in range(runs):
                for name, mark in PAGES:
                    elapsed, files[name] = ready_time(driver, servers[name].url, mark)
                    times[name].append(elapsed)
    finally:
        for server in servers.values():
            server.stop()
    return times, files


if __name__ == '__main__':
    main()
