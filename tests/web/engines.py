"""Drives the browser program in another engine people open it in: Firefox
(Debian's firefox-esr, headless) over WebDriver BiDi, which it has built
in.

It gives a Page with the calls of browser.Page that need only script,
keys and the mouse (reading the page, waiting, pressing keys, typing,
clicking), so the same steps run in every engine. Keys and clicks are the
engine's own input events, as in Chromium.

Typical use:

    with Firefox() as engine:
        page = engine.open(server.url)
        page.press('Tab')
"""

import json
import os
import re
import shutil
import subprocess
import tempfile

import websocket

import browser
from browser import DEFAULT_TIMEOUT, WINDOW_SIZE, Page, wait_until

FIREFOX = '/usr/bin/firefox-esr'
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


class Firefox:
    """Headless Firefox ESR with a fresh profile, over WebDriver BiDi."""

    name = 'Firefox'

    def __init__(self):
        self._process = None
        self._profile = None
        self._bidi = None
        self._context = None
        self._log = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.quit()

    def start(self):
        self._profile = tempfile.mkdtemp(prefix='triangle-firefox-profile-')
        with open(os.path.join(self._profile, 'user.js'), 'w', encoding='utf-8') as file:
            for name, value in _FIREFOX_PREFERENCES.items():
                file.write(f'user_pref({json.dumps(name)}, {json.dumps(value)});\n')
        try:
            # Port 0: Firefox takes a free port and says which on its
            # standard error, which goes to a file that nothing fills up.
            self._log = open(os.path.join(self._profile, 'stderr.log'), 'w+', encoding='utf-8')
            self._process = subprocess.Popen(
                [FIREFOX, '--headless', '--no-remote', '--remote-debugging-port', '0',
                 '--profile', self._profile, 'about:blank'],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self._log)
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
