"""End-to-end tests of the main window: the real executable under Xvfb,
driven with real key presses and read through the accessibility bus.

The program to test is $TRIANGLE (default: the default build's). Each test
class shares one running program where its tests can put it back into a
known state; a test that ends the program gets one of its own.
"""

import time
import unittest

import harness

EDITS = ('Edit1', 'Edit2', 'Edit3')


def setUpModule():
    harness.shared_desktop()


class WindowAtStart(harness.ProgramTestCase):
    """What the window shows before any input. Nothing here changes it."""

    def test_title_and_client_area(self):
        self.assertEqual(self.app.window_title(), harness.PROGRAM_TITLE)
        self.assertEqual(self.app.client_geometry(), tuple(harness.LAYOUT['client']))

    def test_controls_sit_where_the_form_puts_them(self):
        # Edit boxes keep the form's width, their height follows the font;
        # labels size themselves to their text.
        for name, place in harness.LAYOUT['controls'].items():
            with self.subTest(name):
                self.assertEqual(self.app.control_extents(name)[:len(place)], tuple(place))

    def test_screen_readers_see_a_window_named_by_its_title(self):
        window = self.app.accessible_window()
        self.assertEqual((window.getRoleName(), window.name), ('frame', harness.PROGRAM_TITLE))

    def test_focus_starts_in_the_first_edit_box(self):
        self.assertEqual(self.app.focused_control(), 'Edit1')

    def test_screen_reader_names(self):
        # The edit boxes take their names from the labels beside them.
        expected = {
            'Edit1': 'АВ', 'Edit2': 'ВС', 'Edit3': 'АС',
            'Button1': 'Обчислити периметр',
            'Label1': 'АВ', 'Label2': 'ВС', 'Label3': 'АС', 'Label4': 'Р=',
            'Label5': '',
        }
        for name, accessible_name in expected.items():
            with self.subTest(name):
                self.assertEqual(self.app.accessible_name(name), accessible_name)

    def test_edit_boxes_start_empty(self):
        for name in EDITS:
            with self.subTest(name):
                self.assertEqual(self.app.text(name), '')


class KeyboardNavigation(harness.ProgramTestCase):

    def test_tab_cycles_forward_through_edits_and_button(self):
        self.app.focus_control(harness.TAB_RING[0])
        for expected in harness.TAB_RING[1:] + harness.TAB_RING[:1]:
            self.app.press('Tab')
            self.app.wait_for_focus(expected)

    def test_shift_tab_cycles_backward(self):
        self.app.focus_control(harness.TAB_RING[0])
        for expected in reversed(harness.TAB_RING):
            self.app.press('shift+Tab')
            self.app.wait_for_focus(expected)

    def test_arrow_keys_on_the_button_move_the_focus(self):
        for key, expected in harness.ARROWS_ON_THE_BUTTON:
            with self.subTest(key):
                self.app.focus_control('Button1')
                self.app.press(key)
                self.app.wait_for_focus(expected)

    def test_arrow_keys_in_an_edit_box_keep_the_focus(self):
        self.app.type_into('Edit2', '5')
        self.app.press('Up', 'Down', 'Left', 'Right')
        # A character typed now lands in whichever control has the focus.
        self.app.type_text('7')
        self.app.wait_for_text('Edit2', '57')
        self.assertEqual(self.app.focused_control(), 'Edit2')


