#!/usr/bin/python3
"""Write the site's service worker for one build of the site.

    python3 service_worker.py TEMPLATE OUTPUT VERSION SITE_DIR FILE...

fills TEMPLATE's @BUILD@ with "<VERSION>-<hash of the FILEs>" and its
@FILES@ with the FILEs (paths relative to SITE_DIR, as a JavaScript array)
and writes OUTPUT.  Any change to a file changes the hash, so the worker's
own bytes change with every build that changes the site: the browser then
installs the new worker, which fills a cache under the new name and drops
the old one.
"""

import hashlib
import json
import os
import sys

HASH_DIGITS = 16


def build_id(version, site_dir, files):
    """The version and a hash of the files' names and contents."""
    digest = hashlib.sha256()
    for name in sorted(files):
        with open(os.path.join(site_dir, name), 'rb') as file:
            content = file.read()
        digest.update(f'{name}\0{len(content)}\0'.encode())
        digest.update(content)
    return f'{version}-{digest.hexdigest()[:HASH_DIGITS]}'


def write_worker(template, output, version, site_dir, files):
    with open(template, encoding='utf-8') as file:
        text = file.read()
    for placeholder in ('@BUILD@', '@FILES@'):
        if text.count(placeholder) != 1:
            raise ValueError(f'{template} should hold {placeholder} once')
    text = text.replace('@BUILD@', build_id(version, site_dir, files))
    text = text.replace('@FILES@', json.dumps(sorted(files), ensure_ascii=False))
    with open(output, 'w', encoding='utf-8') as file:
        file.write(text)


def main(argv):
    if len(argv) < 6:
        sys.stderr.write('usage: service_worker.py TEMPLATE OUTPUT VERSION SITE_DIR FILE...\n')
        return 2
    try:
        write_worker(argv[1], argv[2], argv[3], argv[4], argv[5:])
    except (ValueError, OSError) as error:
        sys.stderr.write(f'service_worker.py: {error}\n')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
