"""End-to-end tests of a start-up that fails in the browser: copies of the
site whose form description, compiled into triangle.wasm, is damaged. The
program reports the error in the dialog before any form shows, then ends with
exit code 217 whatever the answer: a program that never got going fails.

$TRIANGLE_WEB_SITE names the built site (default: build/web/site).
"""

import os
import shutil
import unittest

import browser
from browser import SiteCopiesTestCase
from test_error_report import PROMPT_LINES, ending_code

START_UP_FAILURE = '217'
# The start of the form's stream: the signature, then the class and the name
# of the form, then its first property's name.
STREAM_START = b'TPF0\x06TForm1\x05Form1\x04Left'


def damage_signature(wasm):
    start = wasm.index(STREAM_START)
    wasm[start + 3:start + 4] = b'9'


def damage_first_value(wasm):
    # The byte after the property's name says what kind of value follows;
    # no kind has this number.
    value = wasm.index(STREAM_START) + len(STREAM_START)
    wasm[value] = 0x7F


def damaged_site(folder, damage):
    """A copy of the site in `folder` with the form's stream in triangle.wasm
    damaged by `damage` (which changes bytes in place, keeping the size)."""
    shutil.copytree(browser.site_folder(), folder)
    path = os.path.join(folder, 'triangle.wasm')
    with open(path, 'rb') as file:
        wasm = bytearray(file.read())
    if wasm.count(STREAM_START) != 1:
        raise AssertionError(f'the form stream is not in {path} exactly once')
    size = len(wasm)
    damage(wasm)
    assert len(wasm) == size
    with open(path, 'wb') as file:
        file.write(wasm)
    # The precompressed copies of the module are the undamaged one's: the
    # server would send them instead.
    for copy in (path + '.gz', path + '.br'):
        if os.path.exists(copy):
            os.remove(copy)


class DamagedForm(SiteCopiesTestCase):

    DAMAGES = {'signature': damage_signature, 'value kind': damage_first_value}

    @classmethod
    def make_copies(cls, folder):
        for name, damage in cls.DAMAGES.items():
            damaged_site(os.path.join(folder, name.replace(' ', '-')), damage)

    def test_the_report_comes_first_then_exit_code_217_whatever_the_answer(self):
        for name in self.DAMAGES:
            for key in ('Enter', 'Escape'):
                with self.subTest(name, key=key):
                    self.page = self.open(name.replace(' ', '-') + '/', ready=False)
                    self.page.wait_for_dialog()
                    self.assertFalse(self.page.rendered('Form1'))
                    lines = self.page.dialog_lines()
                    self.assertEqual(lines[-3:], PROMPT_LINES)
                    self.assertTrue(lines[0].endswith('.'), lines)
                    self.assertEqual(self.page.text('MessageDialogTitle'), 'triangle')
                    self.page.press(key)
                    self.assertEqual(self.page.wait_until_ended(), START_UP_FAILURE)
                    self.assertEqual(ending_code(self.page.text('ProgramEnded')), START_UP_FAILURE)
                    self.assertFalse(self.page.rendered('MessageDialog'))

    def test_the_undamaged_copy_starts(self):
        # The copies differ from the site in the damaged bytes alone.
        folder = os.path.join(self.folder, 'undamaged')
        damaged_site(folder, lambda wasm: None)
        self.page = self.open('undamaged/')
        self.assertEqual(self.page.focused(), 'Edit1')


if __name__ == '__main__':
    unittest.main()
