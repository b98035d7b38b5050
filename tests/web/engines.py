"""Drives the browser program in the other engines people open it in:
Firefox (Debian's firefox-esr, headless) over WebDriver BiDi, which it has
built in, and WebKit (WebKitGTK's MiniBrowser in automation mode, under
Debian's WebKitWebDriver, through Selenium) on a virtual display of its
own.

Each gives a Page with the calls of browser.Page that need only script,
keys and the mouse (reading the page, waiting, pressing keys, typing,
clicking), so the same steps run in every engine. Keys and clicks are the
engine's own input events, as in Chromium.

Typical use:

    with Firefox() as engine:               # or WebKit()
        page = engine.open(server.url)
        page.press('Tab')
"""

import json
import os
import re
import shutil
import subprocess
import sysconfig
import tempfile
import warnings

import websocket
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.remote.webdriver import WebDriver
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitService
from urllib3.exceptions import HTTPError

import browser
import x11
from browser import DEFAULT_TIMEOUT, WINDOW_SIZE, Page, wait_until

FIREFOX = '/usr/bin/firefox-esr'
WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver'
# WebKitGTK's own small browser, which the driver starts in automation mode.
MINIBROWSER = os.path.join('/usr/lib', sysconfig.get_config_var('MULTIARCH') or 'x86_64-linux-gnu',
                           'webkit2gtk-4.1', 'MiniBrowser')
# The time an engine may take to start on a busy machine.
START_TIMEOUT = 60.0

# Firefox's own traffic and first-run chores stay off, and so does its
# cache, so that a test sees only what the page does.
_FIREFOX_PREFERENCES = {
    'browser.shell.checkDefaultBrowser': False,
    'browser.startup.homepage_override.mstone': 'ignore',
    'datareporting.policy.dataSubmissionEnabled': False,
    'toolkit.telemetry.reportingpolicy.firstRun': False,
    'app.update.disabledForTesting': True,
    'network.captive-portal-service.enabled': False,
    'network.connectivity-service.enabled': False,
    'browser.cache.disk.enable': False,
    'browser.cache.memory.enable': False,
    'remote.prefs.recommended': True,
}


class BidiError(RuntimeError):
    pass


