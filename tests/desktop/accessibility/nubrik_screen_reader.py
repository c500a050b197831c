#!/usr/bin/python3
"""The calculator as a screen reader meets it, through the desktop's AT-SPI
registry: the first message box is announced, the main window's bar
buttons are named and pressed, the entry line's text and the tape's lines
are read, a tape line is selected and the File menu is read and opened.

    nubrik_screen_reader.py <nubrik> <screenshot-folder>

Run by scripts/test-desktop, which provides the display and a private
D-Bus session (the AT-SPI bus starts in it on demand)."""

import os
import subprocess
import sys
import tempfile

import pyatspi

from atspi_client import (TIMEOUT, children, fail, find_application, listen_for_alerts, listen_for_focus,
                          listen_for_label_texts, press, program_on_the_bus, pump, role, state, text_of,
                          wait_for, walk)


def main():
    nubrik, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp()
    windir = os.path.join(work, "windir")
    os.makedirs(windir)

    announced = []
    inserted = []  # what labels were told they show
    focus = []  # where the focus went, as (role, name)

    listen_for_alerts(announced)

    listen_for_label_texts(inserted)

    listen_for_focus(focus)
    pump(0.5)

    with program_on_the_bus([nubrik], work, env={"WINDIR": windir}) as program:
        run(program, shots, announced, inserted, focus)
    print("PASS")


def run(program, shots, announced, inserted, focus):
    app = wait_for("the calculator on the accessibility bus", lambda: find_application(program.pid))

    # A fresh WINDIR is no installation: the warning comes first, often
    # before the program has reached the desktop's accessibility service;
    # it is announced all the same, its text readable and its OK pressed.
    wait_for("the warning to be announced", lambda: any("not properly installed" in a for a in announced))
    alert = wait_for("the warning box", lambda: next((n for n in children(app) if role(n) == pyatspi.ROLE_ALERT), None))
    if alert.name != "Warning":
        fail("the message box is named %r" % alert.name)
    if not any("not properly installed" in text_of(n) for n in walk(alert) if role(n) == pyatspi.ROLE_LABEL):
        fail("the warning's text is not readable")
    ok = next((n for n in walk(alert) if role(n) == pyatspi.ROLE_PUSH_BUTTON), None)
    if ok is None or ok.name != "OK":
        fail("the warning has no OK button")
    press(ok)

    frame = wait_for("the main window",
                     lambda: next((n for n in children(app) if n is not None and n.name == "Vesk's Nubrik"), None))
    if role(frame) != pyatspi.ROLE_FRAME:
        fail("the main window's role is %s" % frame.getRoleName())

    buttons = [n for n in walk(frame) if role(n) == pyatspi.ROLE_PUSH_BUTTON]
    names = [b.name for b in buttons]
    if not buttons or any(not name for name in names):
        fail("bar buttons without names: %r" % names)
    for wanted in ("7", "5", "+", "=", "MS", "Sqrt"):
        if wanted not in names:
            fail("no button named %r among %r" % (wanted, names))
    print("buttons: " + " ".join(names))

    by_name = {b.name: b for b in buttons}
    for key in ("7", "+", "5", "="):
        press(by_name[key])
        pump(0.3)

    def entry_shows_twelve():
        labels = [n for n in children(frame) if role(n) == pyatspi.ROLE_LABEL]
        return next((n for n in labels if text_of(n).strip().rstrip(".") == "12"), None)

    entry = wait_for("the entry line to read 12", entry_shows_twelve)
    print("entry line: %r" % text_of(entry))
    # The new number was told as it came, as a screen reader speaks it.
    wait_for("the entry line's 12 to be told", lambda: any(t.strip().rstrip(".") == "12" for t in inserted))
    subprocess.run(["import", "-window", "root", os.path.join(shots, "accessibility-after-sum.png")], check=False)

    tape = next((n for n in walk(frame) if role(n) == pyatspi.ROLE_LIST), None)
    if tape is None:
        fail("the tape's list is not in the tree")
    lines = wait_for("three tape lines", lambda: [c.name for c in children(tape)] if tape.childCount >= 3 else None)
    print("tape: %r" % lines)
    if lines[-3:] != ["7 +", "5 =", "12 T"]:
        fail("the tape reads %r" % lines)
    if any(role(c) != pyatspi.ROLE_LIST_ITEM for c in children(tape)):
        fail("tape lines are not list items")

    table = tape.queryTable()
    row = tape.childCount - 2
    table.addRowSelection(row)
    wait_for("the tape line to be selected", lambda: state(tape.getChildAtIndex(row), pyatspi.STATE_SELECTED))
    if not table.isRowSelected(row) or table.nSelectedRows != 1:
        fail("the selection holds %d rows" % table.nSelectedRows)

    bar = next((n for n in children(frame) if role(n) == pyatspi.ROLE_MENU_BAR), None)
    if bar is None:
        fail("no menu bar")
    menus = [m.name for m in children(bar)]
    if menus[:4] != ["File", "Edit", "Calculator", "Help"] and "File" not in menus:
        fail("the menu bar holds %r" % menus)
    file_item = next(m for m in children(bar) if m.name == "File")
    press(file_item)
    # The open menu's bar item is highlighted; its items' states are the
    # ones the calculator set as the menu opened.
    wait_for("the File menu to open", lambda: state(file_item, pyatspi.STATE_FOCUSED))
    # Opened as from the keyboard, the menu's first item has the reader's attention.
    wait_for("the focus on the menu's first item", lambda: (pyatspi.ROLE_MENU_ITEM, "New") in focus)
    popup = file_item.getChildAtIndex(0)
    if role(popup) != pyatspi.ROLE_POPUP_MENU:
        fail("the File item holds a %s" % popup.getRoleName())
    items = [(i.name, state(i, pyatspi.STATE_ENABLED)) for i in children(popup) if role(i) != pyatspi.ROLE_SEPARATOR]
    print("File menu: %r" % items)
    if not items or items[-1][0] != "Exit" or not items[-1][1]:
        fail("the File menu reads %r" % items)
    # The open pop-up itself is one of the program's windows, with the same items.
    shown = wait_for("the open pop-up among the program's windows",
                     lambda: next((n for n in children(app) if n is not None and role(n) == pyatspi.ROLE_POPUP_MENU), None))
    if [i.name for i in children(shown)] != [i.name for i in children(popup)]:
        fail("the open pop-up reads %r" % [i.name for i in children(shown)])
    subprocess.run(["import", "-window", "root", os.path.join(shots, "accessibility-file-menu.png")], check=False)

    # Exit with an unsaved tape: the question is announced as it appears.
    del announced[:]
    press(next(i for i in children(popup) if i.name == "Exit"))
    wait_for("the question to be announced", lambda: announced)
    if "save the current tape" not in announced[0]:
        fail("the announced message box says %r" % announced[0])
    question = next(n for n in children(app) if n is not None and role(n) == pyatspi.ROLE_ALERT)
    no = next((n for n in walk(question) if role(n) == pyatspi.ROLE_PUSH_BUTTON and n.name == "No"), None)
    if no is None:
        fail("the question has no No button")
    press(no)
    try:
        program.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        fail("the calculator did not end after No")
    if program.returncode != 0:
        fail("the calculator ended with status %d" % program.returncode)


if __name__ == "__main__":
    main()
