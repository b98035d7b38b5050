"""End-to-end tests of the browser program's error report: the error dialog
for an invalid entry, read through the DOM and Chromium's accessibility tree
and answered with real keys and clicks; the end of the program and its exit
code; the debug log on the console.

$TRIANGLE_WEB_SITE names the built site (default: build/web/site).
"""

import re
import time
import unittest

from browser import EDITS, PageTestCase

PROMPT_LINES = ['', 'Press OK to ignore and risk data corruption.', 'Press Cancel to kill the program.']
LOG_LINE = 'TApplication.HandleException "abc" is an invalid integer'
# A frame of the stack trace: its address in the code, then what names it.
FRAME_LINE = re.compile(r'^  0x[0-9a-f]+ \S')
HOSTILE_TEXT = '<img src=x onerror=alert(1)>'
# On the desktop a dialog opens within this time whatever its text.
OPENING_LIMIT = 5.0
# The most characters of a message that screen readers are given.
SPOKEN_LIMIT = 4000

# The dialog's elements, each as tag, id and role: the same for every message.
_DIALOG_ELEMENTS = """
    return [...document.querySelectorAll('#MessageDialog, #MessageDialog *')]
        .map(e => [e.tagName, e.id, e.getAttribute('role')]);"""


def message_lines(first_line):
    return [first_line] + PROMPT_LINES


def report_invalid_entry(page, first='abc'):
    """Puts an invalid first side, clicks the button with the mouse and
    waits for the error dialog with the focus on OK."""
    page.put_sides((first, '2', '3'))
    page.click('Button1')
    page.wait_for_dialog()


def ending_code(text):
    """The exit code the end-of-program notice states."""
    numbers = re.findall(r'\d+', text)
    return numbers[-1] if numbers else None


class InvalidEntry(PageTestCase):

    def test_dialog_shows_the_message_and_ok_goes_back_to_an_unchanged_window(self):
        self.assertEqual(self.page.perimeter_of(('1', '2', '3')), '6')
        report_invalid_entry(self.page)
        self.assertEqual(self.page.text('MessageDialogTitle'), 'triangle')
        self.assertEqual(self.page.dialog_lines(), message_lines('"abc" is an invalid integer.'))
        self.assertEqual(self.page.js('return document.getElementById("MessageDialog").getAttribute("role")'),
                         'alertdialog')
        self.assertTrue(self.page.rendered('MessageDialogIcon'))
        self.page.press('Enter')
        self.page.wait_until_dialog_closed()
        self.page.wait_for_focus('Button1')
        self.assertEqual([self.page.text(name) for name in (*EDITS, 'Label5')], ['abc', '2', '3', '6'])
        self.assertEqual(self.page.state(), 'ready')
        # The window takes input again and the action runs afresh.
        self.page.fill(('4', '5', '6'))
        self.page.press('Tab', 'Space')
        self.page.wait_for_text('Label5', '15')

    def test_screen_readers_get_an_alert_named_by_the_title_and_described_by_the_message(self):
        report_invalid_entry(self.page)
        dialogs = self.page.accessible('alertdialog')
        self.assertEqual([node['name'] for node in dialogs], ['triangle'])
        spoken = ' '.join(message_lines('"abc" is an invalid integer.')).split()
        self.assertEqual(dialogs[0]['description'].split(), spoken)
        buttons = [node['name'] for node in self.page.accessible('button')]
        self.assertEqual(buttons, ['OK', 'Cancel'])

    def test_the_window_behind_the_dialog_takes_no_input(self):
        self.assertEqual(self.page.perimeter_of(('1', '2', '3')), '6')
        report_invalid_entry(self.page)
        # A click on an edit box behind it and a key typed after it.
        self.page.click('Edit2')
        self.page.type_text('9')
        self.page.settle()
        self.assertTrue(self.page.dialog_open())
        self.assertEqual([self.page.text(name) for name in (*EDITS, 'Label5')], ['abc', '2', '3', '6'])

    def test_entries_show_in_the_message_as_typed(self):
        count_markup = 'return document.querySelectorAll("img[src=x], [onerror]").length'
        benign = None
        for text in ('', '1.', '%s', HOSTILE_TEXT, 'a\tb'):
            with self.subTest(text=text):
                report_invalid_entry(self.page, text)
                lines, elements = self.page.dialog_lines(), self.page.js(_DIALOG_ELEMENTS)
                first_line = self.page.text('MessageDialogText').split('\n')[0]
                self.page.press('Enter')
                self.page.wait_until_dialog_closed()
                self.page.wait_for_focus('Button1')
                self.assertEqual(lines[1:], PROMPT_LINES)
                self.assertEqual(first_line, f'"{text}" is an invalid integer.')
                # Text, never markup: the dialog is built of the same
                # elements whatever the message, and nothing else appears.
                benign = benign or elements
                self.assertEqual(elements, benign)
                self.assertEqual(self.page.js(count_markup), 0)
        self.page.settle()
        self.assertEqual(self.page.errors(), [])

    def test_a_huge_entry_opens_a_dialog_that_fits_the_page_with_its_buttons(self):
        text = '7' * 100000
        self.page.put_sides((text, '2', '3'))
        start = time.monotonic()
        self.page.click('Button1')
        self.page.wait_for_dialog(timeout=OPENING_LIMIT)
        self.assertLess(time.monotonic() - start, OPENING_LIMIT)
        self.assertEqual(self.page.text('MessageDialogText').split('\n')[0], f'"{text}" is an invalid integer.')
        width, height = self.page.viewport()
        for name in ('MessageDialog', 'MessageDialogOk', 'MessageDialogCancel'):
            with self.subTest(name):
                left, top, box_width, box_height = self.page.box(name, origin=None)
                self.assertTrue(left >= 0 and top >= 0 and left + box_width <= width and top + box_height <= height,
                                f'{name} at {(left, top, box_width, box_height)} leaves the page of {width}x{height}')
        for name in ('MessageDialogOk', 'MessageDialogCancel'):
            with self.subTest(name, what='not covered'):
                self.assertTrue(self.page.js("""
                    const e = document.getElementById(arguments[0]), box = e.getBoundingClientRect();
                    return document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2) === e;""", name))
        # Screen readers get the beginning, and how much of it that is.
        shown = self.page.text('MessageDialogText')
        spoken = (shown[:SPOKEN_LIMIT] + f'\n[The message goes on: these are its first {SPOKEN_LIMIT} of {len(shown)} '
                  'characters. Ctrl+C copies all of it.]')
        self.assertEqual([node['description'].split() for node in self.page.accessible('alertdialog')],
                         [spoken.split()])
        # Still answers at once.
        self.page.press('Enter')
        self.page.wait_until_dialog_closed(timeout=OPENING_LIMIT)
        self.page.wait_for_focus('Button1')


