#!/usr/bin/env python3
"""Watches the X display and prints, as it happens:

    map MICROSECONDS     a top-level window was mapped
    frame MICROSECONDS   the first drawing on the screen after that map

MICROSECONDS is the wall clock (as bash's $EPOCHREALTIME without its point)
when the event reached this watcher. Drawing is seen through the DAMAGE
extension on the root window, which covers every window on the screen and is
in place before any program starts, so no first frame can slip by unseen. It
is meant for a private display where one program at a time draws. Runs until
killed or until its output is closed.

Needs only the X client libraries (libX11, libXdamage) through ctypes.
"""
import ctypes
import ctypes.util
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
DAMAGE_REPORT_RAW_RECTANGLES = 0


def load(name, soname, package):
    path = ctypes.util.find_library(name) or soname
    try:
        return ctypes.CDLL(path)
    except OSError:
        sys.exit(f"window_events: {soname} is missing (apt-get install {package})")


def main():
    x11 = load("X11", "libX11.so.6", "libx11-6")
    damage = load("Xdamage", "libXdamage.so.1", "libxdamage1")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    damage.XDamageQueryExtension.argtypes = [
        ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    damage.XDamageCreate.restype = ctypes.c_ulong
    damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("window_events: cannot open the display")
    event_base, error_base = ctypes.c_int(), ctypes.c_int()
    if not damage.XDamageQueryExtension(display, ctypes.byref(event_base),
                                        ctypes.byref(error_base)):
        sys.exit("window_events: the display has no DAMAGE extension")
    damage_notify = event_base.value  # XDamageNotify is the extension's first event

    root = x11.XDefaultRootWindow(display)
    x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    damage.XDamageCreate(display, root, DAMAGE_REPORT_RAW_RECTANGLES)
    x11.XSync(display, 0)

    event = (ctypes.c_long * 24)()  # XEvent: a union of 24 longs; its type is the first int
    waiting = False  # a window has been mapped and nothing drawn since
    out = sys.stdout

    def say(what):
        out.write(f"{what} {time.time_ns() // 1000}\n")
        out.flush()

    try:
        while True:
            x11.XNextEvent(display, event)
            kind = event[0] & 0x7F
            if kind == MAP_NOTIFY:
                say("map")
                waiting = True
            elif kind == damage_notify and waiting:
                say("frame")
                waiting = False
    except (BrokenPipeError, KeyboardInterrupt):
        pass


if __name__ == "__main__":
    main()
