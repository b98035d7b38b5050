"""End-to-end tests of the Windows program's error report under Wine: the
dialog for an invalid entry (the task dialog, or the program's own message
dialog when the exe has no manifest), its answers and exit codes, the debug
log, and the dialog's title for a copy of the exe under another name.

$TRIANGLE_EXE and $TRIANGLE_WITHOUT_MANIFEST_EXE name the programs (default:
the Windows build's).
"""

import os
import shutil
import tempfile
import unittest

import wine_harness
from wine_harness import ProgramTestCase

PROMPT_LINES = ['', 'Press OK to ignore and risk data corruption.', 'Press Cancel to kill the program.']
BUTTONS = {1: '&OK', 2: 'Cancel'}
LOG_LINE = 'TApplication.HandleException "abc" is an invalid integer'
WS_THICKFRAME = 0x00040000


def setUpModule():
    wine_harness.shared_desktop()


def report_invalid_entry(app, sides=('abc', '2', '3')):
    """Types the sides, clicks the button and returns the error dialog."""
    app.fill(sides)
    app.click_button()
    return app.wait_for_dialog()


class InvalidEntry(ProgramTestCase):

    def test_dialog_shows_the_message_and_ok_goes_back_to_an_unchanged_window(self):
        self.assertEqual(self.app.perimeter_of(('1', '2', '3')), '6')
        dialog = report_invalid_entry(self.app)
        self.assertEqual(dialog.kind(), 'task dialog')
        self.assertTrue(dialog.has_icon())
        self.assertEqual(dialog.title, 'triangle')
        self.assertEqual(dialog.lines(), ['"abc" is an invalid integer.'] + PROMPT_LINES)
        self.assertEqual(dialog.buttons(), BUTTONS)
        self.assertEqual(dialog.focused_button(), 1)
        self.assertFalse(self.app.record(self.app.main['hwnd'])['enabled'])
        dialog.answer('Return')
        dialog.wait_until_closed()
        self.app.wait_for_focus('Button1')
        self.assertEqual(self.app.focus()['active'], self.app.main['hwnd'])
        self.assertTrue(self.app.record(self.app.main['hwnd'])['enabled'])
        self.assertEqual([self.app.text(n) for n in ('Edit1', 'Edit2', 'Edit3', 'Label5')],
                         ['abc', '2', '3', '6'])
        # The window takes input again and the action runs afresh.
        self.assertEqual(self.app.perimeter_of(('4', '5', '6')), '15')

    def test_the_first_invalid_entry_shows_in_the_message_as_typed(self):
        for sides, first_line in ((('', '2', '3'), '"" is an invalid integer.'),
                                  (('1', '2', '3.'), '"3." is an invalid integer.'),
                                  (('%s', '2', '3'), '"%s" is an invalid integer.'),
                                  (('1', '12 ', 'x'), '"12 " is an invalid integer.'),
                                  (('2147483648', '0', '0'), '"2147483648" is an invalid integer.')):
            with self.subTest(sides=sides):
                dialog = report_invalid_entry(self.app, sides)
                self.assertEqual(dialog.lines(), [first_line] + PROMPT_LINES)
                dialog.answer('Return')
                dialog.wait_until_closed()
                self.app.wait_for_focus('Button1')


class EndingFromTheDialog(unittest.TestCase):

    def test_every_way_of_cancelling_ends_the_program_with_exit_code_0(self):
        for way in ('Escape', 'Tab space', 'alt+F4', 'close box'):
            with self.subTest(way=way):
                app = wine_harness.shared_desktop().launch(ProgramTestCase.program())
                self.addCleanup(app.kill)
                app.wait_until_ready()
                dialog = report_invalid_entry(app)
                if way == 'close box':
                    app.click_close_box(dialog.record)
                else:
                    dialog.answer(*way.split())
                self.assertEqual(app.wait_exit(), 0)


