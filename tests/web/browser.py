"""Drives the browser program in headless Chromium.

A Browser is Debian's Chromium, headless, under chromedriver, with a profile
of its own that is deleted when it quits and the HTTP cache switched off;
the page's requests also pass its service worker by, unless the Browser is
made with service_worker=True, so that no test sees files kept by another. A
Page is the program loaded in it: keys and mouse clicks are real input
events (keys as WebDriver actions, which chromedriver hands to Chromium as
DevTools Input.dispatchKeyEvent; the mouse straight through DevTools
Input.dispatchMouseEvent, which is quicker), text is put into an
edit box as a keyboard's input method does (Input.insertText), and the page
is read through the DOM and through Chromium's accessibility tree.

Before any script of the page runs, a small script records what the page
writes to the console, its uncaught errors, what its content security policy
refuses, any call of alert, confirm or prompt, and every call from the
program's module into the page's script; Page.console_lines(), Page.errors()
and Page.startup_crossings() read them (the last unless the Browser is
made with count_crossings=False, as a benchmark does).

Every wait polls with a deadline; a fixed pause serves only to show that
something did NOT happen (Page.settle).

Typical use:

    with SiteServer(site_folder()) as server, Browser() as browser:
        page = browser.open(server.url)     # loads the page, waits until the program is ready
        page.fill(('1', '2', '3'))          # Edit1..Edit3 with real keys, moving with Tab
        page.press('Tab', 'Space')          # Button1 clicks when Space comes up
        page.wait_for_text('Label5', '6')
"""

import base64
import os
import re
import shutil
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.append(os.path.join(ROOT, 'tests', 'common'))
sys.path.append(os.path.join(ROOT, 'tools', 'site_server'))

import tables  # noqa: E402 - the tables and waits shared with the desktop tests
import waits  # noqa: E402
from site_server import SiteServer  # noqa: E402

wait_until = waits.wait_until
LAYOUT = tables.LAYOUT
SUMS = tables.SUMS
TYPED_SUMS = tables.TYPED_SUMS

CHROMIUM = '/usr/bin/chromium'
# axe-core, pinned in tools/node and installed by scripts/install-deps.sh --web.
AXE_SCRIPT = os.path.join(ROOT, 'tools', 'node', 'node_modules', 'axe-core', 'axe.min.js')
AXE_TAGS = ('wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice')
CHROMEDRIVER = '/usr/bin/chromedriver'
DEFAULT_TIMEOUT = 10.0
PROGRAM_TITLE = tables.PROGRAM_TITLE
EDITS = ('Edit1', 'Edit2', 'Edit3')
FOCUSABLE = (*EDITS, 'Button1')
WINDOW_SIZE = (1024, 768)

# The browser's own traffic and first-run chores stay off, so that a test
# sees only what the page does.
CHROMIUM_ARGUMENTS = (
    '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-extensions', '--mute-audio',
)
# A real window: its accessibility tree is given to the desktop's screen
# reader from the start, and the translation bar stays off.
HEADED_CHROMIUM_ARGUMENTS = (
    *(argument for argument in CHROMIUM_ARGUMENTS if not argument.startswith('--headless')),
    '--force-renderer-accessibility', '--disable-features=Translate',
)

# Runs in every document before the page's own scripts.
_RECORDER = r"""
(() => {
  const record = {console: [], errors: [], dialogs: []};
  Object.defineProperty(window, '__triangleTest', {value: record});
  for (const level of ['log', 'info', 'warn', 'error', 'debug']) {
    const original = console[level];
    console[level] = function (...args) {
      record.console.push([level, args.map(String).join(' ')]);
      return original.apply(this, args);
    };
  }
  // Counted once every listener has had the event: one that the page
  // handles (calls preventDefault on) is no error.
  const unhandled = (describe) => (event) => setTimeout(() => {
    if (!event.defaultPrevented) record.errors.push(describe(event));
  });
  addEventListener('error', unhandled(event => String(event.message)));
  addEventListener('unhandledrejection', unhandled(event => 'unhandled rejection: ' + String(event.reason)));
  addEventListener('securitypolicyviolation',
                   event => record.errors.push(`${event.effectiveDirective} refused ${event.blockedURI}`));
  for (const name of ['alert', 'confirm', 'prompt']) {
    window[name] = (...args) => { record.dialogs.push([name, ...args.map(String)]); };
  }
})();
"""

