#!/usr/bin/python3
"""Publish the browser program's site: precompressed copies of its files
and the release archive.

    python3 publish_site.py [--brotli PATH] SITE_DIR ARCHIVE FILE...

writes beside each FILE (a path relative to SITE_DIR) a gzip copy FILE.gz
(level 9, no name or time in its header, so the same file always gives the
same copy) and a Brotli copy FILE.br (quality 11, by Debian's brotli),
each only where it comes out smaller than the file; a copy that would not
(an image that is compressed already) is left out, and an old one removed.
Then it writes ARCHIVE, a zip of the FILEs and their copies, in the
order of their names.
"""

import argparse
import gzip
import os
import subprocess
import sys
import zipfile

COPIES = ('.gz', '.br')


def gzip_copy(data, _path, _brotli):
    return gzip.compress(data, 9, mtime=0)


def brotli_copy(_data, path, brotli):
    return subprocess.run([brotli, '--quality=11', '--stdout', path], capture_output=True, check=True).stdout


def write_copies(site_dir, name, brotli):
    """Writes or removes NAME's copies; returns the names of those kept."""
    path = os.path.join(site_dir, name)
    with open(path, 'rb') as file:
        data = file.read()
    kept = []
    for suffix, compress in (('.gz', gzip_copy), ('.br', brotli_copy)):
        copy = compress(data, path, brotli)
        if len(copy) < len(data):
            with open(path + suffix, 'wb') as file:
                file.write(copy)
            kept.append(name + suffix)
        elif os.path.exists(path + suffix):
            os.remove(path + suffix)
    return kept


def publish(site_dir, archive, names, brotli):
    published = list(names)
    for name in names:
        if name.endswith(COPIES):
            raise ValueError(f'{name} is a compressed copy itself')
        published += write_copies(site_dir, name, brotli)
    if os.path.exists(archive):
        os.remove(archive)
    with zipfile.ZipFile(archive, 'w', zipfile.ZIP_DEFLATED) as packed:
        for name in sorted(published):
            packed.write(os.path.join(site_dir, name), name)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--brotli', default='brotli')
    parser.add_argument('site_dir')
    parser.add_argument('archive')
    parser.add_argument('files', nargs='+')
    options = parser.parse_args(argv[1:])
    try:
        publish(options.site_dir, options.archive, options.files, options.brotli)
    except (ValueError, OSError, subprocess.CalledProcessError) as error:
        sys.stderr.write(f'publish_site.py: {error}\n')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
