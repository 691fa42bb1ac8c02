#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what the running kvizor2 shows to a screen reader over AT-SPI.

One line for each accessible object of the program's windows: the roles and
names on the path down from the application, joined by " / ", then " = " and
the text of an object whose text is not its name (an edit, a spin field), the
number with its bounds, " value=N min=A max=B", of an object that holds one (a
spin field, a scroll bar), and " [selected]" after a selected entry, for example

    filler:Квизор 2.0 / panel:Исходные данные / label:кошка
    filler:Квизор 2.0 / panel:Количество слов в модуле / spin button:Количество слов в модуле = 15 value=15 min=0 max=10000000
    alert:kvizor2 / label:The specified file was not found.

Prints nothing when no program of that name is on the accessibility bus.
Needs Debian's python3-gi and gir1.2-atspi-2.0, a session bus, and the
accessibility bus enabled (org.a11y.Status IsEnabled) before the program starts.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def number(value):
    """A number as the program shows it: a whole number without a fraction."""
    return str(int(value)) if float(value).is_integer() else str(value)


def lines(node, path):
    try:
        name = node.get_name()
        here = f"{node.get_role_name()}:{name}"
        text = name
        interfaces = node.get_interfaces()
        if "Text" in interfaces:
            text = Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
        held = ""
        if "Value" in interfaces:
            held = (
                f" value={number(Atspi.Value.get_current_value(node))}"
                f" min={number(Atspi.Value.get_minimum_value(node))}"
                f" max={number(Atspi.Value.get_maximum_value(node))}"
            )
        selected = node.get_state_set().contains(Atspi.StateType.SELECTED)
        children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        # The object went away while it was read: the window is changing.
        return
    path = path + [here]
    yield (
        " / ".join(path)
        + (f" = {text}" if text != name else "")
        + held
        + (" [selected]" if selected else "")
    )
    for child in children:
        yield from lines(child, path)


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "kvizor2"
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is None or application.get_name() != program:
            continue
        for j in range(application.get_child_count()):
            for line in lines(application.get_child_at_index(j), []):
                print(line)


if __name__ == "__main__":
    main()
