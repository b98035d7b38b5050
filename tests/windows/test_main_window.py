"""End-to-end tests of the Windows program's main window under Wine: its
place, its owner, its controls, the keyboard and the sums, with real X key
presses, read through the inspector.

The program is $TRIANGLE_EXE (default: the Windows build's). Each test class
shares one running program where its tests can put it back into a known
state; a test that ends the program starts one of its own.
"""

import unittest

import wine_harness
from wine_harness import ProgramTestCase

WS_MAXIMIZEBOX = 0x00010000
WS_MINIMIZEBOX = 0x00020000
WS_THICKFRAME = 0x00040000
WS_SYSMENU = 0x00080000
WS_CAPTION = 0x00C00000
WS_MINIMIZE = 0x20000000
ROLE_SYSTEM_TEXT = 42
EDITS = ('Edit1', 'Edit2', 'Edit3')
TAB_RING = wine_harness.tables.TAB_RING


def setUpModule():
    wine_harness.shared_desktop()


class WindowAtStart(ProgramTestCase):
    """What the program shows before any input. Nothing here changes it."""

    def test_client_area_is_placed_at_the_stored_position(self):
        window = self.app.record(self.app.main['hwnd'])
        self.assertEqual(window['text'], wine_harness.PROGRAM_TITLE)
        self.assertEqual(window['client'], wine_harness.tables.LAYOUT['client'])
        frame = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
        self.assertEqual(window['style'] & frame, frame)

    def test_application_window_owns_the_main_window_and_carries_the_taskbar_button(self):
        owner = self.app.record(self.app.main['owner'])
        self.assertEqual((owner['class'], owner['text']), (wine_harness.APPLICATION_CLASS, 'triangle'))
        left, top, right, bottom = owner['rect']
        self.assertEqual((right - left, bottom - top), (0, 0))
        self.assertTrue(owner['visible'])
        self.assertEqual(owner['owner'], 0)
        # What the window manager sees: the application's window is listed
        # under the program's name; the owned main window stays off the taskbar.
        clients = wine_harness.x11.run_tool(['xprop', '-root', '_NET_CLIENT_LIST'], self.app.env)
        self.assertIn(hex(owner['xid']), clients)
        self.assertIn('"triangle"', self.app.x_property(owner, '_NET_WM_NAME'))
        self.assertNotIn('SKIP_TASKBAR', self.app.x_property(owner, '_NET_WM_STATE'))
        self.assertIn('_NET_WM_STATE_SKIP_TASKBAR', self.app.x_property(self.app.main, '_NET_WM_STATE'))

    def test_controls_in_window_order_with_ids_classes_and_texts(self):
        # Each label that names an edit box stands right before it, where
        # screen readers look for a control's name; the rest keep the Tab
        # order, then the creation order.
        children = self.app.inspector.query('children', self.app.main['hwnd'])
        self.assertEqual([(c['id'], c['class'], c['text']) for c in children], [
            (104, 'Static', 'АВ'), (100, 'Edit', ''),
            (105, 'Static', 'ВС'), (101, 'Edit', ''),
            (106, 'Static', 'АС'), (102, 'Edit', ''),
            (103, 'Button', 'Обчислити периметр'),
            (107, 'Static', 'Р='), (108, 'Static', ''),
        ])
        self.assertTrue(all(c['visible'] and c['enabled'] for c in children))

    def test_controls_sit_where_the_form_puts_them(self):
        # Edit boxes keep the form's width, their height follows the font;
        # labels size themselves to their text, an empty one to 1 x 1.
        for name, place in wine_harness.tables.LAYOUT['controls'].items():
            with self.subTest(name):
                self.assertEqual(self.app.client_rect(name)[:len(place)], tuple(place))

    def test_focus_starts_in_the_first_edit_box(self):
        self.assertEqual(self.app.focused_control(), 'Edit1')
        self.assertEqual(self.app.focus()['active'], self.app.main['hwnd'])


