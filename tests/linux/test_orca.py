"""What the Orca screen reader says of the real program: the window and
its entries, each new sum once, and the error dialogs' title, message once
and focused button. Keys are real (xdotool); what Orca says is read from its
debug log (tests/common/orca.py). One Orca serves the whole module.

$TRIANGLE names the program (default: the default build's);
$TRIANGLE_WITHOUT_FORM the same program built without its form description,
whose start-up fails with the error dialog and then exit code 217.
"""

import os
import re
import unittest

import harness
import orca

START_UP_FAILURE = 217
PROMPT = '\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.'
# What Orca says when the focus comes to each control of the Tab ring.
FOCUS_SPEECH = {'Edit1': 'АВ text', 'Edit2': 'ВС text', 'Edit3': 'АС text',
                'Button1': 'Обчислити периметр push button'}
NOTIFICATION = re.compile(r'^notification ')

_reader = None


def setUpModule():
    global _reader  # noqa: PLW0603 - one screen reader for the module's tests
    _reader = orca.Orca(harness.shared_desktop()).start()


def tearDownModule():
    _reader.stop()


class OrcaTestCase(unittest.TestCase):

    def setUp(self):
        self.reader = _reader

    def launch(self, program=None):
        """Starts the program and waits until Orca has read its window."""
        mark = self.reader.mark()
        app = harness.shared_desktop().launch(program or harness.program_path())
        self.addCleanup(app.kill)
        app.wait_until_ready()
        self.reader.wait_for_all(('Периметр трикутника frame', 'АВ text'), since=mark)
        return app

    def press_and_hear(self, app, key, expected, since=None):
        """Presses a key and waits until Orca says `expected` after it;
        returns the mark after that."""
        since = self.reader.mark() if since is None else since
        app.press(key)
        return self.reader.wait_for(expected, since=since)

    def type_sides(self, app, sides):
        """Types the sides into the entries and Tabs to the button.

        Orca skips a focus change that a later one overtakes, and says
        nothing when the focus comes back to where it last spoke of it: so
        each Tab to the button waits until Orca has spoken of the last
        entry."""
        mark = self.reader.mark()
        app.fill(sides)
        self.reader.wait_for(FOCUS_SPEECH['Edit3'], since=mark)
        self.press_and_hear(app, 'Tab', FOCUS_SPEECH['Button1'])

    def assert_said_once(self, pattern, since):
        spoken = self.reader.spoken(since)
        self.assertEqual(self.reader.count(pattern, since), 1, f'Orca said {spoken!r}')

    def notifications(self, since):
        return [utterance for utterance in self.reader.spoken(since) if NOTIFICATION.search(utterance)]

    def settle(self, app):
        """Makes Orca say something after all that came before (the focus
        moving back to the first entry) and waits for it: whatever the
        program had Orca say before is in the log then."""
        app.press('Tab')
        self.reader.wait_for(FOCUS_SPEECH['Edit1'], since=self.reader.mark())
        app.press('shift+Tab')
        self.reader.wait_for(FOCUS_SPEECH['Button1'], since=self.reader.mark())


class TheWindow(OrcaTestCase):

    def test_at_start_the_title_and_the_focused_entry_then_each_name_as_tab_moves(self):
        app = self.launch()
        ring = harness.TAB_RING
        for control in ring[1:] + ring[:1]:
            with self.subTest(control):
                self.press_and_hear(app, 'Tab', FOCUS_SPEECH[control])


class TheSum(OrcaTestCase):

    def test_each_new_sum_is_spoken_once_and_the_same_sum_again_not(self):
        app = self.launch()
        self.type_sides(app, ('2', '3', '4'))
        mark = self.reader.mark()
        self.press_and_hear(app, 'space', 'notification 9', since=mark)
        app.press('space')
        self.settle(app)
        self.assertEqual(self.notifications(mark), ['notification 9.'])

        self.type_sides(app, ('20', '3', '4'))
        mark = self.reader.mark()
        self.press_and_hear(app, 'space', 'notification 27', since=mark)
        self.settle(app)
        self.assertEqual(self.notifications(mark), ['notification 27.'])


class ErrorDialogs(OrcaTestCase):

    def hear_dialog(self, title, message, since):
        """Waits for the dialog's title, its message and its focused button,
        in this order, and checks that the message was said once."""
        self.reader.wait_for_all((f'alert {title}', message, 'OK push button'), since=since)
        self.assert_said_once(message, since)

    def test_a_failed_sum_speaks_the_title_the_message_once_and_the_button(self):
        app = self.launch()
        self.type_sides(app, ('abc', '3', '4'))
        mark = self.reader.mark()
        app.press('space')
        message = '"abc" is an invalid integer.' + PROMPT
        self.hear_dialog('triangle', message, mark)
        app.press('Return')
        self.reader.wait_for(FOCUS_SPEECH['Button1'], since=self.reader.mark())
        self.settle(app)
        self.assert_said_once(message, mark)
        self.assertEqual(self.notifications(mark), [])

    def test_a_huge_entry_is_spoken_once_cut_with_a_note(self):
        app = self.launch()
        mark = self.reader.mark()
        app.fill(('3', '4', 'x' * 64))
        self.reader.wait_for(FOCUS_SPEECH['Edit3'], since=mark)
        # Doubled through the clipboard, which is quicker than typing.
        for _ in range(7):
            app.press('ctrl+a', 'ctrl+c', 'End', 'ctrl+v')
        app.wait_for_text('Edit3', 'x' * 64 * 2 ** 7)
        self.press_and_hear(app, 'Tab', FOCUS_SPEECH['Button1'])
        mark = self.reader.mark()
        app.press('space')
        total = len('"" is an invalid integer.' + PROMPT) + 64 * 2 ** 7
        message = ('"' + 'x' * 3999 + f'\n[The message goes on: these are its first 4000 of {total} characters. '
                   'Ctrl+C copies all of it.]')
        self.hear_dialog('triangle', message, mark)

    @unittest.skipUnless(os.environ.get('TRIANGLE_WITHOUT_FORM'), 'TRIANGLE_WITHOUT_FORM is not set')
    def test_the_start_up_failure_is_spoken_once_then_the_program_ends_with_217(self):
        mark = self.reader.mark()
        app = harness.shared_desktop().launch(os.environ['TRIANGLE_WITHOUT_FORM'])
        self.addCleanup(app.kill)
        message = ('Form resource TForm1 not found. For resourceless forms CreateNew constructor must be used. '
                   'See the global variable RequireDerivedFormResource.' + PROMPT)
        self.hear_dialog('triangle_without_form', message, mark)
        app.wait_for_window(title=None)
        app.activate()
        app.press('Return')
        self.assertEqual(app.wait_exit(), START_UP_FAILURE, app.stderr())
        self.assert_said_once(message, mark)


if __name__ == '__main__':
    unittest.main()