# Runs in every document before the page's own scripts, unless the Browser
# is made with count_crossings=False: every call from the program's module
# into the page's script (its imports), by name, and a copy of the counts
# as the program first waits for the page, its start-up's crossings.
# The program's one wait for the page, as the module imports it.
_WAIT_IMPORT = 'SuspendUntilPageEvent'
_CROSSING_COUNTER = r"""
(() => {
  const WAIT = '__WAIT__';
  const record = window.__triangleTest;
  record.crossings = {};
  record.startupCrossings = null;
  // The program's waits counted at the last click, which it has handled
  // once it waits again (Page.perimeter_of).
  record.waitsAtClick = null;
  document.addEventListener('click', () => {
    record.waitsAtClick = record.crossings[WAIT] || 0;
  }, true);
  const counted = (name, call) => function (...args) {
    record.crossings[name] = (record.crossings[name] || 0) + 1;
    if (name == WAIT && !record.startupCrossings) {
      record.startupCrossings = {...record.crossings};
    }
    return call.apply(this, args);
  };
  const countCalls = (imports) => {
    // (The runtime may give one object as more than one module.)
    for (const module of new Set(Object.values(imports || {}))) {
      for (const name of Object.keys(module)) {
        if (typeof module[name] == 'function') module[name] = counted(name, module[name]);
      }
    }
    return imports;
  };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (source, imports) { return original.call(this, source, countCalls(imports)); };
  }
})();
""".replace('__WAIT__', _WAIT_IMPORT)

# The runtime's own imports: its exception handling (invoke_*, __cxa_*),
# memory, clock and C library. The rest are the page's: the widget set's.
_RUNTIME_IMPORT = re.compile(r'(invoke_|__cxa_|__resumeException|[gs]etTempRet0|llvm_eh_|emscripten_|environ_|fd_|'
                             r'proc_exit|abort$|exit$)')


def page_crossings(crossings):
    """Of counts of calls by import (Page.startup_crossings), those into
    the page, leaving out the runtime's own."""
    return {name: count for name, count in crossings.items() if not _RUNTIME_IMPORT.match(name)}


_KEYS = {
    'Tab': Keys.TAB, 'Enter': Keys.RETURN, 'Space': Keys.SPACE, 'Escape': Keys.ESCAPE,
    'Backspace': Keys.BACKSPACE, 'Home': Keys.HOME, 'End': Keys.END,
    'ArrowLeft': Keys.LEFT, 'ArrowRight': Keys.RIGHT, 'ArrowUp': Keys.UP, 'ArrowDown': Keys.DOWN,
}
_MODIFIERS = {'shift': Keys.SHIFT, 'ctrl': Keys.CONTROL, 'alt': Keys.ALT}


def site_folder():
    """The built site: $TRIANGLE_WEB_SITE, else the web build's."""
    return os.environ.get('TRIANGLE_WEB_SITE') or os.path.join(ROOT, 'build', 'web', 'site')


def _key(name):
    return _KEYS.get(name, name)


class Browser:
    """Headless Chromium under chromedriver, with a fresh profile; with a
    `display` (the environment of a virtual display, as x11.Desktop gives
    it) a real window there instead, which also gives its accessibility tree
    to the display's assistive technology."""

    def __init__(self, window_size=WINDOW_SIZE, service_worker=False, count_crossings=True, trace_categories=None,
                 record=True, display=None):
        self.window_size = window_size
        self.service_worker = service_worker
        # Whether the page recorder (_RECORDER) and the crossing counter run
        # in every document: a benchmark of the page's own tasks goes
        # without them.
        self.record = record
        self.count_crossings = count_crossings and record
        # Chromium's trace events of these categories go to the driver's
        # performance log (driver.get_log('performance')), for benchmarks.
        self.trace_categories = trace_categories
        self.display = display
        self.driver = None
        self._profile = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.quit()

    def start(self):
        self._profile = tempfile.mkdtemp(prefix='triangle-web-profile-')
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in CHROMIUM_ARGUMENTS if self.display is None else HEADED_CHROMIUM_ARGUMENTS:
            options.add_argument(argument)
        options.add_argument(f'--user-data-dir={self._profile}')
        options.add_argument('--window-size={},{}'.format(*self.window_size))
        # A page's alert would otherwise be dismissed behind the test's back.
        options.set_capability('unhandledPromptBehavior', 'ignore')
        if self.trace_categories:
            options.set_capability('goog:loggingPrefs', {'performance': 'ALL'})
            options.add_experimental_option('perfLoggingPrefs', {
                'traceCategories': ','.join(self.trace_categories), 'enableNetwork': False, 'enablePage': False})
        try:
            service = Service(CHROMEDRIVER, log_path=os.devnull, env=self.display)
            self.driver = webdriver.Chrome(service=service, options=options)
            self.driver.execute_cdp_cmd('Network.enable', {})
            self.driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
            self.driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': not self.service_worker})
            if self.record:
                self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': _RECORDER})
            if self.count_crossings:
                self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': _CROSSING_COUNTER})
        except BaseException:
            self.quit()
            raise
        return self

    def quit(self):
        if self.driver is not None:
            self.driver.quit()
            self.driver = None
        if self._profile is not None:
            shutil.rmtree(self._profile, ignore_errors=True)
            self._profile = None

    def open(self, url, ready=True, timeout=DEFAULT_TIMEOUT):
        """Loads the page (again) and, unless `ready` is false, waits until the
        program waits for its first event."""
        self.driver.get(url)
        page = Page(self.driver)
        if ready:
            page.wait_for_state('ready', timeout)
        return page


