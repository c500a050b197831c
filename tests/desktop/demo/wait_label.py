#!/usr/bin/python3
"""Waits until a window of a program shows a text, read as a screen reader
reads it, through the desktop's AT-SPI registry.

    wait_label.py <pid> <window title> <text> [seconds]

Exits 0 once a label of the program's window with that title reads the
text, 1 (naming the labels it saw) when the time is up. The program must
have been started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1."""

import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
from nubrik_screen_reader import children, pump, text_of, walk  # noqa: E402


def label_texts(pid, title):
    texts = []
    for app in children(pyatspi.Registry.getDesktop(0)):
        try:
            if app is None or app.get_process_id() != pid:
                continue
            for window in children(app):
                if window is None or window.name != title:
                    continue
                for node in walk(window):
                    if node.getRole() == pyatspi.ROLE_LABEL:
                        node.clear_cache()
                        texts.append(text_of(node))
        except Exception:  # a window may go while it is read
            continue
    return texts


def main():
    pid, title, wanted = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 20.0
    end = time.monotonic() + seconds
    seen = []
    while time.monotonic() < end:
        pump()
        seen = label_texts(pid, title)
        if wanted in seen:
            return 0
        time.sleep(0.2)
    print("the window %r does not show %r; its labels read %r" % (title, wanted, seen), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
