"""End-to-end tests of the browser program on other screens and inputs: a
screen of two device pixels to the CSS pixel, the browser zoomed to 150 %,
a phone 320 CSS pixels wide, taps on a touch screen, and a page that does
no work while it waits.

Chromium's zoom (Ctrl+plus) makes a CSS pixel larger and the viewport
narrower in CSS pixels by the same factor, and devicePixelRatio reports it:
a 1024 x 768 window at 150 % is a viewport of 683 x 512 CSS pixels at a
ratio of 1.5, which is what DevTools' Emulation.setDeviceMetricsOverride
sets here. (Its setPageScaleFactor is a pinch zoom, which scales the
picture and leaves the layout alone.)

The screenshots at a ratio of 2 and at 320 pixels wide go next to the site,
as screenshot-dpr2.png and screenshot-320.png.
"""

import base64
import os
import time
import unittest

import browser
import png
from browser import EDITS, PageTestCase

TOLERANCE = 1
CONTROLS = (*EDITS, 'Button1', 'Label1', 'Label2', 'Label3', 'Label4', 'Label5')
# Text is drawn in black; frames, gradients, outlines and the form are far lighter.
INK_LEVEL = 96
SIDES, SUM = ('3', '4', '5'), '12'


def screenshot_path(name):
    return os.path.join(os.path.dirname(os.path.abspath(browser.site_folder())), name)


def contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


def emulate(driver, width, height, ratio, mobile=False):
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': mobile})


class Scaled(PageTestCase):
    """The page at a device pixel ratio of 2 and zoomed to 150 %: the form,
    every control and every text grow as one, and each text is drawn whole
    inside its control."""

    SCREENS = {
        'ratio 2': (1024, 768, 2, 'screenshot-dpr2.png'),
        'zoom 150 %': (683, 512, 1.5, None),
    }

    def setUp(self):
        self.page = None

    def tearDown(self):
        if self.page is not None:
            super().tearDown()
        self.browser.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def load(self, width, height, ratio):
        emulate(self.browser.driver, width, height, ratio)
        self.page = self.open()
        self.page.put_sides(SIDES)
        self.page.click('Button1')
        self.page.wait_for_text('Label5', SUM)
        self.page.settle()
        return self.page

    def test_the_layout_grows_as_one_and_every_text_lies_inside_its_control(self):
        for screen, (width, height, ratio, saved_as) in self.SCREENS.items():
            with self.subTest(screen):
                page = self.load(width, height, ratio)
                self.assertEqual(page.js('return devicePixelRatio'), ratio)
                self.assertEqual(page.viewport(), (width, height))
                self.assertLessEqual(page.js('return document.documentElement.scrollWidth'), width)
                # In CSS pixels, everything stands where it does at a ratio of 1.
                for name, place in browser.LAYOUT['controls'].items():
                    if name != 'Label5':  # It has grown to hold the sum.
                        box = page.box(name)[:len(place)]
                        self.assertTrue(all(abs(a - b) <= TOLERANCE for a, b in zip(box, place)),
                                        f'{name} at {box}, stored {place}')
                if saved_as:
                    with open(screenshot_path(saved_as), 'wb') as file:
                        file.write(page.screenshot())
                # In the device's pixels, every text is drawn inside its control.
                form = page.box('Form1', origin=None)
                picture = png.Picture(clip(page, form))
                # The form may start at half a pixel: one pixel more or less.
                self.assertLessEqual(abs(picture.width - form[2] * ratio), TOLERANCE)
                self.assertLessEqual(abs(picture.height - form[3] * ratio), TOLERANCE)
                for name in CONTROLS:
                    x, y, w, h = (round(value * ratio) for value in page.box(name, origin=None))
                    x, y = x - round(form[0] * ratio), y - round(form[1] * ratio)
                    margin = round(4 * ratio)
                    ink = picture.ink((x - margin, y - margin, w + 2 * margin, h + 2 * margin), INK_LEVEL)
                    self.assertIsNotNone(ink, f'no text drawn in {name}')
                    # The text of a box or a button keeps off its frame.
                    inset = 0 if name.startswith('Label') else round(ratio)
                    inside = (x + inset, y + inset, w - 2 * inset, h - 2 * inset)
                    self.assertTrue(contains(inside, ink), f'{name}: text at {ink}, control at {inside}')
                    # The text grew with the ratio: the labels' capitals and
                    # digits are more than half their 16 pixels high.
                    if name.startswith('Label'):
                        self.assertGreater(ink[3], 8 * ratio, f'{name}: text at {ink}')


def clip(page, area):
    """A PNG of an area of the page (CSS pixels), at the device's resolution."""
    left, top, width, height = area
    shot = page.driver.execute_cdp_cmd('Page.captureScreenshot', {
        'format': 'png', 'clip': {'x': left, 'y': top, 'width': width, 'height': height, 'scale': 1}})
    return base64.b64decode(shot['data'])


