"""End-to-end tests of the error report: the real executable under Xvfb,
an invalid entry, the error dialog read through the accessibility bus and
answered with real key presses, the debug log, and the exit codes.

$TRIANGLE names the program (default: the default build's);
$TRIANGLE_WITHOUT_FORM names the same program built without its form
description (that test is skipped when it is not set).
"""

import os
import re
import shutil
import tempfile
import unittest

import harness

PROMPT_LINES = ['', 'Press OK to ignore and risk data corruption.', 'Press Cancel to kill the program.']
START_UP_FAILURE = 217
LOG_LINE = 'TApplication.HandleException "abc" is an invalid integer'
FRAME_LINE = re.compile(r'  0x[0-9a-f]{16} ')


def setUpModule():
    harness.shared_desktop()


class ErrorDialog:
    """The error dialog of a running program, as a screen reader finds it on
    the accessibility bus: an alert whose one label carries the message."""

    def __init__(self, app, timeout=harness.DEFAULT_TIMEOUT):
        self.app = app
        self.accessible = harness.wait_until(self._find, 'the error dialog', timeout=timeout)

    def _find(self):
        if not self.app.alive():
            raise RuntimeError(f'the program ended with {self.app.process.returncode}: {self.app.stderr()!r}')
        application = self.app.accessible_application()
        for index in range(application.childCount if application else 0):
            child = application.getChildAtIndex(index)
            if child is not None and child.getRoleName() == 'alert':
                return child
        return None

    def _children(self, role):
        found = []
        pending = [self.accessible]
        while pending:
            node = pending.pop(0)
            for index in range(node.childCount):
                child = node.getChildAtIndex(index)
                if child.getRoleName() == role:
                    found.append(child)
                pending.append(child)
        return found

    @property
    def title(self):
        return self.accessible.name

    def lines(self):
        """The lines of the message, after checking that the dialog's one
        label holds all of it and that the dialog has no description to
        say it again."""
        labels = [label.name for label in self._children('label')]
        if len(labels) != 1 or self.accessible.description:
            raise AssertionError(f'expected one label and no description; the labels are {labels!r}, '
                                 f'the description {self.accessible.description!r}')
        return labels[0].split('\n')

    def buttons(self):
        return [button.name for button in self._children('push button')]

    def has_icon(self):
        return bool(self._children('image'))

    def wait_for_focus_on(self, name):
        pyatspi = self.app.desktop.atspi()
        button = next(b for b in self._children('push button') if b.name == name)
        harness.wait_until(lambda: button.getState().contains(pyatspi.STATE_FOCUSED),
                           f'{name} in the dialog to have the focus')

    def wait_until_closed(self):
        harness.wait_until(lambda: self.app.alive() and self._find() is None,
                           'the error dialog to close')


class ErrorReportTestCase(unittest.TestCase):

    def launch(self, program=None, args=(), env=None):
        app = harness.shared_desktop().launch(program or harness.program_path(), args, env)
        self.addCleanup(app.kill)
        app.wait_until_ready()
        return app

    def report_invalid_entry(self, app, text='abc'):
        """Types an invalid first side, clicks the button and returns the dialog
        once its default button has the focus."""
        app.fill((text, '2', '3'))
        app.click_button()
        dialog = ErrorDialog(app)
        dialog.wait_for_focus_on('OK')
        return dialog


class InvalidEntry(ErrorReportTestCase):

    def test_dialog_shows_the_message_and_ok_goes_back_to_an_unchanged_window(self):
        app = self.launch()
        app.fill(('1', '2', '3'))
        app.click_button()
        app.wait_for_text('Label5', '6')
        dialog = self.report_invalid_entry(app, 'abc')
        self.assertEqual(dialog.title, 'triangle')
        self.assertEqual(dialog.lines(), ['"abc" is an invalid integer.'] + PROMPT_LINES)
        self.assertEqual(dialog.buttons(), ['OK', 'Cancel'])
        self.assertTrue(dialog.has_icon())
        app.press('Return')
        dialog.wait_until_closed()
        app.wait_for_focus('Button1')
        harness.wait_until(
            lambda: harness.run_tool(['xdotool', 'getactivewindow'], app.env).strip() == str(app.window),
            'the main window to be active again')
        self.assertEqual([app.text(name) for name in ('Edit1', 'Edit2', 'Edit3', 'Label5')],
                         ['abc', '2', '3', '6'])
        # The window takes input again and the action runs afresh.
        app.fill(('4', '5', '6'))
        app.click_button()
        app.wait_for_text('Label5', '15')
        self.assertTrue(app.alive())

    def test_entries_show_in_the_message_as_typed(self):
        app = self.launch()
        for text, first_line in (('', '"" is an invalid integer.'),
                                 ('1.', '"1." is an invalid integer.'),
                                 ('%s', '"%s" is an invalid integer.')):
            with self.subTest(text=text):
                dialog = self.report_invalid_entry(app, text)
                self.assertEqual(dialog.lines(), [first_line] + PROMPT_LINES)
                app.press('Return')
                dialog.wait_until_closed()
                app.wait_for_focus('Button1')


