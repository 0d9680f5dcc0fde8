"""The two programs' command lines as a user meets them, on a display where a window would show."""

import json
import os
import time
import unittest

from fractal import Record
from xsession import RENDER, ZELVAN, Session

session = Session()


def setUpModule():
    session.start()


def tearDownModule():
    session.stop()


def zelvan_windows():
    return session.windows("Zelvan|Julia rapide")


class CommandLine(unittest.TestCase):
    def test_help_prints_the_usage_and_opens_no_window(self):
        for switch in ("--help", "-h"):
            with self.subTest(switch=switch):
                result = session.run([ZELVAN, switch], timeout=10)
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith("Usage : zelvan"))
                self.assertIn("affiche cette aide", result.stdout)
                self.assertEqual(zelvan_windows(), [])

    def test_unknown_switches_are_refused_before_any_window(self):
        for switch in ("--bogus", "-x", "/zz"):
            with self.subTest(switch=switch):
                result = session.run([ZELVAN, switch], timeout=10)
                self.assertEqual(result.returncode, 2)
                self.assertIn("option inconnue « %s »" % switch, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertEqual(zelvan_windows(), [])

    def test_render_statistics_are_french(self):
        fra = session.path("stats.fra")
        with open(fra, "wb") as f:
            f.write(Record().fra())
        result = session.run([RENDER, fra, session.path("stats.bmp"), "--stats"], timeout=30)
        self.assertEqual(result.returncode, 0, result.stderr)
        line = result.stderr.strip()
        self.assertRegex(line, r"^taille 300x300, qualité 0, itérations \d+, "
                               r"microsecondes \d+, itérations/s ")

    def test_unreadable_image_is_named_in_french(self):
        bad = session.path("bad.png")
        with open(bad, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + os.urandom(200))
        result = session.run([RENDER, bad, session.path("bad.bmp")], timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertIn("« %s »" % bad, result.stderr)
        self.assertNotRegex(result.stderr, r"(?i)libpng error|invalid|signature|CRC")

    def test_video_takes_reversed_corners_as_a_still_render_does(self):
        start = Record(x1=2.0, x2=-2.0, width=64, height=64)
        end = Record(x1=-0.5, y1=0.5, x2=-1.0, y2=0.0, width=64, height=64)
        paths = []
        for name, record in (("start", start), ("end", end)):
            path = session.path("reversed-%s.fra" % name)
            with open(path, "wb") as f:
                f.write(record.fra())
            paths.append(path)
            still = session.run([RENDER, path, session.path(name + ".bmp")], timeout=30)
            self.assertEqual(still.returncode, 0, still.stderr)
        video = session.path("reversed.avi")
        result = session.run([RENDER, "video", *paths, video, "--duration", "1", "--fps", "4"],
                             timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        probe = session.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                             "-show_entries", "stream=nb_read_frames", "-of", "json", video])
        self.assertEqual(json.loads(probe.stdout)["streams"][0]["nb_read_frames"], "5")


if __name__ == "__main__":
    unittest.main()
