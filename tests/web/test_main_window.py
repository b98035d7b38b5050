"""End-to-end tests of the browser program's main window: the built site in
headless Chromium, driven with real key presses and mouse clicks, read
through the DOM and Chromium's accessibility tree.

$TRIANGLE_WEB_SITE names the built site (default: build/web/site).
"""

import html.parser
import os
import unittest
import urllib.parse
import urllib.request

import browser
import tables  # found through the path browser.py sets
from browser import EDITS, PageTestCase

# A box may land on a fraction of a pixel, such as where the page centres
# the form.
TOLERANCE = 1
# The start-up's calls into the page besides making the elements: finding
# the page, listening to it, reading the program's path from it twice,
# linking the labels, the title, showing the form, announcing it ready,
# and the first wait itself.
STARTUP_STEPS = 9


class PageAtStart(PageTestCase):
    """What the page shows before any input. Nothing here changes it."""

    def test_title_icon_and_readiness(self):
        self.assertEqual(self.browser.driver.title, browser.PROGRAM_TITLE)
        self.assertEqual(self.page.js('return performance.getEntriesByName("triangle-ready").length'), 1)
        icon = self.page.js('return document.querySelector("link[rel~=icon]")?.href ?? null')
        self.assertIsNotNone(icon, 'the page names no icon')
        with urllib.request.urlopen(icon) as answer:
            self.assertTrue(answer.headers.get_content_type().startswith('image/'), answer.headers)
            self.assertGreater(len(answer.read()), 0)

    def test_each_element_is_made_in_one_crossing_into_the_page(self):
        # From the module's instantiation to its first wait, the program
        # calls into the page once for each element it makes, born with its
        # text, place and attributes, and for the start-up's few steps.
        crossings = browser.page_crossings(self.page.startup_crossings())
        elements = self.page.js('return document.querySelectorAll("[data-handle]").length')
        self.assertEqual(elements, 10)
        self.assertLessEqual(sum(crossings.values()), elements + STARTUP_STEPS, crossings)

    def test_client_area_stands_in_the_upper_middle_of_the_page(self):
        left, top, width, height = self.page.box('Form1', origin=None)
        viewport_width, viewport_height = self.page.viewport()
        _, _, client_width, client_height = browser.LAYOUT['client']
        self.assertEqual(self.page.js('const f = document.getElementById("Form1");'
                                      'return [f.clientWidth, f.clientHeight]'), [client_width, client_height])
        self.assertLessEqual(abs(left + width / 2 - viewport_width / 2), TOLERANCE)
        self.assertTrue(0 <= top < viewport_height / 2 - height / 2, (top, viewport_height))

    def test_controls_sit_where_the_form_puts_them(self):
        # Rows of the table stop where the font decides the rest: an edit
        # box's height, a label's size.
        for name, place in browser.LAYOUT['controls'].items():
            with self.subTest(name):
                box = self.page.box(name)[:len(place)]
                self.assertTrue(all(abs(a - b) <= TOLERANCE for a, b in zip(box, place)), f'{box} != {place}')

    def test_edit_boxes_start_empty_with_the_focus_in_the_first(self):
        self.assertEqual([self.page.text(name) for name in (*EDITS, 'Label5')], ['', '', '', ''])
        self.assertEqual(self.page.focused(), 'Edit1')

    def test_controls_are_the_elements_the_page_contract_names(self):
        describe = """const e = document.getElementById(arguments[0]);
            return [e.tagName, e instanceof HTMLInputElement ? e.type : null, e.htmlFor || null, e.textContent];"""
        expected = {
            'Edit1': ['INPUT', 'text', None, ''], 'Edit2': ['INPUT', 'text', None, ''],
            'Edit3': ['INPUT', 'text', None, ''],
            'Button1': ['BUTTON', None, None, 'Обчислити периметр'],
            'Label1': ['LABEL', None, 'Edit1', 'АВ'], 'Label2': ['LABEL', None, 'Edit2', 'ВС'],
            'Label3': ['LABEL', None, 'Edit3', 'АС'], 'Label4': ['LABEL', None, None, 'Р='],
            'Label5': ['LABEL', None, None, ''],
        }
        for name, description in expected.items():
            with self.subTest(name):
                self.assertEqual(self.page.js(describe, name), description)

    def test_browsers_neither_complete_nor_correct_the_entries(self):
        settings = """const e = document.getElementById(arguments[0]);
            return [e.autocomplete, e.autocorrect, e.autocapitalize, e.spellcheck];"""
        for name in EDITS:
            with self.subTest(name):
                self.assertEqual(self.page.js(settings, name), ['off', False, 'none', False])

    def test_labels_are_16_pixels_high_and_clipped_by_the_client_area(self):
        for name in ('Label1', 'Label2', 'Label3', 'Label4', 'Label5'):
            with self.subTest(name):
                self.assertEqual(self.page.js('return getComputedStyle(document.getElementById(arguments[0]))'
                                              '.fontSize', name), '16px')
        self.assertEqual(self.page.js('return getComputedStyle(document.getElementById("Form1")).overflow'),
                         'hidden')

    def test_screen_readers_name_the_controls(self):
        nodes = self.page.accessibility_nodes()
        named = {(node['role'], node['name']) for node in nodes}
        for role, name in (('RootWebArea', browser.PROGRAM_TITLE), ('textbox', 'АВ'), ('textbox', 'ВС'),
                           ('textbox', 'АС'), ('button', 'Обчислити периметр')):
            with self.subTest(role=role, name=name):
                self.assertIn((role, name), named)
        self.assertEqual(len([node for node in nodes if node['role'] == 'textbox']), 3)


