#!/usr/bin/env python3
"""Prints, one JSON line each, the AT-SPI events of the given kinds as a screen reader receives
them: atspi_events.py SECONDS KIND... (e.g. object:state-changed:selected). Prints "listening"
once it listens; ends after SECONDS. Run with the program's session bus in
DBUS_SESSION_BUS_ADDRESS."""

import json
import sys

import pyatspi
from gi.repository import GLib


def report(event):
    source = event.source
    print(json.dumps({"type": event.type, "name": source.name if source else "",
                      "role": source.getRoleName() if source else "", "detail1": event.detail1}), flush=True)


def main():
    for kind in sys.argv[2:]:
        pyatspi.Registry.registerEventListener(report, kind)
    print("listening", flush=True)
    GLib.timeout_add_seconds(int(sys.argv[1]), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(main())
