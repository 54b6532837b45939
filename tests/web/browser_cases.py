"""The game's page in Chromium, driven with real input events.

    browser_cases.py --site DIR [--native-build DIR] [unittest arguments, e.g. PageTest.test_info]

Positions are the main form's layout (app/FormMainLayout.cpp), the about box's
(toolkit/dialogs/FormAbout.cpp), the question box's (platform/controls/QuestionBox.cpp) and the
menu bar's (platform/controls/MenuTracking.cpp), in game pixels of the window's content.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webpage import Keys, LEADERBOARD_FILE, RIGHT_CONTROL, Page, Picture, Site, wait_until  # noqa: E402

OPTIONS = None

# The main form: a 640 x 480 client area below the menu band.
CLIENT_WIDTH, CLIENT_HEIGHT = 640, 480
TILE, FIELD_LEFT, FIELD_TOP, GRID = 27, 20, 72, 15
LAST_COLUMN_X = TILE * (GRID - 1) + FIELD_LEFT
BUTTON_LEFT = LAST_COLUMN_X + (CLIENT_WIDTH - LAST_COLUMN_X - 100) // 2
PLAY = (BUTTON_LEFT + 50, 156 + 20)
INFO = (BUTTON_LEFT + 50, 206 + 20)
CLOSE = (BUTTON_LEFT + 50, 256 + 20)
PLAY_BUTTON = (BUTTON_LEFT, 156, BUTTON_LEFT + 100, 196)
SCORE_CELL = (LAST_COLUMN_X + 25, 26, LAST_COLUMN_X + 225, 54)
TICKER_CELL = (0, 0, CLIENT_WIDTH, 25)
# The tiles the title animation steps along (game/Game.h, TitleRing), and the title's cannon.
TITLE_RING = (51, 53, 85, 115, 143, 141, 109, 79)
TITLE_CANNON = 97

MAIN_TITLE = "Varnocle"
ABOUT_TITLE = "Info..."
QUESTION_TITLE = "Uscita"
NAME_TITLE = "Classifica"


def tile_box(index):
    col, row = index % GRID, index // GRID
    x, y = FIELD_LEFT + TILE * col, FIELD_TOP + TILE * row
    return (x, y, x + TILE, y + TILE)


class Main:
    """The main window: client coordinates lie below the menu band of its canvas."""

    def __init__(self, page):
        self.page = page
        # Its caption is the product's name followed by the copyright notice (app/Branding.h).
        self.window = page.window(MAIN_TITLE + " ", prefix=True)
        self.band = self.window.height - CLIENT_HEIGHT

    def click(self, point):
        self.window.click(point[0], point[1] + self.band)

    def click_band(self, x):
        self.window.click(x, self.band // 2)

    def region(self, box):
        """The pixels of a box of the client area, as bytes."""
        x0, y0, x1, y1 = box
        return self.window.pixels((x0, y0 + self.band, x1, y1 + self.band)).data

    def changes(self, box, timeout, before):
        """Whether the region changes from `before` within `timeout` seconds."""
        return wait_until(lambda: self.region(box) != before, timeout, 0.1)


def ink_columns(region, width, ink):
    """The columns of a region (rows of `width` pixels) holding a pixel of colour `ink`."""
    rows = [region[i:i + width * 3] for i in range(0, len(region), width * 3)]
    return [x for x in range(width) if any(tuple(row[x * 3:x * 3 + 3]) == ink for row in rows)]


class PageTest(unittest.TestCase):
    site = None

    @classmethod
    def setUpClass(cls):
        cls.site = Site(OPTIONS.site)

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def setUp(self):
        self.page = Page(self.site.url)
        self.addCleanup(self.page.close)
        self.page.load()
        self.main = Main(self.page)

    def wait_shown_windows(self, count, timeout=5.0):
        return wait_until(lambda: [w for w in self.page.windows() if w.shown]
                          if len([w for w in self.page.windows() if w.shown]) == count else None, timeout)

    def start_game(self, main):
        main.click(PLAY)
        # The game clears the title picture: its cannon leaves the middle of the field.
        self.assertTrue(wait_until(lambda: set(main.region(tile_box(TITLE_CANNON))) == {0}, 5),
                        "the title picture stays after a click on GIOCA")

    def score_with_left_ctrl(self, main):
        before = main.region(SCORE_CELL)
        self.page.hold(Keys.LEFT_CONTROL)
        try:
            return main.changes(SCORE_CELL, 20, before)
        finally:
            self.page.release(Keys.LEFT_CONTROL)

    # ---- The title screen ----------------------------------------------------------------------

    def test_title_screen_is_the_headless_programs_pixel_for_pixel(self):
        tool = os.path.join(OPTIONS.native_build, "tools", "varnocle-title-picture")
        self.assertTrue(os.access(tool, os.X_OK), "%s is missing: build the Linux program's target "
                        "varnocle-title-picture first" % tool)
        with tempfile.TemporaryDirectory() as scratch:
            reference_file = os.path.join(scratch, "title.ppm")
            subprocess.run([tool, reference_file], check=True, env={**os.environ, "XDG_DATA_HOME": scratch})
            reference = Picture.read_ppm(reference_file)
        band = reference.height - CLIENT_HEIGHT
        masked = set()
        for index in TITLE_RING:
            x0, y0, x1, y1 = tile_box(index)
            masked.update((x, y + band) for y in range(y0, y1) for x in range(x0, x1))

        def differences():
            picture = self.main.window.pixels()
            if (picture.width, picture.height) != (reference.width, reference.height):
                return picture, None
            return picture, [(x, y) for y in range(reference.height) for x in range(reference.width)
                             if (x, y) not in masked and picture.at(x, y) != reference.at(x, y)]

        # The first frame may come before every control has painted: the page settles within seconds.
        deadline = time.monotonic() + 5
        picture, different = differences()
        while different != [] and time.monotonic() < deadline:
            time.sleep(0.2)
            picture, different = differences()
        if different != []:
            self.save_pictures(picture, reference)
        self.assertEqual((picture.width, picture.height), (reference.width, reference.height))
        if different:
            self.fail("%d pixels differ, within (%d, %d)-(%d, %d); first %r: page %r, headless %r"
                      % (len(different), min(x for x, _ in different), min(y for _, y in different),
                         max(x for x, _ in different), max(y for _, y in different), different[:3],
                         [picture.at(*p) for p in different[:3]], [reference.at(*p) for p in different[:3]]))

    def save_pictures(self, page_picture, reference):
        for name, picture in (("page", page_picture), ("headless", reference)):
            path = os.path.abspath("title-%s.ppm" % name)
            with open(path, "wb") as f:
                f.write(b"P6\n%d %d\n255\n" % (picture.width, picture.height) + picture.data)
            print("wrote", path)

    # ---- Playing ---------------------------------------------------------------------------------

    def test_gioca_becomes_abbandona(self):
        # Inside the button's frame, which is light too.
        x0, y0, x1, y1 = PLAY_BUTTON
        face = (x0 + 4, y0 + 4, x1 - 4, y1 - 4)
        before = self.main.region(face)
        self.start_game(self.main)
        width = face[2] - face[0]
        white = (255, 255, 255)
        gioca = ink_columns(before, width, white)
        abbandona = ink_columns(self.main.region(face), width, white)
        self.assertTrue(gioca and abbandona, "no white caption on the play button")
        # Nine letters in place of five, on the same red face, centred alike.
        self.assertGreater(abbandona[-1] - abbandona[0], gioca[-1] - gioca[0] + 20)
        self.assertEqual(self.main.window.pixel(PLAY_BUTTON[0] + 3, PLAY_BUTTON[1] + 3 + self.main.band),
                         (255, 0, 0))

    def test_left_ctrl_fires_and_right_ctrl_does_not(self):
        self.start_game(self.main)
        # Fire held in the first column meets the formation's first alien within about two seconds.
        before = self.main.region(SCORE_CELL)
        self.page.hold(RIGHT_CONTROL)
        try:
            self.assertFalse(self.main.changes(SCORE_CELL, 4, before), "the right Ctrl fired")
        finally:
            self.page.release(RIGHT_CONTROL)
        self.assertTrue(self.score_with_left_ctrl(self.main), "holding the left Ctrl scored nothing")

    def test_a_game_behind_a_hidden_tab_plays_on_when_shown(self):
        self.start_game(self.main)
        self.page.script("window.hiddenSeen = false; document.addEventListener('visibilitychange',"
                         " () => { if (document.hidden) window.hiddenSeen = true; });")
        # A tab in front of the game's hides it: the browser slows its timers to about one a second.
        game = self.page.driver.current_window_handle
        self.page.driver.switch_to.new_window("tab")
        time.sleep(3)
        self.page.driver.close()
        self.page.switch_to(game)
        self.assertTrue(self.page.script("return window.hiddenSeen"), "the game's tab was never hidden")
        self.assertEqual(self.page.state(), "running")
        self.assertTrue(self.score_with_left_ctrl(self.main), "the game does not play on once shown again")

    def test_a_gamepad_fires_once_the_joystick_is_enabled(self):
        # A pad of the standard layout as the Gamepad API reports one plugged in; the test holds its
        # first button. Put in the page before its scripts, then the page loaded again.
        self.page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.padButton = false;
            navigator.getGamepads = () => [{
                id: 'Test pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                buttons: Array.from({length: 17}, (_, i) => {
                    const pressed = i === 0 && window.padButton;
                    return {pressed, touched: pressed, value: pressed ? 1 : 0};
                }),
            }, null, null, null];"""})
        self.page.reload()
        self.main = Main(self.page)
        # "Abilita Joystick", by Alt, O, A.
        self.page.press(Keys.ALT)
        self.page.press("o")
        self.page.press("a")
        self.start_game(self.main)
        before = self.main.region(SCORE_CELL)
        self.page.script("window.padButton = true;")
        try:
            self.assertTrue(self.main.changes(SCORE_CELL, 20, before), "the pad's button scored nothing")
        finally:
            self.page.script("window.padButton = false;")

    # ---- Dialogs and menus -----------------------------------------------------------------------

    def test_info_opens_the_about_box_and_its_ok_closes_it(self):
        self.main.click(INFO)
        about = self.page.window(ABOUT_TITLE)
        # OK is centred under the texts, 50 pixels above the bottom (FormAbout: the picture's frame
        # is 164 wide, the texts start 45 to its right).
        left = 164 + 45
        about.click(left + (about.width - left - 10) // 2, about.height - 50 + 12)
        self.assertTrue(self.page.gone(ABOUT_TITLE), "OK left the about box open")
        self.main.click(INFO)
        self.page.window(ABOUT_TITLE)

    def test_menus_open_by_mouse_and_by_alt_and_a_mnemonic(self):
        main = self.main.window
        shown = len([w for w in self.page.windows() if w.shown])
        # By mouse: "File" at the band's left end; its drop-down opens right below the entry.
        self.main.click_band(15)
        windows = self.wait_shown_windows(shown + 1)
        self.assertTrue(windows, "no drop-down after a click on File")
        drop = windows[-1]
        self.assertEqual((drop.left, drop.top), (main.left, main.top + self.main.band))
        self.page.press(Keys.ESCAPE)
        self.assertTrue(self.wait_shown_windows(shown), "Escape left the drop-down open")

        # Alt pressed alone enters the bar; O opens "Opzioni", V chooses "Vite infinite".
        def open_options():
            self.page.press(Keys.ALT)
            self.page.press("o")
            windows = self.wait_shown_windows(shown + 1)
            self.assertTrue(windows, "no drop-down after Alt, O")
            return windows[-1]
        options = open_options()
        self.assertEqual(options.top, main.top + self.main.band)
        self.assertGreater(options.left, main.left + 15, "Opzioni lies right of File")
        unchecked = options.pixels()
        self.page.press("v")
        self.assertTrue(self.wait_shown_windows(shown), "V left the drop-down open")
        options = open_options()
        checked = wait_until(lambda: options.pixels().data != unchecked.data and options.pixels(), 3)
        self.assertTrue(checked, "no check mark after choosing Vite infinite")
        # The mark is drawn in the check column of the second item, and nowhere else.
        changed = {(x, y) for y in range(checked.height) for x in range(checked.width)
                   if checked.at(x, y) != unchecked.at(x, y)}
        self.assertTrue(all(x < 20 and y > checked.height // 2 - 3 for x, y in changed), sorted(changed)[:10])
        self.page.press(Keys.ESCAPE)

    def test_home_opens_the_makers_page_in_a_new_tab(self):
        handles = set(self.page.driver.window_handles)
        # "?" by Alt and its mnemonic, then "Home".
        self.page.press(Keys.ALT)
        self.page.type_text("?")
        self.page.press("h")
        opened = wait_until(lambda: set(self.page.driver.window_handles) - handles, 5)
        self.assertTrue(opened, "Home opened no tab")
        self.assertEqual(self.page.state(), "running")

    def test_chiudi_and_si_end_the_program(self):
        self.main.click(CLOSE)
        question = self.page.window(QUESTION_TITLE)
        # "Sì" then "No", 75 x 23 each and 8 apart, right-aligned 14 from the edge, 11 from the bottom.
        question.click(question.width - 14 - (2 * 75 + 8) + 37, question.height - 11 - 12)
        self.assertTrue(wait_until(lambda: self.page.state() == "ended", 10), "the program did not end")
        ended = self.page.driver.find_element("id", "vn-ended")
        self.assertTrue(wait_until(ended.is_displayed, 5), "#vn-ended is not shown")
        self.assertTrue(self.page.driver.find_element("id", "vn-again").is_displayed())

    # ---- The leaderboard, kept -------------------------------------------------------------------

    def test_lost_games_in_two_tabs_are_both_recorded_and_the_ticker_shows_them(self):
        # A lost game takes the formation three landings: about 35 s each in real time. The two
        # tabs play theirs at once, each with a point scored, so each ends with the name form.
        first = self.page.driver.current_window_handle
        self.start_game(self.main)
        self.assertTrue(self.score_with_left_ctrl(self.main), "no point scored in the first tab")
        second = self.page.open_tab()
        other = Main(self.page)
        self.start_game(other)
        self.assertTrue(self.score_with_left_ctrl(other), "no point scored in the second tab")

        names = {first: "anna", second: "bruno"}
        for handle in (first, second):
            self.page.switch_to(handle)
            self.page.window(NAME_TITLE, timeout=180)
        # The first name is typed; the second comes from the browser's clipboard (Ctrl+V, its paste
        # event), where the name box's rules hold as for typing, and goes back to it (Ctrl+C).
        self.page.switch_to(first)
        self.page.type_text(names[first])
        self.page.switch_to(second)
        self.page.allow_clipboard()
        self.page.set_clipboard(names[second])
        self.page.hold(Keys.CONTROL)
        self.page.press("v")
        self.page.release(Keys.CONTROL)
        self.page.hold(Keys.SHIFT)
        self.page.press(Keys.HOME)
        self.page.release(Keys.SHIFT)
        self.page.hold(Keys.CONTROL)
        self.page.press("c")
        self.page.release(Keys.CONTROL)
        self.assertTrue(wait_until(lambda: self.page.clipboard() == names[second].upper(), 5),
                        "the name box copied %r" % self.page.clipboard())
        for handle in (first, second):
            self.page.switch_to(handle)
            self.page.press(Keys.RETURN)
        for handle in (first, second):
            self.page.switch_to(handle)
            self.assertTrue(self.page.gone(NAME_TITLE), "Enter left the name form open")

        # Both lines are in the stored file, in capitals, as the name box shows them.
        stored = wait_until(lambda: (self.page.stored_file(LEADERBOARD_FILE) or b""), 10)
        self.assertTrue(wait_until(lambda: all(b" %s " % n.upper().encode() in self.page.stored_file(LEADERBOARD_FILE)
                                               for n in names.values()), 10),
                        "the stored leaderboard: %r" % stored)
        stored = self.page.stored_file(LEADERBOARD_FILE)
        self.assertNotIn(b"anna", stored)
        self.assertEqual(stored.count(b"\r\n"), 2, stored)

        # After a reload the ticker shows the stored lines: its first step comes 5 s after start.
        self.page.switch_to(first)
        self.page.reload()
        main = Main(self.page)
        self.assertTrue(wait_until(lambda: set(main.region(TICKER_CELL)) != {0}, 10),
                        "the ticker stays empty after a reload")


def main():
    global OPTIONS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, help="the folder of the page (build-web/)")
    parser.add_argument("--native-build", default="build", help="the Linux build folder")
    OPTIONS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