class Phone(PageTestCase):
    """A small phone: 320 CSS pixels wide at a ratio of 2, laid out as a
    phone's browser lays out a page (mobile), with touch input."""

    WIDTH, HEIGHT = 320, 568

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        emulate(cls.browser.driver, cls.WIDTH, cls.HEIGHT, 2, mobile=True)
        cls.browser.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})

    def tap(self, element_id):
        x, y = self.page.centre(element_id)
        self.page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        self.page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def test_the_whole_client_area_is_in_view_without_scrolling_sideways(self):
        self.assertEqual(self.page.viewport()[0], self.WIDTH)
        self.assertLessEqual(self.page.js('return document.documentElement.scrollWidth'), self.WIDTH)
        left, top, width, height = self.page.box('Form1', origin=None)
        self.assertEqual((width, height), tuple(browser.LAYOUT['client'][2:]))
        self.assertTrue(0 <= left and left + width <= self.WIDTH and 0 <= top, (left, top, width, height))
        with open(screenshot_path('screenshot-320.png'), 'wb') as file:
            file.write(self.page.screenshot())

    def test_a_tap_on_an_edit_box_focuses_it_and_selects_its_text(self):
        self.page.put_sides(('12', '345', '6789'))
        for name, text in zip(EDITS, ('12', '345', '6789')):
            with self.subTest(name):
                self.tap('Button1' if name == 'Edit1' else EDITS[0])
                self.tap(name)
                self.page.wait_for_focus(name)
                browser.wait_until(lambda: self.page.selection(name) == (0, len(text)),
                                   f'{name} to have all its text selected')

    def test_a_tap_on_the_button_computes(self):
        self.page.put_sides(SIDES)
        self.tap('Button1')
        self.page.wait_for_text('Label5', SUM)
        self.assertEqual(self.page.focused(), 'Button1')


# Counts every call that schedules work for later, from before the page's
# own scripts run.
_SCHEDULING_COUNTER = r"""
(() => {
  const calls = {};
  Object.defineProperty(window, '__triangleScheduled', {value: calls});
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback', 'postMessage']) {
    const original = window[name];
    if (typeof original != 'function') continue;
    calls[name] = 0;
    window[name] = function (...args) {
      calls[name] += 1;
      return original.apply(this, args);
    };
  }
})();
"""


class Idle(PageTestCase):
    """Once the program waits for the page it runs nothing: no timer, no
    animation frame, no polling, neither at the form nor with the error
    dialog open. Over five seconds the page schedules nothing, and
    Chromium's own counts see no script run, no style recalculated and no
    layout made. (The main thread's task time does not stay at zero even
    for a plain HTML page: its edit box's caret blinks, and Chromium does
    some work of its own; it is only reported.)"""

    SECONDS = 5
    # Less than a millisecond of script: Chromium rounds what it records.
    SCRIPT_ALLOWED = 0.001

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.browser.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': _SCHEDULING_COUNTER})

    def activity(self):
        """What the page did over SECONDS: Chromium's metrics (seconds, or
        counts) and the calls that schedule work."""
        driver = self.page.driver
        driver.execute_cdp_cmd('Performance.enable', {})
        try:
            def metrics():
                values = driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
                return {metric['name']: metric['value'] for metric in values}

            before, scheduled_before = metrics(), self.page.js('return {...window.__triangleScheduled}')
            time.sleep(self.SECONDS)
            after, scheduled_after = metrics(), self.page.js('return {...window.__triangleScheduled}')
        finally:
            driver.execute_cdp_cmd('Performance.disable', {})
        changes = {name: after[name] - before[name]
                   for name in ('TaskDuration', 'ScriptDuration', 'RecalcStyleCount', 'LayoutCount')}
        scheduled = {name: scheduled_after[name] - count for name, count in scheduled_before.items()}
        return changes, scheduled

    def check_idle(self):
        self.page.settle(0.5)
        changes, scheduled = self.activity()
        print(f'\n  {self.SECONDS} s waiting: task time {changes["TaskDuration"] * 1000:.1f} ms, '
              f'script time {changes["ScriptDuration"] * 1000:.1f} ms', end=' ', flush=True)
        self.assertIn('setTimeout', scheduled, 'the counter is not in the page')
        self.assertEqual(scheduled, dict.fromkeys(scheduled, 0))
        self.assertLess(changes['ScriptDuration'], self.SCRIPT_ALLOWED, changes)
        self.assertEqual((changes['RecalcStyleCount'], changes['LayoutCount']), (0, 0), changes)

    def test_the_waiting_form_runs_nothing(self):
        self.check_idle()

    def test_the_waiting_error_dialog_runs_nothing(self):
        self.page.put_sides(('x', '1', '1'))
        self.page.click('Button1')
        self.page.wait_for_dialog()
        self.check_idle()
        self.page.press('Enter')
        self.page.wait_until_dialog_closed()


class PhoneSettings(unittest.TestCase):
    """The page tells a phone to lay it out at the phone's own width."""

    def test_the_page_asks_for_the_device_width(self):
        with open(os.path.join(browser.site_folder(), 'index.html'), encoding='utf-8') as file:
            self.assertIn('<meta name="viewport" content="width=device-width, initial-scale=1">', file.read())