class Answers(PageTestCase):
    """Each answer on a freshly loaded page."""

    OK = {'Enter': lambda page: page.press('Enter'),
          'Alt+O': lambda page: page.press('alt+o'),
          'click on OK': lambda page: page.click('MessageDialogOk')}
    CANCEL = {'Escape': lambda page: page.press('Escape'),
              'Tab then Space': lambda page: page.press('Tab', 'Space'),
              'click on Cancel': lambda page: page.click('MessageDialogCancel')}

    def test_ok_goes_back_to_the_button(self):
        for way, answer in self.OK.items():
            with self.subTest(way):
                self.page = self.open()
                self.assertEqual(self.page.perimeter_of(('1', '2', '3')), '6')
                report_invalid_entry(self.page)
                answer(self.page)
                self.page.wait_until_dialog_closed()
                self.page.wait_for_focus('Button1')
                self.assertEqual(self.page.text('Label5'), '6')
                self.assertEqual(self.page.state(), 'ready')

    def test_cancel_ends_the_program_with_exit_code_0(self):
        for way, answer in self.CANCEL.items():
            with self.subTest(way):
                self.page = self.open()
                report_invalid_entry(self.page)
                answer(self.page)
                self.assertEqual(self.page.wait_until_ended(), '0')
                self.assertFalse(self.page.rendered('Form1'))
                self.assertFalse(self.page.rendered('MessageDialog'))
                self.assertEqual(ending_code(self.page.text('ProgramEnded')), '0')

    def test_the_ended_page_starts_the_program_again(self):
        self.page.fill(('5', '6', '7'))
        report_invalid_entry(self.page)
        self.page.press('Escape')
        self.page.wait_until_ended()
        self.page.click('RestartButton')
        self.page.wait_for_state('ready')
        self.assertFalse(self.page.exists('ProgramEnded'))
        self.assertEqual([self.page.text(name) for name in (*EDITS, 'Label5')], ['', '', '', ''])
        self.assertEqual(self.page.focused(), 'Edit1')
        self.assertEqual(self.page.perimeter_of(('1', '2', '3')), '6')


class DebugLog(PageTestCase):
    """The page's address is the command line: ?debug-log sends the report's
    lines to the console."""

    def assert_entries(self, lines, count):
        """`lines` hold `count` entries of the log: the message, then the
        stack trace's heading and its frames."""
        texts = [text for _, text in lines]
        starts = [index for index, text in enumerate(texts) if text == LOG_LINE]
        self.assertEqual(len(starts), count, texts)
        self.assertEqual(starts[0], 0, texts)
        for start, end in zip(starts, [*starts[1:], len(texts)]):
            entry = texts[start:end]
            self.assertEqual(entry[1], '  Stack trace:', texts)
            self.assertGreater(len(entry), 2, texts)
            for frame in entry[2:]:
                self.assertRegex(frame, FRAME_LINE, texts)

    def test_each_report_writes_its_lines_to_the_console(self):
        self.page = self.open('?debug-log')
        for count in (1, 2):
            report_invalid_entry(self.page)
            self.page.press('Enter')
            self.page.wait_until_dialog_closed()
            self.page.wait_for_focus('Button1')
            self.assert_entries(self.page.console_lines(), count)

    def test_the_log_stays_on_after_the_program_ends_from_the_dialog(self):
        self.page = self.open('?debug-log')
        report_invalid_entry(self.page)
        self.page.press('Escape')
        self.assertEqual(self.page.wait_until_ended(), '0')
        self.assert_entries(self.page.console_lines(), 1)

    def test_without_the_option_nothing_reaches_the_console(self):
        for query in ('', '?debug', '?x=debug-log'):
            with self.subTest(query=query):
                self.page = self.open(query)
                report_invalid_entry(self.page)
                self.page.press('Enter')
                self.page.wait_until_dialog_closed()
                self.assertEqual(self.page.perimeter_of(('1', '2', '3')), '6')
                self.assertEqual(self.page.console_lines(), [])


if __name__ == '__main__':
    unittest.main()
