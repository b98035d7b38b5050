"""The layer checks: the architecture guide's table against a build's links, and the
includes that compiling cannot judge."""

import os
import tempfile
import textwrap
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import check_includes  # noqa: E402 - found through the path above
import check_links  # noqa: E402

DOCUMENT = textwrap.dedent('''\
    The libraries and what each links:

    ```
    app                  -> forms, widgetset_native
    res                  -> platform          (a generated table)   (Linux, browser)
    res                  -> nothing else      (the system's own)    (Windows)
    forms, tools         -> widgetset
    widgetset_native     =  widgetset_qt    -> widgetset, Qt 6 Widgets   (Linux)
                            widgetset_win32 -> widgetset, comctl32       (Windows)
                            widgetset_web   -> widgetset, the page       (browser)
    widgetset            -> platform
    platform             -> libdl (POSIX), the Windows API
    ```
    ''')


def links(platform, rows):
    lines = [f'platform: {platform}']
    lines += ['\t'.join(row) for row in rows]
    return '\n'.join(lines) + '\n'


LINUX = [
    ('app', 'EXECUTABLE', 'app', 'forms widgetset_qt'),
    ('res', 'OBJECT_LIBRARY', 'app', 'platform'),
    ('forms', 'STATIC_LIBRARY', 'forms', 'widgetset'),
    ('tools', 'STATIC_LIBRARY', 'tools', 'widgetset'),
    ('widgetset_qt', 'STATIC_LIBRARY', 'widgetset/qt', 'widgetset'),
    ('widgetset', 'STATIC_LIBRARY', 'widgetset', 'platform'),
    ('platform', 'STATIC_LIBRARY', 'platform', ''),
    ('forms_tests', 'EXECUTABLE', 'forms/tests', 'forms'),
    ('test_support', 'INTERFACE_LIBRARY', 'widgetset/tests', 'widgetset'),
]


def replaced(rows, name, linked):
    return [(n, kind, folder, linked if n == name else l) for n, kind, folder, l in rows]


class TableAgainstLinks(unittest.TestCase):

    def test_a_table_that_gives_each_library_its_links_on_each_platform_agrees(self):
        windows = [row for row in LINUX if row[0] != 'widgetset_qt']
        windows = replaced(replaced(windows, 'res', ''), 'app', 'forms widgetset_win32')
        windows.append(('widgetset_win32', 'STATIC_LIBRARY', 'widgetset/win32', 'widgetset'))
        browser = [row for row in LINUX if row[0] != 'widgetset_qt']
        browser = replaced(browser, 'app', 'forms widgetset_web')
        browser.append(('widgetset_web', 'STATIC_LIBRARY', 'widgetset/web', 'widgetset'))
        for platform, rows in (('Linux', LINUX), ('Windows', windows), ('browser', browser)):
            with self.subTest(platform):
                self.assertEqual(check_links.disagreements(DOCUMENT, links(platform, rows)), [])

    def test_a_table_that_disagrees_with_the_links_fails(self):
        cases = (
            ('a link the table lacks', replaced(LINUX, 'forms', 'widgetset platform'), 'forms:'),
            ('a link the build lacks', replaced(LINUX, 'widgetset', ''), 'widgetset:'),
            ('the native widget set through its alias', replaced(LINUX, 'app', 'forms'), 'app:'),
            ('a platform-limited row', replaced(LINUX, 'res', ''), 'res:'),
            ('a library without a row', LINUX + [('extra', 'STATIC_LIBRARY', 'extra', '')], 'extra:'),
        )
        for what, rows, line in cases:
            with self.subTest(what):
                found = check_links.disagreements(DOCUMENT, links('Linux', rows))
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(line), found)

    def test_libraries_of_tests_need_no_row(self):
        rows = LINUX + [('helpers', 'STATIC_LIBRARY', 'bench/linux', ''), ('fuzz', 'STATIC_LIBRARY', 'x/fuzz', '')]
        self.assertEqual(check_links.disagreements(DOCUMENT, links('Linux', rows)), [])

    def test_a_document_without_the_table_is_refused(self):
        with self.assertRaises(check_links.TableError):
            check_links.disagreements('```\nsh run.sh\n```\n', links('Linux', LINUX))


class IncludesOutOfPlace(unittest.TestCase):

    def test_each_platforms_headers_only_in_its_folders_and_no_relative_paths(self):
        cases = (
            ('components/forms/TForm.cpp', '#include <windows.h>', True),
            ('components/forms/TForm.cpp', '#include <CommCtrl.h>', True),
            ('components/widgetset/win32/Win32Form.cpp', '#include <commctrl.h>', False),
            ('tests/windows/inspector/inspector.cpp', '#include <windows.h>', False),
            ('components/controls/TEdit.h', '#include <emscripten/val.h>', True),
            ('components/platform/web/CommandLine.cpp', '#include <emscripten/val.h>', False),
            ('app/main.cpp', '#include <QApplication>', True),
            ('components/streaming/Utf8.cpp', '#include <QtCore/QString>', True),
            ('components/widgetset/qt/QtForm.h', '#include <QWidget>', False),
            ('bench/linux/baseline.cpp', '#include <QWidget>', False),
            ('tests/linux/MainWindowTest.cpp', '#include <QTest>', False),
            ('tests/widgets/MainWindowTest.cpp', '#include <QTest>', True),
            ('components/forms/tests/TestEnvironment.cpp', '#include <windows.h>', False),
            ('components/forms/Globals.cpp', '#include "../widgetset/WidgetSet.h"', True),
            ('components/forms/Globals.cpp', '#include "./Globals.h"', True),
            ('components/forms/Globals.cpp', '#include "components/forms/Globals.h"', False),
            ('components/forms/Globals.cpp', '#include <vector>', False),
            ('components/forms/Globals.cpp', '// #include <windows.h> is not an include', False),
        )
        for path, line, out_of_place in cases:
            with self.subTest(path=path, line=line):
                self.assertEqual(check_includes.misplaced(path, line) is not None, out_of_place)

    def test_a_planted_include_fails_the_check_of_a_tree(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in (('components/forms/TForm.cpp', '#include <vector>\n#include <windows.h>\n'),
                               ('components/platform/win32/Win32.h', '#include <windows.h>\n'),
                               ('build/default/include/x.h', '#include "../y.h"\n')):
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), 'w', encoding='utf-8') as source:
                    source.write(text)
            found = check_includes.check(root)
        self.assertEqual(len(found), 1, found)
        self.assertTrue(found[0].startswith('components/forms/TForm.cpp:2: '), found)


if __name__ == '__main__':
    unittest.main()
