#!/usr/bin/env python3
"""Prints, as JSON, the accessibility tree that a screen reader reads of one application through
AT-SPI: atspi_tree.py APPLICATION. Each node: role, name, description, states, children. Exits
with 3 while no application of that name is on the bus. Run with the session bus of the program
in DBUS_SESSION_BUS_ADDRESS; the AT-SPI bus is found through it."""

import json
import sys

import pyatspi

MAX_DEPTH = 12
STATES = {"selected": pyatspi.STATE_SELECTED, "showing": pyatspi.STATE_SHOWING,
          "focusable": pyatspi.STATE_FOCUSABLE, "selectable": pyatspi.STATE_SELECTABLE}


def node(accessible, depth):
    states = accessible.getState()
    children = []
    if depth < MAX_DEPTH:
        for i in range(accessible.childCount):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                children.append(node(child, depth + 1))
    return {
        "role": accessible.getRoleName(),
        "name": accessible.name or "",
        "description": accessible.description or "",
        "states": sorted(k for k, v in STATES.items() if states.contains(v)),
        "children": children,
    }


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == sys.argv[1]:
            json.dump(node(app, 0), sys.stdout)
            return 0
    return 3


if __name__ == "__main__":
    sys.exit(main())
