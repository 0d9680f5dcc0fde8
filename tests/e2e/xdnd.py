"""A drag-and-drop source of the test's own, speaking XDND to a window through the X server.

The program sees what a file manager's drag gives it: XdndEnter, XdndPosition and XdndDrop
client messages, and the dragged URIs handed over through the XdndSelection when it asks
for them (while the pointer is over it already, and again at the drop).
"""

import time
import urllib.parse

from Xlib import X, Xatom, display
from Xlib.protocol import event

from xsession import TIMEOUT

VERSION = 5
URI_LIST = "text/uri-list"


class XdndSource:
    def __init__(self, display_name):
        self.x = display.Display(display_name)
        root = self.x.screen().root
        # Never mapped: it only owns the selection and receives the target's answers.
        self.window = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent,
                                         event_mask=X.PropertyChangeMask)
        self.data = b""
        self._finished = None

    def close(self):
        self.window.destroy()
        self.x.close()

    def atom(self, name):
        return self.x.intern_atom(name)

    def _timestamp(self):
        """A server time, by a change of one of the window's own properties."""
        self.window.change_property(self.atom("_ZELVAN_E2E_TIME"), Xatom.STRING, 8, b"t")
        self.x.flush()
        return self._wait(lambda e: e.type == X.PropertyNotify, "a property change").time

    def _send(self, target, name, values):
        values = list(values) + [0] * (5 - len(values))
        message = event.ClientMessage(window=target, client_type=self.atom(name),
                                      data=(32, values))
        target.send_event(message, event_mask=0, propagate=False)
        self.x.flush()

    def _serve(self, request):
        """Answers a request for the dragged data, as the selection's owner must."""
        uri_list, targets = self.atom(URI_LIST), self.atom("TARGETS")
        prop = request.property or request.target
        if request.target == uri_list:
            request.requestor.change_property(prop, uri_list, 8, self.data)
        elif request.target == targets:
            request.requestor.change_property(prop, Xatom.ATOM, 32, [targets, uri_list])
        else:
            prop = X.NONE
        notify = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                       selection=request.selection, target=request.target,
                                       property=prop)
        request.requestor.send_event(notify, event_mask=0, propagate=False)
        self.x.flush()

    def _wait(self, wanted, what, timeout=TIMEOUT):
        """The next event that wanted accepts; the data is served meanwhile."""
        deadline = time.monotonic() + timeout
        while True:
            while self.x.pending_events():
                e = self.x.next_event()
                if e.type == X.SelectionRequest:
                    self._serve(e)
                if wanted(e):
                    return e
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for " + what)
            time.sleep(0.01)

    def _message(self, name):
        kind = self.atom(name)
        return lambda e: e.type == X.ClientMessage and e.client_type == kind

    def drop(self, window_id, root_x, root_y, paths):
        """Drags the files over the point of the window and drops them there; returns the
        flags of the target's XdndStatus (bit 0: it takes them). The target may still be
        busy with the drop (a message box it shows, say): finished() waits for its end."""
        target = self.x.create_resource_object("window", window_id)
        aware = target.get_full_property(self.atom("XdndAware"), Xatom.ATOM)
        if not aware:
            raise AssertionError("window 0x%x takes no drops (no XdndAware)" % window_id)
        version = min(VERSION, aware.value[0])
        self.data = "".join("file://%s\r\n" % urllib.parse.quote(p) for p in paths).encode()
        when = self._timestamp()
        self.window.set_selection_owner(self.atom("XdndSelection"), when)
        self.x.flush()
        self._send(target, "XdndEnter", [self.window.id, version << 24, self.atom(URI_LIST)])
        self._send(target, "XdndPosition", [self.window.id, 0, (root_x << 16) | root_y, when,
                                            self.atom("XdndActionCopy")])
        status = self._wait(self._message("XdndStatus"), "XdndStatus")
        flags = status.data[1][1]
        if not flags & 1:
            self._send(target, "XdndLeave", [self.window.id])
            return flags
        self._send(target, "XdndDrop", [self.window.id, 0, when])
        # The target asks for the files as it takes the drop, and waits for them.
        uri_list, finished = self.atom(URI_LIST), self._message("XdndFinished")
        served = self._wait(lambda e: (e.type == X.SelectionRequest and e.target == uri_list)
                            or finished(e), "the dropped files to be asked for")
        if finished(served):
            self._finished = served
        return flags

    def finished(self, timeout=TIMEOUT):
        """Waits for XdndFinished; returns whether the target took the drop."""
        done = self._finished or self._wait(self._message("XdndFinished"), "XdndFinished",
                                            timeout)
        self._finished = None
        return bool(done.data[1][1] & 1)
