"""The site server: which encodings a request accepts, and that a file with
precompressed copies goes out as the copy the request allows, named by
Content-Encoding, and as itself otherwise."""

import gzip
import os
import sys
import tempfile
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from site_server import SiteServer, accepted_encodings  # noqa: E402 - found through the path above

CONTENT = b'<!doctype html><title>page</title>' * 20
PLAIN = b'body { color: black }'
# gzip writes the time it compressed into its header: a fixed one makes
# the copy on disk and the one each case expects the same bytes.
GZIPPED = gzip.compress(CONTENT, mtime=0)


class AcceptedEncodings(unittest.TestCase):

    def test_the_header_decides(self):
        cases = (
            (None, set()),
            ('', set()),
            ('gzip', {'gzip'}),
            ('gzip, deflate, br', {'gzip', 'deflate', 'br'}),
            ('BR;q=1.0, GZip;q=0.5', {'br', 'gzip'}),
            ('gzip;q=0, br', {'br'}),
            ('*', {'br', 'gzip'}),
            ('*, br;q=0', {'*', 'gzip'}),
            ('gzip;q=nonsense', set()),
            (' , gzip ;q=0.1', {'gzip'}),
        )
        for header, expected in cases:
            with self.subTest(header=header):
                self.assertEqual(accepted_encodings(header) - {'*'}, expected - {'*'})


class PrecompressedCopies(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        folder = cls.folder.name
        os.mkdir(os.path.join(folder, 'sub'))
        for name in ('index.html', os.path.join('sub', 'index.html')):
            with open(os.path.join(folder, name), 'wb') as file:
                file.write(CONTENT)
            with open(os.path.join(folder, name + '.gz'), 'wb') as file:
                file.write(GZIPPED)
            with open(os.path.join(folder, name + '.br'), 'wb') as file:
                file.write(b'brotli copy')
        with open(os.path.join(folder, 'plain.css'), 'wb') as file:
            file.write(PLAIN)
        cls.server = SiteServer(folder).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    def fetch(self, path, encoding):
        request = urllib.request.Request(self.server.url + path)
        if encoding is not None:
            request.add_header('Accept-Encoding', encoding)
        with urllib.request.urlopen(request, timeout=10) as answer:
            return answer.headers, answer.read()

    def test_each_request_gets_the_copy_it_accepts(self):
        cases = (
            ('index.html', 'gzip, deflate, br', 'br', b'brotli copy'),
            ('index.html', 'gzip', 'gzip', GZIPPED),
            ('index.html', 'br;q=0, gzip', 'gzip', GZIPPED),
            ('index.html', None, None, CONTENT),
            ('index.html', 'identity', None, CONTENT),
            ('', 'gzip', 'gzip', GZIPPED),
            ('sub/', 'br', 'br', b'brotli copy'),
            ('index.html?debug-log', 'gzip', 'gzip', GZIPPED),
            ('plain.css', 'gzip, br', None, PLAIN),
        )
        for path, accepted, encoding, body in cases:
            with self.subTest(path=path, accepted=accepted):
                headers, data = self.fetch(path, accepted)
                self.assertEqual(headers.get('Content-Encoding'), encoding)
                self.assertEqual(data, body)
                expected_type = 'text/css' if path.endswith('.css') else 'text/html; charset=utf-8'
                self.assertEqual(headers.get('Content-Type'), expected_type)
                self.assertEqual(headers.get('Cache-Control'), 'no-store')
                if encoding:
                    self.assertEqual(headers.get('Vary'), 'Accept-Encoding')
                    self.assertEqual(headers.get('Content-Length'), str(len(body)))


if __name__ == '__main__':
    unittest.main()
