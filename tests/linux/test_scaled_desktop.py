"""End-to-end tests of the main window on scaled X11 desktops: Xft.dpi 96,
144 and 192, which is how GNOME and KDE scale a screen to 100 %, 150 % and
200 %. The whole layout grows as one: the client area, its place, every
control and every text, so that each caption still fits its control.

The screenshots of the window at each resolution go to $SCREENSHOT_DIR
(screenshot-dpi-96.png, ...) when it is set. $TRIANGLE names the program
(default: the default build's).
"""

import os
import re
import subprocess
import unittest

import harness
from test_error_report import ErrorDialog

# Room for the window at 200 %: its client area reaches x = 1836 + 526.
SCREEN = '2560x1600x24'
DPIS = (96, 144, 192)
# The client area in the screen's pixels: the stored one times the scale.
CLIENT_AREAS = {
    96: (918, 213, 263, 258),
    144: (1377, 320, 394, 387),
    192: (1836, 426, 526, 516),
}
# Places and sizes that the program takes from the form as they are; the
# labels' sizes and the edit boxes' heights are measured from their fonts.
STORED_EXTENTS = {
    'Edit1': (48, 40, 88, None),
    'Edit2': (48, 72, 88, None),
    'Edit3': (49, 104, 87, None),
    'Button1': (72, 192, 144, 39),
    'Label1': (16, 42, None, None),
    'Label2': (16, 72, None, None),
    'Label3': (16, 104, None, None),
    'Label4': (19, 148, None, None),
    'Label5': (49, 148, None, None),
}
CAPTIONED = ('Button1', 'Label1', 'Label2', 'Label3', 'Label4')
# Text is drawn in black; frames, gradients and the window are far lighter.
INK_LEVEL = 96

desktop = None


def setUpModule():
    global desktop
    desktop = harness.Desktop(screen=SCREEN, dpi=96).start()


def tearDownModule():
    desktop.stop()


def launch(dpi, env=None):
    desktop.set_dpi(dpi)
    app = desktop.launch(harness.program_path(), env=env)
    app.wait_until_ready()
    return app


def near(actual, expected, tolerance=1):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected, strict=True))


class Picture:
    """A grey-level copy of a part of the screen."""

    def __init__(self, env, area, saved_as=None):
        x, y, width, height = area
        crop = ['-crop', f'{width}x{height}+{x}+{y}', '+repage']
        if saved_as:
            subprocess.run(['import', '-window', 'root', *crop, saved_as], env=env, check=True, timeout=30)
        pgm = subprocess.run(['import', '-window', 'root', *crop, '-colorspace', 'gray', '-depth', '8', 'pgm:-'],
                             env=env, check=True, capture_output=True, timeout=30).stdout
        # "P5", width, height and 255, then after one blank the pixels.
        header = re.match(rb'P5\s+(\d+)\s+(\d+)\s+255\s', pgm)
        if header is None:
            raise ValueError(f'unexpected image from import: {pgm[:20]!r}')
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = pgm[header.end():header.end() + self.width * self.height]
        self.left, self.top = x, y

    def ink(self, area):
        """(left, top, width, height) around the dark pixels inside `area`
        (screen coordinates), or None when there are none."""
        x0, y0, width, height = area
        columns, rows = [], []
        for y in range(max(y0, self.top), min(y0 + height, self.top + self.height)):
            row = (y - self.top) * self.width
            for x in range(max(x0, self.left), min(x0 + width, self.left + self.width)):
                if self.pixels[row + x - self.left] < INK_LEVEL:
                    columns.append(x)
                    rows.append(y)
        if not columns:
            return None
        return min(columns), min(rows), max(columns) - min(columns) + 1, max(rows) - min(rows) + 1


class Layout:
    """The window of a program started at one resolution: its client area,
    its controls' extents on the screen, and the ink of their captions."""

    def __init__(self, dpi):
        app = launch(dpi)
        try:
            self.scale = app.scale
            self.client = app.client_geometry()
            origin_x, origin_y = self.client[:2]
            self.extents = {name: app.control_extents(name) for name in harness.FORM_CONTROLS}
            self.screen_extents = {name: (x + origin_x, y + origin_y, w, h)
                                   for name, (x, y, w, h) in self.extents.items()}
            folder = os.environ.get('SCREENSHOT_DIR')
            if folder:
                os.makedirs(folder, exist_ok=True)
            picture = Picture(desktop.env, self.client,
                              os.path.join(folder, f'screenshot-dpi-{dpi}.png') if folder else None)
            self.ink = {name: picture.ink(self.search_area(name)) for name in CAPTIONED}
        finally:
            app.kill()

    def search_area(self, name):
        """The control's extents and a margin around them that reaches no
        other control: a caption cut by its control shows as ink that ends
        at the control's edge, one spilling over as ink outside it."""
        x, y, width, height = self.screen_extents[name]
        margin = round(4 * self.scale)
        return x - margin, y - margin, width + 2 * margin, height + 2 * margin


