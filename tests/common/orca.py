"""The Orca screen reader on a test's Desktop (x11.py), and what it says.

Orca runs without audio: speech-dispatcher, which Orca starts itself, is
pinned to its dummy output module, and every utterance is read from Orca's
debug log, where each is a line `HH:MM:SS.micro - SPEECH OUTPUT: '...'`
(a message with line breaks continues on the next lines of the log,
indented). Orca reads whatever window is on the desktop's display: a Qt
program with the accessibility bus on, or a headed Firefox or Chromium.

Orca, speech-dispatcher and their settings are private to the run: Orca
gets its own HOME and XDG_* folders (and its preferences folder, -u), so
that nothing of the user's or of another run leaks in, and LANG=C.UTF-8,
so that its role words ("push button", "text", "alert") are English.

API:

    desktop = x11.Desktop().start()       # or a subclass (tests/linux/harness.py)
    reader = orca.Orca(desktop).start()   # the accessibility bus too, if the
                                          # desktop has none yet; waits for
                                          # "Screen reader on."
    mark = reader.mark()                  # what has been said so far
    ...                                   # keys, with xdotool
    after = reader.wait_for('9', since=mark)  # waits, with a deadline, for an
                                          # utterance after `mark` that is
                                          # '9'; returns the mark after it
    reader.wait_for(re.compile('push button'), since=mark)   # a search
    reader.wait_for_all(('alert triangle', 'OK push button'), since=mark)
                                          # each in this order
    reader.count('9', since=mark)         # how many such utterances
    reader.spoken(since=mark)             # all of them, as a list of texts
    reader.stop()                         # also when the desktop stops

A pattern is either a string, which an utterance must equal (with or
without the period Orca adds at a sentence's end and the space after a key's
name), or a compiled regular expression, searched for in the utterance.
Orca echoes the keys too ("tab ", "space ", "left shift "): match the
utterances you expect, not the whole stream.

Orca's log lags the keys by a fraction of a second, so a test waits for
what it expects with wait_for(), never with a fixed sleep. To show that
something was NOT said, a test makes Orca say something that comes after it
(a key it echoes, a control the focus moves to), waits for that, and then
counts: Orca speaks in the order that events arrive.

A run that cannot start Orca, or whose Orca ends during a wait, raises
OrcaError with Orca's own words: its standard output and error, and the end
of its debug log. A wait that times out raises AssertionError with all that
Orca said since the mark.

Orca skips a focus change that a later one overtakes, and says nothing when
the focus comes back to the object it last spoke of: after a burst of keys,
wait for what Orca says of the last focus before the next move.

Orca writes its debug log through a terminal that this module reads (a
file would hold its last lines back), into `log_path`.

`orca --replace` ends every Orca of the user, and Orca refuses to start
beside another: so Orca runs one at a time on a machine. Within one ctest
run the Orca tests hold the resource lock `orca`; across processes (two
ctest runs at once) start() waits for a lock file in /tmp, then for up to
OTHER_ORCA_TIMEOUT for an Orca started otherwise to end.
"""

import fcntl
import os
import pty
import re
import subprocess
import threading
import time
import tty

from waits import wait_until

# Orca takes about 4 s to say "Screen reader on." on a 2-core machine;
# a busy machine may take several times that.
START_TIMEOUT = 60.0
SPEECH_TIMEOUT = 15.0
# Orca's `--replace` ends every Orca of this user, and without it Orca
# refuses to start beside one: runs of this harness in separate processes
# (two ctest runs, say) take turns on this lock.
_MACHINE_LOCK = '/tmp/triangle-orca-{uid}.lock'
LOCK_TIMEOUT = 900.0
# An Orca started otherwise (by hand, say) is given this long to end before
# `--replace` ends it.
OTHER_ORCA_TIMEOUT = 120.0

_SPEECHD_CONF = 'DefaultModule dummy\nAddModule "dummy" "sd_dummy" ""\n'
_STARTED = 'Screen reader on.'
# Orca's debug lines start with a time stamp and " - "; the lines that
# continue one are indented by as much (debug.println).
_ENTRY_START = re.compile(rb'^\d\d:\d\d:\d\d\.\d{6} - ', re.MULTILINE)
_CONTINUATION_INDENT = ' ' * 18
# `SPEECH OUTPUT: '<text>'`, then a voice's name and the voice's settings
# as a dict, when given. The text may itself hold quotes, so it ends at
# the last quote that the optional tail can follow.
_SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:\{[^{}]*\})?\s*", re.DOTALL)