class EndingFromTheDialog(ErrorReportTestCase):

    def test_every_way_of_cancelling_ends_the_program_with_exit_code_0(self):
        for keys in (['Escape'], ['Tab', 'space'], ['alt+F4']):
            with self.subTest(keys=keys):
                app = self.launch()
                self.report_invalid_entry(app)
                app.press(*keys)
                self.assertEqual(app.wait_exit(), 0, app.stderr())
                self.assertEqual(app.stderr(), '')


class TitleFollowsTheExecutable(ErrorReportTestCase):

    def test_a_copy_under_another_name_titles_its_dialog_after_that_name(self):
        folder = tempfile.mkdtemp(prefix='triangle-copy-')
        self.addCleanup(shutil.rmtree, folder, True)
        for name, title in (('perimeter.bin', 'perimeter'), ('a.b.bin', 'a.b'), ('.bin', 'Error')):
            with self.subTest(name=name):
                copy = os.path.join(folder, name)
                shutil.copy2(harness.program_path(), copy)
                app = self.launch(copy)
                dialog = self.report_invalid_entry(app)
                self.assertEqual(dialog.title, title)
                app.press('Escape')
                self.assertEqual(app.wait_exit(), 0)


class DebugLog(ErrorReportTestCase):

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='triangle-log-')
        self.addCleanup(shutil.rmtree, self.folder, True)

    def run_one_report(self, args=(), env=None):
        """Reports one invalid entry, answers OK and closes the program."""
        app = self.launch(args=args, env=env)
        dialog = self.report_invalid_entry(app)
        app.press('Return')
        dialog.wait_until_closed()
        app.close_with_alt_f4()
        self.assertEqual(app.wait_exit(), 0)
        return app

    def assert_one_entry(self, text):
        lines = text.splitlines()
        self.assertEqual(lines[:2], [LOG_LINE, '  Stack trace:'], text)
        self.assertGreater(len(lines), 3, text)
        for line in lines[2:]:
            self.assertRegex(line, FRAME_LINE)

    def test_log_file_comes_from_the_argument_else_from_the_variable(self):
        argument_log = os.path.join(self.folder, 'argument.log')
        variable_log = os.path.join(self.folder, 'variable.log')
        with self.subTest('argument, appended to an existing file'):
            with open(argument_log, 'w') as log:
                log.write('earlier line\n')
            app = self.run_one_report(args=[f'--debug-log={argument_log}'],
                                      env={'triangle_debuglog': variable_log})
            with open(argument_log) as log:
                text = log.read()
            self.assertTrue(text.startswith('earlier line\n'), text)
            self.assert_one_entry(text[len('earlier line\n'):])
            self.assertFalse(os.path.exists(variable_log))
            self.assertEqual(app.stdout(), '')
        with self.subTest('variable, file created'):
            app = self.run_one_report(env={'triangle_debuglog': variable_log})
            with open(variable_log) as log:
                self.assert_one_entry(log.read())
            self.assertEqual(app.stdout(), '')

    def test_without_a_usable_file_the_log_goes_to_standard_output(self):
        missing_folder = os.path.join(self.folder, 'missing', 'x.log')
        app = self.run_one_report(args=[f'--debug-log={missing_folder}'])
        self.assert_one_entry(app.stdout())
        self.assertFalse(os.path.exists(os.path.dirname(missing_folder)))


@unittest.skipUnless(os.environ.get('TRIANGLE_WITHOUT_FORM'), 'TRIANGLE_WITHOUT_FORM is not set')
class ErrorThatEscapesStartUp(ErrorReportTestCase):

    def test_report_then_exit_code_217_whatever_the_answer(self):
        program = os.environ['TRIANGLE_WITHOUT_FORM']
        expected = ('Form resource TForm1 not found. For resourceless forms CreateNew constructor must '
                    'be used. See the global variable RequireDerivedFormResource.')
        for key in ('Return', 'Escape'):
            with self.subTest(key=key):
                app = harness.shared_desktop().launch(program)
                self.addCleanup(app.kill)
                dialog = ErrorDialog(app)
                dialog.wait_for_focus_on('OK')
                self.assertEqual(dialog.title, 'triangle_without_form')
                self.assertEqual(dialog.lines(), [expected] + PROMPT_LINES)
                app.press(key)
                self.assertEqual(app.wait_exit(), START_UP_FAILURE, app.stderr())


if __name__ == '__main__':
    unittest.main()
