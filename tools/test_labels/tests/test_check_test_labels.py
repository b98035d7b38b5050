"""The check of the tests' labels, on listings of its own."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import check_test_labels  # noqa: E402 - found through the path above

KINDS = ['unit', 'e2e', 'package', 'install']


def test(name, labels=None, locks=None):
    properties = []
    if labels is not None:
        properties.append({'name': 'LABELS', 'value': labels})
    if locks is not None:
        properties.append({'name': 'RESOURCE_LOCK', 'value': locks})
    return {'name': name, 'properties': properties}


class TestLabels(unittest.TestCase):

    def test_each_test_needs_one_kind_and_a_screen_readers_test_its_label(self):
        cases = (
            ('one kind', test('a', ['unit']), False),
            ('one kind beside other labels', test('a', ['e2e', 'web']), False),
            ('no labels', test('a'), True),
            ('labels but no kind', test('a', ['web']), True),
            ('two kinds', test('a', ['unit', 'e2e']), True),
            ('orca with its label', test('a', ['e2e', 'screen-reader'], ['orca']), False),
            ('orca among other locks, without its label', test('a', ['e2e'], ['display', 'orca']), True),
            ('another lock', test('a', ['e2e'], ['display']), False),
        )
        for what, listed, faulty in cases:
            with self.subTest(what):
                found = check_test_labels.faults([listed], KINDS)
                self.assertEqual(bool(found), faulty, found)
                self.assertTrue(all(line.startswith('a: ') for line in found), found)


if __name__ == '__main__':
    unittest.main()
