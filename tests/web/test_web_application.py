"""End-to-end tests of the site as a web application: Chromium finds it
installable; once loaded, it starts again with no host to serve it; a new
build replaces the files its service worker keeps; it works from any folder
of a host; and its release archive holds exactly the site.

$TRIANGLE_WEB_SITE names the built site (default: build/web/site),
$TRIANGLE_WEB_ARCHIVE its archive (default: the one beside the site).
"""

import glob
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request
import zipfile

import browser
from browser import PageTestCase

sys.path.append(os.path.join(browser.ROOT, 'app', 'web'))
sys.path.append(os.path.join(browser.ROOT, 'packaging', 'web'))
import publish_site  # noqa: E402 - the build's own writer of the compressed copies
import service_worker  # noqa: E402 - the build's own writer of the worker

SUBFOLDER = 'apps/triangle/'
WORKER = 'sw.js'
# The precompressed copies beside the site's files.
COPIES = ('.gz', '.br')
# What the worker leaves to the host: the worker itself, the symbol map for
# the debug log, and the largest icon, for installing.
FETCHED_WHEN_ASKED = {WORKER, 'triangle.js.symbols', 'icon-512.png'}


def site_files(folder):
    """The files under `folder`, as sorted paths relative to it."""
    names = []
    for base, _, files in os.walk(folder):
        names += [os.path.relpath(os.path.join(base, name), folder).replace(os.sep, '/') for name in files]
    return sorted(names)


def archive_path():
    named = os.environ.get('TRIANGLE_WEB_ARCHIVE')
    if named:
        return named
    found = glob.glob(os.path.join(os.path.dirname(browser.site_folder()), 'triangle-*-web.zip'))
    if len(found) != 1:
        raise AssertionError(f'expected one release archive beside the site, found {found}')
    return found[0]


def worker_settings(folder):
    """The build and the files written into the site's service worker."""
    with open(os.path.join(folder, WORKER), encoding='utf-8') as file:
        text = file.read()
    build = re.search(r"^const BUILD = '([^']*)';$", text, re.MULTILINE).group(1)
    files = json.loads(re.search(r'^const FILES = (\[.*\]);$', text, re.MULTILINE).group(1))
    return build, files


def png_size(path):
    with open(path, 'rb') as file:
        header = file.read(24)
    if not header.startswith(b'\x89PNG\r\n\x1a\n'):
        raise AssertionError(f'{path} is no PNG image')
    return struct.unpack('>II', header[16:24])


class ReleaseFiles(unittest.TestCase):

    def test_the_archive_holds_exactly_the_site(self):
        site = browser.site_folder()
        with zipfile.ZipFile(archive_path()) as archive:
            self.assertEqual(sorted(archive.namelist()), site_files(site))
            for name in archive.namelist():
                with self.subTest(name), open(os.path.join(site, name), 'rb') as file:
                    self.assertEqual(archive.read(name), file.read(), 'the archive is older than the site')

    def test_the_worker_keeps_every_file_a_visit_needs_and_names_its_build(self):
        site = browser.site_folder()
        build, files = worker_settings(site)
        self.assertEqual(sorted(files), [name for name in site_files(site)
                                         if name not in FETCHED_WHEN_ASKED and not name.endswith(COPIES)])
        version, _ = build.rsplit('-', 1)
        self.assertEqual(build, service_worker.build_id(version, site, files))
        self.assertRegex(os.path.basename(archive_path()), rf'^triangle-{re.escape(version)}-web\.zip$')

    def test_each_text_file_has_copies_that_unpack_to_it(self):
        site = browser.site_folder()
        names = site_files(site)
        originals = [name for name in names if not name.endswith(COPIES)]
        for name in originals:
            with self.subTest(name), open(os.path.join(site, name), 'rb') as file:
                content = file.read()
                if not name.endswith('.png'):
                    self.assertIn(f'{name}.gz', names)
                    self.assertIn(f'{name}.br', names)
                if f'{name}.gz' in names:
                    with gzip.open(os.path.join(site, f'{name}.gz')) as copy:
                        self.assertEqual(copy.read(), content)
                if f'{name}.br' in names:
                    unpacked = subprocess.run(['brotli', '--decompress', '--stdout', os.path.join(site, f'{name}.br')],
                                              capture_output=True, check=True).stdout
                    self.assertEqual(unpacked, content)
        self.assertEqual(sorted(set(names) - set(originals)),
                         sorted(name for name in names if name.endswith(COPIES) and name[:-3] in originals))

    def test_the_manifest_names_icons_of_their_stated_sizes(self):
        site = browser.site_folder()
        with open(os.path.join(site, 'manifest.webmanifest'), encoding='utf-8') as file:
            manifest = json.load(file)
        self.assertEqual(manifest['name'], browser.PROGRAM_TITLE)
        self.assertEqual((manifest['lang'], manifest['start_url'], manifest['scope']), ('uk', './', './'))
        self.assertEqual(sorted(icon['sizes'] for icon in manifest['icons']), ['192x192', '512x512'])
        for icon in manifest['icons']:
            with self.subTest(icon['src']):
                width, height = png_size(os.path.join(site, icon['src']))
                self.assertEqual(f'{width}x{height}', icon['sizes'])


