"""End-to-end tests of the browser program for the people who read it with a
screen reader or see it in other colours, in headless Chromium: axe-core's
audit in every state the page has, in both colour schemes, under forced
colours and 320 pixels wide; the result announced as a live region; the
page's outline; the contrast of the controls' borders and focus rings; and
the result selected as text.

The screenshots in dark mode and in forced colours, with the error dialog
open over a result, go next to the site as screenshot-dark.png and
screenshot-forced-colors.png (the one 320 pixels wide is test_devices').
"""

import os
import unittest

import browser
import png
from browser import PageTestCase

SIDES, SUM = ('2', '3', '4'), '9'
BAD_SIDES = ('2', 'x', '4')


def screenshot_path(name):
    return os.path.join(os.path.dirname(os.path.abspath(browser.site_folder())), name)


def walk_states(page):
    """Takes the page through each of its states, yielding the state's name
    once it is there: at start, with a result, with the error dialog open,
    and after the program has ended (Cancel in the dialog)."""
    yield 'at start'
    if page.perimeter_of(SIDES) != SUM:
        raise AssertionError(f'Label5 does not show {SUM!r}')
    yield 'with a result'
    page.put_sides(BAD_SIDES)
    page.click('Button1')
    page.wait_for_dialog()
    yield 'with the error dialog open'
    page.click('MessageDialogCancel')
    page.wait_until_ended()
    yield 'after the program ended'


class Audit(PageTestCase):
    """Runs axe-core in each state of the page, in the page as this class
    emulates it: `media` features and a phone's `screen` (width, height);
    `emulated` is a script's expression that is true once they hold."""

    media = {}
    screen = None
    emulated = 'true'

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if cls.media:
            cls.browser.open('about:blank', ready=False).emulate_media(**cls.media)
        if cls.screen:
            width, height = cls.screen
            cls.browser.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': width, 'height': height, 'deviceScaleFactor': 2, 'mobile': True})

    def test_axe_finds_nothing_in_any_state(self):
        self.assertTrue(self.page.js(f'return {self.emulated}'), self.emulated)
        for state in walk_states(self.page):
            with self.subTest(state):
                self.assertEqual(self.page.axe_violations(), [], f'axe-core in Chromium, {state}')


class PlantedViolation(PageTestCase):
    def test_the_audit_fails_on_an_edit_box_without_its_label(self):
        self.page.js('document.getElementById("Label1").removeAttribute("for")')
        violations = self.page.axe_violations()
        self.assertTrue(any(line.startswith('label:') and '#Edit1' in line for line in violations), violations)


class DarkAudit(Audit):
    media = {'prefers_color_scheme': 'dark'}
    emulated = 'matchMedia("(prefers-color-scheme: dark)").matches'


class ForcedColoursAudit(Audit):
    media = {'forced_colors': 'active'}
    emulated = 'matchMedia("(forced-colors: active)").matches'


class NarrowAudit(Audit):
    screen = (320, 568)
    emulated = 'document.documentElement.clientWidth === 320'


# Records each change of Label5's text as the text it then has: what a
# live region's change gives a screen reader to say.
_WATCH_RESULT = """
const label = document.getElementById('Label5');
window.__resultChanges = [];
new MutationObserver(() => window.__resultChanges.push(label.textContent))
  .observe(label, {childList: true, characterData: true, subtree: true});
"""


