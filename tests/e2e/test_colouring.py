"""Colourings through the real display: a method and the shading chosen in the Fractal menu,
the colouring dialog's changes shown at once and given up by Annuler, colour cycling, and a
colouring saved with the view that zelvan-render draws the same. Pictures against
zelvan-render."""

import os
import time
import unittest

from fractal import Record, handle_drawn, render
from xsession import Session, differing_pixels, wait_until

session = Session(1600, 1200)
SIZE = 300


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()


def expected(*options):
    return handle_drawn(render(session, Record(), options=options))


class Colourings(unittest.TestCase):
    app = None

    def tearDown(self):
        if self.app:
            self.app.kill()

    def start(self):
        self.app = session.launch()
        self.app.wait_ready()
        self.origin = self.app.view_origin()
        return self.app

    def grab(self):
        return session.grab(*self.origin, SIZE, SIZE)

    def assertShows(self, rows, what):
        try:
            wait_until(lambda: self.grab() == rows, what, timeout=10)
        except AssertionError:
            self.fail("%s: %d pixels differ" % (what, differing_pixels(self.grab(), rows)))

    def test_menu_methods_and_a_saved_colouring_draw_as_zelvan_render(self):
        app = self.start()
        app.menu("Fractal", "Coloration", "Dégradé continu")
        self.assertShows(expected("--colouring", "continuous"), "the continuous colouring")
        app.menu("Fractal", "Coloration", "Ombrage par la pente")
        shaded = expected("--colouring", "continuous,shading")
        self.assertShows(shaded, "the shaded continuous colouring")
        app.menu("Fractal", "Coloration", "Estimation de distance")
        self.assertShows(expected("--colouring", "distance,shading"), "the distance colouring")
        app.menu("Fractal", "Coloration", "Palette d'origine")
        app.menu("Fractal", "Coloration", "Ombrage par la pente")
        self.assertShows(expected(), "the palette again")

        app.menu("Fractal", "Coloration", "Histogramme")
        histogram = expected("--colouring", "histogram")
        self.assertShows(histogram, "the histogram colouring")
        path = session.path("histogramme.fra")
        if os.path.exists(path):
            os.remove(path)
        session.key("ctrl+s")
        app.answer_file_dialog("Enregistrer sous", path)
        wait_until(lambda: os.path.exists(path), "the file to be saved")
        with open(path, "rb") as f:
            saved = f.read()
        self.assertEqual(handle_drawn(render(session, saved, "saved")), histogram)

    def open_dialog(self):
        """The colouring dialog, moved off the picture so that the picture can be seen."""
        self.app.menu("Fractal", "Coloration", "Réglages...")
        self.app.active("Coloration")
        for window in session.windows("^Coloration$"):
            session.xdotool("windowmove", window, 700, 100)
        wait_until(lambda: all(session.client_place(w)[0] >= 700
                               for w in session.windows("^Coloration$")),
                   "the dialog to move off the picture")

    def test_dialog_shows_each_change_and_cancel_gives_it_up(self):
        app = self.start()
        palette = self.grab()
        self.open_dialog()
        # The method comes first: one step down is the continuous colouring.
        session.key("Down")
        self.assertShows(expected("--colouring", "continuous"), "the previewed colouring")
        session.key("Escape")
        app.gone("Coloration")
        self.assertShows(palette, "the colouring from before the dialog")

        self.open_dialog()
        session.key("Down")
        session.key("Return")
        app.gone("Coloration")
        self.assertShows(expected("--colouring", "continuous"), "the colouring taken")

    def test_cycling_moves_the_colours_until_it_stops(self):
        app = self.start()
        app.menu("Fractal", "Coloration", "Dégradé continu")
        still = expected("--colouring", "continuous")
        self.assertShows(still, "the continuous colouring")
        app.menu("Fractal", "Coloration", "Cycle des couleurs")
        wait_until(lambda: differing_pixels(self.grab(), still) > SIZE * SIZE // 4,
                   "the colours to move")
        app.menu("Fractal", "Coloration", "Cycle des couleurs")
        first = self.app.wait_settled(*self.origin, SIZE, SIZE)
        time.sleep(0.5)
        self.assertEqual(self.grab(), first, "the colours stand still once cycling stops")


if __name__ == "__main__":
    unittest.main()