class ScaledLayout(unittest.TestCase):
    """The window at 100 %, 150 % and 200 %, compared with the stored layout
    and with itself at 100 %."""

    layouts = {}

    @classmethod
    def setUpClass(cls):
        cls.layouts = {dpi: Layout(dpi) for dpi in DPIS}

    def test_client_area_has_the_stored_size_and_place_times_the_scale(self):
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                client = self.layouts[dpi].client
                self.assertTrue(near(client, CLIENT_AREAS[dpi]), f'client area {client}')

    def test_every_control_is_the_stored_one_times_the_scale(self):
        unscaled = self.layouts[96].extents
        for dpi in DPIS[1:]:
            layout = self.layouts[dpi]
            for name, stored in STORED_EXTENTS.items():
                with self.subTest(dpi=dpi, control=name):
                    # What the form does not give is what the control measured at 100 %.
                    expected = [value if value is not None else measured
                                for value, measured in zip(stored, unscaled[name])]
                    expected = [round(value * layout.scale) for value in expected]
                    self.assertTrue(near(layout.extents[name], expected),
                                    f'{name} at {layout.extents[name]}, expected {tuple(expected)}')

    def test_no_two_controls_overlap(self):
        for dpi in DPIS:
            extents = self.layouts[dpi].extents
            names = sorted(extents)
            for i, first in enumerate(names):
                for second in names[i + 1:]:
                    with self.subTest(dpi=dpi, pair=(first, second)):
                        self.assertFalse(overlap(extents[first], extents[second]),
                                         f'{first} {extents[first]} overlaps {second} {extents[second]}')

    def test_every_caption_is_drawn_whole_inside_its_control(self):
        for dpi in DPIS:
            layout = self.layouts[dpi]
            for name in CAPTIONED:
                with self.subTest(dpi=dpi, control=name):
                    ink = layout.ink[name]
                    self.assertIsNotNone(ink, f'no text drawn in {name}')
                    x, y, width, height = layout.screen_extents[name]
                    # The button's frame keeps its caption off its edges; a
                    # label may draw up to its last pixel.
                    inset = 2 if name == 'Button1' else 0
                    inside = (x + inset, y, width - 2 * inset, height)
                    self.assertTrue(contains(inside, ink), f'{name}: text at {ink}, control at {inside}')

    def test_every_caption_grows_with_the_scale(self):
        unscaled = self.layouts[96].ink
        for dpi in DPIS[1:]:
            layout = self.layouts[dpi]
            for name in CAPTIONED:
                with self.subTest(dpi=dpi, control=name):
                    grown = [size / base for size, base in zip(layout.ink[name][2:], unscaled[name][2:])]
                    # Hinting rounds each glyph to whole pixels, more so at small sizes.
                    self.assertTrue(all(abs(ratio - layout.scale) <= 0.15 * layout.scale for ratio in grown),
                                    f'{name}: text {layout.ink[name][2:]} at {dpi} dpi, '
                                    f'{unscaled[name][2:]} at 96 dpi')


def overlap(first, second):
    x1, y1, w1, h1 = first
    x2, y2, w2, h2 = second
    return x1 < x2 + w2 and x2 < x1 + w1 and y1 < y2 + h2 and y2 < y1 + h1


def contains(outer, inner):
    x1, y1, w1, h1 = outer
    x2, y2, w2, h2 = inner
    return x1 <= x2 and y1 <= y2 and x2 + w2 <= x1 + w1 and y2 + h2 <= y1 + h1


class WorksAt200Percent(unittest.TestCase):

    def test_a_sum_and_both_answers_of_the_error_dialog(self):
        app = launch(192)
        self.addCleanup(app.kill)
        app.fill(('1', '2', '3'))
        app.click_button()
        app.wait_for_text('Label5', '6')
        # Label5 measures its text in its font, as tall as the label beside it.
        _, _, width, height = app.control_extents('Label5')
        self.assertGreater(width, 1)
        self.assertTrue(near((height,), (app.control_extents('Label4')[3],)))

        app.fill(('abc', '2', '3'))
        app.click_button()
        dialog = ErrorDialog(app)
        dialog.wait_for_focus_on('OK')
        self.assertEqual(dialog.buttons(), ['OK', 'Cancel'])
        app.press('Return')
        dialog.wait_until_closed()
        app.wait_for_focus('Button1')
        self.assertEqual(app.text('Label5'), '6')

        app.click_button()
        dialog = ErrorDialog(app)
        dialog.wait_for_focus_on('OK')
        app.press('Escape')
        self.assertEqual(app.wait_exit(), 0)


class QtOverrides(unittest.TestCase):
    """Qt's own scale variables act as Qt users expect, on top of Xft.dpi."""

    def test_scale_variables(self):
        for variables, expected in (({'QT_SCALE_FACTOR': '2'}, CLIENT_AREAS[192]),
                                    ({'QT_SCREEN_SCALE_FACTORS': '1.5'}, CLIENT_AREAS[144]),
                                    ({'QT_ENABLE_HIGHDPI_SCALING': '0'}, CLIENT_AREAS[96])):
            with self.subTest(variables):
                desktop.set_dpi(192 if 'QT_ENABLE_HIGHDPI_SCALING' in variables else 96)
                app = desktop.launch(harness.program_path(), env=variables)
                try:
                    app.wait_for_window()
                    client = app.client_geometry()
                    self.assertTrue(near(client, expected), f'client area {client}')
                finally:
                    app.kill()


if __name__ == '__main__':
    unittest.main()
