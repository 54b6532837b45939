"""What the browser tests share: the site served from 127.0.0.1, Debian's Chromium driven through
Selenium with real input events, and the page's windows read back in game pixels.

The page's contract (platform/backends/web): each top-level window is a div.vn-window holding its
caption and a canvas.vn-content whose width and height are the game's pixels times the page's scale;
window.varnocle tells the state, the scale, the windows in z order (bottom first) and when the first
frame was drawn; #vn-ended shows once the program has ended.
"""

import base64
import functools
import http.server
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import JavascriptException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# The outer window; the page gets what the browser's frame leaves of it.
WINDOW_SIZE = (1280, 1024)

# Where the program keeps its data folder in the page's file system, and so the IndexedDB database
# that holds it (Emscripten's IDBFS names the database by the mount point).
DATA_MOUNT = "/home/web_user/.local/share/Varnocle"
LEADERBOARD_FILE = DATA_MOUNT + "/Score/Classifica.txt"

# The WebDriver key value of the right Ctrl, which Selenium's Keys does not name.
RIGHT_CONTROL = "\ue051"


def wait_until(condition, timeout=10.0, interval=0.05):
    """Polls `condition` until it returns something true or `timeout` seconds pass; returns its last
    answer."""
    deadline = time.monotonic() + timeout
    while True:
        answer = condition()
        if answer or time.monotonic() >= deadline:
            return answer
        time.sleep(interval)


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    # .wasm must come as application/wasm for streaming compilation; Python's table may lack it.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


class Site:
    """The folder served as a plain static site on 127.0.0.1, on a free port, from a thread."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def start_chromium(profile):
    """Headless Chromium without a GPU, with the profile folder given, a fixed window and device
    scale 1. --no-sandbox: the tests run as root on a fresh machine."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=%d,%d" % WINDOW_SIZE, "--force-device-scale-factor=1",
                     "--user-data-dir=" + profile, "--no-first-run", "--no-default-browser-check"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


class Window:
    """One top-level window of the program as the page reports it, in game pixels."""

    def __init__(self, page, record):
        self.page = page
        self.title = record["title"]
        self.shown = record["shown"]
        self.left, self.top = record["left"], record["top"]
        self.width, self.height = record["width"], record["height"]
        self.index = record["index"]

    def __repr__(self):
        return "Window(%r, %dx%d at %d,%d%s)" % (self.title, self.width, self.height, self.left, self.top,
                                                 "" if self.shown else ", hidden")

    def pixels(self, box=None):
        """The canvas's own pixels, one sample per game pixel (the middle of each scale block), of
        the whole window or of `box` (left, top, right, bottom in game pixels): a Picture."""
        encoded = self.page.script("""
            const w = varnocle.windows()[arguments[0]];
            const c = w.canvas, s = varnocle.scale, half = Math.floor(s / 2);
            const [x0, y0, x1, y1] = arguments[1] || [0, 0, Math.floor(c.width / s), Math.floor(c.height / s)];
            const gw = x1 - x0, gh = y1 - y0;
            const data = c.getContext('2d').getImageData(x0 * s, y0 * s, gw * s, gh * s).data;
            const out = new Uint8Array(gw * gh * 3);
            for (let y = 0; y < gh; ++y)
                for (let x = 0; x < gw; ++x) {
                    const p = ((y * s + half) * gw * s + x * s + half) * 4, q = (y * gw + x) * 3;
                    out[q] = data[p]; out[q + 1] = data[p + 1]; out[q + 2] = data[p + 2];
                }
            let text = '';
            for (let i = 0; i < out.length; i += 0x8000)
                text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
            return [gw, gh, btoa(text)];""", self.index, list(box) if box else None)
        width, height, data = encoded
        return Picture(width, height, base64.b64decode(data))

    def pixel(self, x, y):
        return tuple(self.page.script("""
            const w = varnocle.windows()[arguments[0]], s = varnocle.scale, h = Math.floor(s / 2);
            return Array.from(w.canvas.getContext('2d').getImageData(arguments[1] * s + h, arguments[2] * s + h, 1, 1)
                .data.slice(0, 3));""", self.index, x, y))

    def viewport_point(self, x, y):
        """Where game pixel (x, y) of the canvas lies in the page's viewport, in CSS pixels."""
        return self.page.script("""
            const w = varnocle.windows()[arguments[0]], c = w.canvas, r = c.getBoundingClientRect();
            return [r.left + (arguments[1] + 0.5) * r.width / (c.width / varnocle.scale),
                    r.top + (arguments[2] + 0.5) * r.height / (c.height / varnocle.scale)];""", self.index, x, y)

    def click(self, x, y):
        """A real left click on game pixel (x, y) of the window's content."""
        self.page.click_at(*self.viewport_point(x, y))