class ResultAnnounced(PageTestCase):
    def live_region(self, element_id):
        """The live-region properties of an element in Chromium's
        accessibility tree: {'live': ..., 'atomic': ..., 'relevant': ...}."""
        driver = self.page.driver
        document = driver.execute_cdp_cmd('DOM.getDocument', {'depth': 0})
        node = driver.execute_cdp_cmd('DOM.querySelector', {
            'nodeId': document['root']['nodeId'], 'selector': f'#{element_id}'})
        tree = driver.execute_cdp_cmd('Accessibility.getPartialAXTree', {
            'nodeId': node['nodeId'], 'fetchRelatives': False})
        properties = {p['name']: p['value'].get('value') for p in tree['nodes'][0].get('properties', [])}
        return {name: properties.get(name) for name in ('live', 'atomic', 'relevant')}

    def changes(self):
        return self.page.js('return window.__resultChanges')

    def test_the_result_is_a_polite_atomic_live_region_and_the_captions_are_not(self):
        self.assertEqual(self.live_region('Label5'), {'live': 'polite', 'atomic': True, 'relevant': 'additions text'})
        for name in ('Label1', 'Label2', 'Label3'):
            with self.subTest(name):
                self.assertEqual(self.live_region(name), {'live': None, 'atomic': None, 'relevant': None})

    def test_a_new_sum_is_told_once_and_the_same_sum_or_a_failed_one_not_at_all(self):
        self.page.js(_WATCH_RESULT)
        self.assertEqual(self.page.perimeter_of(SIDES), SUM)
        self.assertEqual(self.page.focused(), 'Button1', 'the sum moved the focus')
        self.assertEqual(self.page.perimeter_of(('3', '4', '5')), '12')
        self.page.settle()
        self.assertEqual(self.changes(), [SUM, '12'])
        with self.subTest('the same sum again'):
            self.page.click('Button1')
            self.page.settle()
            self.assertEqual(self.changes(), [SUM, '12'])
        with self.subTest('a failed sum'):
            self.page.put_sides(BAD_SIDES)
            self.page.click('Button1')
            self.page.wait_for_dialog()
            self.page.press('Enter')
            self.page.wait_until_dialog_closed()
            self.page.settle()
            self.assertEqual(self.changes(), [SUM, '12'])
            self.assertEqual(self.page.text('Label5'), '12')

    def test_the_result_can_be_selected_and_the_captions_not(self):
        self.assertEqual(self.page.perimeter_of(('100', '200', '300')), '600')
        x, y = self.page.centre('Label5')
        for clicks in (1, 2):
            for event in ('mousePressed', 'mouseReleased'):
                self.page.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
                    'type': event, 'x': x, 'y': y, 'button': 'left', 'clickCount': clicks})
        self.page.wait('return getSelection().toString() === "600"', 'a double click to select the result')
        self.assertEqual(self.page.js('return getComputedStyle(document.getElementById("Label1")).userSelect'),
                         'none')


class Outline(PageTestCase):
    def test_one_main_landmark_holds_the_window_and_then_the_end_notice(self):
        self.assertEqual(self.page.js('return [...document.querySelectorAll("main")].length'), 1)
        self.assertTrue(self.page.js('return document.getElementById("Form1").closest("main") !== null'))
        self.assertEqual(len(self.page.accessible('main')), 1)
        self.page.put_sides(BAD_SIDES)
        self.page.click('Button1')
        self.page.wait_for_dialog()
        self.page.press('Escape')
        self.page.wait_until_ended()
        self.assertTrue(self.page.js('return document.getElementById("ProgramEnded").closest("main") !== null'))

    def test_one_heading_that_screen_readers_read_and_the_window_does_not_show(self):
        self.assertEqual(self.page.js('return [...document.querySelectorAll("h1")].map(h => h.textContent)'),
                         [browser.PROGRAM_TITLE])
        self.assertEqual(len(self.page.accessible('heading', browser.PROGRAM_TITLE)), 1)
        heading = self.page.box(self.page.js('const h = document.querySelector("h1"); h.id = "Heading"; return h.id'),
                                origin=None)
        self.assertLessEqual(heading[2] * heading[3], 1, heading)

    def test_the_page_describes_itself_and_its_theme_colour_follows_the_scheme(self):
        description = self.page.js('return document.querySelector("meta[name=description]")?.content ?? ""')
        self.assertGreater(len(description), len(browser.PROGRAM_TITLE))
        themes = self.page.js('return [...document.querySelectorAll("meta[name=theme-color]")]'
                              '.map(m => [m.media, m.content])')
        self.assertEqual([media for media, _ in themes],
                         ['(prefers-color-scheme: light)', '(prefers-color-scheme: dark)'])
        self.assertNotEqual(themes[0][1], themes[1][1])