class _AsAnApplication:
    """What holds wherever the site is served from. A subclass is a
    PageTestCase with the service worker on."""

    service_worker = True

    def wait_until_controlled(self):
        """Waits until the service worker is active and answers the page;
        returns the worker's scope. A page that started while the worker was
        still being installed may stay without it (the worker takes over
        the pages there are when it becomes active), so such a page is
        loaded again, as a user's next visit would."""
        scope = self.page.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            'navigator.serviceWorker.ready.then((registration) => done(registration.scope), (e) => done(String(e)))')
        if not self.page.js('return navigator.serviceWorker.controller !== null'):
            self.page = self.open()
        self.page.wait('return navigator.serviceWorker.controller !== null', 'the service worker to take over')
        return scope

    def test_chromium_finds_it_installable(self):
        manifest = self.page.driver.execute_cdp_cmd('Page.getAppManifest', {})
        self.assertEqual(manifest['url'], self.url() + 'manifest.webmanifest')
        self.assertEqual(manifest['errors'], [])
        report = self.page.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})
        print(f'\nInstallability of {self.url()}: {json.dumps(report, ensure_ascii=False)}', file=sys.stderr)
        self.assertEqual(report['installabilityErrors'], [])

    def test_every_file_comes_from_the_folder_and_the_worker_answers_a_reload(self):
        self.assertEqual(self.wait_until_controlled(), self.url())
        self.page = self.open()
        self.assertEqual(self.page.perimeter_of(('3', '4', '5')), '12')
        addresses = self.page.js('return performance.getEntries().map((entry) => entry.name)'
                                 '.filter((name) => name.includes("://"))')
        self.assertTrue(addresses)
        for address in addresses:
            self.assertTrue(address.startswith(self.url()), address)
        self.assertTrue(self.page.js('return navigator.serviceWorker.controller !== null'))


class AtTheTopOfTheHost(_AsAnApplication, PageTestCase):

    def test_the_page_carries_its_content_security_policy(self):
        # Served with no policy of the host's, inline script is refused all
        # the same.
        self.page.js('const script = document.createElement("script");'
                     'script.textContent = "window.inlineRan = true";'
                     'document.head.append(script)')
        self.page.wait('return window.__triangleTest.errors.some((e) => e.startsWith("script-src"))',
                       'the policy to refuse inline script')
        self.assertIsNone(self.page.js('return window.inlineRan ?? null'))
        self.page.js('window.__triangleTest.errors.length = 0')


class _InATemporaryFolder:
    """Serves a temporary folder that `lay_out(root)` fills, and deletes it
    at the end. A subclass is a PageTestCase."""

    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix='triangle-web-host-')
        try:
            cls.site = cls.lay_out(cls.root)
            super().setUpClass()
        except BaseException:
            shutil.rmtree(cls.root)
            raise

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.root)


class InASubfolder(_InATemporaryFolder, _AsAnApplication, PageTestCase):

    site_path = SUBFOLDER

    @staticmethod
    def lay_out(root):
        os.makedirs(os.path.join(root, os.path.dirname(SUBFOLDER.rstrip('/'))))
        os.symlink(os.path.abspath(browser.site_folder()), os.path.join(root, SUBFOLDER.rstrip('/')))
        return root


class WithoutANetwork(PageTestCase):
    """Once loaded, the page starts again with its host gone and the
    browser offline."""

    service_worker = True
    wait_until_controlled = _AsAnApplication.wait_until_controlled

    def test_a_reload_starts_the_program_and_a_sum_works(self):
        self.wait_until_controlled()
        self.server.stop()
        with self.assertRaises(urllib.error.URLError):
            urllib.request.urlopen(self.url(), timeout=2)
        self.page.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        self.page = self.open()
        self.assertEqual(self.page.perimeter_of(('2', '3', '4')), '9')
        print(f'\nOffline reload: the program started ({self.page.state()}) and summed 2 + 3 + 4 = '
              f'{self.page.text("Label5")}', file=sys.stderr)


class ANewBuild(_InATemporaryFolder, PageTestCase):
    """A new build put in place of the old replaces the files the worker
    keeps: the next load installs the new worker, whose cache takes the old
    one's place."""

    service_worker = True
    wait_until_controlled = _AsAnApplication.wait_until_controlled

    @staticmethod
    def lay_out(root):
        site = os.path.join(root, 'site')
        shutil.copytree(browser.site_folder(), site)
        return site

    def cache_names(self):
        return self.page.driver.execute_async_script(
            'const done = arguments[arguments.length - 1]; caches.keys().then(done, (e) => done(String(e)))')

    def served(self, name):
        """The file as the page gets it now."""
        return self.page.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            'fetch(arguments[0]).then((answer) => answer.text()).then(done, (e) => done(String(e)))', name)

    def test_the_new_build_replaces_the_old_cache(self):
        self.wait_until_controlled()
        build, files = worker_settings(self.site)
        self.assertEqual(self.cache_names(), [f'triangle-{build} {self.url()}'])

        marker = '/* the next build */\n'
        with open(os.path.join(self.site, 'triangle.css'), 'a', encoding='utf-8') as file:
            file.write(marker)
        version, _ = build.rsplit('-', 1)
        service_worker.write_worker(os.path.join(browser.ROOT, 'app', 'web', 'sw.js.in'),
                                    os.path.join(self.site, WORKER), version, self.site, files)
        # As the build publishes them: the compressed copies, which the
        # server sends in their place.
        for name in ('triangle.css', WORKER):
            publish_site.write_copies(self.site, name, 'brotli')
        new_build, _ = worker_settings(self.site)
        self.assertNotEqual(new_build, build)

        self.page = self.open()
        expected = [f'triangle-{new_build} {self.url()}']
        browser.wait_until(lambda: self.cache_names() == expected, 'the new cache alone',
                           timeout=browser.DEFAULT_TIMEOUT)
        self.assertTrue(self.served('triangle.css').endswith(marker))
        self.page = self.open()
        self.assertEqual(self.page.perimeter_of(('1', '2', '3')), '6')


if __name__ == '__main__':
    unittest.main()