class OrcaError(RuntimeError):
    """Orca did not start or ended early; the message holds its own words."""


def _utterance(entry):
    """The text of one entry of the log (bytes, from its time stamp on) if it
    is a SPEECH OUTPUT entry, else None."""
    lines = entry.decode('utf-8', errors='replace').rstrip('\n').split('\n')
    first = lines[0][_ENTRY_START.match(entry).end():]
    text = '\n'.join([first] + [line.removeprefix(_CONTINUATION_INDENT) for line in lines[1:]])
    speech = _SPEECH.fullmatch(text)
    return speech.group(1) if speech else None


class _SpeechLog:
    """The utterances of a debug log that Orca is writing, read as it grows.

    An entry is final once the next one has begun; the last one may still
    get lines (a message's further lines), so it is read again each time,
    and left out while its line is unfinished or its quote unclosed."""

    def __init__(self, path):
        self._path = path
        self._offset = 0
        self._final = []

    def utterances(self):
        try:
            with open(self._path, 'rb') as log:
                log.seek(self._offset)
                data = log.read()
        except FileNotFoundError:
            return []
        starts = [match.start() for match in _ENTRY_START.finditer(data)]
        if not starts:
            return list(self._final)
        for start, end in zip(starts, starts[1:]):
            utterance = _utterance(data[start:end])
            if utterance is not None:
                self._final.append(utterance)
        self._offset += starts[-1]
        last = data[starts[-1]:]
        utterance = _utterance(last) if last.endswith(b'\n') else None
        return self._final + ([utterance] if utterance is not None else [])


def _other_orcas():
    """Whether an Orca of this user runs, as Orca itself finds them."""
    return subprocess.run(['pgrep', '-u', str(os.getuid()), '-x', 'orca'],
                          capture_output=True, check=False).returncode == 0


def _matches(pattern, utterance):
    if isinstance(pattern, re.Pattern):
        return pattern.search(utterance) is not None
    return utterance.strip() in (pattern, pattern + '.')


