"""One real X display for a test module: Xvfb, the openbox window manager, a session bus with
the accessibility bus, and the program under test started on it with a home of its own.

Input goes through the X server (XTEST, by xdotool), so the window manager and Qt's own window
objects see every event first, as with a user's mouse and keyboard. Widgets are found and read
through the accessibility tree (AT-SPI), pixels through the X server's own framebuffer.
"""

import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time

BIN = os.environ.get("ZELVAN_BIN_DIR", "")
ZELVAN = os.path.join(BIN, "app", "zelvan")
RENDER = os.path.join(BIN, "tools", "zelvan-render")

# Every wait polls until this many seconds have passed: generous, for a loaded 2-core machine.
TIMEOUT = float(os.environ.get("ZELVAN_E2E_TIMEOUT", "60"))


def wait_until(predicate, what, timeout=TIMEOUT, step=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(step)


class Session:
    """The display, its window manager and buses; start() before the first test. One
    session a process: the accessibility bus is bound to the process at its first use."""

    def __init__(self, width=1280, height=1024):
        self.size = (width, height)
        self.processes = []
        self.groups = []
        self.dir = None

    def start(self):
        self.dir = tempfile.mkdtemp(prefix="zelvan-e2e-")
        self.home = os.path.join(self.dir, "home")
        runtime = os.path.join(self.dir, "run")
        os.makedirs(self.home)
        os.makedirs(runtime, mode=0o700)
        number = self._start_display()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": ":" + number,
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "fr_FR.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "NO_AT_BRIDGE": "0",
        }
        # The sanitizer builds run the suite too, with their options.
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], env=self.env, capture_output=True,
                             text=True, check=True).stdout.split()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
        self.bus_pid = int(bus[1])
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # This process reads the accessibility tree and the screen of this display.
        os.environ.update(self.env)
        manager = self._spawn(["openbox", "--sm-disable"], log="openbox")
        wait_until(lambda: self._wm_running() or manager.poll() is not None,
                   "the window manager")
        if manager.poll() is not None:
            raise AssertionError("openbox ended: " + self._log("openbox"))
        from Xlib import display as xdisplay  # noqa: E402 (needs DISPLAY)
        self.x = xdisplay.Display(self.env["DISPLAY"])
        return self

    def _wm_running(self):
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                             capture_output=True, text=True).stdout
        return "window id" in out

    def _start_display(self):
        """Starts Xvfb on a free display and returns its number."""
        read_end, write_end = os.pipe()
        # -noreset: the server resets when its last client leaves (an xprop of the start-up
        # wait, say), and a client that connects meanwhile, the window manager, is refused.
        server = self._spawn(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                              "-noreset", "-screen", "0", "%dx%dx24" % self.size],
                             pass_fds=(write_end,), log="xvfb")
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number or server.poll() is not None:
            raise AssertionError("Xvfb did not start: " + self._log("xvfb"))
        return number

    def _spawn(self, argv, log=None, **kwargs):
        output = open(self.path(log + ".log"), "a") if log else subprocess.DEVNULL
        # A group of its own, so that what it starts (the accessibility bus's daemon) ends
        # with it.
        process = subprocess.Popen(argv, env=getattr(self, "env", None), stdout=output,
                                   stderr=output, start_new_session=True, **kwargs)
        if log:
            output.close()
        self.processes.append(process)
        self.groups.append(process.pid)
        return process

    def _log(self, name):
        with open(self.path(name + ".log")) as f:
            return f.read()[-2000:]

    def stop(self):
        if getattr(self, "x", None):
            self.x.close()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
        for group in self.groups:
            try:
                os.killpg(group, signal.SIGTERM)
            except OSError:
                pass
        try:
            os.kill(self.bus_pid, signal.SIGTERM)
        except (OSError, AttributeError):
            pass
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    # --- programs ---------------------------------------------------------------------

    def launch(self, *args, env=None):
        """Starts zelvan with its own stdout and stderr captured; returns an App."""
        full = dict(self.env)
        full.update(env or {})
        log = open(self.path("zelvan-%d.log" % len(self.processes)), "w+")
        process = subprocess.Popen([ZELVAN, *args], env=full, stdout=log, stderr=log,
                                   cwd=self.dir)
        self.processes.append(process)
        from app import App
        return App(self, process, log)

    def run(self, argv, **kwargs):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True, **kwargs)

    def xdotool(self, *args):
        result = self.run(["xdotool", *map(str, args)])
        return result.stdout.strip()

    # --- input through the X server -----------------------------------------------------

    def move(self, x, y):
        # --sync waits for the pointer to move, which it never does when it is there already.
        pointer = self.x.screen().root.query_pointer()
        if (pointer.root_x, pointer.root_y) != (int(x), int(y)):
            self.xdotool("mousemove", "--sync", int(x), int(y))

    def press(self, button=1):
        self.xdotool("mousedown", button)

    def release(self, button=1):
        self.xdotool("mouseup", button)

    def click(self, x, y, button=1, hold=0.06, modifiers=()):
        """A real press: held, so that a window the manager can move is not left moving."""
        self.move(x, y)
        for key in modifiers:
            self.xdotool("keydown", key)
        self.press(button)
        time.sleep(hold)
        self.release(button)
        for key in reversed(modifiers):
            self.xdotool("keyup", key)

    def double_click(self, x, y, modifiers=()):
        self.move(x, y)
        for key in modifiers:
            self.xdotool("keydown", key)
        for _ in range(2):
            self.press(1)
            time.sleep(0.05)
            self.release(1)
            time.sleep(0.05)
        for key in reversed(modifiers):
            self.xdotool("keyup", key)

    def drag(self, start, end, button=1, modifiers=(), steps=8):
        self.move(*start)
        for key in modifiers:
            self.xdotool("keydown", key)
        self.press(button)
        time.sleep(0.06)
        for i in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * i / steps,
                      start[1] + (end[1] - start[1]) * i / steps)
            time.sleep(0.02)
        time.sleep(0.06)
        self.release(button)
        for key in reversed(modifiers):
            self.xdotool("keyup", key)

    def wheel(self, x, y, notches):
        """Notches away from the user (positive) zoom in."""
        self.move(x, y)
        button = 4 if notches > 0 else 5
        for _ in range(abs(notches)):
            self.press(button)
            self.release(button)
            time.sleep(0.03)

    def key(self, *keys):
        for combo in keys:
            self.xdotool("key", "--delay", 60, combo)
            time.sleep(0.03)

    def type_text(self, text):
        self.xdotool("type", "--delay", 30, text)

    # --- the screen ------------------------------------------------------------------------

    def grab(self, x, y, width, height):
        """The screen's pixels in the rectangle, as rows of (r, g, b) bytes from the top."""
        from Xlib import X
        image = self.x.screen().root.get_image(int(x), int(y), int(width), int(height),
                                               X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        rows = []
        for row in range(int(height)):
            line = data[row * width * 4:(row + 1) * width * 4]
            rows.append(bytes(b for i in range(0, len(line), 4)
                              for b in (line[i + 2], line[i + 1], line[i])))
        return rows

    def locate(self, rows, x, y, slack=3):
        """Where the image rows stand on the screen, searched within slack pixels of (x, y):
        at a scale factor the accessibility tree gives positions in logical pixels, rounded.
        None when they are not there."""
        width, height = len(rows[0]) // 3, len(rows)
        area = self.grab(x - slack, y - slack, width + 2 * slack, height + 2 * slack)
        for dy in range(2 * slack + 1):
            for dx in range(2 * slack + 1):
                if all(area[dy + r][dx * 3:(dx + width) * 3] == rows[r] for r in range(height)):
                    return x - slack + dx, y - slack + dy
        return None

    def windows(self, name, pid=None):
        """X ids of the mapped windows whose title matches the pattern, of one process if
        pid is given."""
        out = self.xdotool("search", "--onlyvisible", *(("--all", "--pid", pid) if pid else ()),
                           "--name", name)
        return [int(w) for w in out.split()] if out else []

    # --- windows as the X server places and stacks them --------------------------------------
    # xdotool's getwindowgeometry counts the frame of a reparenting manager twice; these read
    # the server's own coordinates.

    def client_place(self, window):
        """Root position of the window's own top-left pixel, its frame left out."""
        origin = self.x.create_resource_object("window", window).translate_coords(
            self.x.screen().root, 0, 0)
        return -origin.x, -origin.y

    def frame_place(self, window):
        """Root position of the frame the window manager put the window in."""
        root = self.x.screen().root
        top = self.x.create_resource_object("window", window)
        while top.query_tree().parent != root:
            top = top.query_tree().parent
        origin = top.translate_coords(root, 0, 0)
        return -origin.x, -origin.y

    def stacking(self):
        """The managed windows as the window manager stacks them, from the bottom up."""
        out = self.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).stdout
        return [int(w, 16) for w in out.split("#")[1].split(",")] if "#" in out else []


