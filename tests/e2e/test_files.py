"""Files with a real mouse and keyboard: saving and reopening descriptions, exporting a PNG,
dropping files on the window, the file dialog's French whatever the locale, and the message
that names a file of the wrong format however it came in."""

import os
import random
import re
import struct
import subprocess
import unittest
import zlib

import pyatspi

from app import centre, extents
from fractal import Record, deep_fra, handle_drawn, render
from xdnd import XdndSource
from xsession import RENDER, Session, differing_pixels, read_png, wait_until

session = Session()
SAMPLES = os.path.join(os.path.dirname(__file__), "..", "..", "samples")


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()


def record_of(fra):
    """The record of a file's first 88 bytes."""
    path = session.path("record-of.fra")
    with open(path, "wb") as f:
        f.write(fra[:88])
    return Record.read(path)


def close_to(record, expected):
    """The windows agree up to the rounding of a zoom computed another way."""
    scale = expected.x2 - expected.x1
    return all(abs(getattr(record, edge) - getattr(expected, edge)) < scale * 1e-9
               for edge in ("x1", "y1", "x2", "y2")) and (
        record.width, record.height) == (expected.width, expected.height)


class ProgramTest(unittest.TestCase):
    """Starts the program and finds its windows; each test starts its own."""

    def setUp(self):
        self.app = None

    def tearDown(self):
        if self.app:
            self.app.kill()

    def launch(self, *args, env=None):
        """Starts the program, once the one started before has gone: with a file, a second
        start would hand it over."""
        if self.app:
            self.app.kill()
        self.app = session.launch(*args, env=env)
        return self.app

    def start(self, *args, env=None):
        self.launch(*args, env=env).wait_ready()
        return self.app

    def main(self):
        """The main window, once it has the keyboard."""
        return self.app.active(lambda n: n.startswith("Zelvan"))

    def document_frames(self):
        main = self.app.window(lambda n: n.startswith("Zelvan"))
        area = self.app.find("layered pane", under=main)
        return self.app.all("frame", under=area)

    def origin(self, title):
        """Screen position of the top-left image pixel of the document window titled so."""
        frame = wait_until(lambda: next((n for n in self.document_frames()
                                         if n.name == title), None), "window %r" % title)
        view = frame
        # The innermost filler is the viewport the image is drawn into.
        while True:
            inner = [n for n in view if n is not None and n.getRoleName() == "filler"]
            if not inner:
                return extents(view)[:2]
            view = inner[0]

    def assertShows(self, title, fra):
        """The window of that title shows zelvan-render's image of the file's view."""
        self.app.wait_status("Prêt")
        record = record_of(fra)
        expected = handle_drawn(render(session, fra))
        origin = self.origin(title)
        grab = lambda: session.grab(*origin, record.width, record.height)
        try:
            wait_until(lambda: differing_pixels(grab(), expected) == 0,
                       "the view to show the expected image", timeout=5)
        except AssertionError:
            self.fail("%d pixels differ from zelvan-render" % differing_pixels(grab(), expected))

    def answer_file_dialog(self, caption, path, proposed=None):
        """Types the path in the file dialog's name field, in place of what it proposes."""
        dialog = self.app.active(caption)
        name = self.app.find("text", "Nom de fichier :", under=dialog)
        if proposed is not None:
            self.assertEqual(name.queryText().getText(0, -1), proposed)
        session.click(*centre(name))
        session.key("ctrl+a")
        session.type_text(path)
        session.key("Return")
        self.app.gone(caption)

    def wait_title(self, title):
        wait_until(lambda: self.app.main_title() == title,
                   "the title %r (now %r)" % (title, self.app.main_title()))

    def close_and_reopen(self, path, title):
        """Closes the document, then opens path by Ctrl+O in a window titled after it."""
        self.app.menu("Fichier", "Fermer")
        self.wait_title("Zelvan")
        self.main()
        session.key("ctrl+o")
        self.answer_file_dialog("Ouvrir", path)
        self.wait_title("Zelvan - [%s]" % title)

    def fresh(self, name):
        path = session.path(name)
        if os.path.exists(path):
            os.remove(path)
        return path

    def drop_point(self, title):
        """Over the image of the document window, clear of the quick-Julia window."""
        x, y = self.origin(title)
        return x + 40, y + 40

    def message_box(self):
        """The message box and its text."""
        def box():
            root = self.app.root()
            for node in (root or []):
                if node is not None and node.getRoleName() == "alert" and node.name == "Zelvan":
                    return node
            return None
        alert = wait_until(box, "a message box")
        label = self.app.find("label", under=alert)
        return alert, label.name

    def answer(self, alert, by_click):
        if by_click:
            self.app.press_button("OK", alert)
        else:
            wait_until(lambda: alert.getState().contains(pyatspi.STATE_ACTIVE),
                       "the message box to be active")
            session.key("Return")
        wait_until(self.message_box_gone, "the message box to close")

    def message_box_gone(self):
        """No message box, or no program any more."""
        root = self.app.root()
        return root is None or not any(
            n is not None and n.getRoleName() == "alert" for n in root)