class Sums(harness.ProgramTestCase):

    def test_sums_are_exact(self):
        for row in harness.TYPED_SUMS:
            sides, expected = tuple(row['sides']), row['sum']
            with self.subTest(row['name'], sides=sides):
                # A result already on show would hide a click that did nothing.
                self.assertNotEqual(self.app.text('Label5'), expected)
                self.assertEqual(self.app.perimeter_of(sides), expected)

    def test_button_clicks_when_its_key_comes_up(self):
        pressed = self.app.desktop.atspi().STATE_PRESSED
        for key, sides, expected in (('space', ('4', '5', '6'), '15'),
                                     ('Return', ('7', '8', '9'), '24'),
                                     ('KP_Enter', ('10', '11', '12'), '33')):
            with self.subTest(key):
                self.app.fill(sides)
                self.app.focus_control('Button1')
                before = self.app.text('Label5')
                self.app.key_down(key)
                try:
                    self.app.wait_for_state('Button1', pressed)
                    self.assertEqual(self.app.text('Label5'), before)
                finally:
                    self.app.key_up(key)
                self.app.wait_for_text('Label5', expected)

    def test_each_click_reads_the_entries_again(self):
        self.assertEqual(self.app.perimeter_of(('100', '200', '300')), '600')
        self.app.click_button()
        self.assertEqual(self.app.text('Label5'), '600')
        self.app.type_into('Edit2', '201')
        self.app.click_button()
        self.assertEqual(self.app.text('Label5'), '601')

    def test_enter_in_an_edit_box_selects_its_text_and_does_not_compute(self):
        self.assertEqual(self.app.perimeter_of(('1', '1', '1')), '3')
        self.app.fill(('12', '345', '6789'))
        for name in EDITS:
            with self.subTest(name):
                self.app.focus_control(name)
                self.app.press('End', 'Return')
                length = len(self.app.text(name))
                harness.wait_until(lambda: self.app.selection(name) == (0, length),
                                   f'the text of {name} to be selected')
                self.assertEqual(self.app.text('Label5'), '3')

    def test_escape_changes_nothing(self):
        self.assertEqual(self.app.perimeter_of(('2', '3', '4')), '9')
        self.app.fill(('20', '30', '40'))
        for name, next_name in (('Edit1', 'Edit2'), ('Button1', 'Edit1')):
            with self.subTest(name):
                self.app.focus_control(name)
                # Tab after Escape shows that Escape was handled and left the
                # focus where it was.
                self.app.press('Escape', 'Tab')
                self.app.wait_for_focus(next_name)
                self.assertEqual([self.app.text(edit) for edit in EDITS], ['20', '30', '40'])
                self.assertEqual(self.app.text('Label5'), '9')
                self.assertTrue(self.app.alive())


class InvalidEntries(unittest.TestCase):
    """An invalid entry leaves the last result in place and the program running.

    How the error is reported is left to other tests; the report may block
    the window, so each case runs its own program.
    """

    def test_invalid_entry_leaves_the_result_alone(self):
        for sides in (('abc', '2', '3'), ('1', '', '3'), ('1', '2', '2147483648'), ('1.5', '2', '3')):
            with self.subTest(sides=sides):
                app = harness.shared_desktop().launch(harness.program_path())
                try:
                    app.wait_until_ready()
                    app.fill(('1', '2', '3'))
                    app.click_button()
                    self.assertEqual(app.text('Label5'), '6')
                    app.fill(sides)
                    app.click_button()
                    self.assertEqual(app.text('Label5'), '6')
                    self.assertTrue(app.alive())
                finally:
                    app.kill()


class TheSumIsAnnounced(unittest.TestCase):
    """What a screen reader hears of a sum: Label5's new name on the
    accessibility bus, once for each new sum, and nothing for the same sum
    again or for a failed one (the error dialog speaks for itself)."""

    def test_each_new_sum_renames_the_label_once(self):
        desktop = harness.shared_desktop()
        names = desktop.listen('object:property-change:accessible-name')
        self.addCleanup(names.close)
        app = desktop.launch(harness.program_path())
        self.addCleanup(app.kill)
        app.wait_until_ready()
        label = app.control('Label5')
        for step, sides, announced in (('a sum', ('2', '3', '4'), ['9']),
                                       ('the same sum again', ('2', '3', '4'), ['9']),
                                       ('another sum', ('20', '3', '4'), ['9', '27']),
                                       ('a failed sum', ('2', 'x', '4'), ['9', '27'])):
            with self.subTest(step):
                app.fill(sides)
                app.click_button()
                if step == 'a failed sum':
                    app.wait_for_accessible('alert')
                harness.wait_until(lambda: names.names_from(label) == announced, f'the events {announced!r}')
                # Time for an event that should not come.
                time.sleep(0.5)
                self.assertEqual(names.names_from(label), announced)


class Closing(unittest.TestCase):

    def test_closing_the_window_ends_the_program_with_exit_code_0(self):
        for way in ('close_with_alt_f4', 'click_close_box'):
            with self.subTest(way):
                app = harness.shared_desktop().launch(harness.program_path())
                try:
                    app.wait_until_ready()
                    app.type_into('Edit1', '5')
                    getattr(app, way)()
                    self.assertEqual(app.wait_exit(), 0)
                finally:
                    app.kill()


if __name__ == '__main__':
    unittest.main()
