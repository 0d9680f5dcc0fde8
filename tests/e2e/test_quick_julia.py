"""The quick-Julia window under a window manager: its picture following the pointer, the
accelerators while it has the focus, its place kept when it is hidden and shown again, and
the dialogs that open above it."""

import math
import os
import struct
import unittest

import pyatspi

from app import centre, extents
from fractal import Record
from xsession import Session, wait_until

session = Session()

SIZE = 100  # the preview's picture, in pixels
BLACK = bytes(3)


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()


# --- the preview's picture, worked out on its own ----------------------------------------------

def _channel(m1, m2, hue):
    if hue < 0:
        return m1
    if hue > 255:
        hue -= 255
    if hue <= 42:
        x = m1 + ((m2 - m1) * hue + 21) // 42
    elif hue <= 127:
        x = m2
    elif hue <= 170:
        x = m1 + ((m2 - m1) * (170 - hue) + 21) // 42
    else:
        x = m1
    return (x * 255 + 127) // 255


def _colour(lightness, hue):
    """The colour of full saturation, in whole numbers on a 0 .. 255 scale."""
    m2 = 2 * lightness if lightness <= 127 else 255
    m1 = 2 * lightness - m2
    return bytes((_channel(m1, m2, hue + 85), _channel(m1, m2, hue), _channel(m1, m2, hue - 85)))


def _low_quality_colours():
    """The 64 colours of the lowest quality, not inverted."""
    colours = []
    for i in range(64):
        lightness = int(math.log(i + 1) * 26) if 30 + 3 * i < 60 else min(30 + 3 * i, 200)
        colours.append(_colour(lightness, (225 + 4 * i) % 255))
    return colours


def _step2(re, im, r2, i2, c_re, c_im):
    return (r2 - i2) + c_re, (im * re + im * re) + c_im


def _step3(re, im, r2, i2, c_re, c_im):
    return re * (r2 - 3.0 * i2) + c_re, im * (3.0 * r2 - i2) + c_im


def _count(step, re, im, c_re, c_im, limit):
    """Steps before z leaves the disc of radius 2, z itself untested, in the kernel's order."""
    r2, i2 = re * re, im * im
    for n in range(limit):
        re, im = step(re, im, r2, i2, c_re, c_im)
        r2, i2 = re * re, im * im
        if r2 + i2 >= 4:
            return n
    return limit


def expected_preview(c, step=_step2):
    """The picture of the Julia set of c, rows from the top: 25 steps at most, black for
    the points that stay, z0 from -2 by steps of 0.04 on both axes, its imaginary part up."""
    colours = _low_quality_colours()
    rows = []
    for i in reversed(range(SIZE)):
        im = i * 0.04 - 2
        row = bytearray()
        for j in range(SIZE):
            n = _count(step, j * 0.04 - 2, im, c[0], c[1], 25)
            row += colours[n] if n < 25 else BLACK
        rows.append(bytes(row))
    return rows


def deep_fra(record, centre_re, centre_im, mantissa, exponent, limit):
    """A deep view's file: the record marked as version 2, then the centre, the real
    extent mantissa x 2^exponent and the iteration limit."""
    def number(text):
        return struct.pack("<II", 64, len(text)) + text.encode()
    head = bytearray(record.fra())
    head[4:8] = struct.pack("<I", 2)
    return (bytes(head) + number(centre_re) + number(centre_im) +
            struct.pack("<dqI", mantissa, exponent, limit))


def pixel(rows, x, y):
    return rows[y][3 * x:3 * x + 3]


