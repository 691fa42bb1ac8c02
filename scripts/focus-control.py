#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives the keyboard focus to a control of the running kvizor2 over AT-SPI.

    focus-control.py NAME

Asks for the focus of the first control named NAME that takes the focus (not
a group of the same name around it), as a screen reader does, and exits 0
when the program's window is the active one and the control then has the
focus; 1 otherwise (no such program or control yet, or a window that is not
active because it has no keyboard), so that a caller can try again.
Needs what window-state.py needs: python3-gi, gir1.2-atspi-2.0, a session bus
and the accessibility bus enabled before the program started.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def find(node, name):
    # The control, not a group that bears its name.
    if (
        node.get_name() == name
        and "Component" in node.get_interfaces()
        and node.get_state_set().contains(Atspi.StateType.FOCUSABLE)
    ):
        return node
    for i in range(node.get_child_count()):
        found = find(node.get_child_at_index(i), name)
        if found is not None:
            return found
    return None


def main():
    name = sys.argv[1]
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is None or application.get_name() != "kvizor2":
            continue
        try:
            window = application.get_child_at_index(0)
            if not window.get_state_set().contains(Atspi.StateType.ACTIVE):
                return 1
            control = find(window, name)
            if control is None or not Atspi.Component.grab_focus(control):
                return 1
            focused = control.get_state_set().contains(Atspi.StateType.FOCUSED)
        except GLib.Error:
            # The window changed while it was read.
            return 1
        return 0 if focused else 1
    return 1


if __name__ == "__main__":
    sys.exit(main())