class Picture:
    """RGB pixels, 3 bytes each, rows top to bottom."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, bytes(data)

    def at(self, x, y):
        p = (y * self.width + x) * 3
        return tuple(self.data[p:p + 3])

    @staticmethod
    def read_ppm(path):
        with open(path, "rb") as f:
            data = f.read()
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("%s: not an 8-bit binary PPM" % path)
        width, height = int(fields[1]), int(fields[2])
        return Picture(width, height, data[at + 1:at + 1 + width * height * 3])


class Page:
    """One browser with a fresh profile of its own, for the site's page; more tabs with `open_tab`."""

    def __init__(self, site_url):
        self.url = site_url
        self.profile = tempfile.mkdtemp(prefix="varnocle-chromium-")
        self.driver = start_chromium(self.profile)
        self.driver.set_script_timeout(30)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def script(self, source, *arguments):
        return self.driver.execute_script(source, *arguments)

    def console(self):
        """What the page wrote on its console since the last call (Chromium's browser log)."""
        try:
            return [entry["message"] for entry in self.driver.get_log("browser")]
        except WebDriverException:
            return []

    # ---- Loading ------------------------------------------------------------------------------

    def load(self, timeout=30.0):
        """Opens the page in the current tab and waits for its first frame."""
        self.driver.get(self.url)
        self.wait_first_frame(timeout)

    def reload(self, timeout=30.0):
        self.driver.refresh()
        self.wait_first_frame(timeout)

    def wait_first_frame(self, timeout=30.0):
        def drawn():
            try:
                return self.script("return !!(window.varnocle && varnocle.firstFrameAt !== null"
                                   " && varnocle.firstFrameAt !== undefined)")
            except JavascriptException:
                return False
        if not wait_until(drawn, timeout):
            raise AssertionError("no first frame within %g s; state %r; console: %r"
                                 % (timeout, self.state(), self.console()))

    def open_tab(self):
        """Another tab of the same browser with the page loaded, in a window of its own: a tab behind
        another is hidden, and the browser slows its timers to one a second. It becomes the current
        one; returns its handle."""
        self.driver.switch_to.new_window("window")
        self.load()
        return self.driver.current_window_handle

    def switch_to(self, handle):
        self.driver.switch_to.window(handle)

    def state(self):
        try:
            return self.script("return window.varnocle ? varnocle.state : null")
        except JavascriptException:
            return None

    # ---- Windows ------------------------------------------------------------------------------

    def windows(self):
        records = self.script("""
            return varnocle.windows().map((w, index) => ({index, title: w.title, shown: w.shown,
                left: w.left, top: w.top, width: w.width, height: w.height}));""")
        return [Window(self, record) for record in records]

    def window(self, title, timeout=10.0, prefix=False):
        """The frontmost shown window with this title (or a title starting with it), waiting for it
        to appear."""
        def find():
            matches = [w for w in self.windows()
                       if w.shown and (w.title.startswith(title) if prefix else w.title == title)]
            return matches[-1] if matches else None
        found = wait_until(find, timeout)
        if not found:
            raise AssertionError("no window %r within %g s; the page has %r" % (title, timeout, self.windows()))
        return found

    def gone(self, title, timeout=10.0):
        return wait_until(lambda: not any(w.title == title and w.shown for w in self.windows()), timeout)

    # ---- Real input ---------------------------------------------------------------------------

    def click_at(self, x, y):
        """A left click at viewport CSS pixel (x, y), through the browser's input pipeline."""
        builder = ActionBuilder(self.driver)
        builder.pointer_action.move_to_location(int(x), int(y))
        builder.pointer_action.click()
        builder.perform()

    def press(self, *keys):
        """Each key pressed and released in turn (Selenium's key values, or characters)."""
        chain = ActionChains(self.driver)
        for key in keys:
            chain.key_down(key).key_up(key)
        chain.perform()

    def hold(self, key):
        ActionChains(self.driver).key_down(key).perform()

    def release(self, key):
        ActionChains(self.driver).key_up(key).perform()

    def type_text(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    # ---- The browser's clipboard --------------------------------------------------------------

    def allow_clipboard(self):
        """Lets the page's own script read and write the clipboard (the tests' hands on it)."""
        origin = self.url.rstrip("/")
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def set_clipboard(self, text):
        outcome = self.driver.execute_async_script("""
            const [text, done] = arguments;
            navigator.clipboard.writeText(text).then(() => done(null), (why) => done(String(why)));""", text)
        if outcome:
            raise AssertionError("the clipboard refused the text: %s" % outcome)

    def clipboard(self):
        return self.driver.execute_async_script("""
            const done = arguments[0];
            navigator.clipboard.readText().then(done, (why) => done({error: String(why)}));""")

    # ---- Storage ------------------------------------------------------------------------------

    def stored_file(self, path, mount=DATA_MOUNT):
        """The bytes the page's IndexedDB holds for `path` (IDBFS: database named by the mount point,
        store FILE_DATA keyed by the full path), or None where it holds none."""
        encoded = self.driver.execute_async_script("""
            const [name, path, done] = arguments;
            const fail = (why) => done({error: String(why)});
            indexedDB.databases().then((list) => {
                if (!list.some((d) => d.name === name)) return done(null);
                const open = indexedDB.open(name);
                open.onerror = () => fail(open.error);
                open.onsuccess = () => {
                    const db = open.result;
                    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return done(null); }
                    const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(path);
                    get.onerror = () => { db.close(); fail(get.error); };
                    get.onsuccess = () => {
                        db.close();
                        const entry = get.result;
                        if (!entry || !entry.contents) return done(null);
                        const bytes = Uint8Array.from(entry.contents);
                        let text = '';
                        for (let i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
                        done(btoa(text));
                    };
                };
            }, fail);""", mount, path)
        if isinstance(encoded, dict):
            raise AssertionError("reading %s from IndexedDB: %s" % (path, encoded["error"]))
        return None if encoded is None else base64.b64decode(encoded)


__all__ = ["Keys", "RIGHT_CONTROL", "Page", "Picture", "Site", "Window", "LEADERBOARD_FILE", "start_chromium", "wait_until"]
