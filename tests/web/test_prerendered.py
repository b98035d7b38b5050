"""End-to-end tests of the form the page is served with: the site's build
writes the program's main form into index.html, and the program adopts its
elements when it starts. Copies of the site hold the program back until the
test lets it go, so that the user can type and click before the program is
ready; one copy is served stale, its form differing from the stored one.

$TRIANGLE_WEB_SITE names the built site (default: build/web/site).
"""

import os
import re
import shutil
import unittest

import browser
from browser import SiteCopiesTestCase

# Stands in for the runtime's script: the page's script starts the program
# with it as ever, and it loads the real one when the test calls
# releaseProgram().
HOLD_SCRIPT = """'use strict';
window.createTriangle = (settings) => new Promise((resolve, reject) => {
  window.releaseProgram = () => {
    const script = document.createElement('script');
    script.src = 'triangle.js';
    script.onload = () => window.createTriangle(settings).then(resolve, reject);
    script.onerror = reject;
    document.head.append(script);
  };
});
"""

FORM_ELEMENTS = ('Form1', 'Label1', 'Edit1', 'Label2', 'Edit2', 'Label3', 'Edit3', 'Button1', 'Label4', 'Label5')
# The debug log's line for a served element that the program made anew.
MADE_ANEW = re.compile(r"The page's element (\w+) differs from the stored form: made anew")


def rewrite(folder, name, change):
    """Changes the site's file `name` in `folder` by `change` (text to text),
    which must change it, and drops its precompressed copies, which the
    server would send instead."""
    path = os.path.join(folder, name)
    with open(path, encoding='utf-8') as file:
        text = file.read()
    changed = change(text)
    if changed == text:
        raise AssertionError(f'{name} did not change')
    with open(path, 'w', encoding='utf-8') as file:
        file.write(changed)
    for copy in (path + '.gz', path + '.br'):
        if os.path.exists(copy):
            os.remove(copy)


def held_site(folder):
    """A copy of the site whose program waits for the test to let it go."""
    shutil.copytree(browser.site_folder(), folder)
    with open(os.path.join(folder, 'hold.js'), 'w', encoding='utf-8') as file:
        file.write(HOLD_SCRIPT)
    rewrite(folder, 'index.html', lambda page: page.replace('src="triangle.js"', 'src="hold.js"'))


def replace_once(text, old, new):
    if text.count(old) != 1:
        raise AssertionError(f'{old!r} is not in the text once')
    return text.replace(old, new)


def stale_site(folder):
    """A held copy served with a form older than the stored one: Label1 with
    another caption, Edit2 placed elsewhere, Edit3 without one of its
    attributes, and a control the stored form does not have."""
    held_site(folder)
    rewrite(folder, 'index.html', lambda page: replace_once(
        replace_once(page, '>АВ</label>', '>XY</label>'),
        'autocapitalize="off" data-own-keys="9 13" id="Edit3">',
        'data-own-keys="9 13" id="Edit3"><button type="button" class="button" id="Stray">Old</button>'))
    rewrite(folder, 'triangle.css', lambda css: replace_once(
        css, '#Edit2{position:absolute;box-sizing:border-box;margin:0;left:48px;',
        '#Edit2{position:absolute;box-sizing:border-box;margin:0;left:60px;'))


