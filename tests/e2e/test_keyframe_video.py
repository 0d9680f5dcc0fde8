"""The keyframe video with a real mouse and keyboard: from a zoomed view, its menu item,
its dialog filled through the display, "Calculer" and its progress, and the video."""

import json
import os
import shutil
import unittest

from app import centre
from xsession import Session, wait_until

session = Session()


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()


class KeyframeVideo(unittest.TestCase):
    def setUp(self):
        self.app = session.launch()
        self.app.wait_ready()
        self.video = session.path("zoom-keyframes.mkv")
        self.keys = session.path("zoom-keys")
        if os.path.exists(self.video):
            os.remove(self.video)
        shutil.rmtree(self.keys, ignore_errors=True)

    def tearDown(self):
        self.app.kill()

    def test_calculer_makes_the_video_from_a_zoomed_view(self):
        for _ in range(8):
            self.app.menu("Affichage", "Zoom avant")
            self.app.wait_ready()
        self.app.menu("Fractal", "Vidéo par images clés...")
        dialog = self.app.active("Vidéo par images clés")
        fields = self.app.all("text", under=dialog)
        self.assertEqual(len(fields), 6)
        values = ("160", "120", "3", "4", self.video, self.keys)
        for field, value in zip(fields, values):
            session.click(*centre(field))
            session.key("ctrl+a")
            session.type_text(value)
        self.app.press_button("Calculer", dialog)
        progress = self.app.window("Calcul de la vidéo par images clés...")
        self.assertTrue(self.app.all("push button", "Annuler", under=progress))
        self.app.gone("Calcul de la vidéo par images clés...", timeout=120)
        self.app.wait_ready()

        result = session.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams",
                              "v:0", "-show_entries",
                              "stream=width,height,r_frame_rate,nb_read_frames", "-of", "json",
                              self.video])
        stream = json.loads(result.stdout)["streams"][0]
        self.assertEqual(stream["nb_read_frames"], "13")
        self.assertEqual(stream["r_frame_rate"], "4/1")
        self.assertEqual((stream["width"], stream["height"]), (160, 120))
        # Out from the view zoomed 2^8 times, at least nine keyframes reach the whole window.
        self.assertTrue(os.path.exists(os.path.join(self.keys, "keyframes.txt")))
        self.assertGreaterEqual(len([n for n in os.listdir(self.keys) if n.endswith(".exr")]),
                                9)


if __name__ == "__main__":
    unittest.main()
