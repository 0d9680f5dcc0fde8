"""Views and windows: the Julia set of a point by right click, zooms with Shift at and past
the zoom limit of doubles, the document window that comes back when one closes, and the
pointer's device pixel on dense screens. Pictures against zelvan-render."""

import os
import unittest

from fractal import Record, handle_drawn, render
from xsession import RENDER, Session, differing_pixels, wait_until

# Large enough that at a scale factor of 2 the main window still has room for its status
# bar's message.
session = Session(2560, 2048)

SIZE = 300
# A point of the edge between the last band and the points that never escape within the
# 64 steps of the lowest quality: deep down, the picture keeps two colours there.
EDGE_RE = "0.37350289370591882329466312486"
EDGE_IM = "0.28012717027943911747099734364"
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples",
                      "default.fra")


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()


class Views(unittest.TestCase):
    app = None

    def tearDown(self):
        self.stop()

    def stop(self):
        if self.app:
            self.app.kill()

    def start(self, *args, env=None):
        """A program of its own for each case: one that still ran would be handed the file."""
        self.stop()
        self.app = session.launch(*args, env=env)
        self.app.wait_ready()
        self.origin = self.app.view_origin()
        return self.app

    def at(self, px, py):
        return self.origin[0] + px, self.origin[1] + py

    def grab(self):
        return session.grab(*self.origin, SIZE, SIZE)

    def settled(self):
        return self.app.wait_settled(*self.origin, SIZE, SIZE)

    def assertShows(self, expected, what):
        """The view comes to show expected (rows, or a record rendered by zelvan-render)."""
        if isinstance(expected, Record):
            expected = handle_drawn(render(session, expected))
        self.app.wait_ready()
        try:
            wait_until(lambda: self.grab() == expected, what, timeout=10)
        except AssertionError:
            self.fail("%s: %d pixels differ" % (what, differing_pixels(self.grab(), expected)))

    def activate(self, entry, title):
        """Brings a document window forward by its entry in the Fenêtre menu."""
        self.app.menu("Fenêtre", entry)
        self.app.active("Zelvan - [%s]" % title)

    def documents(self):
        main = self.app.window(lambda n: n.startswith("Zelvan"))
        area = self.app.find("layered pane", under=main)
        return sorted(n.name for n in self.app.all("frame", under=area, showing=False))

    # --- the Julia set of a point ---------------------------------------------------------

    JULIA_PIXEL = (93, 141)

    def julia(self):
        re, im = Record().pixel(*self.JULIA_PIXEL)
        return Record(is_julia=True, julia_re=re, julia_im=im)

    def test_right_click_opens_the_julia_set_of_the_point_in_a_new_window(self):
        app = self.start()
        session.click(*self.at(*self.JULIA_PIXEL), button=3)
        app.active("Zelvan - [Fractal2]")
        self.assertShows(self.julia(), "the Julia set in the new window")
        self.activate("1 Fractal1", "Fractal1")
        self.assertShows(Record(), "the Mandelbrot set in the first window")

    def test_right_click_with_shift_shows_the_julia_set_in_the_same_window(self):
        app = self.start()
        session.click(*self.at(*self.JULIA_PIXEL), button=3, modifiers=("shift",))
        self.assertShows(self.julia(), "the Julia set in the same window")
        self.assertEqual(app.main_title(), "Zelvan - [Fractal1]")
        self.assertEqual(self.documents(), ["Fractal1"])
        app.active("Zelvan - [Fractal1]")
        session.key("alt+Left")
        self.assertShows(Record(), "the Mandelbrot set one view back")

    # --- Shift at and past the zoom limit ---------------------------------------------------

    def wall_file(self):
        """A record whose zooms pass the limit of doubles: 1e-12 wide."""
        re, im = float(EDGE_RE), float(EDGE_IM)
        path = session.path("wall.fra")
        with open(path, "wb") as f:
            f.write(Record(re - 5e-13, im - 5e-13, re + 5e-13, im + 5e-13).fra())
        return path

    def deep_file(self):
        """A deep view 1e-20 wide: zelvan-render's PNG carries it and opens on it."""
        path = session.path("deep.png")
        session.run([RENDER, "--centre", EDGE_RE, EDGE_IM, "--width", "1e-20", SAMPLE, path],
                    check=True)
        return path

    def test_shift_zooms_into_a_new_window_at_and_past_the_limit(self):
        views = (("wall.fra", self.wall_file), ("deep.png", self.deep_file))
        gestures = ("rectangle", "double-click")
        for name, make in views:
            path = make()
            for gesture in gestures:
                with self.subTest(view=name, gesture=gesture):
                    self.check_shift_zoom(path, name, gesture)

    def check_shift_zoom(self, path, name, gesture):
        app = self.start(path)
        if gesture == "rectangle":
            session.drag(self.at(100, 110), self.at(200, 210))
        first = self.settled()
        # The selection, when there is one, is double-clicked inside.
        session.double_click(*self.at(150, 160), modifiers=("shift",))
        app.active("Zelvan - [Fractal1]")
        zoomed = self.settled()
        self.assertNotEqual(zoomed, first)
        self.activate("1 " + name, name)
        self.assertShows(first, "the first window keeps its view")
        # Without Shift the same zoom comes in place.
        session.double_click(*self.at(150, 160))
        self.assertShows(zoomed, "the zoom in place")
        self.assertEqual(app.main_title(), "Zelvan - [%s]" % name)
        self.assertEqual(self.documents(), sorted(["Fractal1", name]))

    # --- the window that comes back -----------------------------------------------------------

    def test_closing_the_active_window_brings_back_the_one_active_before(self):
        # Windows activated in turn, then the active one closed, again and again: the
        # window active before it comes back, wherever it stands in the order of opening.
        cases = (((1, 3, 2), (3,)), ((2, 3, 1), (3,)), ((3, 1, 2), (1, 3)))
        for activated, back in cases:
            with self.subTest(activated=activated):
                self.check_closing(activated, back)

    def check_closing(self, activated, back):
        app = self.start()
        for title in ("Fractal2", "Fractal3"):
            session.key("ctrl+n")
            app.active("Zelvan - [%s]" % title)
        for number in activated:
            self.activate("%d Fractal%d" % (number, number), "Fractal%d" % number)
        for number in back:
            closing = app.main_title()[len("Zelvan - ["):-1]
            app.menu("Fichier", "Fermer")
            wait_until(lambda: closing not in self.documents() and
                       closing not in app.main_title(), "%s to close" % closing)
            self.assertEqual(app.main_title(), "Zelvan - [Fractal%d]" % number)
            app.active("Zelvan - [Fractal%d]" % number)

    # --- dense screens ------------------------------------------------------------------------

    # Odd device pixels of the picture, which lie between two logical pixels at a factor
    # of 2 or 1.5: a double-click zooms ten times around the pixel, a rectangle drawn from
    # one to another and double-clicked inside is the zoom.
    DENSE_GESTURES = {
        "double-click": ([], (95, 143), Record().of_pixels(90, 138, 100, 148)),
        "rectangle": ([(63, 83), (183, 203)], (121, 141), Record().of_pixels(63, 83, 183, 203)),
    }

    def test_dense_screens_reach_every_device_pixel(self):
        # The picture is drawn one image pixel a device pixel, and the X pointer moves by
        # device pixels.
        for factor in ("2", "1.5"):
            for gesture in self.DENSE_GESTURES:
                with self.subTest(factor=factor, gesture=gesture):
                    self.check_dense_screen(factor, *self.DENSE_GESTURES[gesture])

    def check_dense_screen(self, factor, rectangle, click, expected):
        self.start(env={"QT_SCALE_FACTOR": factor})
        # The accessibility tree gives logical pixels, rounded: the picture tells where it is.
        ratio = float(factor)
        self.origin = session.locate(handle_drawn(render(session, Record())),
                                     round(self.origin[0] * ratio), round(self.origin[1] * ratio))
        self.assertIsNotNone(self.origin, "the picture on the screen")
        if rectangle:
            session.drag(self.at(*rectangle[0]), self.at(*rectangle[1]))
        session.double_click(*self.at(*click))
        self.assertShows(expected, "the zoom")


if __name__ == "__main__":
    unittest.main()