class ServedForm(SiteCopiesTestCase):

    @classmethod
    def make_copies(cls, folder):
        held_site(os.path.join(folder, 'held'))
        stale_site(os.path.join(folder, 'stale'))

    def open_held(self, site='held', query='?debug-log'):
        """The copy's page, its form shown and its program not yet let go."""
        self.page = self.open(f'{site}/{query}', ready=False)
        self.page.wait('return typeof window.releaseProgram == "function"', 'the page to wait for its program')
        self.assertEqual(self.page.state(), 'loading')
        return self.page

    def release(self):
        self.page.js('window.releaseProgram()')
        self.page.wait_for_state('ready')

    def made_anew(self):
        return sorted(match.group(1) for _, line in self.page.console_lines()
                      for match in [MADE_ANEW.search(line)] if match)

    def test_the_program_adopts_the_served_form_and_nothing_moves(self):
        page = self.open_held()
        self.assertTrue(page.rendered('Form1'))
        self.assertEqual(page.focused(), 'Edit1')
        page.js('window.__served = arguments[0].map((id) => document.getElementById(id))', list(FORM_ELEMENTS))
        before = {name: page.box(name, None) for name in FORM_ELEMENTS}
        self.release()
        adopted = page.js('return arguments[0].map((id, at) => document.getElementById(id) === window.__served[at])',
                          list(FORM_ELEMENTS))
        self.assertEqual(dict(zip(FORM_ELEMENTS, adopted)), dict.fromkeys(FORM_ELEMENTS, True))
        self.assertEqual({name: page.box(name, None) for name in FORM_ELEMENTS}, before)
        self.assertEqual(page.js('return document.querySelectorAll(".form").length'), 1)
        self.assertEqual(self.made_anew(), [])
        self.assertEqual(page.focused(), 'Edit1')
        self.assertEqual(page.perimeter_of(('1', '2', '3')), '6')

    def test_what_is_typed_and_pressed_before_the_program_is_ready_is_handled_once(self):
        for sides, expected in ((('3', '4', '5'), '12'), (('1', 'x', '2'), None)):
            with self.subTest(sides=sides):
                page = self.open_held()
                page.fill(sides)
                page.press('Tab', 'Space')
                self.assertEqual(page.focused(), 'Button1')
                self.release()
                for name, text in zip(browser.EDITS, sides):
                    self.assertEqual(page.text(name), text)
                if expected is not None:
                    page.wait_for_text('Label5', expected)
                else:
                    page.wait_for_dialog()
                    page.press('Enter')
                    page.wait_until_dialog_closed()
                page.settle(0.5)
                self.assertFalse(page.dialog_open(), 'the press was handled twice')

    def test_the_focus_stays_where_the_user_moved_it(self):
        page = self.open_held()
        page.click('Edit3')
        page.wait_for_focus('Edit3')
        self.release()
        page.settle()
        self.assertEqual(page.focused(), 'Edit3')

    def test_the_served_form_before_the_program_is_ready_passes_axe(self):
        page = self.open_held(query='')
        self.assertEqual(page.axe_violations(), [])
        self.release()

    def test_a_stale_page_gives_way_to_the_stored_form_keeping_what_was_typed(self):
        page = self.open_held('stale')
        self.assertEqual(page.text('Label1'), 'XY')
        page.click('Edit3')
        page.type_text('7')
        page.wait_for_text('Edit3', '7')
        self.release()
        self.assertEqual(self.made_anew(), ['Edit2', 'Edit3', 'Label1'])
        self.assertEqual(page.text('Label1'), 'АВ')
        self.assertEqual(page.text('Edit3'), '7')
        self.assertEqual(page.focused(), 'Edit3')
        self.assertEqual(list(page.box('Edit2')[:3]), browser.LAYOUT['controls']['Edit2'])
        self.assertFalse(page.exists('Stray'))
        self.assertEqual(page.perimeter_of(('1', '2', '3')), '6')

    def test_without_javascript_the_page_says_so_and_the_form_looks_out_of_use(self):
        driver = self.browser.driver
        driver.execute_cdp_cmd('Emulation.setScriptExecutionDisabled', {'value': True})
        try:
            driver.get(self.url() + 'held/')
            # The page's scripts do not run, but the driver's own through
            # DevTools do.
            seen = driver.execute_cdp_cmd('Runtime.evaluate', {'returnByValue': True, 'expression': """
                const form = document.getElementById('Form1');
                const notice = document.querySelector('noscript .notice');
                ({notice: notice !== null && notice.getClientRects().length > 0,
                  form: form.getClientRects().length > 0,
                  opacity: getComputedStyle(form).opacity,
                  pointer: getComputedStyle(form).pointerEvents})"""})['result']['value']
        finally:
            driver.execute_cdp_cmd('Emulation.setScriptExecutionDisabled', {'value': False})
        self.assertEqual(seen, {'notice': True, 'form': True, 'opacity': '0.5', 'pointer': 'none'})


if __name__ == '__main__':
    unittest.main()