class _Bidi:
    """A WebDriver BiDi session over a WebSocket: commands and their
    answers, in turn."""

    def __init__(self, url):
        # Firefox refuses a handshake that carries an Origin header.
        self._socket = websocket.create_connection(url, suppress_origin=True, timeout=START_TIMEOUT)
        self._next_id = 0

    def command(self, method, **params):
        self._next_id += 1
        self._socket.send(json.dumps({'id': self._next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get('id') != self._next_id:
                continue  # an event, which no test subscribes to
            if message.get('type') == 'error':
                raise BidiError(f'{method}: {message.get("error")}: {message.get("message")}')
            return message['result']

    def close(self):
        self._socket.close()


def _to_remote(value):
    """A Python value as a BiDi local value."""
    if value is None:
        return {'type': 'null'}
    if isinstance(value, bool):
        return {'type': 'boolean', 'value': value}
    if isinstance(value, (int, float)):
        return {'type': 'number', 'value': value}
    if isinstance(value, str):
        return {'type': 'string', 'value': value}
    if isinstance(value, (list, tuple)):
        return {'type': 'array', 'value': [_to_remote(item) for item in value]}
    raise TypeError(f'cannot pass {value!r} to the page')


def _from_remote(remote):
    """A BiDi remote value as a Python value."""
    kind = remote['type']
    if kind in ('undefined', 'null'):
        return None
    if kind in ('string', 'boolean'):
        return remote['value']
    if kind == 'number':
        value = remote['value']
        return value if isinstance(value, (int, float)) else float(value)  # NaN, Infinity, -0
    if kind in ('array', 'set'):
        return [_from_remote(item) for item in remote.get('value', [])]
    if kind == 'object':
        return {key: _from_remote(item) for key, item in remote.get('value', [])}
    return remote  # a node or another object by reference: as the engine describes it


class FirefoxPage(Page):
    """The program's page in Firefox, driven over BiDi."""

    def __init__(self, bidi, context):
        super().__init__(driver=None)
        self._bidi = bidi
        self._context = context

    def js(self, script, *args):
        result = self._bidi.command(
            'script.callFunction', functionDeclaration=f'function() {{ {script}\n}}', awaitPromise=False,
            target={'context': self._context}, arguments=[_to_remote(arg) for arg in args])
        if result['type'] == 'exception':
            raise BidiError(result['exceptionDetails'].get('text', 'exception in the page'))
        return _from_remote(result['result'])

    def settle(self, seconds=0.15):
        self._bidi.command(
            'script.evaluate', awaitPromise=True, target={'context': self._context},
            expression='new Promise(done => requestAnimationFrame(() => requestAnimationFrame('
                       f'() => setTimeout(done, {seconds * 1000}))))')

    def _keys(self, actions):
        self._bidi.command('input.performActions', context=self._context,
                           actions=[{'type': 'key', 'id': 'keyboard', 'actions': actions}])

    def press(self, *keys):
        actions = []
        for combination in keys:
            *modifiers, key = combination.split('+') if len(combination) > 1 else [combination]
            values = [browser._MODIFIERS[modifier] for modifier in modifiers] + [browser._key(key)]
            actions += [{'type': 'keyDown', 'value': value} for value in values]
            actions += [{'type': 'keyUp', 'value': value} for value in reversed(values)]
        self._keys(actions)

    def key_down(self, key):
        self._keys([{'type': 'keyDown', 'value': browser._key(key)}])

    def key_up(self, key):
        self._keys([{'type': 'keyUp', 'value': browser._key(key)}])

    def type_text(self, text):
        self._keys([{'type': kind, 'value': character} for character in text for kind in ('keyDown', 'keyUp')])

    def click(self, element_id):
        x, y = self.centre(element_id)
        self._bidi.command('input.performActions', context=self._context, actions=[{
            'type': 'pointer', 'id': 'mouse', 'parameters': {'pointerType': 'mouse'}, 'actions': [
                {'type': 'pointerMove', 'x': int(x), 'y': int(y), 'origin': 'viewport'},
                {'type': 'pointerDown', 'button': 0}, {'type': 'pointerUp', 'button': 0}]}])


class _Engine:
    """A browser of an engine for a `with` block: started by start(), ended
    by quit()."""

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.quit()


class Firefox(_Engine):
    """Headless Firefox ESR with a fresh profile, over WebDriver BiDi; with
    a `display` (the environment of a virtual display, as x11.Desktop gives
    it) a real window there instead, which also gives its accessibility
    tree to the display's assistive technology."""

    name = 'Firefox'

    def __init__(self, display=None, start_page='about:blank'):
        self.display = display
        self.start_page = start_page
        self._process = None
        self._profile = None
        self._bidi = None
        self._context = None
        self._log = None

    def start(self):
        self._profile = tempfile.mkdtemp(prefix='triangle-firefox-profile-')
        with open(os.path.join(self._profile, 'user.js'), 'w', encoding='utf-8') as file:
            for name, value in _FIREFOX_PREFERENCES.items():
                file.write(f'user_pref({json.dumps(name)}, {json.dumps(value)});\n')
        try:
            # Port 0: Firefox takes a free port and says which on its
            # standard error, which goes to a file that nothing fills up.
            self._log = open(os.path.join(self._profile, 'stderr.log'), 'w+', encoding='utf-8')
            headless = ['--headless'] if self.display is None else []
            self._process = subprocess.Popen(
                [FIREFOX, *headless, '--no-remote', '--remote-debugging-port', '0',
                 '--profile', self._profile, self.start_page],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self._log, env=self.display)
            self._bidi = _Bidi(self._listening_url() + '/session')
            self._bidi.command('session.new', capabilities={'alwaysMatch': {'unhandledPromptBehavior': 'ignore'}})
            self._context = self._bidi.command('browsingContext.getTree')['contexts'][0]['context']
            self._bidi.command('script.addPreloadScript', functionDeclaration=f'() => {{ {browser._RECORDER} }}')
            width, height = WINDOW_SIZE
            self._bidi.command('browsingContext.setViewport', context=self._context,
                               viewport={'width': width, 'height': height})
        except BaseException:
            self.quit()
            raise
        return self

    def _listening_url(self):
        said = ''

        def listening():
            nonlocal said
            self._log.seek(0)
            said = self._log.read()
            return re.search(r'WebDriver BiDi listening on (ws://\S+)', said) or self._process.poll() is not None

        try:
            found = wait_until(listening, 'Firefox to offer WebDriver BiDi', timeout=START_TIMEOUT)
        except TimeoutError:
            found = None
        if not isinstance(found, re.Match):
            raise RuntimeError(f'Firefox offered no WebDriver BiDi; it said {said!r}')
        return found.group(1)

    def quit(self):
        if self._bidi is not None:
            try:
                self._bidi.command('session.end')
            except (BidiError, OSError, websocket.WebSocketException):
                pass
            self._bidi.close()
            self._bidi = None
        if self._process is not None:
            self._process.terminate()
            try:
                self._process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
            self._process = None
        if self._log is not None:
            self._log.close()
            self._log = None
        if self._profile is not None:
            shutil.rmtree(self._profile, ignore_errors=True)
            self._profile = None

    def open(self, url, ready=True, timeout=DEFAULT_TIMEOUT):
        self._bidi.command('browsingContext.navigate', context=self._context, url=url, wait='complete')
        page = FirefoxPage(self._bidi, self._context)
        if ready:
            page.wait_for_state('ready', timeout)
        return page


class WebKitPage(Page):
    """The program's page in WebKit: browser.Page over classic WebDriver,
    with the mouse as WebDriver actions instead of Chromium's DevTools.

    Classic WebDriver runs no script before the page's own, so the recorder
    of console lines and errors goes in once the page has loaded; after a
    reload (the end page's "Запустити знову") it goes in again when the
    errors are read, and a fresh page has recorded nothing."""

    def record(self):
        self.js(f'if (!window.__triangleTest) {{ {browser._RECORDER} }}')

    def errors(self):
        self.record()
        return super().errors()

    def console_lines(self):
        self.record()
        return super().console_lines()

    def click(self, element_id):
        ActionChains(self.driver, duration=0).move_to_element(self.element(element_id)).click().perform()


class _DriverConnection(RemoteConnection):
    """Selenium's connection to the driver, with a deadline on every answer:
    a browser that cannot start leaves the driver waiting for it for
    ever."""

    _timeout = START_TIMEOUT


class WebKit(_Engine):
    """WebKitGTK's MiniBrowser under WebKitWebDriver, on a virtual display
    of its own (tests/common/x11.py's: Xvfb, openbox, a private D-Bus
    session, as the desktop programs' tests have)."""

    name = 'WebKit'

    def __init__(self):
        self.desktop = None
        self.driver = None
        self._service = None
        self._log_dir = None

    def start(self):
        self._log_dir = tempfile.mkdtemp(prefix='triangle-webkit-')
        try:
            self.desktop = x11.Desktop().start()
            # The driver passes its environment on to the browser, which
            # needs the display and finds the session bus there; GTK takes
            # no Wayland display that the caller's environment may name.
            self._service = WebKitService(
                WEBKIT_DRIVER, log_path=self._log_path(), service_args=['--host=127.0.0.1'],
                env=self.desktop.environment({'GDK_BACKEND': 'x11'}))
            self._service.start()
            self.driver = self._new_session()
            self.driver.set_window_size(*WINDOW_SIZE)
        except BaseException:
            self.quit()
            raise
        return self

    def _log_path(self):
        return os.path.join(self._log_dir, 'driver.log')

    def _new_session(self):
        options = WebKitOptions()
        options.binary_location = MINIBROWSER
        options.add_argument('--automation')
        # A page's alert would otherwise be dismissed behind the test's back.
        options.set_capability('unhandledPromptBehavior', 'ignore')
        try:
            with warnings.catch_warnings():
                # Selenium's own defaults for WebKitGTK still carry the old
                # capability 'platform', which it converts with a warning.
                warnings.simplefilter('ignore', DeprecationWarning)
                return WebDriver(command_executor=_DriverConnection(self._service.service_url, keep_alive=True),
                                 options=options)
        except (WebDriverException, HTTPError, OSError) as error:
            with open(self._log_path(), encoding='utf-8', errors='replace') as log:
                said = log.read()[-2000:]
            raise RuntimeError(f'WebKit started no session within {_DriverConnection.get_timeout():.0f} s '
                               f'({error}); the driver and the browser said {said!r}') from None

    def quit(self):
        if self.driver is not None:
            try:
                self.driver.quit()
            except (WebDriverException, HTTPError, OSError):
                pass
            self.driver = None
        if self._service is not None:
            if getattr(self._service, 'process', None) is not None:  # unset when the driver never ran
                self._service.stop()
            self._service = None
        if self.desktop is not None:
            self.desktop.stop()  # ends whatever the browser left behind
            self.desktop = None
        if self._log_dir is not None:
            shutil.rmtree(self._log_dir, ignore_errors=True)
            self._log_dir = None

    def open(self, url, ready=True, timeout=DEFAULT_TIMEOUT):
        self.driver.get(url)
        page = WebKitPage(self.driver)
        page.record()
        if ready:
            page.wait_for_state('ready', timeout)
        return page
