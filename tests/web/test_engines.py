"""The browser program's main paths in Firefox and in WebKit, as the rest
of the tests take them in Chromium: the page at start
with the focus in the first box, a sum typed with keys, the Tab ring, the
error dialog answered by OK and by Escape, and the page after the end.
One browser of each engine for all of them; each check's name says the
engine it ran in.

Where an engine cannot drive a step (headless Firefox turns no WebDriver
BiDi key on a focused button into a click, as a person's key would), the
step is reported as skipped with the reason, never passed.
"""

import unittest

import browser
import engines
from browser import PageTestCase

SIDES, SUM = ('2', '3', '4'), '9'
BAD_SIDES = ('2', 'x', '4')

# Steps an engine's driver cannot take as a person would, and why. (The
# program takes Enter on its own button itself; the dialog's buttons are
# the page's, which a key clicks natively.)
_NO_NATIVE_KEY_CLICK = 'headless Firefox turns no WebDriver BiDi key on a focused button into a click'
CANNOT_DRIVE = {
    ('Firefox', 'Enter on OK'): _NO_NATIVE_KEY_CLICK,
    ('Firefox', 'Space on OK'): _NO_NATIVE_KEY_CLICK,
}


class MainPaths(PageTestCase):
    """The steps, for a test class that names its `engine` (a class of
    engines.py)."""

    engine = None

    @classmethod
    def start_browser(cls):
        cls.engine_name = cls.engine.name
        return cls.engine().start()

    def open(self, query=None, ready=True):
        return self.browser.open(self.url(), ready, timeout=engines.START_TIMEOUT)

    def open_dialog(self):
        self.page.focus_control('Edit1')
        self.page.fill(BAD_SIDES)
        self.page.press('Tab', 'Enter')
        self.page.wait_for_dialog()

    def test_the_page_starts_with_the_focus_in_the_first_empty_box(self):
        self.assertEqual(self.page.js('return document.title'), browser.PROGRAM_TITLE)
        self.assertEqual(self.page.focused(), 'Edit1')
        self.assertEqual([self.page.text(name) for name in (*browser.EDITS, 'Label5')], ['', '', '', ''])

    def test_a_sum_typed_with_keys_and_the_tab_ring(self):
        self.page.fill(SIDES)
        self.page.press('Tab')
        self.page.wait_for_focus('Button1')
        with self.subTest('Tab from the button goes round to the first box'):
            self.page.press('Tab')
            self.page.wait_for_focus('Edit1')
            self.page.press('shift+Tab')
            self.page.wait_for_focus('Button1')
        with self.subTest('Enter on the button'):
            self.page.press('Enter')
            self.page.wait_for_text('Label5', SUM)
        with self.subTest('a click on the button'):
            self.page.click('Edit1')
            self.page.wait_for_focus('Edit1')
            self.page.press('ctrl+a', 'Backspace')
            self.page.type_text('20')
            self.page.click('Button1')
            self.page.wait_for_text('Label5', '27')

    def test_the_dialog_answered_by_ok_and_by_escape_then_the_end_page(self):
        for answer in ('Enter on OK', 'Space on OK', 'a click on OK'):
            with self.subTest(answer):
                self.open_dialog()
                if answer == 'a click on OK':
                    self.page.click('MessageDialogOk')
                else:
                    self.page.press(answer.split()[0])
                self.answered_ok(answer)
        with self.subTest('Escape'):
            self.open_dialog()
            self.page.press('Escape')
            self.assertEqual(self.page.wait_until_ended(), '0')
        with self.subTest('the end page starts the program again'):
            self.page.wait_for_focus('RestartButton')
            self.page.click('RestartButton')
            self.page.wait_for_state('ready', engines.START_TIMEOUT)
            self.assertEqual(self.page.focused(), 'Edit1')

    def answered_ok(self, answer):
        """Checks that OK closed the dialog and left the window as it was;
        where the engine cannot drive the answer, says so and closes the
        dialog another way."""
        limit = CANNOT_DRIVE.get((self.engine.name, answer))
        if limit is not None:
            self.page.settle()
            if self.page.dialog_open():
                self.page.click('MessageDialogOk')
                self.page.wait_until_dialog_closed()
                self.skipTest(f'{self.engine.name} cannot drive {answer}: {limit}')
        self.page.wait_until_dialog_closed()
        self.page.wait_for_focus('Button1')
        self.assertEqual(self.page.state(), 'ready')
        self.assertEqual(self.page.text('Edit2'), 'x')


class InFirefox(MainPaths):
    engine = engines.Firefox


class InWebKit(MainPaths):
    engine = engines.WebKit


del MainPaths  # not a test of its own


if __name__ == '__main__':
    unittest.main()