class ScreenReaderNames(ProgramTestCase):
    """What a screen reader names each edit box after: the static right
    before it in the window order, and the name oleacc gives it."""

    LABELS = (('Edit1', 'АВ'), ('Edit2', 'ВС'), ('Edit3', 'АС'))

    def test_each_edit_box_is_named_after_its_label(self):
        for name, label in self.LABELS:
            with self.subTest(name):
                hwnd = self.app.controls()[name]['hwnd']
                before = self.app.inspector.query('previous', hwnd)
                self.assertEqual((before['class'], before['text']), ('Static', label))
                accessible = self.app.inspector.query('accessible', hwnd)
                self.assertEqual((accessible['name'], accessible['role']), (label, ROLE_SYSTEM_TEXT))

    def test_the_button_is_named_after_its_caption(self):
        # Wine's oleacc gives the button the role of a plain client area,
        # so only its name is checked.
        accessible = self.app.inspector.query('accessible', self.app.controls()['Button1']['hwnd'])
        self.assertEqual(accessible['name'], 'Обчислити периметр')


class Keyboard(ProgramTestCase):

    def setUp(self):
        super().setUp()
        self.app.focus_control('Edit1')

    def step(self, key, expected):
        self.app.press(key)
        self.app.wait_for_focus(expected)

    def test_tab_and_shift_tab_go_round_the_four_stops(self):
        for expected in TAB_RING[1:] + TAB_RING[:1]:
            self.step('Tab', expected)
        for expected in reversed(TAB_RING):
            self.step('shift+Tab', expected)

    def test_arrow_keys_on_the_button_move_through_the_ring(self):
        for key, expected in wine_harness.tables.ARROWS_ON_THE_BUTTON:
            with self.subTest(key=key):
                self.app.focus_control('Button1')
                self.step(key, expected)

    def test_arrow_keys_in_an_edit_box_move_the_caret(self):
        self.app.fill(('123', '', ''))
        self.app.focus_control('Edit1')
        self.app.press('End', 'Left', 'Left', 'Up', 'Down', 'Right')
        # Typing marks where the caret went: after the second digit.
        self.app.press('x')
        self.app.wait_for_text('Edit1', '12x3')
        self.assertEqual(self.app.focused_control(), 'Edit1')

    def test_an_edit_box_entered_by_the_keyboard_selects_its_text(self):
        self.app.fill(('12', '345', ''))
        for key, name, length in (('shift+Tab', 'Edit2', 3), ('shift+Tab', 'Edit1', 2),
                                  ('Tab', 'Edit2', 3)):
            with self.subTest(key=key, name=name):
                self.step(key, name)
                self.assertEqual(self.app.selection(name), (0, length))

    def test_enter_in_an_edit_box_selects_its_text_and_computes_nothing(self):
        before = self.app.text('Label5')
        self.app.fill(('1', '2', '30'))
        self.assertEqual(self.app.selection('Edit3'), (2, 2))
        self.app.press('Return')
        wine_harness.wait_until(lambda: self.app.selection('Edit3') == (0, 2),
                                'Enter to select the text of Edit3')
        self.assertEqual(self.app.text('Label5'), before)
        self.assertEqual(self.app.focused_control(), 'Edit3')

    def test_escape_changes_nothing(self):
        self.app.fill(('4', '5', '6'))
        before = self.app.text('Label5')
        self.app.press('Escape', 'End', '7')
        # The 7 arrives after the Escape: once it shows, the Escape is handled.
        self.app.wait_for_text('Edit3', '67')
        self.assertTrue(self.app.alive())
        self.assertEqual(self.app.text('Label5'), before)
        self.assertEqual({w['class'] for w in self.app.top_levels() if w['visible']},
                         {wine_harness.APPLICATION_CLASS, wine_harness.MAIN_CLASS})

    def test_space_or_enter_on_the_button_clicks_it_when_released(self):
        for key, sides, expected in (('space', ('7', '8', '9'), '24'), ('Return', ('10', '20', '12'), '42')):
            with self.subTest(key=key):
                self.app.fill(sides)
                self.app.focus_control('Button1')
                before = self.app.text('Label5')
                self.app.key_down(key)
                try:
                    wine_harness.wait_until(self.app.button_pushed, 'Button1 to show as pushed')
                    self.assertEqual(self.app.text('Label5'), before)
                finally:
                    self.app.key_up(key)
                self.app.wait_for_text('Label5', expected)
                self.assertFalse(self.app.button_pushed())

    def test_enter_on_the_button_clicks_it_once(self):
        self.app.fill(('10', '20', '12'))
        self.app.focus_control('Button1')
        self.app.press('Return')
        self.app.wait_for_text('Label5', '42')
        # A second click would report the now invalid entry in a dialog
        # before the Tab below is handled.
        self.app.fill(('x', '1', '1'))
        self.app.focus_control('Button1')
        self.app.press('Return')
        dialog = self.app.wait_for_dialog()
        dialog.answer('Return')
        dialog.wait_until_closed()
        self.app.wait_for_focus('Button1')
        self.step('Tab', 'Edit1')
        self.assertFalse([w for w in self.app.top_levels(wine_harness.DIALOG_CLASS) if w['visible']])
        self.assertEqual(self.app.text('Label5'), '42')