class DebugLog(unittest.TestCase):
    """The report's lines go to the file named by --debug-log=, else by the
    variable triangle_debuglog, else to standard output."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='triangle-wine-log-')
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def report_and_cancel(self, args=(), env=None):
        app = wine_harness.shared_desktop().launch(ProgramTestCase.program(), args, env)
        self.addCleanup(app.kill)
        app.wait_until_ready()
        report_invalid_entry(app).answer('Escape')
        self.assertEqual(app.wait_exit(), 0)
        return app

    def read(self, name):
        with open(os.path.join(self.folder, name), encoding='utf-8') as log:
            return log.read()

    def assert_report_lines(self, text):
        lines = text.splitlines()
        self.assertIn(LOG_LINE, lines)
        self.assertEqual(lines[lines.index(LOG_LINE) + 1], '  Stack trace:')

    def test_the_last_argument_wins_over_the_variable(self):
        first, last, variable = (os.path.join(self.folder, n) for n in ('first.log', 'last.log', 'var.log'))
        self.report_and_cancel(
            [f'--debug-log={wine_harness.wine_path(first)}', f'--debug-log={wine_harness.wine_path(last)}'],
            {'triangle_debuglog': wine_harness.wine_path(variable)})
        self.assert_report_lines(self.read('last.log'))
        self.assertEqual(sorted(os.listdir(self.folder)), ['last.log'])

    def test_the_variable_names_the_log_and_lines_are_appended(self):
        with open(os.path.join(self.folder, 'var.log'), 'w', encoding='utf-8') as log:
            log.write('earlier line\n')
        self.report_and_cancel(env={'triangle_debuglog': wine_harness.wine_path(
            os.path.join(self.folder, 'var.log'))})
        text = self.read('var.log')
        self.assertTrue(text.startswith('earlier line\n'))
        self.assert_report_lines(text)

    def test_a_log_in_a_missing_folder_is_not_used_and_the_lines_go_to_standard_output(self):
        missing = os.path.join(self.folder, 'missing', 'x.log')
        app = self.report_and_cancel([f'--debug-log={wine_harness.wine_path(missing)}'])
        self.assertFalse(os.path.exists(os.path.dirname(missing)))
        self.assert_report_lines(app.stdout())


class RenamedCopy(unittest.TestCase):
    """The dialog's title and the application window's caption follow the
    name the exe is started under."""

    def test_title_follows_the_file_name(self):
        folder = tempfile.mkdtemp(prefix='triangle-wine-copy-')
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        for name, title in (('perimeter.exe', 'perimeter'), ('a.b.exe', 'a.b')):
            with self.subTest(name=name):
                copy = os.path.join(folder, name)
                shutil.copy(ProgramTestCase.program(), copy)
                app = wine_harness.shared_desktop().launch(copy)
                self.addCleanup(app.kill)
                app.wait_until_ready()
                self.assertEqual(app.record(app.main['owner'])['text'], title)
                dialog = report_invalid_entry(app)
                self.assertEqual(dialog.title, title)
                dialog.answer('Escape')
                self.assertEqual(app.wait_exit(), 0)


class PromptWithoutManifest(ProgramTestCase):
    """Without the manifest the common controls are older than version 6 and
    the report shows the program's own message dialog."""

    program_variable = 'TRIANGLE_WITHOUT_MANIFEST_EXE'
    program_name = 'triangle_without_manifest.exe'

    def test_message_dialog_is_fixed_centred_and_answers_like_the_task_dialog(self):
        dialog = report_invalid_entry(self.app)
        self.assertEqual(dialog.kind(), 'message dialog')
        self.assertTrue(dialog.has_icon())
        self.assertEqual(dialog.title, 'triangle_without_manifest')
        self.assertEqual(dialog.lines(), ['"abc" is an invalid integer.'] + PROMPT_LINES)
        self.assertEqual(dialog.buttons(), BUTTONS)
        self.assertEqual(dialog.focused_button(), 1)
        self.assertFalse(dialog.record['style'] & WS_THICKFRAME)
        left, top, right, bottom = dialog.record['rect']
        width, height = wine_harness.shared_desktop().screen_size()
        self.assertLessEqual(abs((left + right) - width), 2)
        self.assertLessEqual(abs((top + bottom) - height), 2)
        # Ctrl+C copies the message.
        dialog.answer_until(
            lambda: '"abc" is an invalid integer.' in self.app.inspector.query('clipboard')['text'],
            'the message on the clipboard', 'ctrl+c')
        dialog.answer('Return')
        dialog.wait_until_closed()
        self.app.wait_for_focus('Button1')
        self.assertEqual(self.app.perimeter_of(('1', '2', '3')), '6')

    def test_escape_ends_the_program_with_exit_code_0(self):
        report_invalid_entry(self.app).answer('Escape')
        self.assertEqual(self.app.wait_exit(), 0)


if __name__ == '__main__':
    unittest.main()
