#!/usr/bin/python3
"""The leaderboard's folder in the browser's storage, in headless Chromium: loaded before main, kept
by two tabs that each add a line, a refused write reported as a failed save, and a browser that
gives no storage leaving the game to play on in memory.

    storage_test.py SITE   (SITE holds index.html and web_storage_probe.js/.wasm)
"""
import functools
import http.server
import sys
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

SITE = None

# Where IDBFS keeps the program's folder: a database named after the mount point, one object store
# keyed by absolute path, a file's value {timestamp, mode, contents: Uint8Array}.
FOLDER = '/home/web_user/.local/share/Varnocle'
STORED_FILE_SCRIPT = '''
const done = arguments[arguments.length - 1];
const open = indexedDB.open('%s');
open.onupgradeneeded = () => open.transaction.abort(); // no database yet: none is made
open.onerror = () => done(null);
open.onsuccess = () => {
  const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('%s/Score/Classifica.txt');
  get.onsuccess = () => { open.result.close(); done(get.result ? new TextDecoder('latin1').decode(get.result.contents) : null); };
};
''' % (FOLDER, FOLDER)

CALL_SCRIPT = '''
const [name, returns, types, args, done] = arguments;
Module.ccall(name, returns, types, args, {async: true}).then(done, (e) => done('threw: ' + e));
'''


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class BrowserStorage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=SITE))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = 'http://127.0.0.1:%d/index.html' % cls.server.server_address[1]
        cls.profile = tempfile.TemporaryDirectory()
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--user-data-dir=' + cls.profile.name):
            options.add_argument(argument)
        cls.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        cls.driver.set_script_timeout(15)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        cls.server.server_close()
        cls.profile.cleanup()

    def open(self, query='', new_tab=False):
        """Loads the probe (in a new tab if asked) and returns the lines its folder held when main began."""
        if new_tab:
            self.driver.switch_to.new_window('tab')
        self.driver.get(self.base + query)
        WebDriverWait(self.driver, 15).until(lambda d: d.execute_script('return window.probeLinesAtStart !== undefined'))
        return self.driver.execute_script('return window.probeLinesAtStart').splitlines()

    def call(self, name, returns, types=(), args=()):
        return self.driver.execute_async_script(CALL_SCRIPT, name, returns, list(types), list(args))

    def add(self, score, name):
        return self.call('probe_add', 'string', ('number', 'string'), (score, name))

    def lines(self):
        return self.call('probe_lines', 'string').splitlines()

    def stored_lines(self):
        stored = self.driver.execute_async_script(STORED_FILE_SCRIPT)
        return [] if stored is None else stored.split('\r\n')[:-1]

    def close_tabs_but_first(self):
        for handle in self.driver.window_handles[1:]:
            self.driver.switch_to.window(handle)
            self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[0])

    def tearDown(self):
        self.close_tabs_but_first()

    def test_1_two_tabs_keep_both_lines_and_a_reload_loads_them_before_main(self):
        # Both tabs load the folder before either adds, so each one's copy in memory lacks the
        # other's line: only the read again under the lock keeps both.
        self.open()
        first = self.driver.current_window_handle
        self.open(new_tab=True)
        second = self.driver.current_window_handle
        self.driver.switch_to.window(first)
        self.assertEqual(self.add(500, 'ALFA'), 'saved')
        self.driver.switch_to.window(second)
        self.assertEqual(self.add(300, 'BETA'), 'saved')
        expected = ['00000500 ALFA', '00000300 BETA']
        self.assertEqual([line.rstrip() for line in self.stored_lines()], expected)
        self.driver.switch_to.window(first)
        self.assertEqual([line.rstrip() for line in self.open()], expected)

    def test_2_the_lock_holds_across_tabs_until_let_go(self):
        self.open()
        first = self.driver.current_window_handle
        self.assertEqual(self.call('probe_hold', 'number', ('number',), (0,)), 1)
        self.open(new_tab=True)
        second = self.driver.current_window_handle
        self.assertEqual(self.call('probe_hold', 'number', ('number',), (300,)), 0, 'patience runs out')
        self.driver.switch_to.window(first)
        self.call('probe_let_go', None)
        self.driver.switch_to.window(second)
        self.assertEqual(self.call('probe_hold', 'number', ('number',), (0,)), 1, 'free once let go')
        self.call('probe_let_go', None)

    def test_3_a_refused_write_is_a_failed_save(self):
        # A write refused at once, and one refused at commit, which IDBFS alone never answers.
        for failure in ('put', 'commit'):
            with self.subTest(failure):
                before = self.stored_lines()
                self.open('?fail=' + failure)
                self.assertEqual(self.add(900, 'GAMMA'), 'failed: I/O error')
                self.assertEqual(self.stored_lines(), before)

    def test_4_without_storage_the_game_plays_on_in_memory(self):
        before = self.stored_lines()
        self.assertEqual(self.open('?fail=open'), [], 'nothing stored is seen')
        console = self.driver.execute_script('return window.consoleLines')
        self.assertEqual(len([line for line in console if 'for this visit only' in line]), 1, console)
        self.assertEqual(self.add(700, 'DELTA'), 'saved')
        self.assertEqual([line.rstrip() for line in self.lines()], ['00000700 DELTA'])
        self.open(new_tab=True)
        self.assertEqual(self.stored_lines(), before)


if __name__ == '__main__':
    SITE = sys.argv.pop(1)
    unittest.main(verbosity=2)