class _Resources(html.parser.HTMLParser):
    """What index.html asks for: scripts, inline code and styles, and URLs."""

    def __init__(self):
        super().__init__()
        self.urls, self.inline = [], []
        self._in_script = False

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        self._in_script = tag == 'script' and 'src' not in attributes
        if tag == 'style':
            self.inline.append('<style>')
        for name, value in attributes.items():
            if name == 'style' or name.startswith('on'):
                self.inline.append(f'{tag} {name}')
            if name in ('src', 'href') and value is not None:
                self.urls.append(value)

    def handle_data(self, data):
        if self._in_script and data.strip():
            self.inline.append(f'script {data.strip()[:40]!r}')

    def handle_endtag(self, tag):
        self._in_script = False


class SiteFiles(unittest.TestCase):

    def test_index_has_no_inline_code_or_style_and_only_relative_urls(self):
        # So that a strict Content-Security-Policy and any folder to serve
        # it from both work.
        with open(os.path.join(browser.site_folder(), 'index.html'), encoding='utf-8') as file:
            resources = _Resources()
            resources.feed(file.read())
        self.assertEqual(resources.inline, [])
        for url in resources.urls:
            with self.subTest(url):
                parts = urllib.parse.urlsplit(url)
                self.assertFalse(parts.scheme or parts.netloc or parts.path.startswith('/'), url)
                self.assertTrue(os.path.isfile(os.path.join(browser.site_folder(), parts.path)), url)


class UnderAStrictContentSecurityPolicy(PageTestCase):
    """The page makes no code and sets no style attribute at run time, so it
    runs under the strictest policy that still lets WebAssembly compile. What
    the policy refuses counts as an error of the page."""

    headers = {'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
                                          "style-src 'self'; object-src 'none'; base-uri 'none'; "
                                          "form-action 'none'; frame-ancestors 'none'"}

    def test_the_program_computes_reports_and_ends(self):
        self.assertEqual(self.page.perimeter_of(('1', '2', '3')), '6')
        for answer, state in (('Enter', 'ready'), ('Escape', 'ended')):
            with self.subTest(answer):
                self.page.put_sides(('abc', '2', '3'))
                self.page.click('Button1')
                self.page.wait_for_dialog()
                self.page.press(answer)
                self.page.wait_for_state(state)
        self.assertTrue(self.page.rendered('RestartButton'))


