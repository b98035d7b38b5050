"""End-to-end tests of start-ups that fail under Wine: a copy of the exe
without its TFORM1 resource and one with a damaged stream. Each reports the
error in the dialog before any main window shows; then the process ends with
exit code 217, whatever the answer: a program that never got going fails.

$TRIANGLE_WITHOUT_FORM_EXE and $TRIANGLE_DAMAGED_FORM_EXE name the programs
(default: the Windows build's).
"""

import unittest

import wine_harness

START_UP_FAILURE = 217
PROMPT_LINES = ['', 'Press OK to ignore and risk data corruption.', 'Press Cancel to kill the program.']
NO_FORM_MESSAGE = ('Form resource TForm1 not found. For resourceless forms CreateNew constructor '
                   'must be used. See the global variable RequireDerivedFormResource.')


def setUpModule():
    wine_harness.shared_desktop()


class StartUpFailure(unittest.TestCase):

    def report(self, variable, name):
        """Starts a damaged program and returns it with its error dialog."""
        app = wine_harness.shared_desktop().launch(wine_harness.executable(variable, f'app/{name}'))
        self.addCleanup(app.kill)
        dialog = app.wait_for_dialog()
        self.assertEqual(dialog.buttons(), {1: '&OK', 2: 'Cancel'})
        self.assertFalse([w for w in app.top_levels(wine_harness.MAIN_CLASS) if w['visible']])
        return app, dialog

    def test_without_the_form_resource_ok_ends_with_217(self):
        app, dialog = self.report('TRIANGLE_WITHOUT_FORM_EXE', 'triangle_without_form.exe')
        self.assertEqual(dialog.title, 'triangle_without_form')
        self.assertEqual(dialog.lines(), [NO_FORM_MESSAGE] + PROMPT_LINES)
        dialog.answer('Return')
        self.assertEqual(app.wait_exit(), START_UP_FAILURE)

    def test_with_a_damaged_form_ok_and_cancel_end_with_217(self):
        for keys in (['Return'], ['Escape']):
            with self.subTest(keys=keys):
                app, dialog = self.report('TRIANGLE_DAMAGED_FORM_EXE', 'triangle_damaged_form.exe')
                self.assertEqual(dialog.title, 'triangle_damaged_form')
                lines = dialog.lines()
                self.assertEqual(lines[-3:], PROMPT_LINES)
                self.assertTrue(lines[0].endswith('.'), lines)
                dialog.answer(*keys)
                self.assertEqual(app.wait_exit(), START_UP_FAILURE)


if __name__ == '__main__':
    unittest.main()