class Page:
    """The program's page in a Browser."""

    def __init__(self, driver):
        self.driver = driver
        self._pointer = (0, 0)

    # -- reading the page ------------------------------------------------

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, script, what, *args, timeout=DEFAULT_TIMEOUT):
        """Polls a script (a return statement) until it gives a true value."""
        return wait_until(lambda: self.js(script, *args), what, timeout=timeout)

    def state(self):
        return self.js('return document.documentElement.dataset.state ?? null')

    def exit_code(self):
        return self.js('return document.documentElement.dataset.exitCode ?? null')

    def wait_for_state(self, state, timeout=DEFAULT_TIMEOUT):
        try:
            wait_until(lambda: self.state() == state, f'the page to be {state!r}', timeout=timeout)
        except TimeoutError as error:
            raise AssertionError(f'{error}; it is {self.state()!r}, errors {self.errors()!r}, '
                                 f'console {self.console_lines()!r}') from None

    def wait_until_ended(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the program has ended; returns its exit code (a string)."""
        self.wait_for_state('ended', timeout)
        return self.exit_code()

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def exists(self, element_id):
        return self.js('return document.getElementById(arguments[0]) !== null', element_id)

    def rendered(self, element_id):
        """Whether the element is in the document and takes up room in it."""
        return self.js('const e = document.getElementById(arguments[0]);'
                       'return e !== null && e.getClientRects().length > 0', element_id)

    def text(self, element_id):
        """An edit box's value, else the element's text."""
        return self.js('const e = document.getElementById(arguments[0]);'
                       'return e instanceof HTMLInputElement ? e.value : e.textContent', element_id)

    def rendered_text(self, element_id):
        """The text as laid out, with the line breaks the page shows."""
        return self.js('return document.getElementById(arguments[0]).innerText', element_id)

    def wait_for_text(self, element_id, expected, timeout=DEFAULT_TIMEOUT):
        try:
            wait_until(lambda: self.text(element_id) == expected, f'{element_id} to show {expected!r}',
                       timeout=timeout)
        except TimeoutError as error:
            raise AssertionError(f'{error}; it shows {self.text(element_id)!r}') from None

    def focused(self):
        """The id of the element with the keyboard focus ('' for none)."""
        return self.js('return document.activeElement ? document.activeElement.id : ""')

    def wait_for_focus(self, element_id, timeout=DEFAULT_TIMEOUT):
        try:
            wait_until(lambda: self.focused() == element_id, f'{element_id} to have the focus', timeout=timeout)
        except TimeoutError as error:
            raise AssertionError(f'{error}; {self.focused()!r} has it') from None

    def selection(self, element_id):
        return tuple(self.js('const e = document.getElementById(arguments[0]);'
                             'return [e.selectionStart, e.selectionEnd]', element_id))

    def box(self, element_id, origin='Form1'):
        """(left, top, width, height) of an element's border box in CSS
        pixels, from the top-left corner of `origin`'s client area (of the
        viewport when `origin` is None)."""
        return tuple(self.js("""
            const box = document.getElementById(arguments[0]).getBoundingClientRect();
            let left = 0, top = 0;
            if (arguments[1] !== null) {
              const origin = document.getElementById(arguments[1]);
              const outer = origin.getBoundingClientRect();
              left = outer.left + origin.clientLeft;
              top = outer.top + origin.clientTop;
            }
            return [box.left - left, box.top - top, box.width, box.height];""", element_id, origin))

    def viewport(self):
        return tuple(self.js('return [document.documentElement.clientWidth, document.documentElement.clientHeight]'))

    def console_lines(self):
        """What the page wrote to the console, as lines, each (level, text)."""
        entries = self.js('return window.__triangleTest.console')
        return [(level, line) for level, text in entries for line in text.split('\n')]

    def startup_crossings(self):
        """The calls from the program's module into the page's script from
        its instantiation to its first wait for the page: {import's name:
        count}, or None before that wait."""
        return self.js('return window.__triangleTest.startupCrossings')

    def errors(self):
        """The page's uncaught errors, what its content security policy
        refused, and its calls of alert, confirm or prompt."""
        return self.js('return [...window.__triangleTest.errors, ...window.__triangleTest.dialogs.map(String)]')

    def settle(self, seconds=0.15):
        """Lets two frames and `seconds` pass, for checks that something did
        not happen."""
        self.driver.execute_async_script(
            'const done = arguments[arguments.length - 1], seconds = arguments[0];'
            'requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, seconds * 1000)));',
            seconds)

    # -- input -----------------------------------------------------------

    def _actions(self):
        return ActionChains(self.driver, duration=0)

    def press(self, *keys):
        """Presses and releases each key in turn: 'Tab', 'shift+Tab', 'ctrl+a',
        'Enter', 'Space', 'Escape', 'ArrowLeft', a character..."""
        actions = self._actions()
        for combination in keys:
            *modifiers, key = combination.split('+') if len(combination) > 1 else [combination]
            for modifier in modifiers:
                actions.key_down(_MODIFIERS[modifier])
            actions.key_down(_key(key)).key_up(_key(key))
            for modifier in reversed(modifiers):
                actions.key_up(_MODIFIERS[modifier])
        actions.perform()

    def key_down(self, key):
        self._actions().key_down(_key(key)).perform()

    def key_up(self, key):
        self._actions().key_up(_key(key)).perform()

    def type_text(self, text):
        """Types `text` key by key into the focused element."""
        self._actions().send_keys(text).perform()

    def insert_text(self, text):
        """Puts `text` into the focused element as an input method commits it."""
        self.driver.execute_cdp_cmd('Input.insertText', {'text': text})

    def _mouse(self, event, x, y):
        self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
            'type': event, 'x': x, 'y': y, 'button': 'none' if event == 'mouseMoved' else 'left',
            'buttons': 1 if event == 'mousePressed' else 0, 'clickCount': 0 if event == 'mouseMoved' else 1})

    def centre(self, element_id):
        """The middle of the element in the viewport."""
        return self.js('const box = document.getElementById(arguments[0]).getBoundingClientRect();'
                       'return [box.x + box.width / 2, box.y + box.height / 2]', element_id)

    def mouse_down(self, element_id):
        """Moves the mouse to the middle of the element and presses the left button."""
        self._pointer = self.centre(element_id)
        self._mouse('mouseMoved', *self._pointer)
        self._mouse('mousePressed', *self._pointer)

    def mouse_up(self):
        self._mouse('mouseReleased', *self._pointer)

    def click(self, element_id):
        """A left click with the mouse in the middle of the element."""
        self.mouse_down(element_id)
        self.mouse_up()

    def focus_control(self, element_id):
        """Moves the focus to a control with Tab and waits until it has it."""
        for _ in range(len(FOCUSABLE)):
            if self.focused() == element_id:
                return
            current = self.focused()
            self.press('Tab')
            wait_until(lambda: self.focused() != current, f'Tab to move the focus from {current!r}')
        self.wait_for_focus(element_id)

    def fill(self, sides):
        """Replaces the texts of Edit1..Edit3 with real keys, moving with Tab."""
        self.focus_control('Edit1')
        for index, text in enumerate(sides):
            if index:
                self.press('Tab')
            self.press('ctrl+a', 'Backspace')
            self.type_text(text)
        for name, text in zip(EDITS, sides):
            self.wait_for_text(name, text)

    def put_sides(self, sides):
        """Replaces the texts of Edit1..Edit3: a mouse click into each box,
        Ctrl+A and the text inserted at once. Faster than typing, and puts in
        characters such as a tab that no key types."""
        for name, text in zip(EDITS, sides):
            self.click(name)
            self.wait_for_focus(name)
            self.press('ctrl+a', 'Backspace')
            if text:
                self.insert_text(text)
            self.wait_for_text(name, text)

    def perimeter_of(self, sides):
        """Puts the sides, clicks the button with the mouse and returns what
        Label5 shows once the click has been handled: once the program, having
        taken every event up to the click, waits for the page again (which the
        crossing counter sees), or its error dialog is open."""
        self.put_sides(sides)
        self.js('window.__triangleTest.waitsAtClick = null')
        self.click('Button1')
        self.wait('const record = window.__triangleTest;'
                  'if (record.waitsAtClick === null) return false;'
                  'const d = document.getElementById("MessageDialog");'
                  'return (record.crossings[arguments[0]] || 0) > record.waitsAtClick || (d !== null && d.open)',
                  'the click on Button1 to be handled', _WAIT_IMPORT)
        return self.text('Label5')

    # -- the error dialog ------------------------------------------------

    def dialog_open(self):
        return self.js('const d = document.getElementById("MessageDialog");'
                       'return d !== null && d.open && d.matches(":modal")')

    def wait_for_dialog(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the error dialog is open with the focus on OK."""
        wait_until(self.dialog_open, 'the error dialog', timeout=timeout)
        self.wait_for_focus('MessageDialogOk', timeout)

    def wait_until_dialog_closed(self, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: not self.dialog_open(), 'the error dialog to close', timeout=timeout)

    def dialog_lines(self):
        """The message as the dialog shows it, line by line."""
        return self.rendered_text('MessageDialogText').split('\n')

    # -- accessibility ---------------------------------------------------

    def accessibility_nodes(self):
        """Chromium's accessibility tree, without ignored nodes: one dict per
        node with its role, name and description."""
        tree = self.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})
        nodes = []
        for node in tree['nodes']:
            if node.get('ignored'):
                continue
            nodes.append({field: node.get(field, {}).get('value', '')
                          for field in ('role', 'name', 'description')})
        return nodes

    def accessible(self, role, name=None):
        """The nodes of the accessibility tree with this role (and name)."""
        return [node for node in self.accessibility_nodes()
                if node['role'] == role and (name is None or node['name'] == name)]

    def axe_violations(self):
        """What axe-core finds in the page as it is, under AXE_TAGS: one
        line per rule broken, with the elements that break it. The script
        goes in through the driver, which the page's content security
        policy does not govern."""
        if not self.js('return typeof window.axe === "object"'):
            with open(AXE_SCRIPT, encoding='utf-8') as file:
                self.js(file.read())
        result = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes: ['violations']})
              .then(result => done(result.violations.map(
                      v => `${v.id}: ${v.help} (${v.nodes.map(n => n.target.join(' ')).join(', ')})`)),
                    error => done(['axe failed: ' + String(error)]));""", list(AXE_TAGS))
        return result

    def emulate_media(self, **features):
        """Media features as the page sees them, such as
        prefers_color_scheme='dark' or forced_colors='active'."""
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': [
            {'name': name.replace('_', '-'), 'value': value} for name, value in features.items()]})

    # -- pictures --------------------------------------------------------

    def screenshot(self):
        """A PNG of the viewport."""
        shot = self.driver.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png'})
        return base64.b64decode(shot['data'])


class PageTestCase(unittest.TestCase):
    """Serves the site and runs one browser for the whole class; each test
    gets the page freshly loaded, as `self.page`, and ends with no uncaught
    error in it. `query` is added to the page's address; `headers` go with
    every file served; `site_path` is where the site lies under the
    server's root (`site`), as an address relative to it ('' or ending in
    '/'); `service_worker` lets the page's service worker answer."""

    query = ''
    site = None
    site_path = ''
    headers = None
    service_worker = False
    engine_name = 'Chromium'  # said in each test's name

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(cls.site or site_folder(), headers=cls.headers).start()
        try:
            cls.browser = cls.start_browser()
        except BaseException:
            cls.server.stop()
            raise

    @classmethod
    def start_browser(cls):
        return Browser(service_worker=cls.service_worker).start()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    def __str__(self):
        return f'{super().__str__()} [{self.engine_name}]'

    def setUp(self):
        self.page = self.open()

    def open(self, query=None, ready=True):
        return self.browser.open(self.url() + (self.query if query is None else query), ready)

    def url(self):
        """The address of the site's folder."""
        return self.server.url + self.site_path

    def tearDown(self):
        self.assertEqual(self.page.errors(), [], 'uncaught errors or alerts in the page')


class SiteCopiesTestCase(PageTestCase):
    """Serves copies of the site, which the class makes in a folder of the
    server's own (make_copies), each under a name of its own; a test opens
    the copy it needs, and the page is checked only where it opened one."""

    @classmethod
    def make_copies(cls, folder):
        raise NotImplementedError

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix='triangle-web-copies-')
        try:
            cls.make_copies(cls.folder)
        except BaseException:
            shutil.rmtree(cls.folder, ignore_errors=True)
            raise
        cls.site = cls.folder
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.page = None

    def tearDown(self):
        if self.page is not None:
            super().tearDown()


def save_screenshot(url, path, window_size=(800, 600)):
    """Loads the page in headless Chromium and saves it, once the program is
    ready, as a PNG."""
    with Browser(window_size) as browser:
        width, height = window_size
        browser.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})
        page = browser.open(url)
        page.settle()
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, 'wb') as file:
            file.write(page.screenshot())

