"""The running zelvan of a test, read through its accessibility tree and driven through X."""

import signal
import subprocess
import time

import pyatspi

from xsession import TIMEOUT, wait_until


def _children(node):
    try:
        return [child for child in node if child is not None]
    except Exception:  # a window that went away while it was read
        return []


def _name(node):
    try:
        return node.name or ""
    except Exception:
        return ""


def _role(node):
    try:
        return node.getRoleName()
    except Exception:
        return ""


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre(node):
    x, y, w, h = extents(node)
    return x + w // 2, y + h // 2


def _showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


class App:
    def __init__(self, session, process, log):
        self.session = session
        self.process = process
        self.log = log

    # --- the process --------------------------------------------------------------------

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("zelvan still runs after %g s" % timeout)

    def terminate(self):
        if self.running():
            self.process.send_signal(signal.SIGTERM)

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        self.log.close()

    # --- the accessibility tree -----------------------------------------------------------

    def root(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in _children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    app.clear_cache()
                    return app
            except Exception:
                continue
        return None

    def all(self, role=None, name=None, under=None, showing=True):
        """Every node of the role whose name is name (or passes it, if callable)."""
        start = under or self.root()
        found = []
        stack = [start] if start is not None else []
        while stack:
            node = stack.pop()
            if (role is None or _role(node) == role) and (
                    name is None or (name(_name(node)) if callable(name) else
                                     _name(node) == name)) and node is not start:
                if not showing or _showing(node):
                    found.append(node)
            stack.extend(reversed(_children(node)))
        return found

    def find(self, role=None, name=None, under=None, timeout=TIMEOUT, showing=True):
        what = "%s %r" % (role, name)
        return wait_until(lambda: next(iter(self.all(role, name, under, showing)), None),
                          what, timeout)

    def window(self, name, timeout=TIMEOUT):
        """A top-level window (frame, dialog, or tool window) by its title."""
        def top():
            root = self.root()
            for node in _children(root):
                if _name(node) == name or (callable(name) and name(_name(node))):
                    if _showing(node):
                        return node
            return None
        return wait_until(top, "window %r" % (name,), timeout)

    def active(self, name, timeout=TIMEOUT):
        """A top-level window once it has the keyboard focus."""
        window = self.window(name, timeout)
        wait_until(lambda: window.getState().contains(pyatspi.STATE_ACTIVE),
                   "window %r to be active" % (name,), timeout)
        return window

    def gone(self, name, timeout=TIMEOUT):
        def absent():
            root = self.root()
            return root is not None and all(
                not (_name(n) == name and _showing(n)) for n in _children(root))
        wait_until(absent, "window %r to close" % (name,), timeout)

    def status(self):
        """The message pane of the status bar."""
        bars = self.all("status bar")
        if not bars:
            return None
        labels = self.all("label", under=bars[0])
        return _name(labels[0]) if labels else None

    def panes(self):
        bars = self.all("status bar")
        return [_name(label) for label in self.all("label", under=bars[0])] if bars else []

    def wait_status(self, text, timeout=TIMEOUT):
        wait_until(lambda: self.status() == text, "status %r (now %r)" % (text, self.status()),
                   timeout)

    def wait_ready(self, timeout=TIMEOUT):
        # A computation may still be posted: the pane says so before it says "Prêt" again.
        time.sleep(0.2)
        self.wait_status("Prêt", timeout)

    def wait_settled(self, x, y, width, height, timeout=TIMEOUT):
        """The pixels of a view at (x, y) on the screen once it is computed: "Prêt", no
        worker left (the image-size handle is drawn on the last pixel only then) and the
        same pixels twice in a row. A quick computation may never show its progress."""
        self.wait_ready(timeout)
        last = [None]
        def still():
            rows = self.session.grab(x, y, width, height)
            same = rows == last[0] and rows[-1][-3:] == bytes((0, 0, 0x80))
            last[0] = rows
            return rows if same else None
        try:
            return wait_until(still, "the view to settle", timeout, step=0.15)
        except AssertionError:
            raise AssertionError("the view did not settle: last pixel %s, status %r" % (
                last[0][-1][-3:].hex(), self.panes()))

    # --- the document's view ---------------------------------------------------------------

    def main_title(self):
        frames = [n for n in _children(self.root()) if _role(n) == "frame" and _showing(n)]
        return _name(frames[0]) if frames else None

    def view_origin(self):
        """Screen position of the active view's top-left image pixel (not scrolled)."""
        main = self.window(lambda n: n.startswith("Zelvan"))
        area = self.find("layered pane", under=main)
        children = [n for n in self.all("frame", under=area) if _showing(n)]
        view = children[0]
        # The innermost filler is the viewport the image is drawn into.
        while True:
            inner = [n for n in _children(view) if _role(n) == "filler"]
            if not inner:
                break
            view = inner[0]
        x, y, _, _ = extents(view)
        return x, y

    # --- menus -------------------------------------------------------------------------------

    def menu(self, *path):
        """Opens each menu of the path by a real click and clicks its last item."""
        main = self.window(lambda n: n.startswith("Zelvan"))
        bar = self.find("menu bar", under=main)
        node = self.find("menu item", path[0], under=bar)
        self.session.click(*centre(node))
        for name in path[1:]:
            item = self.find("menu item", lambda n, want=name: n.split("\t")[0] == want,
                             under=node)
            wait_until(lambda: extents(item)[2] > 0 and extents(item)[0] > 0,
                       "menu item %r on screen" % name)
            self.session.click(*centre(item))
            node = item

    def button(self, name, under):
        return self.find("push button", name, under=under)

    def press_button(self, name, under):
        self.session.click(*centre(self.button(name, under)))

    # --- flows through several dialogs ---------------------------------------------------------

    def answer_file_dialog(self, title, path):
        """Types path as the file name of the file dialog of that title, in place of the
        name it proposes, and accepts it."""
        files = self.active(title)
        self.session.click(*centre(self.find("text", "Nom de fichier :", under=files)))
        self.session.key("ctrl+a")
        self.session.type_text(path)
        self.session.key("Return")

    def start_animation(self, path, duration, frames_per_second):
        """Through the file and settings dialogs of "Créer animation...", to the compressor's
        question, whose dialog it returns."""
        self.menu("Fractal", "Créer animation...")
        self.answer_file_dialog("Enregistrer sous", path)
        settings = self.active("Créer une animation")
        fields = self.all("text", under=settings)
        for field, value in zip(fields, (duration, frames_per_second)):
            self.session.click(*centre(field))
            self.session.key("ctrl+a")
            self.session.type_text(str(value))
        self.press_button("OK", settings)
        return self.active("Compression vidéo")
