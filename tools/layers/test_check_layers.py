"""Tests of the layer check: how it reads the README's table and the folder
list, its verdict on includes, and a whole run over a small tree."""

import io
import os
import tempfile
import unittest
from contextlib import redirect_stdout

import check_layers
from check_layers import LayerError, Layers

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

TABLE = '''# Project

Some text.

The libraries and what each links, from the program down:

```
program                  -> top, resources (a remark, with a comma)
top                      -> middle, native
native                   =  native_a -> middle, Toolkit 6, xcb   (one system)
                            native_b -> middle, comctl32          (the other)
middle, side             -> base
base                     -> libdl (POSIX) or the Windows API
tool                     -> side         (a build tool)
```

```
other -> block
```
'''

FOLDERS = '''# comment
lib/base        base
lib/middle      middle
lib/side        side
lib/native/a    native_a
lib/native/b    native_b
lib/top         top
app             program
'''


def table(rows):
    return f'{check_layers.TABLE_HEADING}:\n\n```\n' + '\n'.join(rows) + '\n```\n'


class ReadsTheTable(unittest.TestCase):

    def test_rows_aliases_remarks_and_libraries_outside_the_project(self):
        links, aliases = check_layers.parse_table(TABLE)
        self.assertEqual(links, {
            'program': ['top'],
            'top': ['middle', 'native'],
            'native_a': ['middle'],
            'native_b': ['middle'],
            'middle': ['base'],
            'side': ['base'],
            'base': [],
            'tool': ['side'],
        })
        self.assertEqual(aliases, {'native': ['native_a', 'native_b']})

    def test_what_each_library_reaches(self):
        closure = check_layers.reachable(*check_layers.parse_table(TABLE))
        self.assertEqual(closure['top'], {'top', 'middle', 'native_a', 'native_b', 'base'})
        self.assertEqual(closure['native_a'], {'native_a', 'middle', 'base'})
        self.assertEqual(closure['base'], {'base'})
        self.assertEqual(closure['tool'], {'tool', 'side', 'base'})

    def test_faulty_tables_are_refused(self):
        cases = {
            'no heading': 'nothing here\n',
            'no block': f'{check_layers.TABLE_HEADING}\n\ntext\n',
            'unended block': f'{check_layers.TABLE_HEADING}\n```\na -> b\n',
            'no arrow': table(['a, b']),
            'no names': table(['-> b']),
            'indented line without alias': table(['a -> b', '   c -> d']),
        }
        for fault, text in cases.items():
            with self.subTest(fault), self.assertRaises(LayerError):
                check_layers.parse_table(text)

    def test_a_cycle_is_refused(self):
        for rows in (['a -> b', 'b -> a'], ['a -> a'], ['a -> n', 'n = b -> c', 'c -> a']):
            with self.subTest(rows=rows), self.assertRaisesRegex(LayerError, 'cycle'):
                Layers(table(rows), '')

    def test_a_folder_of_a_library_the_table_lacks_is_refused(self):
        with self.assertRaisesRegex(LayerError, 'lib/extra'):
            Layers(TABLE, FOLDERS + 'lib/extra extra\n')

    def test_the_readme_gives_the_program_its_layers(self):
        with open(os.path.join(ROOT, 'README.md'), encoding='utf-8') as readme:
            closure = check_layers.reachable(*check_layers.parse_table(readme.read()))
        self.assertIn('widgetset_qt', closure['forms_globals'])
        self.assertIn('widgetset_win32', closure['forms_globals'])
        self.assertNotIn('widgetset_qt', closure['forms'])
        self.assertIn('platform', closure['forms'])
        self.assertEqual(closure['system'], {'system', 'platform'})
        self.assertNotIn('widgetset', closure['report'])
        self.assertEqual(closure['triangle_resources'], {'triangle_resources', 'platform'})


