"""The zoom video with a real mouse and keyboard: its three dialogs, cancelling it, and
closing the program while it runs."""

import json
import os
import signal
import time
import unittest

from app import centre, extents
from xsession import Session, wait_until

session = Session()


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()


def probe(path):
    """Frame count of the video and of the frames that decode, by an independent reader."""
    result = session.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                          "-show_entries", "stream=codec_name,nb_frames,nb_read_frames",
                          "-of", "json", path])
    stream = json.loads(result.stdout)["streams"][0]
    decoded = session.run(["ffmpeg", "-v", "error", "-xerror", "-i", path, "-f", "null", "-"])
    return stream, decoded.returncode


class Animation(unittest.TestCase):
    def setUp(self):
        self.app = session.launch()
        self.app.wait_ready()
        self.video = session.path("zoom-%s.avi" % self._testMethodName)
        if os.path.exists(self.video):
            os.remove(self.video)

    def tearDown(self):
        self.app.kill()

    def start_export(self, duration, frames_per_second):
        """Through the file and settings dialogs, to the compressor's question."""
        return self.app.start_animation(self.video, duration, frames_per_second)

    def choose(self, dialog, label):
        """Picks a compressor in the combo box with the mouse."""
        combo = self.app.find("combo box", under=dialog)
        session.click(*centre(combo))
        item = self.app.find("list item", label, under=combo)
        wait_until(lambda: extents(item)[2] > 0, "the list of compressors on screen")
        session.click(*centre(item))
        wait_until(lambda: self.app.find("combo box", under=dialog).name == label,
                   "the compressor chosen")

    def test_export_through_its_dialogs_writes_every_frame(self):
        compressor = self.start_export(2, 4)
        self.choose(compressor, "FFV1 (sans perte)")
        self.app.press_button("OK", compressor)
        self.app.gone("Création de l'animation...")
        self.app.wait_ready()
        stream, decoded = probe(self.video)
        self.assertEqual(stream["codec_name"], "ffv1")
        self.assertEqual(stream["nb_read_frames"], "9")
        self.assertEqual(decoded, 0)

    def test_keys_answer_the_compressor_dialog(self):
        self.start_export(1, 2)
        session.key("Return")
        self.app.gone("Création de l'animation...")
        stream, decoded = probe(self.video)
        self.assertEqual(stream["nb_read_frames"], "3")
        self.assertEqual(decoded, 0)

    def test_escape_in_the_compressor_dialog_cancels(self):
        self.start_export(1, 2)
        session.key("Escape")
        self.app.gone("Création de l'animation...")
        self.app.gone("Compression vidéo")
        self.assertFalse(os.path.exists(self.video))
        self.assertEqual(self.leftovers(), [])

    def test_cancel_midway_leaves_no_file(self):
        compressor = self.start_export(100, 25)
        self.app.press_button("OK", compressor)
        progress = self.app.window("Création de l'animation...")
        time.sleep(1)
        self.app.press_button("Annuler", progress)
        self.app.gone("Création de l'animation...")
        self.assertTrue(self.app.running())
        self.assertFalse(os.path.exists(self.video))
        self.assertEqual(self.leftovers(), [])

    def leftovers(self):
        """Temporary files of this test's video."""
        name = os.path.basename(self.video)
        return [n for n in os.listdir(session.dir) if n.startswith("." + name)]

    def close_box(self):
        """Where the window manager draws the close button of the main window."""
        main = self.app.window(lambda n: n.startswith("Zelvan"))
        x, y, width, _ = extents(main)
        window = session.windows("^Zelvan - ")[0]
        out = session.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"]).stdout
        _, right, top, _ = (int(v) for v in out.split("=")[1].split(","))
        return x + width + right - 12, y - top // 2

    def assertClosesDuringTheExport(self, close):
        compressor = self.start_export(100, 25)
        self.app.press_button("OK", compressor)
        self.app.window("Création de l'animation...")
        time.sleep(1)
        started = time.monotonic()
        close()
        self.app.wait_exit(5)
        self.assertLess(time.monotonic() - started, 5)
        self.assertFalse(os.path.exists(self.video))
        self.assertEqual(self.leftovers(), [])

    def test_close_box_of_the_main_window_ends_the_export_and_the_program(self):
        self.assertClosesDuringTheExport(lambda: session.click(*self.close_box()))

    def test_closing_the_document_ends_the_export_and_keeps_the_program(self):
        compressor = self.start_export(100, 25)
        self.app.press_button("OK", compressor)
        self.app.window("Création de l'animation...")
        time.sleep(1)
        # The close box of the maximised document window sits at the menu bar's right end.
        main = self.app.window(lambda n: n.startswith("Zelvan"))
        x, y, width, height = extents(self.app.find("menu bar", under=main))
        session.click(x + width - 10, y + height // 2)
        self.app.gone("Création de l'animation...")
        wait_until(lambda: self.app.main_title() == "Zelvan", "the document to close")
        self.assertTrue(self.app.running())
        self.assertFalse(os.path.exists(self.video))
        self.assertEqual(self.leftovers(), [])

    def test_termination_signal_ends_the_export_and_the_program(self):
        self.assertClosesDuringTheExport(lambda: self.app.process.send_signal(signal.SIGTERM))

    def test_termination_signal_while_the_compressor_is_asked(self):
        self.start_export(1, 2)
        self.app.process.send_signal(signal.SIGTERM)
        self.app.wait_exit(5)
        self.assertFalse(os.path.exists(self.video))


if __name__ == "__main__":
    unittest.main()
