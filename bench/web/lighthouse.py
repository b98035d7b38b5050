#!/usr/bin/python3
"""Lighthouse's figures for the browser program, side by side with the
plain page that has the same window and nine controls (bench/web/plain/).

Both are served from this process on the loopback interface, gzip-compressed
as a static host sends them (each folder is copied with a gzip -9 copy
beside every file, and without Brotli copies), and measured by Lighthouse
12 (tools/node, from the npm registry) in Debian's Chromium, headless:
both pages one after the other in each run, --runs runs, for each profile:
"mobile" (Lighthouse's default: a simulated slow 4G network and a four
times slower CPU) and "desktop". Each figure is the median of the runs.

It prints the four category scores, first and largest contentful paint,
total blocking time, cumulative layout shift and the bytes transferred.
Lighthouse's times on the mobile profile are simulated from the page's
trace, but total blocking time still follows the machine's load: run it
on a quiet machine, or read it as a median of several runs. With
--throttling-method=devtools the network and the CPU are slowed for real
while the page loads instead: the times are measured, not simulated (the
simulation counts in a paint the requests that started before it, a
preloaded module included).

Usage: bench/web/lighthouse.py [--site build/web/site] [--runs 3] [--profiles mobile desktop]
                               [--throttling-method simulate|devtools]
"""

import argparse
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'site_server'))

from site_server import SiteServer  # noqa: E402 - found through the path above

LIGHTHOUSE = os.path.join(ROOT, 'tools', 'node', 'node_modules', '.bin', 'lighthouse')
CHROMIUM = '/usr/bin/chromium'
CHROME_FLAGS = ('--headless=new --no-sandbox --disable-gpu --no-first-run --disable-background-networking '
                '--disable-component-update --disable-sync')
CATEGORIES = (('performance', 'perf'), ('accessibility', 'a11y'), ('best-practices', 'practices'),
              ('seo', 'seo'))
# Lighthouse's audits, each with the name and format it is shown in.
METRICS = (
    ('first-contentful-paint', 'FCP ms', '{:,.0f}'),
    ('largest-contentful-paint', 'LCP ms', '{:,.0f}'),
    ('total-blocking-time', 'TBT ms', '{:,.0f}'),
    ('cumulative-layout-shift', 'CLS', '{:.3f}'),
    ('total-byte-weight', 'bytes', '{:,.0f}'),
)
COMPRESSED = ('.gz', '.br')


def gzip_served_copy(folder, into):
    """Copies `folder` to `into` with a gzip -9 copy beside each file and no
    Brotli copy, so that the server sends every file gzip-compressed."""
    shutil.copytree(folder, into)
    for base, _, files in os.walk(into):
        for name in files:
            path = os.path.join(base, name)
            if name.endswith('.br'):
                os.remove(path)
            elif not name.endswith(COMPRESSED) and not os.path.exists(path + '.gz'):
                with open(path, 'rb') as file:
                    data = file.read()
                with open(path + '.gz', 'wb') as file:
                    file.write(gzip.compress(data, 9))
    return into


def lighthouse(url, profile, throttling):
    """One Lighthouse run of the page at `url`: its report as a dict."""
    command = [LIGHTHOUSE, url, '--output=json', '--output-path=stdout', '--quiet',
               f'--chrome-flags={CHROME_FLAGS}', f'--throttling-method={throttling}']
    if profile == 'desktop':
        command.append('--preset=desktop')
    environment = {**os.environ, 'CHROME_PATH': CHROMIUM}
    result = subprocess.run(command, capture_output=True, text=True, env=environment, timeout=300, check=False)
    if result.returncode != 0 or not result.stdout.strip():
        raise RuntimeError(f'lighthouse failed on {url} ({profile}):\n{result.stderr[-2000:]}')
    return json.loads(result.stdout)


def figures(report):
    """The scores (0-100) and the metrics of one report, by name."""
    values = {}
    for category, name in CATEGORIES:
        score = report['categories'][category]['score']
        values[name] = None if score is None else 100 * score
    for audit, name, _ in METRICS:
        values[name] = report['audits'][audit].get('numericValue')
    return values


def median(values):
    present = [value for value in values if value is not None]
    return statistics.median(present) if present else None


def print_table(profile, runs, results, throttling):
    pages = list(results)
    print(f'Lighthouse 12, {profile} profile, {throttling} throttling, median of {runs} runs '
          '(served gzip-compressed):')
    print(f'  {"":10}' + ''.join(f'{page:>12}' for page in pages) + f'{"ratio":>9}')
    rows = [(name, '{:.0f}') for _, name in CATEGORIES] + [(name, form) for _, name, form in METRICS]
    for name, form in rows:
        values = [median([run[name] for run in results[page]]) for page in pages]
        cells = ''.join(f'{"-" if value is None else form.format(value):>12}' for value in values)
        ratio = f'{values[0] / values[1]:9.2f}' if None not in values and values[1] else f'{"":9}'
        print(f'  {name:10}{cells}{ratio}')
    if profile == 'mobile':
        for page in pages:
            spread = [run['TBT ms'] for run in results[page]]
            print(f'  {page} TBT over the runs: ' + ', '.join(f'{value:,.0f}' for value in spread))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', default=os.path.join(ROOT, 'build', 'web', 'site'))
    parser.add_argument('--runs', type=int, default=3)
    parser.add_argument('--profiles', nargs='+', choices=('mobile', 'desktop'), default=('mobile', 'desktop'))
    parser.add_argument('--throttling-method', choices=('simulate', 'devtools'), default='simulate')
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.site, 'index.html')):
        parser.error(f'{options.site} holds no index.html: build the web preset first')
    if not os.access(LIGHTHOUSE, os.X_OK):
        parser.error(f'{LIGHTHOUSE} is missing: run scripts/install-deps.sh --web')

    with tempfile.TemporaryDirectory(prefix='lighthouse-') as scratch:
        folders = {'program': gzip_served_copy(options.site, os.path.join(scratch, 'program')),
                   'plain': gzip_served_copy(os.path.join(HERE, 'plain'), os.path.join(scratch, 'plain'))}
        servers = {name: SiteServer(folder).start() for name, folder in folders.items()}
        try:
            results = {profile: {name: [] for name in folders} for profile in options.profiles}
            for _ in range(options.runs):
                for profile in options.profiles:
                    for name, server in servers.items():
                        report = lighthouse(server.url, profile, options.throttling_method)
                        results[profile][name].append(figures(report))
        finally:
            for server in servers.values():
                server.stop()
    for profile in options.profiles:
        print_table(profile, options.runs, results[profile], options.throttling_method)


if __name__ == '__main__':
    main()
