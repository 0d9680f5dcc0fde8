"""The real program on Wayland: a headless Weston compositor, the accessibility bus, and
zelvan started on them with Qt's Wayland platform at a fractional scale.

A headless compositor has no input device, so no pointer or key reaches the program from it:
menus and buttons are pressed through the accessibility tree (AT-SPI actions), and the wheel
turns through the program's own test seam (ZELVAN_TEST_INPUT, see app/test_input.h). What
the compositor shows is read with weston-screenshooter, which Weston lets clients use when it
runs with --debug; what the program asks of the compositor with WAYLAND_DEBUG's log.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from xsession import RENDER, TIMEOUT, ZELVAN, wait_until  # noqa: E402

SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples",
                      "default.fra")
SCALE = "1.5"


def rgb_pixels(path):
    """Width, height and the R, G, B bytes of an image, top row first (ImageMagick)."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                          text=True, check=True).stdout.split()
    pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                            check=True).stdout
    return int(size[0]), int(size[1]), pixels


def find_picture(screen, picture):
    """The top-left corner where picture lies pixel for pixel within screen, or None."""
    sw, sh, spx = screen
    pw, ph, ppx = picture
    first = ppx[:pw * 3]
    for y in range(sh - ph + 1):
        row = spx[y * sw * 3:(y + 1) * sw * 3]
        x = row.find(first)
        while x >= 0:
            if x % 3 == 0 and all(
                    spx[((y + r) * sw) * 3 + x:((y + r) * sw) * 3 + x + pw * 3] ==
                    ppx[r * pw * 3:(r + 1) * pw * 3] for r in range(ph)):
                return x // 3, y
            x = row.find(first, x + 1)
    return None


class WaylandSession(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="zelvan-wayland-")
        runtime = os.path.join(cls.dir, "run")
        os.makedirs(runtime, mode=0o700)
        home = os.path.join(cls.dir, "home")
        os.makedirs(home)
        cls.socket = "zelvan-test-%d" % os.getpid()
        cls.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "fr_FR.UTF-8",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "NO_AT_BRIDGE": "0",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"):
            if name in os.environ:
                cls.env[name] = os.environ[name]
        cls.processes = []
        cls.logs = []
        # --debug lets clients take screenshots; pixman draws what they read.
        cls.weston = cls.spawn(["weston", "--backend=headless-backend.so",
                                "--socket=" + cls.socket, "--idle-time=0", "--use-pixman",
                                "--debug", "--width=1920", "--height=1200"], "weston")
        wait_until(lambda: os.path.exists(os.path.join(runtime, cls.socket)) or
                   cls.weston.poll() is not None, "the compositor")
        if cls.weston.poll() is not None:
            raise AssertionError("weston did not start: " + cls.read_log("weston"))
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], env=cls.env, capture_output=True, text=True,
                             check=True).stdout.split()
        cls.env["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
        cls.bus_pid = int(bus[1])
        cls.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi")
        # This process reads the accessibility tree of that bus.
        os.environ.update(cls.env)

    @classmethod
    def tearDownClass(cls):
        for process in reversed(cls.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        try:
            os.kill(cls.bus_pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        for log in cls.logs:
            log.close()
        shutil.rmtree(cls.dir, ignore_errors=True)

    @classmethod
    def spawn(cls, argv, name, env=None):
        log = open(os.path.join(cls.dir, name + ".log"), "w")
        cls.logs.append(log)
        process = subprocess.Popen(argv, env=env or cls.env, stdout=log,
                                   stderr=subprocess.STDOUT, cwd=cls.dir)
        cls.processes.append(process)
        return process

    @classmethod
    def read_log(cls, name):
        with open(os.path.join(cls.dir, name + ".log"), errors="replace") as log:
            return log.read()

    def screenshot(self):
        """What the compositor shows, as weston-screenshooter saves it."""
        folder = tempfile.mkdtemp(dir=self.dir)
        env = dict(self.env, WAYLAND_DISPLAY=self.socket)
        subprocess.run(["weston-screenshooter"], env=env, cwd=folder, check=True,
                       timeout=TIMEOUT)
        shots = [name for name in os.listdir(folder) if name.endswith(".png")]
        self.assertEqual(len(shots), 1, shots)
        return os.path.join(folder, shots[0])

    def test_the_program_runs_natively(self):
        import app as e2e_app

        fifo = os.path.join(self.dir, "input")
        os.mkfifo(fifo)
        env = dict(self.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=self.socket,
                   QT_SCALE_FACTOR=SCALE, WAYLAND_DEBUG="client", ZELVAN_TEST_INPUT=fifo)
        process = self.spawn([ZELVAN], "zelvan", env)
        log = open(os.path.join(self.dir, "zelvan.log"), "r+", errors="replace")
        program = e2e_app.App(None, process, log)
        try:
            self.run_program(program, fifo)
        finally:
            program.kill()

    def press(self, program, role, name, under=None, opens_modal=False):
        """Does the node's first action, as a click would. An item that opens a modal
        dialog answers only once the dialog has closed: it is pressed from a thread of its
        own, whose late answer is not waited for."""
        node = program.find(role, lambda n: n.split("\t")[0] == name, under=under,
                            showing=False)
        if not opens_modal:
            node.queryAction().doAction(0)
            return

        def press_quietly():
            try:
                node.queryAction().doAction(0)
            except Exception:
                pass
        threading.Thread(target=press_quietly, daemon=True).start()

    def run_program(self, program, fifo):
        # It starts and computes the default view.
        program.wait_ready()
        main = program.window(lambda n: n.startswith("Zelvan"))
        self.assertEqual(program.panes()[-1], "× 1")

        # The quick-Julia window is a tool window of the main one, which the compositor
        # places: it names the main window its parent and asks for no place.
        requests = program.output()
        titles = dict(re.findall(r"-> (xdg_toplevel@\d+)\.set_title\(\"([^\"]*)\"\)",
                                 requests))
        by_title = {title: toplevel for toplevel, title in titles.items()}
        self.assertIn("Julia rapide", by_title, titles)
        main_toplevel = next(t for title, t in by_title.items() if title.startswith("Zelvan"))
        self.assertIn("-> %s.set_parent(%s)" % (by_title["Julia rapide"], main_toplevel),
                      requests)

        # Out of the way, the view shows the image zelvan-render makes of the same view,
        # pixel for pixel: drawn in device pixels at a scale of 1.5, sharp.
        self.press(program, "menu item", "Julia rapide")
        program.gone("Julia rapide")
        expected = os.path.join(self.dir, "expected.png")
        subprocess.run([RENDER, SAMPLE, expected], check=True)
        width, height, pixels = rgb_pixels(expected)
        # The image-size handle overlaps its last pixel.
        picture = width, height, pixels[:-3] + bytes((0, 0, 0x80))
        screen = wait_until(lambda: (lambda s: s if find_picture(s, picture) else None)(
            rgb_pixels(self.screenshot())), "the view on the screen")
        self.assertIsNotNone(find_picture(screen, picture))

        # A dialog opens and closes.
        self.press(program, "menu item", "A propos de...", opens_modal=True)
        about = program.window(lambda n: n.startswith("A propos"))
        self.press(program, "push button", "OK", under=about)
        program.gone(about.name)

        # One notch of the wheel zooms in by 2.
        with open(fifo, "w") as turns:
            turns.write("wheel 100 100\n")
        wait_until(lambda: program.panes()[-1:] == ["× 2"], "the zoom by the wheel")
        program.wait_ready()

        # It ends cleanly.
        self.press(program, "menu item", "Quitter", under=main)
        self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
