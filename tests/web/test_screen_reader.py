"""End-to-end tests of what a screen reader says of the browser program:
Orca (tests/common/orca.py) on a virtual display of the test's own, with
Firefox ESR and Chromium in real windows there, keys typed with xdotool,
and Orca's words read from its debug log.

Each class starts its desktop, Orca and its browser once. The page is
served with a copy of the site whose form stream is damaged beside it, for
the start-up failure.

$TRIANGLE_WEB_SITE names the built site (default: build/web/site).
"""

import os
import re
import shutil
import sys
import tempfile
import time
import unittest

import browser
import engines
import waits
import x11
from site_server import SiteServer
from test_startup_failures import damage_signature, damaged_site

# The harness of tests/common, ahead of Orca's own package of that name.
sys.path.insert(0, os.path.join(browser.ROOT, 'tests', 'common'))
import orca  # noqa: E402

PAGE_TITLE = re.compile(re.escape(browser.PROGRAM_TITLE))
# The dialog's title, alone or with the role word Orca gives it before or
# after it ("alert triangle" in Chromium, "triangle dialog" in Firefox).
DIALOG_TITLE = re.compile(r'^(alert )?triangle\b')
# A line of every error message, which the dialog's text ends with.
MESSAGE_LINE = re.compile(re.escape('Press OK to ignore and risk data corruption.'))
INVALID_X = re.compile(re.escape('"x" is an invalid integer.'))
# The focused button, said whole or as its name and then its role.
OK_BUTTON = re.compile(r'^OK( push button)?\.?$')
SUM_BUTTON = 'Обчислити периметр push button'
# Orca speaks a live region's change on a timer of its own, 0.1 s, and
# drops what it has not spoken yet at the next key; a browser may report a
# dialog as added more than once, and Orca reads what it has queued after a
# key it handles at once. A check that something is not said again waits
# this long after what is said, before its next key.
QUIET = 1.5


