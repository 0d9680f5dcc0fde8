"""Aller au mini-ensemble with a real mouse and keyboard: from the menu around the view's
centre, deep past what doubles hold, and with Ctrl+M around the pointer; each time one step
of the history, the zoom pane at the minibrot's depth and the picture zelvan-render's of the
file the window saves."""

import struct
import subprocess
import unittest

from fractal import Record, handle_drawn, render
from xsession import RENDER, Session, differing_pixels, wait_until

session = Session()

SIZE = 300


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()


def located(path):
    """zelvan-render locate's lines of a file, by key."""
    done = subprocess.run([RENDER, "locate", path], check=True, capture_output=True, text=True)
    return dict(line.split(": ", 1) for line in done.stdout.splitlines())


def reads(text, factor):
    """Whether the zoom pane's text ("× 53", "× 1.2e+16") tells the factor, to the two
    digits that a deep view's shows."""
    return abs(float(text.split()[-1]) / factor - 1) < 0.06


class Locate(unittest.TestCase):
    def tearDown(self):
        self.app.kill()

    def start(self, *args):
        self.app = session.launch(*args)
        self.app.wait_ready()
        self.origin = self.app.view_origin()
        return self.app.wait_settled(*self.origin, SIZE, SIZE)

    def located_view(self, title, size):
        """The pixels of the minibrot's view, once the zoom pane reads its zoom (4 over 4 x
        its size); then Ctrl+S saves it."""
        app = self.app
        wait_until(lambda: reads(app.panes()[-1], 1.0 / size),
                   "the zoom pane to read %g (now %r)" % (1.0 / size, app.panes()[-1]))
        shown = app.wait_settled(*self.origin, SIZE, SIZE)
        app.active(title)
        session.key("ctrl+s")
        return shown

    def test_the_menu_goes_to_the_minibrot_nearest_the_centre_deep(self):
        # 1e-7 wide beside the Misiurewicz point i: a record, whose minibrot near the
        # centre is some 1e-16 across, far past the doubles.
        start = session.path("start.fra")
        record = Record(x1=3e-8 - 5e-8, y1=1 + 2e-8 - 5e-8, x2=3e-8 + 5e-8, y2=1 + 2e-8 + 5e-8,
                        quality=1)
        with open(start, "wb") as f:
            f.write(record.fra())
        expected = located(start)
        self.assertEqual(expected["période"], "23")
        before = self.start(start)
        app = self.app
        self.assertEqual(app.panes()[-1], "× 40000000")
        app.menu("Fractal", "Aller au mini-ensemble")
        shown = self.located_view("Zelvan - [start.fra]", float(expected["taille"]))
        saved = wait_until(lambda: self.saved_deep(start), "the deep view to be saved")
        self.assertEqual(differing_pixels(shown, handle_drawn(render(session, saved, "deep"))),
                         0, "the minibrot's view differs from zelvan-render of its file")
        # The file's own minibrot is the one it shows, at its centre.
        again = located(start)
        self.assertEqual(again["période"], "23")
        self.assertEqual(again["re"][:30], expected["re"][:30])
        self.assertEqual(again["im"][:30], expected["im"][:30])
        # One step of the history back.
        session.key("alt+Left")
        wait_until(lambda: app.panes()[-1] == "× 40000000", "back at the start")
        self.assertEqual(app.wait_settled(*self.origin, SIZE, SIZE), before)

    @staticmethod
    def saved_deep(path):
        with open(path, "rb") as f:
            data = f.read()
        return data if data[:4] == b"VLEZ" and struct.unpack_from("<I", data, 4)[0] == 2 \
            else None

    def test_ctrl_m_goes_to_the_minibrot_under_the_pointer(self):
        # Over the airship on the real axis, a little left of its nucleus.
        self.start()
        app = self.app
        session.move(self.origin[0] + 18, self.origin[1] + 150)
        session.key("ctrl+m")
        # The airship's size is about 0.019: the view 0.076 wide, zoomed by 52.5.
        shown = self.located_view("Zelvan - [Fractal1]", 0.019035)
        app.active("Enregistrer sous")
        path = session.path("airship.fra")
        session.key("ctrl+a")
        session.type_text(path)
        session.key("Return")
        app.active("Zelvan - [airship.fra]")
        with open(path, "rb") as f:
            saved = f.read()
        self.assertEqual(len(saved), 88, "the airship's view is a record")
        airship = Record.read(path)
        self.assertAlmostEqual((airship.x1 + airship.x2) / 2, -1.754877666246693, places=12)
        self.assertEqual(differing_pixels(shown, handle_drawn(render(session, saved, "airship"))),
                         0, "the airship's view differs from zelvan-render of its file")
        session.key("alt+Left")
        wait_until(lambda: app.panes()[-1] == "× 1", "back at the first view")


if __name__ == "__main__":
    unittest.main()