class Files(ProgramTest):
    def test_save_zoom_save_as_and_reopen(self):
        app = self.start()
        first, second = self.fresh("vue.fra"), self.fresh("zoom.fra")
        self.main()
        session.key("ctrl+s")
        self.answer_file_dialog("Enregistrer sous", first, proposed="Fractal1.fra")
        self.wait_title("Zelvan - [vue.fra]")
        with open(first, "rb") as f:
            saved = f.read()
        with open(os.path.join(SAMPLES, "default.fra"), "rb") as f:
            self.assertEqual(saved, f.read())
        self.assertEqual(saved, Record().fra())

        zoom = Record().of_pixels(95, 135, 105, 145)
        x, y = self.origin("vue.fra")
        session.double_click(x + 100, y + 140)
        self.assertShows("vue.fra", zoom.fra())
        app.menu("Fichier", "Enregistrer sous...")
        self.answer_file_dialog("Enregistrer sous", second, proposed="vue.fra")
        self.wait_title("Zelvan - [zoom.fra]")
        with open(second, "rb") as f:
            zoomed = f.read()
        self.assertEqual(len(zoomed), 88)
        self.assertTrue(close_to(record_of(zoomed), zoom), record_of(zoomed))
        self.assertEqual(zoomed, record_of(zoomed).fra(), "reserved bytes are zero")

        # Opened again, in a window of its own once the document is closed.
        self.close_and_reopen(second, "zoom.fra")
        self.assertEqual([n.name for n in self.document_frames()], ["zoom.fra"])
        self.assertShows("zoom.fra", zoomed)

    def test_export_png_carries_its_view_and_reopens_on_it(self):
        app = self.start()
        png = self.fresh("vue.png")
        zoom = Record().of_pixels(95, 135, 105, 145)
        x, y = self.origin("Fractal1")
        session.double_click(x + 100, y + 140)
        # Computed to its last row: the export writes the image as it stands.
        self.assertShows("Fractal1", zoom.fra())
        self.main()
        session.key("ctrl+shift+s")
        self.answer_file_dialog("Exporter", png, proposed="Fractal1.bmp")
        options = app.active("Options d'exportation")
        samples = app.find("text", under=options)
        session.click(*centre(samples))
        session.key("ctrl+a")
        session.type_text("1")
        app.press_button("OK", options)
        self.wait_title("Zelvan - [vue.png]")

        rows, texts = read_png(png)
        fra = bytes.fromhex(texts["Zelvan"].decode("ascii"))
        self.assertEqual(len(fra), 88)
        self.assertTrue(close_to(record_of(fra), zoom))
        with open(session.path("exported-view.fra"), "wb") as f:
            f.write(fra)
        rendered = session.path("rendered.png")
        subprocess.run([RENDER, session.path("exported-view.fra"), rendered], check=True,
                       capture_output=True)
        expected, _ = read_png(rendered)
        self.assertEqual(differing_pixels(rows, expected), 0)
        self.assertEqual((len(rows), len(rows[0]) // 3), (300, 300))

        self.close_and_reopen(png, "vue.png")
        self.assertShows("vue.png", fra)

    def test_dropped_description_opens_in_a_new_window(self):
        self.start()
        path = self.fresh("glisse.fra")
        fra = Record(x1=-1.5, y1=-1.0, x2=1.5, y2=1.0, width=240, height=160, is_julia=True,
                     julia_re=-0.75, julia_im=0.1).fra()
        with open(path, "wb") as f:
            f.write(fra)
        source = XdndSource(session.env["DISPLAY"])
        try:
            window = session.windows("^Zelvan - ")[0]
            flags = source.drop(window, *self.drop_point("Fractal1"), [path])
            self.assertTrue(flags & 1, "the main window refuses the file")
            self.assertTrue(source.finished())
        finally:
            source.close()
        self.wait_title("Zelvan - [glisse.fra]")
        self.assertEqual(sorted(n.name for n in self.document_frames()),
                         ["Fractal1", "glisse.fra"])
        self.assertShows("glisse.fra", fra)

    def recent_entries(self):
        """The recent files that the Fichier menu shows, opened and closed again."""
        main = self.app.window(lambda n: n.startswith("Zelvan"))
        bar = self.app.find("menu bar", under=main)
        menu = self.app.find("menu item", "Fichier", under=bar)
        session.click(*centre(menu))
        quit_item = self.app.find("menu item", lambda n: n.startswith("Quitter"), under=menu)
        entries = [n.name for n in self.app.all("menu item", under=menu)
                   if re.match(r"^\d ", n.name)]
        session.key("Escape")
        wait_until(lambda: not self.app.all("menu item", quit_item.name, under=menu),
                   "the menu to close")
        return entries

    def test_recent_files_are_kept_between_runs(self):
        views = {"proche.fra": Record(x1=-1.0, y1=-0.5, x2=0.0, y2=0.5),
                 "perdu.fra": Record(is_julia=True, julia_re=0.3, julia_im=0.5)}
        paths = {}
        for name, record in views.items():
            paths[name] = self.fresh(name)
            with open(paths[name], "wb") as f:
                f.write(record.fra())
        app = self.start()
        for name in views:
            self.main()
            session.key("ctrl+o")
            self.answer_file_dialog("Ouvrir", paths[name])
            self.wait_title("Zelvan - [%s]" % name)
        app.menu("Fichier", "Quitter")
        app.wait_exit()

        app = self.start()
        # The files opened last come first, behind what other tests opened before.
        self.assertEqual(self.recent_entries()[:2],
                         ["1 " + paths["perdu.fra"], "2 " + paths["proche.fra"]])
        os.remove(paths["perdu.fra"])
        app.menu("Fichier", "2 " + paths["proche.fra"])
        self.wait_title("Zelvan - [proche.fra]")
        self.assertShows("proche.fra", views["proche.fra"].fra())
        # A file gone since is reported, by its name, and leaves the list.
        app.menu("Fichier", "2 " + paths["perdu.fra"])
        alert, text = self.message_box()
        self.assertIn(paths["perdu.fra"], text)
        self.answer(alert, by_click=True)
        entries = self.recent_entries()
        self.assertEqual(entries[0], "1 " + paths["proche.fra"])
        self.assertFalse([e for e in entries if e.endswith("perdu.fra")], entries)
        self.assertEqual(app.main_title(), "Zelvan - [proche.fra]")

    # --- the file dialog in French --------------------------------------------------------

    def test_file_dialog_lists_types_sizes_and_dates_in_french_under_any_locale(self):
        folder = session.path("liste")
        os.makedirs(os.path.join(folder, "dossier"), exist_ok=True)
        with open(os.path.join(folder, "petit.fra"), "wb") as f:
            f.write(Record().fra())
        with open(os.path.join(folder, "grand.fra"), "wb") as f:
            f.write(bytes(360000))
        english = re.compile(r"Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec|AM|PM")
        for env in ({"LANG": "C", "LC_ALL": "C"}, {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"},
                    {"LANG": "fr_FR.UTF-8"}):
            with self.subTest(env=env):
                self.start(env=env)
                self.main()
                session.key("ctrl+o")
                dialog = self.app.active("Ouvrir")
                name = self.app.find("text", "Nom de fichier :", under=dialog)
                session.click(*centre(name))
                session.type_text(folder + "/")
                session.key("Return")
                rows = wait_until(lambda: self.listed(dialog), "the folder's files listed")
                # Every column at once, so that a failure shows all that is English.
                wrong = [cell for cell, french in (
                    (rows["dossier"][2], lambda t: t == "Dossier"),
                    (rows["petit.fra"][1], lambda t: t == "88 octets"),
                    (rows["grand.fra"][1], lambda t: re.fullmatch(r"[\d,]+ Kio", t)),
                    *((row[3], lambda t: re.fullmatch(r"[\d/.: ]+", t) and
                       not english.search(t)) for row in rows.values())) if not french(cell)]
                self.assertEqual(wrong, [])
                # Qt may leave the name's completions open after the folder changed; they
                # would take the click meant for the button. A click on the list's free space
                # closes them, or does nothing.
                x, y, width, height = extents(self.app.find("tree", "Fichiers", under=dialog))
                session.click(x + width // 2, y + height - 10)
                self.app.press_button("Annuler", dialog)
                self.app.gone("Ouvrir")

    def listed(self, dialog):
        """The detailed list's rows (name, size, type, date) by name, once all are there."""
        tree = self.app.find("tree", "Fichiers", under=dialog)
        cells = [n.name for n in self.app.all("table cell", under=tree)]
        rows = {cells[i]: tuple(cells[i:i + 4]) for i in range(0, len(cells) - 3, 4)}
        wanted = {"dossier", "petit.fra", "grand.fra"}
        return rows if wanted <= set(rows) else None


# --- files of the wrong format ---------------------------------------------------------------

def bitmap():
    render(session, Record(width=16, height=16), "bitmap")
    with open(session.path("bitmap.bmp"), "rb") as f:
        return f.read()


def version_one():
    data = bytearray(Record().fra())
    struct.pack_into("<I", data, 4, 1)
    return bytes(data)


WRONG_FORMATS = {
    "image.bmp": bitmap,
    "hasard.fra": lambda: random.Random(5).randbytes(300),
    "version1.fra": version_one,
}


class WrongFormat(ProgramTest):
    """However a file of the wrong format comes in, the message names it and the program goes
    on as it was."""

    def write_cases(self):
        paths = {}
        for name, content in WRONG_FORMATS.items():
            paths[name] = session.path("mauvais", name)
            os.makedirs(os.path.dirname(paths[name]), exist_ok=True)
            with open(paths[name], "wb") as f:
                f.write(content())
        return paths

    def open_by_dialog(self, path):
        self.main()
        session.key("ctrl+o")
        self.answer_file_dialog("Ouvrir", path)

    def open_by_drop(self, *paths):
        """Drops the files together; returns what waits for the end of the drop, which
        comes after the message."""
        source = XdndSource(session.env["DISPLAY"])
        self.addCleanup(source.close)
        window = session.windows("^Zelvan - ")[0]
        self.assertTrue(source.drop(window, *self.drop_point("Fractal1"), paths) & 1)
        return source.finished

    def open_by_command_line(self, path):
        # A second start hands the file to the program that runs and ends.
        second = session.launch(path)
        try:
            second.wait_exit()
        finally:
            second.kill()

    def test_running_program_names_the_file_and_goes_on(self):
        app = self.start()
        paths = self.write_cases()
        ways = [("Ouvrir", self.open_by_dialog, True), ("glisser", self.open_by_drop, False),
                ("ligne de commande", self.open_by_command_line, True)]
        for way, open_file, by_click in ways:
            for name, path in paths.items():
                with self.subTest(way=way, file=name):
                    finish = open_file(path)
                    alert, text = self.message_box()
                    self.answer(alert, by_click)
                    if finish:
                        finish()
                    self.assertEqual(text, "« %s » : format de fichier inattendu." % path)
                    self.assertEqual(app.main_title(), "Zelvan - [Fractal1]")
                    self.assertEqual([n.name for n in self.document_frames()], ["Fractal1"])
                    self.assertTrue(app.running())

    def test_of_files_dropped_together_the_wrong_one_is_named(self):
        self.start()
        paths = self.write_cases()
        good = session.path("mauvais", "bonne.fra")
        with open(good, "wb") as f:
            f.write(Record(x1=-0.5, y1=-0.5, x2=0.5, y2=0.5).fra())
        finish = self.open_by_drop(good, paths["version1.fra"])
        alert, text = self.message_box()
        self.answer(alert, by_click=True)
        finish()
        self.assertEqual(text, "« %s » : format de fichier inattendu." % paths["version1.fra"])
        self.wait_title("Zelvan - [bonne.fra]")
        self.assertEqual(sorted(n.name for n in self.document_frames()),
                         ["Fractal1", "bonne.fra"])

    def test_file_on_the_command_line_is_named_before_the_program_ends(self):
        paths = self.write_cases()
        for i, (name, path) in enumerate(paths.items()):
            with self.subTest(file=name):
                self.launch(path)
                alert, text = self.message_box()
                self.answer(alert, by_click=i % 2 == 0)  # a click and Return in turn
                self.app.wait_exit()
                self.assertEqual(text, "« %s » : format de fichier inattendu." % path)


def png_describing(fra):
    """A one-pixel PNG whose Zelvan description is the file fra."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) +
            chunk(b"tEXt", b"Zelvan\0" + fra.hex().encode("ascii")) +
            chunk(b"IDAT", zlib.compress(bytes(4))) + chunk(b"IEND", b""))


class FaultyDeepFile(ProgramTest):
    """A deep view's file that cannot be used is refused with the reader's own message, the
    one zelvan-render gives, and the program goes on as it was."""

    def refused_with(self, path, message):
        app = self.app
        self.main()
        session.key("ctrl+o")
        self.answer_file_dialog("Ouvrir", path)
        alert, text = self.message_box()
        self.answer(alert, by_click=True)
        self.assertEqual(text, message)
        self.assertEqual(app.main_title(), "Zelvan - [Fractal1]")
        self.assertEqual([n.name for n in self.document_frames()], ["Fractal1"])
        self.assertTrue(app.running())

    def test_malformed_or_greedy_deep_files_are_refused_as_zelvan_render_refuses_them(self):
        self.start()
        cases = {
            "incomplete.fra": deep_fra(Record())[:-2],
            "precision.fra": deep_fra(Record(), bits=1),
            "centre.fra": deep_fra(Record(), centre_re=b"abc"),
            "zero.fra": deep_fra(Record(), limit=0),
            "greedy.fra": deep_fra(Record(), limit=0xFFFFFFFF),
            "julia.fra": deep_fra(Record(is_julia=True), limit=1000000001) +
            2 * (struct.pack("<II", 64, 1) + b"0"),
        }
        for name, content in cases.items():
            with self.subTest(file=name):
                path = session.path("profondes", name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(content)
                refused = subprocess.run([RENDER, path, session.path("refused.png")],
                                         capture_output=True, text=True)
                self.assertEqual(refused.returncode, 1)
                self.refused_with(path, refused.stderr.strip())

    def test_an_image_describing_a_malformed_or_greedy_deep_view_is_refused(self):
        self.start()
        cases = {
            "precision.png": (deep_fra(Record(), bits=1),
                              "Le fichier « %s » est mal formé : la vue profonde qui suit la "
                              "description ne peut pas être lue."),
            "greedy.png": (deep_fra(Record(), limit=0xFFFFFFFF),
                           "%s : Nombre d'itérations trop grand : 4294967295 "
                           "(1000000000 au plus)."),
        }
        for name, (fra, message) in cases.items():
            with self.subTest(file=name):
                path = session.path("profondes", name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(png_describing(fra))
                self.refused_with(path, message % path)


if __name__ == "__main__":
    unittest.main()
