#!/usr/bin/python3
"""Prints the running game's own sea as a screen reader hears it.

Usage: my_sea.py. Finds the window "Тарнок" on the accessibility bus, reads
the 100 cells of "Ваше море" and prints "sea: " and a hundred digits, 1 where
the cell says it holds a ship; a partner that must lose (window_peer lose)
takes that line as a tester who sees both screens would tell it.
"""
import sys
import time

import pyatspi


def find_sea():
    end = time.monotonic() + 20
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            found = pyatspi.findDescendant(
                app, lambda a: a is not None and a.getRole() == pyatspi.ROLE_TABLE
                and a.name == "Ваше море")
            if found is not None:
                return found
        time.sleep(0.2)
    return None


def main():
    sea = find_sea()
    if sea is None or sea.childCount != 100:
        print("my_sea: no sea of 100 cells", file=sys.stderr)
        return 1
    names = [sea.getChildAtIndex(i).name for i in range(100)]
    mask = "".join("1" if n.endswith(", корабль") else "0" for n in names)
    if mask.count("1") != 20:
        print("my_sea: %d ship cells, not 20" % mask.count("1"), file=sys.stderr)
        return 1
    print("sea: " + mask)
    return 0


if __name__ == "__main__":
    sys.exit(main())
