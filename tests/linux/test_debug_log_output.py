"""End-to-end tests of the debug log's outputs that could hold up the error
report: a named pipe that nobody reads as the log file, a standard output
that nobody drains, one with room for the log, and none at all. Every time, each
error dialog opens at once, OK returns to the window, and the program goes
on; what reaches the log is whole lines.

$TRIANGLE names the program (default: the default build's).
"""

import os
import re
import shutil
import tempfile
import unittest

import harness
from test_error_report import FRAME_LINE, LOG_LINE, ErrorDialog

# A dialog that opens at all opens within a second; one held up by its log
# never opens.
DIALOG_TIMEOUT = 5.0
NOTICE_LINE = re.compile(r'\[\d+ lines? dropped: the output was full\]')


def setUpModule():
    harness.shared_desktop()


def read_all(descriptor):
    """Everything the pipe holds, up to its end (every writer has gone)."""
    chunks = []
    while chunk := os.read(descriptor, 65536):
        chunks.append(chunk)
    return b''.join(chunks).decode()


def split_log(text):
    """The entries of a debug log (each a list of lines) and the notice lines
    after them. Fails on a line that is neither, and on an entry after a
    notice."""
    entries, notices = [], []
    for line in text.splitlines():
        if NOTICE_LINE.fullmatch(line):
            notices.append(line)
        elif notices:
            raise AssertionError(f'{line!r} after the notice {notices[-1]!r}')
        elif line == LOG_LINE:
            entries.append([line])
        elif entries and (line == '  Stack trace:' or FRAME_LINE.match(line)):
            entries[-1].append(line)
        else:
            raise AssertionError(f'{line!r} is not a line of the log')
    return entries, notices


class DebugLogNeverHoldsUpTheReport(unittest.TestCase):

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='triangle-log-output-')
        self.addCleanup(shutil.rmtree, self.folder, True)

    def launch_with_output(self, stdout=None, program=None, args=()):
        app = harness.shared_desktop().launch(program or harness.program_path(), args, stdout=stdout)
        self.addCleanup(app.kill)
        app.wait_until_ready()
        return app

    def launch_with_output_to_a_pipe(self):
        """Starts the program with its standard output the write end of a
        pipe that nobody reads while it runs; returns it and the read end."""
        read_end, write_end = os.pipe()
        self.addCleanup(os.close, read_end)
        try:
            return self.launch_with_output(stdout=write_end), read_end
        finally:
            os.close(write_end)

    def report_and_go_on(self, app, times=1):
        """Clicks the button with the invalid first side `times` times, each
        time waiting for the dialog and answering OK."""
        for _ in range(times):
            app.click_button()
            dialog = ErrorDialog(app, timeout=DIALOG_TIMEOUT)
            dialog.wait_for_focus_on('OK')
            app.press('Return')
            dialog.wait_until_closed()

    def assert_goes_on_and_ends_normally(self, app):
        app.fill(('1', '2', '3'))
        app.click_button()
        app.wait_for_text('Label5', '6')
        app.close_with_alt_f4()
        self.assertEqual(app.wait_exit(), 0, app.stderr())

    def test_a_named_pipe_that_nobody_reads_is_no_log_file(self):
        fifo = os.path.join(self.folder, 'nobody-reads')
        os.mkfifo(fifo)
        app = self.launch_with_output(args=[f'--debug-log={fifo}'])
        app.fill(('abc', '2', '3'))
        self.report_and_go_on(app)
        self.assert_goes_on_and_ends_normally(app)
        entries, notices = split_log(app.stdout())
        self.assertEqual((len(entries), notices), (1, []))

    def test_standard_output_that_nobody_drains_holds_up_no_dialog(self):
        app, read_end = self.launch_with_output_to_a_pipe()
        app.fill(('abc', '2', '3'))
        self.report_and_go_on(app, times=30)
        self.assert_goes_on_and_ends_normally(app)
        entries, notices = split_log(read_all(read_end))
        self.assertTrue(0 < len(entries) < 30, f'{len(entries)} entries')
        self.assertTrue(notices, 'no notice of the dropped entries')
        self.assertEqual({len(entry) for entry in entries}, {len(entries[0])}, 'entries of different lengths')

    def test_standard_output_with_room_for_the_log_gets_every_entry_whole(self):
        app, read_end = self.launch_with_output_to_a_pipe()
        app.fill(('abc', '2', '3'))
        self.report_and_go_on(app, times=3)
        self.assert_goes_on_and_ends_normally(app)
        entries, notices = split_log(read_all(read_end))
        self.assertEqual((len(entries), notices), (3, []))
        self.assertEqual({len(entry) for entry in entries}, {len(entries[0])})
        self.assertGreater(len(entries[0]), 2)

    def test_without_standard_output_the_log_goes_nowhere_and_the_program_goes_on(self):
        # The shell closes standard output and becomes the program, so the
        # first file the program opens would take its number.
        app = self.launch_with_output(program='/bin/sh',
                                      args=['-c', 'exec "$0" >&-', harness.program_path()])
        app.fill(('abc', '2', '3'))
        self.report_and_go_on(app, times=2)
        self.assert_goes_on_and_ends_normally(app)


if __name__ == '__main__':
    unittest.main()
