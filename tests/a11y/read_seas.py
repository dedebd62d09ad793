#!/usr/bin/python3
"""Reads the running game's seas through AT-SPI, as a screen reader does.

Usage: read_seas.py FOLDER [ru|en]. Waits for FOLDER/ready1 (written by
a11y_game), walks the whole accessibility tree of the game, checks both seas
are tables of 10 x 10 cells with the names in ready1, then listens for events while the
game fires one more shot (FOLDER/go ... FOLDER/ready2) and checks the focus
and name-change events of the cells. The window's caption, the seas' names and
the column letters are those of the language given (Russian by default).
Prints its figures; exits 1 on a fault.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

FOLDER = sys.argv[1]
LANGUAGE = sys.argv[2] if len(sys.argv) > 2 else "ru"
WORDS = {
    "ru": {"title": "Тарнок", "mine": "Ваше море", "adver": "Море соперника",
           "first": "А", "last": "К", "d5": "Г5", "column4": "Г"},
    "en": {"title": "Tarnok", "mine": "Your sea", "adver": "Opponent's sea",
           "first": "A", "last": "J", "d5": "D5", "column4": "D"},
}[LANGUAGE]
faults = []


def fault(text):
    faults.append(text)
    print("FAULT: " + text, flush=True)


def wait_file(name, seconds=60):
    path = os.path.join(FOLDER, name)
    end = time.monotonic() + seconds
    while not os.path.exists(path):
        if time.monotonic() > end:
            print("no " + name + " from the game", flush=True)
            sys.exit(1)
        time.sleep(0.05)
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def touch(name):
    with open(os.path.join(FOLDER, name), "w", encoding="utf-8"):
        pass


def find_game():
    end = time.monotonic() + 30
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is None:
                continue
            for j in range(a.childCount):
                c = a.getChildAtIndex(j)
                if c is not None and c.name == WORDS["title"]:
                    return a
        time.sleep(0.2)
    return None


def walk(node, tables, depth=0):
    """Counts the objects under node; every child must be there and lead back."""
    count = 1
    if node.getRole() == pyatspi.ROLE_TABLE:
        tables[node.name] = node
    n = node.childCount
    for i in range(n):
        c = node.getChildAtIndex(i)
        if c is None:
            fault("%s: child %d of %d is null" % (node.name or node.getRoleName(), i, n))
            continue
        if c.getIndexInParent() != i:
            fault("%s: child %d says it is %d" % (node.name, i, c.getIndexInParent()))
        count += walk(c, tables, depth + 1)
    return count


def cell_names(table):
    return [table.getChildAtIndex(i).name for i in range(table.childCount)]


def check_seas(tables, expected):
    for name in (WORDS["mine"], WORDS["adver"]):
        t = tables.get(name)
        if t is None:
            fault("no table named " + name)
            continue
        ti = t.queryTable()
        if (ti.nRows, ti.nColumns, t.childCount) != (10, 10, 100):
            fault("%s: %d x %d, %d children" % (name, ti.nRows, ti.nColumns, t.childCount))
        if (ti.getColumnDescription(0), ti.getColumnDescription(9)) != (WORDS["first"],
                                                                       WORDS["last"]):
            fault("%s: column headers %r, %r" % (name, ti.getColumnDescription(0),
                                                 ti.getColumnDescription(9)))
        if ti.getRowDescription(0) != "1" or ti.getRowDescription(9) != "10":
            fault("%s: row headers" % name)
        cell = ti.getAccessibleAt(4, 3)
        if cell is None or cell.name.split(",")[0] != WORDS["d5"]:
            fault("%s: the cell at row 5, column %s is %r" % (name, WORDS["column4"],
                                                               cell and cell.name))
    adver = tables.get(WORDS["adver"])
    if adver is None:
        return
    names = cell_names(adver)
    for i, (got, want) in enumerate(zip(names, expected[:100])):
        if got != want:
            fault("adversary cell %d is %r, not %r" % (i, got, want))
    focused = [c for c in names_and_states(adver) if c[1]]
    want_aim = expected[100]
    if [n.split(",")[0] for n, _ in focused] != [want_aim]:
        fault("focused cells %r, the aim is %s" % (focused, want_aim))


def names_and_states(table):
    out = []
    for i in range(table.childCount):
        c = table.getChildAtIndex(i)
        out.append((c.name, c.getState().contains(pyatspi.STATE_FOCUSED)))
    return out


def main():
    expected = wait_file("ready1")
    game = find_game()
    if game is None:
        print("the game is not on the accessibility bus", flush=True)
        sys.exit(1)
    tables = {}
    start = time.monotonic()
    count = walk(game, tables)
    took = time.monotonic() - start
    print("walked %d objects in %.2f s" % (count, took), flush=True)
    check_seas(tables, expected)
    shown = [n for n in cell_names(tables[WORDS["adver"]]) if "," in n] \
        if WORDS["adver"] in tables else []
    print("adversary cells with a state: %d (%s)" % (len(shown), "; ".join(shown)), flush=True)

    # The next shot, heard as it happens.
    heard = []

    def listener(event):
        try:
            heard.append((event.type, event.source.name or "",
                          event.source.getRole() == pyatspi.ROLE_TABLE_CELL))
        except Exception:  # an object gone while the event travelled
            pass

    types = ["object:state-changed:focused", "focus:", "object:property-change:accessible-name"]
    pyatspi.Registry.registerEventListener(listener, *types)

    # The game learns of the listener from the registry, a moment later.
    def go():
        touch("go")
        return False

    GLib.timeout_add(1500, go)
    state = {"expected": None, "since": None}

    def poll():
        path = os.path.join(FOLDER, "ready2")
        if state["expected"] is None and os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                state["expected"] = f.read().splitlines()
            state["since"] = time.monotonic()
        # Events still on the bus get a moment after the game's last step.
        if state["since"] is not None and time.monotonic() - state["since"] > 1.0:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(50, poll)
    GLib.timeout_add_seconds(60, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listener, *types)
    expected2 = state["expected"]
    if expected2 is None:
        fault("no ready2 from the game")
    else:
        aim = expected2[100]
        cell_focus = [n for t, n, cell in heard if cell and "focused" in t]
        if not any(n.split(",")[0] == aim for n in cell_focus):
            fault("no focus event on the aimed cell %s (heard %r)" % (aim, cell_focus))
        renamed = {n for t, n, cell in heard if cell and "accessible-name" in t}
        want = [n for n in expected2[:100] if n.startswith(aim + ",")]
        if not want or want[0] not in renamed:
            fault("no name change to %r (heard %r)" % (want, sorted(renamed)))
        status = [n for t, n, cell in heard if not cell and "accessible-name" in t]
        print("heard %d events: %d cell focus, %d cell names, status %r" %
              (len(heard), len(cell_focus), len(renamed), status), flush=True)
        tables = {}
        count2 = walk(game, tables)
        print("walked %d objects after the shot" % count2, flush=True)
        check_seas(tables, expected2)
    touch("done")
    sys.exit(1 if faults else 0)


main()
