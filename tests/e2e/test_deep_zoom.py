"""A deep zoom by bursts of the wheel, far past what doubles tell apart, and the way back and
forth through the history, against zelvan-render and against what the view showed before."""

import math
import re
import struct
import time
import unittest

from app import centre
from fractal import Record, deep_fra, deep_view_fra, handle_drawn, render
from xsession import Session, differing_pixels, wait_until

session = Session()

SIZE = 300
# Notches of one burst: a zoom by 32 leaves the edge it aims at well inside the picture.
NOTCHES = 5
# Notches further apart than this begin a new view of the history.
BURST_GAP = 0.7


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()


def edge_target(rows, factor):
    """The pixel to zoom around by factor so that the colour edge nearest the centre comes
    to lie near the centre: deep down the picture is bands of a few colours, and a zoom that
    misses their edges shows one colour only."""
    middle = SIZE // 2
    best = None
    for y in range(40, SIZE - 40):
        row, below = rows[y], rows[y + 1]
        for x in range(40, SIZE - 40):
            here = row[3 * x:3 * x + 3]
            if here != row[3 * x + 3:3 * x + 6] or here != below[3 * x:3 * x + 3]:
                distance = (x - middle) ** 2 + (y - middle) ** 2
                if best is None or distance < best[0]:
                    best = (distance, x, y)
    assert best, "no edge left near the middle of the picture"
    # The fixed point a little beyond the edge, so that the edge moves onto the middle.
    _, x, y = best
    pull = factor / (factor - 1)
    return round(middle + (x - middle) * pull), round(middle + (y - middle) * pull)


def zoom_factor(app):
    """The factor of the zoom pane ("× 1.3e+30"); 0 while it is too long for the pane."""
    try:
        return float(app.panes()[-1].split()[-1])
    except ValueError:
        return 0.0


def reads(text, factor):
    """Whether the zoom pane's text ("× 1024", "× 3.5e+13", or cut short: "× 1099511627…")
    tells the factor, to the two digits that a deep view's shows."""
    number = text.split()[-1]
    if number.endswith("…"):
        return str(round(factor)).startswith(number[:-1])
    return abs(float(number) / factor - 1) < 0.06


class DeepZoom(unittest.TestCase):
    def setUp(self):
        self.app = session.launch()
        self.app.wait_ready()
        self.origin = self.app.view_origin()

    def tearDown(self):
        self.app.kill()

    def settled(self):
        return self.app.wait_settled(*self.origin, SIZE, SIZE)

    def assertShown(self, expected, zoom, what):
        """The view comes to show expected, once its zoom pane reads zoom."""
        wait_until(lambda: self.app.panes()[-1] == zoom, "the zoom pane to read %r" % zoom)
        self.app.wait_ready()
        grab = lambda: session.grab(*self.origin, SIZE, SIZE)
        try:
            wait_until(lambda: grab() == expected, what, timeout=10)
        except AssertionError:
            self.fail("%s: %d pixels differ" % (what, differing_pixels(grab(), expected)))

    def save_as(self, path):
        app = self.app
        app.active("Zelvan - [Fractal1]")
        session.key("ctrl+s")
        files = app.active("Enregistrer sous")
        session.click(*centre(app.find("text", "Nom de fichier :", under=files)))
        session.key("ctrl+a")
        session.type_text(path)
        session.key("Return")
        app.active("Zelvan - [deep.fra]")
        with open(path, "rb") as f:
            return f.read()

    def test_wheel_bursts_past_1e30_and_back_through_the_history(self):
        app = self.app
        rows = self.settled()
        targets = []
        last_notch = 0.0
        while zoom_factor(app) < 1e30:
            self.assertLess(len(targets), 25, "the zoom pane reads %r" % app.panes()[-1])
            x, y = edge_target(rows, 2 ** NOTCHES)
            targets.append((x, y))
            time.sleep(max(0.0, last_notch + BURST_GAP - time.monotonic()))
            session.wheel(self.origin[0] + x, self.origin[1] + y, NOTCHES)
            last_notch = time.monotonic()
            factor = 2.0 ** (NOTCHES * len(targets))
            wait_until(lambda: reads(app.panes()[-1], factor), "the zoom by %g" % factor)
            rows = self.settled()
        deep, deep_zoom = rows, app.panes()[-1]
        self.assertGreater(len({row[i:i + 3] for row in deep for i in range(0, len(row), 3)}),
                           1, "the deep view shows one colour only")

        # The window's own file of the view, rendered apart, gives the same pixels.
        data = self.save_as(session.path("deep.fra"))
        self.assertEqual(struct.unpack_from("<I", data, 4)[0], 2)
        self.assertEqual(differing_pixels(deep, handle_drawn(render(session, data, "deep"))),
                         0, "the deep view differs from zelvan-render of its file")

        # One view of the history a burst: back to the first burst's, which zoomed the
        # record notch by notch, then to the start and forward again.
        app.active("Zelvan - [deep.fra]")
        session.key(*["alt+Left"] * (len(targets) - 1))
        first = Record()
        for _ in range(NOTCHES):
            first = first.zoomed(*targets[0], 2.0)
        self.assertShown(handle_drawn(render(session, first)), "× %d" % 2 ** NOTCHES,
                         "back at the first burst")
        session.key("alt+Left")
        self.assertShown(handle_drawn(render(session, Record())), "× 1", "back at the start")
        session.key(*["alt+Right"] * len(targets))
        self.assertShown(deep, deep_zoom, "forward at the deep view")