class SpokenPage:
    """The tests, with the desktop, Orca, the site and one browser for the
    class; a test case class says which browser (start_engine)."""

    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix='triangle-web-spoken-')
        os.symlink(os.path.abspath(browser.site_folder()), os.path.join(cls.root, 'site'))
        damaged_site(os.path.join(cls.root, 'damaged'), damage_signature)
        cls.desktop = x11.Desktop().start()
        cls.addClassCleanup(cls.desktop.stop)
        cls.addClassCleanup(shutil.rmtree, cls.root, True)
        cls.reader = orca.Orca(cls.desktop).start()
        cls.addClassCleanup(cls.reader.stop)
        cls.server = SiteServer(cls.root).start()
        cls.addClassCleanup(cls.server.stop)
        cls.start_mark = cls.reader.mark()
        cls.engine = cls.start_engine(cls.desktop.environment({'GNOME_ACCESSIBILITY': '1'}), cls.url('site/'))
        cls.addClassCleanup(cls.engine.quit)
        cls.page = cls.engine.open(cls.url('site/'))

    @classmethod
    def url(cls, path):
        return cls.server.url + path

    def __str__(self):
        return f'{super().__str__()} [{self.engine.name}]'

    def open(self, path='site/', ready=True):
        """Loads the page afresh and waits until it has the focus on its
        first entry (or, not `ready`, until the dialog holds the focus).
        The focus then goes to the next entry and back, with Orca following
        it: keys typed then reach the entry, not Orca's commands for reading
        the page."""
        self.page = self.engine.open(self.url(path), ready=ready)
        self.page.wait_for_focus('Edit1' if ready else 'MessageDialogOk', timeout=20)
        if ready:
            self.wait_until_quiet()
            for key, name, said in (('Tab', 'Edit2', '^ВС entry'), ('shift+Tab', 'Edit1', '^АВ entry')):
                mark = self.reader.mark()
                self.keys(key)
                self.page.wait_for_focus(name)
                self.reader.wait_for(re.compile(said), since=mark)

    def wait_until_quiet(self):
        """Waits until Orca has said nothing new for QUIET: its reading of a
        page just loaded can come late and leave it reading the page, where
        letters typed are its commands."""
        said = [self.reader.mark(), time.monotonic()]

        def quiet():
            mark = self.reader.mark()
            if mark != said[0]:
                said[:] = [mark, time.monotonic()]
            return time.monotonic() - said[1] >= QUIET

        waits.wait_until(quiet, 'Orca to fall quiet', timeout=30, interval=0.1)

    def keys(self, *keys):
        x11.run_tool(['xdotool', 'key', '--delay', '40', *keys], self.desktop.env)

    def type(self, text):
        x11.run_tool(['xdotool', 'type', '--delay', '40', '--', text], self.desktop.env)

    def enter_sides(self, sides):
        """Types each side into its entry, moving on with Tab, and Tab to the
        button."""
        for text in sides:
            self.type(text)
            self.keys('Tab')
        self.page.wait_for_focus('Button1')

    def test_at_start_the_page_title_then_the_focused_entry(self):
        self.reader.wait_for_all([PAGE_TITLE, 'АВ entry'], since=self.start_mark, timeout=30)

    def test_tab_speaks_each_control_name(self):
        self.open()
        # A key at a time: Orca skips a focus that has moved on already.
        for name in ('ВС entry', 'АС entry', SUM_BUTTON):
            mark = self.reader.mark()
            self.keys('Tab')
            self.reader.wait_for(name, since=mark)

    def test_a_new_sum_is_spoken_once_and_the_same_sum_again_not(self):
        self.open()
        mark = self.reader.mark()
        self.enter_sides(('2', '3', '4'))
        self.keys('space')
        self.reader.wait_for('9', since=mark)
        self.keys('space')
        time.sleep(QUIET)
        later = self.reader.mark()
        self.keys('Tab')
        self.reader.wait_for(re.compile('^АВ entry'), since=later)
        self.assertEqual(self.reader.count('9', since=mark), 1, self.reader.spoken(mark))

    def assert_dialog_spoken_once(self, mark, message):
        """The dialog's title, its message once and then the focused OK
        button, from `mark` on; then answers it with Enter."""
        # Title and message may come in one utterance (Firefox).
        self.reader.wait_for(DIALOG_TITLE, since=mark)
        self.reader.wait_for(OK_BUTTON, since=self.reader.wait_for(message, since=mark))
        time.sleep(QUIET)
        spoken = self.reader.spoken(mark)
        with self.subTest('the title'):
            self.assertEqual(self.reader.count(DIALOG_TITLE, since=mark), 1, spoken)
        # Counted in every utterance, as a text said twice in one is said twice.
        for pattern in (message, MESSAGE_LINE):
            with self.subTest(pattern=pattern.pattern):
                self.assertEqual(sum(len(pattern.findall(utterance)) for utterance in spoken), 1, spoken)
        self.keys('Return')

    def test_a_failed_sum_speaks_the_dialog_title_its_message_once_and_the_focused_button(self):
        self.open()
        mark = self.reader.mark()
        self.enter_sides(('x', '3', '4'))
        self.keys('space')
        self.page.wait_for_dialog()
        self.assert_dialog_spoken_once(mark, INVALID_X)
        self.page.wait_for_focus('Button1')

    def test_the_start_up_failure_dialog_is_spoken_once(self):
        mark = self.reader.mark()
        self.open('damaged/', ready=False)
        self.assert_dialog_spoken_once(mark, MESSAGE_LINE)
        self.assertEqual(self.page.wait_until_ended(), '217')


class Firefox(SpokenPage, unittest.TestCase):
    @classmethod
    def start_engine(cls, display, start_page):
        # Started on the page, so that the page, not the address bar, has
        # the focus.
        return engines.Firefox(display=display, start_page=start_page).start()


class Chromium(SpokenPage, unittest.TestCase):
    @classmethod
    def start_engine(cls, display, start_page):
        engine = browser.Browser(display=display).start()
        engine.name = 'Chromium'
        return engine


if __name__ == '__main__':
    unittest.main()