class JudgesIncludes(unittest.TestCase):

    def setUp(self):
        self.layers = Layers(TABLE, FOLDERS)

    def test_verdicts(self):
        allowed = [
            ('lib/top/a.cpp', 'lib/top/a.h'),
            ('lib/top/a.cpp', 'lib/base/b.h'),
            ('lib/top/a.cpp', 'lib/native/b/n.h'),
            ('lib/native/a/x.cpp', 'lib/native/a/sub/y.h'),
            ('app/main.cpp', 'lib/native/a/n.h'),
            ('lib/top/a.cpp', 'a.moc'),
            ('lib/top/a.cpp', '../base/b.h'),
            # Tests: their own helpers, those of lower layers, the shared tables.
            ('lib/top/tests/t.cpp', 'lib/top/tests/helper.h'),
            ('lib/top/tests/t.cpp', 'lib/middle/tests/fake.h'),
            ('lib/base/fuzz/f.cpp', 'lib/base/b.h'),
            ('lib/base/tests/t.cpp', 'tests/data/table.h'),
        ]
        refused = [
            ('lib/base/b.cpp', 'lib/middle/m.h', 'base may not include middle; it links nothing'),
            ('lib/middle/m.h', 'lib/top/t.h', 'middle may not include top; it links base'),
            ('lib/side/s.cpp', 'lib/middle/m.h', 'side may not include middle'),
            ('lib/native/a/x.cpp', 'lib/native/b/y.h', 'native_a may not include native_b'),
            ('lib/base/b.cpp', '../top/t.h', 'base may not include top'),
            ('lib/top/a.cpp', 'lib/middle/tests/fake.h', 'top includes a test helper'),
            ('lib/middle/tests/t.cpp', 'lib/top/tests/helper.h', 'middle may not include top'),
            ('lib/middle/tests/t.cpp', 'lib/top/t.h', 'middle may not include top'),
            ('lib/base/b.cpp', 'tests/data/table.h', 'base includes a test helper'),
            ('app/main.cpp', 'lib/side/s.h', 'program may not include side'),
            ('lib/top/a.cpp', 'elsewhere/e.h', 'elsewhere belongs to no library'),
            ('loose/l.cpp', 'lib/base/b.h', 'loose belongs to no library'),
        ]
        for source, included in allowed:
            with self.subTest(source=source, included=included):
                self.assertIsNone(self.layers.violation(source, included))
        for source, included, reason in refused:
            with self.subTest(source=source, included=included):
                self.assertIn(reason, self.layers.violation(source, included) or '(allowed)')

    def test_include_lines(self):
        text = '#include "a/b.h"\n  #  include "c.h"\n#include <d.h>\n"#include \\"e/f.h\\""\n// #include "g.h"\n'
        self.assertEqual(list(check_layers.includes(text)), [(1, 'a/b.h'), (2, 'c.h')])


class ChecksATree(unittest.TestCase):
    """A whole run over a small tree with its own README and rules."""

    def write(self, path, text):
        path = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as file:
            file.write(text)

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = folder.name
        self.rules = os.path.join(self.root, 'rules')
        self.write('README.md', TABLE)
        self.write('rules/folders.txt', FOLDERS)
        self.write('rules/exceptions.txt', '')
        self.write('lib/base/b.h', '#pragma once\n')
        self.write('lib/middle/m.h', '#include "lib/base/b.h"\n')
        # Build trees are no sources.
        self.write('build/x/lib/base/b.h', '#include "lib/top/t.h"\n')
        self.write('out/CMakeCache.txt', '')
        self.write('out/gen.h', '#include "lib/top/t.h"\n')

    def run_check(self):
        return check_layers.check(self.root, self.rules)

    def test_a_tree_that_keeps_its_layers_passes(self):
        self.assertEqual(self.run_check(), ([], 1, 0))

    def test_an_include_that_climbs_fails_with_its_place(self):
        self.write('lib/base/b.cpp', '#include "lib/base/b.h"\n#include "lib/middle/m.h"\n')
        problems, _, _ = self.run_check()
        self.assertEqual(problems, ['lib/base/b.cpp:2: includes "lib/middle/m.h": '
                                    'base may not include middle; it links nothing'])

    def test_an_exception_lets_one_source_climb_and_must_stay_needed(self):
        self.write('lib/base/b.cpp', '#include "lib/middle/m.h"\n')
        self.write('rules/exceptions.txt', '# why\nlib/base/b.cpp lib/middle\nlib/base/b.cpp lib/top\n')
        problems, count, excepted = self.run_check()
        self.assertEqual((count, excepted), (2, 1))
        self.assertEqual(len(problems), 1)
        self.assertIn('exceptions.txt:3: lib/base/b.cpp includes nothing from lib/top', problems[0])

    def test_the_command_reports_and_fails(self):
        self.write('lib/base/b.cpp', '#include "lib/top/t.h"\n')
        output = io.StringIO()
        with redirect_stdout(output):
            code = check_layers.main(['check_layers.py', self.root, self.rules])
        self.assertEqual(code, 1)
        self.assertIn('lib/base/b.cpp:1: includes "lib/top/t.h": base may not include top', output.getvalue())
        self.assertIn('1 of 2 includes climb a layer', output.getvalue())


if __name__ == '__main__':
    unittest.main()