class Sums(ProgramTestCase):
    """Label5 after a click, for entries by the integer rules; sums are exact."""

    def test_sums(self):
        for row in wine_harness.tables.TYPED_SUMS:
            with self.subTest(row['name'], sides=row['sides']):
                self.assertEqual(self.app.perimeter_of(tuple(row['sides'])), row['sum'])

    def test_label5_grows_from_its_corner_to_fit_the_sum(self):
        self.app.perimeter_of(('2147483647', '2147483647', '2147483647'))
        left, top, width, height = self.app.client_rect('Label5')
        self.assertEqual([left, top], wine_harness.tables.LAYOUT['controls']['Label5'][:2])
        self.assertGreater(width, 40)
        self.assertGreater(height, 10)


class Resizing(ProgramTestCase):

    def test_a_smaller_window_moves_no_control_and_label5_stays_on_one_line(self):
        self.app.perimeter_of(('2147483647', '2147483647', '2147483647'))
        before = {name: self.app.client_rect(name) for name in wine_harness.CONTROL_IDS}
        wine_harness.x11.run_tool(['xdotool', 'windowsize', str(self.app.main['xid']), '120', '100'],
                                  self.app.env)
        wine_harness.wait_until(
            lambda: self.app.record(self.app.main['hwnd'])['client'][2:] == [120, 100],
            'the client area to shrink to 120 x 100')
        self.assertEqual({name: self.app.client_rect(name) for name in wine_harness.CONTROL_IDS}, before)


class Taskbar(ProgramTestCase):
    """The taskbar button is the application window's: a taskbar asks the
    window manager to iconify that window, and to activate it again."""

    def minimised(self, window):
        return bool(self.app.record(window['hwnd'])['style'] & WS_MINIMIZE)

    def test_minimising_and_restoring_through_the_taskbar_button(self):
        application = self.app.record(self.app.main['owner'])
        main = self.app.main
        # Either way of minimising, the title bar's box of the main window or
        # the taskbar button, minimises the application window with it.
        for way, window in (('taskbar button', application), ('minimise box', main)):
            with self.subTest(way):
                self.app.focus_control('Edit2')
                wine_harness.x11.run_tool(['xdotool', 'windowminimize', str(window['xid'])], self.app.env)
                wine_harness.wait_until(lambda: self.minimised(application) and not self.app.record(
                    main['hwnd'])['visible'], 'the program to be minimised')
                wine_harness.x11.run_tool(['xdotool', 'windowactivate', str(application['xid'])], self.app.env,
                                          check=False)
                wine_harness.wait_until(lambda: not self.minimised(application) and self.app.record(
                    main['hwnd'])['visible'], 'the program to be restored')
                wine_harness.wait_until(lambda: self.app.focus()['active'] == main['hwnd'],
                                        'the main window to be active again')
                self.app.wait_for_focus('Edit2')
                self.assertEqual(self.app.record(main['hwnd'])['client'], [918, 213, 263, 258])


class Closing(unittest.TestCase):

    def launch(self):
        app = wine_harness.shared_desktop().launch(ProgramTestCase.program())
        self.addCleanup(app.kill)
        app.wait_until_ready()
        return app

    def test_alt_f4_ends_the_program_with_exit_code_0(self):
        app = self.launch()
        app.close()
        self.assertEqual(app.wait_exit(), 0)

    def test_the_close_box_ends_the_program_with_exit_code_0(self):
        app = self.launch()
        app.click_close_box(app.main)
        self.assertEqual(app.wait_exit(), 0)


if __name__ == '__main__':
    unittest.main()