class Orca:
    """Orca running on a Desktop's display and buses; see the module's text."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.process = None
        self._dir = None
        self.log_path = None
        self._output_path = None
        self._lock = None
        self._terminal = None
        self._copier = None
        self._speech = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def start(self, timeout=START_TIMEOUT):
        """Starts Orca and waits until it has said "Screen reader on."."""
        if getattr(self.desktop, 'accessibility_bus', None) is None:
            self.desktop.start_accessibility_bus()
        self._dir = self.desktop.private_dir('orca')
        env = self._environment()
        self.log_path = os.path.join(self._dir, 'debug.log')
        self._speech = _SpeechLog(self.log_path)
        self._output_path = os.path.join(self._dir, 'output.log')
        self._take_machine_lock()
        terminal = self._open_log_terminal()
        with open(self._output_path, 'wb') as output:
            self.process = subprocess.Popen(
                ['orca', '--replace', '--user-prefs', os.path.join(self._dir, 'prefs'),
                 f'--debug-file={terminal}'],
                stdout=output, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, env=env)
        self.desktop.track_service(self.process)
        try:
            wait_until(lambda: self._ended() or _STARTED in self.spoken(), 'Orca to say "Screen reader on."',
                       timeout=timeout)
            failure = f'orca ended with {self.process.returncode}' if self._ended() else None
        except TimeoutError as error:
            failure = str(error)
        if failure is not None:
            words = self.own_words()
            self.stop()
            raise OrcaError(f'Orca did not start: {failure}\n{words}')
        return self

    def _take_machine_lock(self):
        self._lock = open(_MACHINE_LOCK.format(uid=os.getuid()), 'w')

        def locked():
            try:
                fcntl.flock(self._lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return True
            except BlockingIOError:
                return False

        wait_until(locked, 'another run of Orca on this machine to end', timeout=LOCK_TIMEOUT, interval=0.5)
        try:
            wait_until(lambda: not _other_orcas(), 'the other Orca on this machine to end',
                       timeout=OTHER_ORCA_TIMEOUT, interval=0.5)
        except TimeoutError:
            pass  # replaced, as `--replace` says

    def _open_log_terminal(self):
        """A terminal for Orca's debug log, copied to log_path as it comes.

        Orca writes its log through Python's buffered file, which holds the
        last lines back until several kilobytes follow; written to a
        terminal, the file is line-buffered, so each utterance shows at once.
        """
        leader, follower = pty.openpty()
        tty.setraw(follower)
        # Held until stop(), so that reading never fails before Orca opens it.
        self._terminal = (leader, follower)
        self._copier = threading.Thread(target=self._copy_log, args=(leader,), daemon=True)
        self._copier.start()
        return os.ttyname(follower)

    def _copy_log(self, leader):
        with open(self.log_path, 'ab') as log:
            while True:
                try:
                    data = os.read(leader, 65536)
                except OSError:  # EIO: the terminal's every writer has closed it
                    return
                if not data:
                    return
                log.write(data)
                log.flush()

    def _environment(self):
        folders = {name: os.path.join(self._dir, folder) for name, folder in (
            ('HOME', 'home'), ('XDG_CONFIG_HOME', 'config'), ('XDG_DATA_HOME', 'data'),
            ('XDG_CACHE_HOME', 'cache'), ('XDG_STATE_HOME', 'state'))}
        for folder in folders.values():
            os.makedirs(folder, exist_ok=True)
        speechd = os.path.join(folders['XDG_CONFIG_HOME'], 'speech-dispatcher')
        os.makedirs(speechd, exist_ok=True)
        with open(os.path.join(speechd, 'speechd.conf'), 'w') as conf:
            conf.write(_SPEECHD_CONF)
        env = self.desktop.environment(folders)
        for name in ('LANGUAGE', 'LC_ALL', 'LC_MESSAGES', 'SPEECHD_ADDRESS'):
            env.pop(name, None)
        env['LANG'] = 'C.UTF-8'
        return env

    def _ended(self):
        return self.process.poll() is not None

    def own_words(self):
        """Orca's standard output and error and the end of its debug log."""
        parts = []
        for title, path, limit in (('output', self._output_path, 4000), ('debug log', self.log_path, 4000)):
            try:
                with open(path, encoding='utf-8', errors='replace') as file:
                    parts.append(f'--- Orca\'s {title} (end) ---\n{file.read()[-limit:]}')
            except (OSError, TypeError):
                parts.append(f'--- no {title} ---')
        return '\n'.join(parts)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self._terminal is not None:
            leader, follower = self._terminal
            os.close(follower)
            self._copier.join(timeout=5)
            os.close(leader)
            self._terminal = None
        if self._lock is not None:
            self._lock.close()
            self._lock = None

    # -- what it says ------------------------------------------------------

    def spoken(self, since=0):
        """The utterances so far, from the `since`-th on (a mark())."""
        return [] if self._speech is None else self._speech.utterances()[since:]

    def mark(self):
        """A mark of what has been said so far, for `since`."""
        return len(self.spoken())

    def count(self, pattern, since=0):
        """How many utterances after `since` match `pattern`."""
        return sum(1 for utterance in self.spoken(since) if _matches(pattern, utterance))

    def wait_for(self, pattern, since=0, timeout=SPEECH_TIMEOUT):
        """Waits until an utterance after `since` matches `pattern`; returns
        the index just after it (a mark for what comes next). On timeout, an
        AssertionError lists what was said."""
        def found():
            for index, utterance in enumerate(self.spoken(since)):
                if _matches(pattern, utterance):
                    return since + index + 1
            return -1 if self._ended() else None

        try:
            after = wait_until(found, f'Orca to say {_describe(pattern)}', timeout=timeout)
        except TimeoutError as error:
            raise AssertionError(f'{error}; since the mark Orca said {self.spoken(since)!r}') from None
        if after < 0:
            raise OrcaError(f'orca ended with {self.process.returncode}\n{self.own_words()}')
        return after

    def wait_for_all(self, patterns, since=0, timeout=SPEECH_TIMEOUT):
        """Waits until the utterances after `since` match each of `patterns`
        in this order (others may come between); returns the mark after
        the last."""
        deadline = time.monotonic() + timeout
        for pattern in patterns:
            since = self.wait_for(pattern, since, max(0.1, deadline - time.monotonic()))
        return since


def _describe(pattern):
    return f'/{pattern.pattern}/' if isinstance(pattern, re.Pattern) else repr(pattern)