class QuickJulia(unittest.TestCase):
    def launch(self, *args):
        # Nowhere near the program's windows: the pointer feeds the preview as they appear.
        session.move(2, 2)
        self.app = session.launch(*args)
        self.addCleanup(self.app.kill)
        self.app.wait_ready()
        self.preview = self.window_id("Julia rapide")
        return self.app

    def window_id(self, title):
        return session.windows("^%s$" % title, pid=self.app.process.pid)[0]

    def picture(self):
        x, y, _, _ = extents(self.app.window("Julia rapide"))
        return session.grab(x, y, SIZE, SIZE)

    def place(self):
        return session.client_place(self.preview), session.frame_place(self.preview)

    def settled_place(self, before):
        """Where the window manager leaves the preview once it has moved from before."""
        last = [None]

        def settled():
            now = self.place()
            done = now == last[0] and now != before
            last[0] = now
            return done
        wait_until(settled, "the preview to move and stay", step=0.2)
        return last[0]

    # --- the picture ---------------------------------------------------------------------

    def test_the_picture_follows_the_pointer(self):
        app = self.launch()
        self.assertEqual(self.picture(), [BLACK * SIZE] * SIZE)
        origin = app.view_origin()
        cases = (
            # image pixel, the exponent's key, the step of that exponent, the centre black
            ((150, 150), None, _step2, True),  # c = 0: the unit disc
            ((225, 75), None, _step2, False),  # c = 1 + i: dust
            ((135, 150), "ctrl+shift+3", _step3, True),  # z^3 - 0.2
        )
        for (px, py), key, step, filled in cases:
            c = Record().pixel(px, py)
            with self.subTest(c=c, key=key):
                if key:
                    app.active("Zelvan - [Fractal1]")
                    session.key(key)
                    app.wait_ready()
                session.move(origin[0] + px, origin[1] + py)
                expected = expected_preview(c, step)
                try:
                    wait_until(lambda: self.picture() == expected, "the preview of c",
                               timeout=5)
                except AssertionError:
                    got = self.picture()
                    wrong = sum(pixel(got, x, y) != pixel(expected, x, y)
                                for y in range(SIZE) for x in range(SIZE))
                    self.fail("%d pixels of the preview differ" % wrong)
                # Black is also the colour of the points that leave at the first step, as the
                # corners do: the middle tells a filled set from dust.
                self.assertEqual(pixel(self.picture(), 50, 50) == BLACK, filled)

    # --- the focus -------------------------------------------------------------------------

    def give_focus(self):
        session.xdotool("windowactivate", self.preview)
        self.app.active("Julia rapide")

    def test_accelerators_while_the_preview_has_the_focus(self):
        app = self.launch()
        self.give_focus()
        session.key("ctrl+n")
        wait_until(lambda: app.main_title() == "Zelvan - [Fractal2]", "a new document")
        toggle = app.find("check box", "Dessiner suite")
        for checked in (True, False):
            self.give_focus()
            session.key("ctrl+u")
            wait_until(lambda: toggle.getState().contains(pyatspi.STATE_CHECKED) == checked,
                       "the orbit %s" % ("drawn" if checked else "no longer drawn"))

    # --- its place -----------------------------------------------------------------------------

    def drag_title_bar(self, to):
        """Drags the bar, between the window's icon and its buttons, to put the window at to."""
        x, y = session.client_place(self.preview)
        session.drag((x + 35, y - 8), (to[0] + 35, to[1] - 8))

    def drag_picture(self, to):
        x, y = session.client_place(self.preview)
        session.drag((x + 50, y + 50), (to[0] + 50, to[1] + 50))

    def toggle_by_toolbar(self):
        session.click(*centre(self.app.find("check box", "Julia rapide")))

    def toggle_by_menu(self):
        self.app.menu("Affichage", "Julia rapide")

    def test_hidden_and_shown_again_it_comes_back_where_it_was(self):
        app = self.launch()
        cases = (
            # how it is moved, where to, how it is hidden and shown
            ("where the window manager put it", None, None, self.toggle_by_toolbar),
            ("moved by its title bar", self.drag_title_bar, (300, 240), self.toggle_by_toolbar),
            ("moved by its picture", self.drag_picture, (820, 560), self.toggle_by_menu),
        )
        for name, move, to, toggle in cases:
            with self.subTest(name):
                place = self.place()
                if move:
                    move(to)
                    place = self.settled_place(place)
                toggle()
                app.gone("Julia rapide")
                toggle()
                app.window("Julia rapide")
                try:
                    wait_until(lambda: self.place() == place, "the preview at its place",
                               timeout=5)
                except AssertionError:
                    self.fail("shown at %s (window, frame), not at %s" % (self.place(), place))

    # --- the dialogs over it -------------------------------------------------------------------

    def put_preview_on(self, point):
        session.xdotool("windowmove", self.preview, point[0] - SIZE // 2, point[1] - SIZE // 2)

        def covers():
            x, y = session.client_place(self.preview)
            return abs(x + SIZE // 2 - point[0]) < 20 and abs(y + SIZE // 2 - point[1]) < 20
        wait_until(covers, "the preview over %s" % (point,))

    def test_dialogs_stand_above_the_preview(self):
        deep = session.path("deep.fra")
        with open(deep, "wb") as f:
            # Inside the main cardioid, 2^-44 wide: every point stays, quickly.
            f.write(deep_fra(Record(), "-0.5", "0", 0.5, -43, 100))
        png = session.path("above.png")
        video = session.path("above.avi")

        def export_png():
            self.app.menu("Fichier", "Exporter...")
            self.app.answer_file_dialog("Exporter", png)

        def png_written():
            wait_until(lambda: os.path.exists(png), "the exported image")

        def video_written():
            self.app.gone("Création de l'animation...")
            wait_until(lambda: os.path.exists(video), "the video")

        cases = (
            # dialog, its button, the document, how it is opened, what its button then does
            ("Limite d'itérations", "OK", (deep,),
             lambda: self.app.menu("Fractal", "Qualité", "Limite d'itérations..."), None),
            ("Options d'exportation", "OK", (), export_png, png_written),
            ("Ouvrir", "Annuler", (), lambda: self.app.menu("Fichier", "Ouvrir..."), None),
            ("Compression vidéo", "OK", (),
             lambda: self.app.start_animation(video, 1, 2), video_written),
        )
        for title, button, args, open_dialog, then in cases:
            with self.subTest(title):
                self.launch(*args)
                try:
                    self.assertAboveThePreview(title, button, open_dialog)
                    if then:
                        then()
                finally:
                    self.app.kill()

    def assertAboveThePreview(self, title, button, open_dialog):
        """The dialog opens above the preview put over its button, and takes the click."""
        app = self.app
        # Where the button is, in a first showing of the dialog.
        open_dialog()
        target = centre(app.button(button, app.active(title)))
        session.key("Escape")
        app.gone(title)
        self.put_preview_on(target)
        open_dialog()
        dialog = app.active(title)
        self.assertEqual(centre(app.button(button, dialog)), target)
        order = session.stacking()
        self.assertGreater(order.index(self.window_id(title)), order.index(self.preview))
        session.click(*target)
        try:
            app.gone(title, timeout=5)
        except AssertionError:
            self.fail("the click on %s did not reach the dialog" % button)

if __name__ == "__main__":
    unittest.main()
