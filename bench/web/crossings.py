#!/usr/bin/python3
"""The browser program's crossings into the page at start-up: the calls
from its module into the page's script, from the module's instantiation to
the program's first wait for the page, counted by the browser tests' page
recorder (tests/web/browser.py) in one load in headless Chromium.

It prints the calls into the page by import, their sum and the number of
the program's elements, then the runtime's own calls (its exception
handling's invoke_* and the like), which do not touch the page.

Usage: bench/web/crossings.py [--site build/web/site]
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'site_server'))

from browser import Browser, page_crossings, wait_until  # noqa: E402 - found through the path above
from site_server import SiteServer  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', default=os.path.join(ROOT, 'build', 'web', 'site'))
    options = parser.parse_args()
    with SiteServer(options.site) as server, Browser() as browser:
        page = browser.open(server.url)
        crossings = wait_until(page.startup_crossings, 'the first wait for the page')
        elements = page.js('return document.querySelectorAll("[data-handle]").length')
    into_page = page_crossings(crossings)
    print('Calls into the page from the instantiation to the first wait, by import:')
    for name, count in sorted(into_page.items()):
        print(f'  {name:36} {count:5}')
    print(f'  {"all":36} {sum(into_page.values()):5}   for {elements} elements of the program')
    runtime = sum(crossings.values()) - sum(into_page.values())
    print(f'The runtime\'s own calls (exception handling and the like): {runtime}')


if __name__ == '__main__':
    main()
