"""The tables every end-to-end test steps through, the Linux, Windows and
browser programs' alike, from $TRIANGLE_TEST_DATA (default: the source
tree's tests/data), which the widget test reads as well.
"""

import json
import os

# The title of the program's window, and of its page in the browser.
PROGRAM_TITLE = 'Периметр трикутника'

_HERE = os.path.dirname(os.path.abspath(__file__))


def shared_table(name):
    """A table shared with the widget test, from $TRIANGLE_TEST_DATA (default:
    the source tree's tests/data)."""
    folder = os.environ.get('TRIANGLE_TEST_DATA') or os.path.join(_HERE, '..', 'data')
    with open(os.path.join(folder, name), encoding='utf-8') as file:
        return json.load(file)


# The main window at start: the client area on the screen, and each
# control's left, top, width and height in it, as far as the form fixes them.
LAYOUT = shared_table('layout.json')
# The sums Label5 shows, each with the sides it is computed from.
SUMS = shared_table('sums.json')['sums']
# Those whose sides can be typed from the keyboard.
TYPED_SUMS = [row for row in SUMS if row.get('keyboard', True)]
# The main form's controls, named as in the form.
FORM_CONTROL_NAMES = tuple(LAYOUT['controls'])
# The keyboard's focus moves in the main window: the Tab ring in order from
# the first edit box (Shift+Tab goes round it backwards), and where each
# arrow key moves the focus from the button.
KEYBOARD = shared_table('keyboard.json')
TAB_RING = tuple(KEYBOARD['tab_ring'])
ARROWS_ON_THE_BUTTON = tuple((row['key'], row['focus']) for row in KEYBOARD['arrows_on_the_button'])
