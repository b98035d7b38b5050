"""Serves the browser program's site over HTTP on the loopback interface.

WebAssembly goes out as application/wasm, which the browser requires to
compile it while it downloads, and every answer says not to store it, so a
page loaded after a rebuild gets the new files. Where a file has a
precompressed copy beside it (NAME.br, NAME.gz) and the request accepts that
encoding, the copy goes out with Content-Encoding, as a static host that
serves precompressed files sends it; Brotli first, as it is the smaller.

As a program:

    /usr/bin/python3 tools/site_server/site_server.py build/web/site [--port 8000]

serves until interrupted (Ctrl+C), after printing the address; --open also
opens the page in the default browser. With --screenshot PATH it instead
loads the page in headless Chromium, waits until the program is ready, saves
a screenshot of the page and ends. When the port is taken, it serves on a
free one and says which.

From Python, `SiteServer(folder)` serves a folder on a free port in a
thread of this process: `with SiteServer(folder) as server: server.url`.
"""

import argparse
import functools
import http.server
import os
import sys
import threading
import webbrowser

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HOST = '127.0.0.1'
DEFAULT_PORT = 8000

# The encodings of precompressed copies, by preference, with their copies'
# suffixes.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows: those it names
    with a weight above zero, and with "*" any it does not refuse."""
    weights = {}
    for item in (header or '').split(','):
        name, _, parameters = item.partition(';')
        name = name.strip().lower()
        if not name:
            continue
        weight = 1.0
        for parameter in parameters.split(';'):
            key, _, value = parameter.partition('=')
            if key.strip().lower() == 'q':
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        weights[name] = weight
    allowed = {name for name, weight in weights.items() if weight > 0}
    if weights.get('*', 0) > 0:
        allowed |= {name for name, _ in ENCODINGS if name not in weights}
    return allowed


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.js': 'text/javascript',
        '.html': 'text/html; charset=utf-8',
        '.css': 'text/css',
        '.ico': 'image/vnd.microsoft.icon',
        '.png': 'image/png',
        '.webmanifest': 'application/manifest+json',
    }

    def __init__(self, *args, headers=None, **kwargs):
        self._headers = headers or {}
        super().__init__(*args, **kwargs)

    def send_head(self):
        """Answers from a precompressed copy where there is one that the
        request accepts, else as the base class does."""
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?', 1)[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        if os.path.isfile(path):
            allowed = accepted_encodings(self.headers.get('Accept-Encoding'))
            for encoding, suffix in ENCODINGS:
                if encoding in allowed and os.path.isfile(path + suffix):
                    return self._send_copy(path, path + suffix, encoding)
        return super().send_head()

    def _send_copy(self, original, copy, encoding):
        try:
            file = open(copy, 'rb')  # noqa: SIM115 - closed by the base class after copying
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(original))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(os.fstat(file.fileno()).st_size))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return file

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        for name, value in self._headers.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        # Requests are not worth a line each; failed ones are.
        if len(args) > 1 and str(args[1]).startswith(('4', '5')):
            super().log_message(format, *args)


class SiteServer:
    """An HTTP server for one folder, answering from a thread of its own,
    with `headers` added to every answer."""

    def __init__(self, folder, port=0, host=HOST, headers=None):
        handler = functools.partial(_Handler, directory=os.fspath(folder), headers=headers)
        self._server = http.server.ThreadingHTTPServer((host, port), handler)
        self._server.daemon_threads = True
        self._thread = None

    @property
    def url(self):
        host, port = self._server.server_address[:2]
        return f'http://{host}:{port}/'

    def start(self):
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()
        return self

    def stop(self):
        self._server.shutdown()
        self._server.server_close()
        if self._thread is not None:
            self._thread.join()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


def _server_on(folder, port):
    """A server on `port`, or on a free port when that one is taken."""
    try:
        return SiteServer(folder, port)
    except OSError as error:
        print(f'Port {port} is taken ({error.strerror}); serving on a free port instead', file=sys.stderr)
        return SiteServer(folder, 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('folder', help='the built site, e.g. build/web/site')
    parser.add_argument('--port', type=int, default=DEFAULT_PORT)
    parser.add_argument('--open', action='store_true', help='open the page in the default browser')
    parser.add_argument('--screenshot', metavar='PATH',
                        help='save a screenshot of the ready page taken in headless Chromium, then end')
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.folder, 'index.html')):
        parser.error(f'{options.folder} holds no index.html: build the web preset first')
    with _server_on(options.folder, options.port) as server:
        print(f'Serving {options.folder} at {server.url}', flush=True)
        if options.screenshot:
            # Only this use needs Selenium, and the tests' driver of Chromium.
            sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
            import browser  # noqa: PLC0415

            browser.save_screenshot(server.url, options.screenshot)
            print(f'No display: the page as headless Chromium shows it is saved as '
                  f'{os.path.abspath(options.screenshot)}')
            return
        if options.open and not webbrowser.open(server.url):
            print('Found no browser to open it in: open the address in one')
        print('Press Ctrl+C to stop serving', flush=True)
        try:
            threading.Event().wait()
        except KeyboardInterrupt:
            print('Stopped')


if __name__ == '__main__':
    main()