def shifted_differences(before, after, dx, dy):
    """How many pixels of after differ from those of before moved by (dx, dy), over the part
    both show, the image-size handle's pixel left out."""
    count = 0
    for r in range(max(0, -dy), min(SIZE, SIZE - dy)):
        for j in range(max(0, -dx), min(SIZE, SIZE - dx)):
            if (r + dy, j + dx) == (SIZE - 1, SIZE - 1) or (r, j) == (SIZE - 1, SIZE - 1):
                continue
            count += before[r][3 * j:3 * j + 3] != after[r + dy][3 * (j + dx):3 * (j + dx) + 3]
    return count


# The centre, width and limit of a deep view of the seahorse valley.
VALLEY = ("-0.747776129774989606", "0.113423951585623686", 1e-20, 2000)


class DeepNavigation(unittest.TestCase):
    """A deep view of the seahorse valley, 1e-20 wide, opened from its file."""

    def setUp(self):
        path = session.path("valley.fra")
        with open(path, "wb") as f:
            f.write(deep_view_fra(*VALLEY))
        self.app = session.launch(path)
        self.app.wait_ready()
        self.origin = self.app.view_origin()

    def tearDown(self):
        self.app.kill()

    def at(self, px, py):
        return self.origin[0] + px, self.origin[1] + py

    def settled(self):
        return self.app.wait_settled(*self.origin, SIZE, SIZE)

    def test_middle_button_pans_move_by_the_pointers_pixels(self):
        before = self.settled()
        for dx, dy in ((0, 20), (20, 0), (-13, -7)):
            with self.subTest(pan=(dx, dy)):
                session.drag(self.at(150, 150), self.at(150 + dx, 150 + dy), button=2)
                after = wait_until(lambda: (lambda rows: rows != before and rows)(
                    self.settled()), "the panned view")
                near = {(dx + i, dy + k): shifted_differences(before, after, dx + i, dy + k)
                        for i in (-1, 0, 1) for k in (-1, 0, 1)}
                self.assertEqual(min(near, key=near.get), (dx, dy), near)
                self.assertLess(near[(dx, dy)], SIZE * SIZE // 500, near)
                before = after

    def test_the_read_out_tells_neighbouring_pixels_apart(self):
        self.settled()
        half = VALLEY[2] / (2 * SIZE)

        def offset(half_pixels):
            """The offset in the fewest digits, two at least, within half a pixel."""
            if not half_pixels:
                return "0"
            digits = 2
            while abs(float("%.*e" % (digits - 1, half * half_pixels)) -
                      half * half_pixels) >= half:
                digits += 1
            return "%+.*e" % (digits - 1, half * half_pixels)

        shown = set()
        for x, y in ((150, 150), (151, 150), (150, 151), (140, 163)):
            with self.subTest(pixel=(x, y)):
                session.move(*self.at(x, y))
                # The count, and the sample's offset from the centre.
                pattern = "n = \\d+  \u0394r %s  \u0394i %s" % (
                    re.escape(offset(2 * x - SIZE)), re.escape(offset(SIZE - 2 - 2 * y)))
                text = wait_until(lambda: (lambda t: re.fullmatch(pattern, t) and t)(
                    self.app.panes()[-2]), "the read-out %r (now %r)" % (
                        pattern, self.app.panes()[-2]))
                shown.add(text)
        self.assertEqual(len(shown), 4)

    def test_keys_zoom_around_the_very_centre_and_back_to_the_same_view(self):
        start = self.settled()
        shown = start
        for key, expected in (("ctrl+minus", None), ("ctrl+minus", None),
                              ("ctrl+minus", VALLEY[:2] + (8e-20, VALLEY[3])),
                              ("ctrl+plus", None), ("ctrl+plus", None), ("ctrl+plus", start)):
            self.app.active("Zelvan - [valley.fra]")
            session.key(key)
            before = shown
            shown = wait_until(lambda: (lambda rows: rows != before and rows)(self.settled()),
                               "the zoom by " + key)
            if isinstance(expected, tuple):
                # Eight times as wide around the same centre.
                expected = handle_drawn(render(session, deep_view_fra(*expected), "wide"))
            if expected:
                self.assertEqual(differing_pixels(shown, expected), 0, key)


class AcrossTheWall(unittest.TestCase):
    """A deep view 5e-13 wide, just past the wall: a zoom out by the keys makes it a record,
    a zoom back in the very view again."""

    def test_keys_zoom_across_the_wall_and_back_to_the_same_view(self):
        path = session.path("near-wall.fra")
        with open(path, "wb") as f:
            f.write(deep_view_fra("-0.743643887037158704752191506114774",
                                  "0.131825904205311970493132056385139", 5e-13, 4096))
        app = session.launch(path)
        self.addCleanup(app.kill)
        app.wait_ready()
        origin = app.view_origin()
        start, zoom = app.wait_settled(*origin, SIZE, SIZE), app.panes()[-1]

        def save_as(name):
            app.menu("Fichier", "Enregistrer sous...")
            app.answer_file_dialog("Enregistrer sous", session.path(name))
            app.active("Zelvan - [%s]" % name)
            with open(session.path(name), "rb") as f:
                return f.read()

        before_zooms = save_as("near-wall-start.fra")
        shown = start
        for key in ("ctrl+minus", "ctrl+plus"):
            app.active("Zelvan - [near-wall-start.fra]")
            session.key(key)
            before = shown
            shown = wait_until(lambda: (lambda rows: rows != before and rows)(
                app.wait_settled(*origin, SIZE, SIZE)), "the zoom by " + key)
        self.assertEqual(app.panes()[-1], zoom)
        self.assertEqual(differing_pixels(shown, start), 0)
        # The same view, to its last bit: its file is the same.
        self.assertEqual(save_as("near-wall-again.fra"), before_zooms)


class DeepJulia(unittest.TestCase):
    """A Julia set deep by its constant alone, which no double holds, over the whole
    window."""

    CONSTANT = ("-0.74364388703715870471369467", "0.13182590420531197787")

    def setUp(self):
        self.path = session.path("julia.fra")
        record = Record(is_julia=True, julia_re=float(self.CONSTANT[0]),
                        julia_im=float(self.CONSTANT[1]))
        with open(self.path, "wb") as f:
            f.write(deep_fra(record, b"0", b"0", bits=128, extent=(0.5, 3),
                             julia=[part.encode("ascii") for part in self.CONSTANT]))
        self.app = session.launch(self.path)
        self.app.wait_ready()

    def tearDown(self):
        self.app.kill()

    def test_the_equation_left_as_shown_keeps_the_constant_which_the_properties_show_whole(
            self):
        app = self.app
        app.active("Zelvan - [julia.fra]")
        session.key("ctrl+e")
        app.press_button("OK", app.active("Equation"))
        app.gone("Equation")
        app.wait_ready()

        # Still the deep view: saved, it is a file of version 2 with the constant's digits.
        saved = session.path("julia-saved.fra")
        app.menu("Fichier", "Enregistrer sous...")
        app.answer_file_dialog("Enregistrer sous", saved)
        app.active("Zelvan - [julia-saved.fra]")
        with open(saved, "rb") as f:
            data = f.read()
        self.assertEqual(struct.unpack_from("<I", data, 4)[0], 2)
        for part in self.CONSTANT:
            # Written "-7.4364…e-01": the digits after the first.
            self.assertIn(part.lstrip("-0.")[1:].encode("ascii"), data)

        session.key("alt+Return")
        properties = app.active("Propriétés")
        recurrence = [label.name for label in app.all("label", under=properties)
                      if "déterminant" in label.name]
        self.assertEqual(len(recurrence), 1)
        self.assertIn("c = %s+%si" % self.CONSTANT, recurrence[0])
        app.press_button("Fermer", properties)
        app.gone("Propriétés")


class HeavyCentre(unittest.TestCase):
    """A deep view 1e-29803 wide whose centre has the most bits a file may give, 400,000:
    every orbit of a pixel in full precision takes long, and the window must not wait for
    it."""

    def setUp(self):
        path = session.path("heavy.fra")
        # Inside the set: the reference orbit goes on to the limit.
        centre_re = b"-0.1" + b"0" * 120000 + b"1"
        with open(path, "wb") as f:
            f.write(deep_fra(Record(), centre_re, b"0.1", bits=400000,
                             extent=(0.5, -99000), limit=1024))
        self.app = session.launch(path)
        self.addCleanup(self.app.kill)
        self.app.wait_ready()
        self.origin = self.app.view_origin()

    def test_the_read_out_and_the_orbit_follow_the_pointer_without_holding_up_the_window(self):
        app = self.app
        session.key("ctrl+u")
        for x, y in ((20, 30), (21, 30), (60, 90), (150, 150), (151, 152)):
            session.move(self.origin[0] + x, self.origin[1] + y)
        # The pane shows the last pixel's offsets while its orbit is still being iterated, and
        # the menus open at once.
        wait_until(lambda: re.fullmatch("n = \\S+  \u0394r \\S+  \u0394i \\S+", app.panes()[-2]),
                   "the read-out of the last pixel (now %r)" % app.panes()[-2])
        app.menu("Affichage", "Dessiner la suite")
        app.wait_ready()

    def test_termination_signal_during_the_reference_orbit_ends_the_program(self):
        app = self.app
        # A limit far beyond the first one: the new reference orbit would take hours.
        app.menu("Fractal", "Qualité", "Limite d'itérations...")
        app.active("Limite d'itérations")
        session.key("ctrl+a")
        session.type_text("5000000")
        session.key("Return")
        app.gone("Limite d'itérations")
        # The reference orbit is well under way (the status pane waits for its first row).
        time.sleep(1)
        app.terminate()
        app.wait_exit(timeout=5)


if __name__ == "__main__":
    unittest.main()
