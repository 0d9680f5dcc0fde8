"""Start-up and the ways of moving through the plane, each checked against zelvan-render."""

import unittest

from fractal import Record, handle_drawn, render
from xsession import Session, differing_pixels, wait_until

session = Session()


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()


class Navigation(unittest.TestCase):
    def setUp(self):
        self.app = session.launch()
        self.app.wait_ready()
        self.origin = self.app.view_origin()

    def tearDown(self):
        self.app.kill()

    def at(self, px, py):
        return self.origin[0] + px, self.origin[1] + py

    def assertShows(self, record):
        """The view shows the record's image, pixel for pixel, once it is computed."""
        self.app.wait_ready()
        expected = render(session, record)
        # The image-size handle covers the last pixel of the image.
        expected = handle_drawn(expected)
        def shown():
            return differing_pixels(session.grab(*self.origin, record.width, record.height),
                                    expected) == 0
        try:
            wait_until(shown, "the view to show the expected image", timeout=5)
        except AssertionError:
            got = session.grab(*self.origin, record.width, record.height)
            self.fail("%d pixels differ from zelvan-render" % differing_pixels(got, expected))

    def test_start_up_shows_the_default_view_and_the_documents_menus(self):
        main = self.app.window(lambda n: n.startswith("Zelvan"))
        bar = self.app.find("menu bar", under=main)
        names = [n.name for n in self.app.all("menu item", under=bar)
                 if n.getRoleName() == "menu item" and n.parent == bar]
        self.assertEqual(names, ["Fichier", "Edition", "Affichage", "Fractal", "Fenêtre",
                                 "Aide"])
        self.assertEqual(self.app.main_title(), "Zelvan - [Fractal1]")
        self.assertShows(Record())

    def test_rectangle_and_double_click_zoom(self):
        session.drag(self.at(60, 60), self.at(120, 120))
        session.double_click(*self.at(90, 90))
        self.assertShows(Record().of_pixels(60, 60, 120, 120))

    def test_double_click_zooms_ten_times_around_the_point(self):
        session.double_click(*self.at(100, 140))
        self.assertShows(Record().of_pixels(95, 135, 105, 145))

    def test_wheel_zoom_around_the_pointer(self):
        session.wheel(*self.at(150, 100), 1)
        self.assertShows(Record().zoomed(150, 100, 2.0))

    def test_middle_button_pan_by_whole_pixels(self):
        session.drag(self.at(100, 100), self.at(130, 120), button=2)
        self.assertShows(Record().of_pixels(-30, -20, 270, 280))


if __name__ == "__main__":
    unittest.main()
