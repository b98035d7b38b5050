#!/usr/bin/python3
"""Checks the labels of a build's tests (cmake/TestLabels.cmake): every test
carries exactly one label of its kind, so that a run that chooses its tests
by kind, as the test preset "quick" does, leaves none out unseen; and a test
that holds the resource lock "orca" carries the label "screen-reader".

The tests are read as `ctest --show-only=json-v1` lists them, once the build
has made them (GoogleTest's cases are listed only after their executable is
built).

Usage: check_test_labels.py CTEST BUILD_DIR KIND...
Exits with 1 and one line per test out of place.
"""

import json
import subprocess
import sys


def _property(test, name):
    for item in test.get('properties', ()):
        if item['name'] == name:
            return item['value']
    return []


def faults(tests, kinds):
    """One line for each test of `tests` (ctest's json-v1 "tests") whose
    labels break the rules, given the labels of kinds `kinds`."""
    found = []
    for test in tests:
        labels = _property(test, 'LABELS')
        own_kinds = [label for label in labels if label in kinds]
        if len(own_kinds) != 1:
            found.append(f'{test["name"]}: labelled {", ".join(own_kinds) or "with no kind"}; '
                         f'a test carries one of {", ".join(kinds)}')
        if 'orca' in _property(test, 'RESOURCE_LOCK') and 'screen-reader' not in labels:
            found.append(f'{test["name"]}: holds the lock orca without the label screen-reader')
    return found


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__.split('Usage: ')[1])
    ctest, build_dir, kinds = argv[1], argv[2], argv[3:]
    listing = subprocess.run([ctest, '--test-dir', build_dir, '--show-only=json-v1'],
                             check=True, capture_output=True, text=True).stdout
    found = faults(json.loads(listing)['tests'], kinds)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