class KeyboardNavigation(PageTestCase):

    def test_tab_cycles_through_the_edit_boxes_and_the_button_both_ways(self):
        ring = tables.TAB_RING
        for key, order in (('Tab', ring[1:] + ring[:1]), ('shift+Tab', tuple(reversed(ring)))):
            with self.subTest(key):
                self.page.wait_for_focus(ring[0])
                for expected in order:
                    self.page.press(key)
                    self.page.wait_for_focus(expected)

    def test_arrow_keys_on_the_button_move_the_focus(self):
        for key, expected in tables.ARROWS_ON_THE_BUTTON:
            with self.subTest(key):
                self.page.focus_control('Button1')
                # The page names the arrow keys ArrowUp, ArrowDown and so on.
                self.page.press('Arrow' + key)
                self.page.wait_for_focus(expected)

    def test_arrow_keys_in_an_edit_box_keep_the_focus(self):
        self.page.focus_control('Edit2')
        self.page.type_text('5')
        self.page.press('ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight')
        # A character typed now lands in whichever control has the focus.
        self.page.type_text('7')
        self.page.wait_for_text('Edit2', '57')
        self.assertEqual(self.page.focused(), 'Edit2')

    def test_escape_changes_nothing(self):
        self.page.fill(('2', '3', '4'))
        self.page.press('Tab', 'Space')
        self.page.wait_for_text('Label5', '9')
        self.page.fill(('20', '30', '40'))
        for name, next_name in (('Edit1', 'Edit2'), ('Button1', 'Edit1')):
            with self.subTest(name):
                self.page.focus_control(name)
                # Tab after Escape shows that Escape was handled and left the
                # focus where it was.
                self.page.press('Escape', 'Tab')
                self.page.wait_for_focus(next_name)
                self.assertEqual([self.page.text(edit) for edit in EDITS], ['20', '30', '40'])
                self.assertEqual(self.page.text('Label5'), '9')
                self.assertEqual(self.page.state(), 'ready')
                self.assertFalse(self.page.dialog_open())


class Clicks(PageTestCase):

    def test_the_button_clicks_when_its_key_or_the_mouse_button_comes_up(self):
        for way, sides, expected in (('Space', ('4', '5', '6'), '15'),
                                     ('Enter', ('7', '8', '9'), '24'),
                                     ('mouse', ('10', '11', '12'), '33')):
            with self.subTest(way):
                self.page.fill(sides)
                self.page.focus_control('Button1')
                before = self.page.text('Label5')
                if way == 'mouse':
                    self.page.mouse_down('Button1')
                else:
                    self.page.key_down(way)
                try:
                    self.page.settle()
                    self.assertEqual(self.page.text('Label5'), before)
                finally:
                    if way == 'mouse':
                        self.page.mouse_up()
                    else:
                        self.page.key_up(way)
                self.page.wait_for_text('Label5', expected)
                self.assertEqual(self.page.focused(), 'Button1')

    def test_each_click_reads_the_entries_again(self):
        self.assertEqual(self.page.perimeter_of(('100', '200', '300')), '600')
        self.page.click('Edit2')
        self.page.press('End', 'Backspace')
        self.page.type_text('1')
        self.page.click('Button1')
        self.page.wait_for_text('Label5', '601')

    def test_enter_in_an_edit_box_selects_its_text_and_does_not_compute(self):
        self.assertEqual(self.page.perimeter_of(('1', '1', '1')), '3')
        self.page.fill(('12', '345', '6789'))
        for name in EDITS:
            with self.subTest(name):
                self.page.focus_control(name)
                self.page.press('End', 'Enter')
                length = len(self.page.text(name))
                browser.wait_until(lambda: self.page.selection(name) == (0, length),
                                   f'the text of {name} to be selected')
                self.page.settle()
                self.assertEqual(self.page.text('Label5'), '3')
                self.assertEqual(self.page.focused(), name)

    def test_the_result_grows_to_the_right_on_one_line(self):
        _, _, _, label_height = self.page.box('Label4')
        start = self.page.box('Label5')
        smallest = ('-2147483648', '-2147483648', '-2147483648')
        self.assertEqual(self.page.perimeter_of(smallest), '-6442450944')
        left, top, width, height = self.page.box('Label5')
        self.assertEqual((left, top), start[:2])
        self.assertGreater(width, 50)
        self.assertLessEqual(abs(height - label_height), TOLERANCE)


class Sums(PageTestCase):

    def test_sums_of_typed_sides(self):
        # Real keys, including the characters of the prefixes and signs.
        for row in browser.TYPED_SUMS:
            if row['name'] not in ('small', 'leading blanks', 'prefixed bases', 'signs', 'largest'):
                continue
            sides, expected = tuple(row['sides']), row['sum']
            with self.subTest(row['name'], sides=sides):
                self.assertNotEqual(self.page.text('Label5'), expected)
                self.page.fill(sides)
                self.page.press('Tab', 'Space')
                self.page.wait_for_text('Label5', expected)

    def test_every_sum_of_the_table(self):
        for row in browser.SUMS:
            sides, expected = tuple(row['sides']), row['sum']
            with self.subTest(row['name'], sides=sides):
                self.assertEqual(self.page.perimeter_of(sides), expected)


if __name__ == '__main__':
    unittest.main()