# The contrast of two colours by WCAG's formula, from computed styles.
_CONTRASTS = """
const luminance = (colour) => {
  const [r, g, b] = colour.match(/[\\d.]+/g).slice(0, 3).map(Number).map(c => {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
};
const contrast = (a, b) => {
  const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (high + 0.05) / (low + 0.05);
};
const style = (id) => getComputedStyle(document.getElementById(id));
const window_ = style('Form1').backgroundColor;
const result = {};
for (const id of ['Edit1', 'Button1']) {
  result[id + ' border'] = contrast(style(id).borderTopColor, window_);
}
result['Edit1 field border'] = contrast(style('Edit1').borderTopColor, style('Edit1').backgroundColor);
document.getElementById('Edit1').focus();
result['focus ring'] = contrast(style('Edit1').outlineColor, window_);
result['focus ring on the field'] = contrast(style('Edit1').outlineColor, style('Edit1').backgroundColor);
return result;
"""


class Colours(PageTestCase):
    """Both colour schemes keep 3:1 for the controls' borders and focus
    rings, which axe does not measure (it measures text); under forced
    colours the controls are drawn in the system's colours. The
    screenshots are looked at as pictures."""

    def setUp(self):
        self.page = None

    def tearDown(self):
        browser.Page(self.browser.driver).emulate_media(prefers_color_scheme='', forced_colors='')
        if self.page is not None:
            super().tearDown()

    def load(self, **media):
        self.browser.open('about:blank', ready=False).emulate_media(**media)
        self.page = self.open()

    def shoot_dialog_over_a_result(self, name):
        self.assertEqual(self.page.perimeter_of(SIDES), SUM)
        self.page.put_sides(BAD_SIDES)
        self.page.click('Button1')
        self.page.wait_for_dialog()
        self.page.settle()
        data = self.page.screenshot()
        with open(screenshot_path(name), 'wb') as file:
            file.write(data)
        return png.Picture(data)

    def test_borders_and_focus_rings_keep_3_to_1_in_both_schemes(self):
        for scheme in ('light', 'dark'):
            self.load(prefers_color_scheme=scheme)
            for what, ratio in self.page.js(_CONTRASTS).items():
                with self.subTest(scheme=scheme, what=what):
                    self.assertGreaterEqual(ratio, 3, f'{what} in the {scheme} scheme')

    def test_dark_mode_darkens_the_page_the_window_and_the_dialog(self):
        self.load(prefers_color_scheme='dark')
        picture = self.shoot_dialog_over_a_result('screenshot-dark.png')
        for name in ('Form1', 'Edit1', 'MessageDialog'):
            with self.subTest(name):
                left, top, width, height = (round(v) for v in self.page.box(name, origin=None))
                # Inside the element's right end, clear of its border, its
                # text and of the dialog over the window.
                self.assertLess(picture.level(left + width - 4, top + 4), 64, name)
        self.assertLess(picture.level(2, 2), 64, 'the page')

    def test_forced_colours_draw_every_control_and_the_focus_in_system_colours(self):
        self.load(forced_colors='active')
        picture = self.shoot_dialog_over_a_result('screenshot-forced-colors.png')
        styles = self.page.js("""
            return ['Button1', 'MessageDialogOk'].map(id => getComputedStyle(document.getElementById(id)))
              .map(s => [s.backgroundImage, s.borderTopStyle, s.borderTopColor !== s.backgroundColor]);""")
        self.assertEqual(styles, [['none', 'solid', True]] * 2)
        canvas = picture.level(2, 2)
        # (Button1 lies under the dialog; its style is checked above.)
        for name in ('Form1', 'Edit1', 'MessageDialog', 'MessageDialogOk', 'MessageDialogCancel'):
            with self.subTest(name):
                left, top, width, height = (round(v) for v in self.page.box(name, origin=None))
                # The element's left edge stands out from the page behind it,
                # by its border or the window's outline.
                edge = [picture.level(x, top + height // 2) for x in range(left - 2, left + 2)]
                self.assertTrue(any(abs(level - canvas) > 100 for level in edge), (name, canvas, edge))
        ring = self.page.box('MessageDialogOk', origin=None)
        self.assertNotEqual(self.page.js('return getComputedStyle(document.activeElement).outlineStyle'), 'none')
        left, top, _, height = (round(v) for v in ring)
        self.assertTrue(any(abs(picture.level(x, top + height // 2) - canvas) > 60 for x in range(left - 4, left - 1)),
                        'no focus ring around OK')


if __name__ == '__main__':
    unittest.main()