def read_bitmap(path):
    """A 32-bit bottom-up bitmap of zelvan-render as rows of (r, g, b) bytes from the top."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    rows = []
    for row in range(height):
        start = offset + (height - 1 - row) * width * 4
        line = data[start:start + width * 4]
        rows.append(bytes(b for i in range(0, len(line), 4)
                          for b in (line[i + 2], line[i + 1], line[i])))
    return rows


def read_png(path):
    """An 8-bit RGB or RGBA PNG, read here rather than by the program's own libpng: its rows
    of (r, g, b) bytes from the top and its tEXt chunks as a dict of bytes."""
    import zlib
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG: %s" % path
    pos, packed, texts = 8, b"", {}
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and not interlace, "unsupported PNG"
        elif kind == b"IDAT":
            packed += body
        elif kind == b"tEXt":
            key, _, value = body.partition(b"\0")
            texts[key.decode("latin-1")] = value
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(packed)
    rows, previous = [], bytes(stride)
    for row in range(height):
        kind, line = raw[row * (stride + 1)], bytearray(raw[row * (stride + 1) + 1:
                                                             (row + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else
                                      up if pb <= pc else corner)) & 0xFF
        previous = bytes(line)
        rows.append(bytes(b for i in range(0, stride, channels) for b in line[i:i + 3]))
    return rows, texts


def differing_pixels(a, b):
    count = 0
    for ra, rb in zip(a, b):
        if ra != rb:
            count += sum(1 for i in range(0, len(ra), 3) if ra[i:i + 3] != rb[i:i + 3])
    return count + abs(len(a) - len(b))
