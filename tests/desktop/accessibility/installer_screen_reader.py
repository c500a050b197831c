#!/usr/bin/python3
"""The installer as a screen reader meets it, through the desktop's AT-SPI
registry: every control of the main dialog, the install dialog and its
help is read with its role, name and state, and real Tab keys move the
reader's focus through the install dialog in the tree's order; the install
runs from the first button to the last question through the accessible
interfaces alone (the folder typed through the editable text, the syntax
and the check box through their actions, every message box heard as it
shows and answered through its buttons), and so does the removal. The
demonstration between them is read, its next sentence heard, and stopped.

    installer_screen_reader.py <distribution-folder> <screenshot-folder>

Run by scripts/test-desktop, which provides the display and a private
D-Bus session (the AT-SPI bus starts in it on demand)."""

import os
import subprocess
import sys
import tempfile

import pyatspi

from atspi_client import (TIMEOUT, alert_text, children, fail, find_application, listen_for_alerts, listen_for_focus,
                          listen_for_label_texts, press, program_on_the_bus, pump, role, state, text_of,
                          wait_for, walk)

MAIN = "Vesk's Nubrik Installation"
INSTALL = "Install Vesk's Nubrik"
HELP = "Vesk's Nubrik Installation Help"

# What a screen reader finds in each dialog, in the order Tab reaches it:
# (role, name); an edit field is named by the label before it.
MAIN_CONTROLS = [
    (pyatspi.ROLE_IMAGE, "NUBRIK"),  # the icon, by its resource name
    (pyatspi.ROLE_LABEL, "Vesk's Nubrik is a powerful calculator that you can customize to suit your particular "
                         "needs (e.g., screen layout, loan payment calculation, printed tapes, input syntax, etc.)."),
    (pyatspi.ROLE_PUSH_BUTTON, "Install"),
    (pyatspi.ROLE_LABEL, "Copies the program to your hard disk and initializes it."),
    (pyatspi.ROLE_PUSH_BUTTON, "Demo"),
    (pyatspi.ROLE_LABEL, "Shows Nubrik capabilities (you must first install the program)."),
    (pyatspi.ROLE_PUSH_BUTTON, "Un-Install"),
    (pyatspi.ROLE_LABEL, "Deletes the program from your hard disk."),
    (pyatspi.ROLE_PUSH_BUTTON, "Exit"),
    (pyatspi.ROLE_LABEL, "Ends this installation program."),
]
INSTALL_CONTROLS = [
    (pyatspi.ROLE_PANEL, "Copy Files"),
    (pyatspi.ROLE_LABEL, "From:"),
    (pyatspi.ROLE_TEXT, "From:"),
    (pyatspi.ROLE_LABEL, "To:"),
    (pyatspi.ROLE_TEXT, "To:"),
    (pyatspi.ROLE_PANEL, "Initial Syntax"),
    (pyatspi.ROLE_RADIO_BUTTON, "Calculator (Infix Notation)"),
    (pyatspi.ROLE_RADIO_BUTTON, "Nubrik (Adding Machine)"),
    (pyatspi.ROLE_RADIO_BUTTON, "Scientific (RPN)"),
    (pyatspi.ROLE_CHECK_BOX, "Automatically start with Windows?"),
    (pyatspi.ROLE_PUSH_BUTTON, "OK"),
    (pyatspi.ROLE_PUSH_BUTTON, "Cancel"),
    (pyatspi.ROLE_PUSH_BUTTON, "Help"),
]
HELP_CONTROLS = [
    (pyatspi.ROLE_PANEL, "Copy Files"),
    (pyatspi.ROLE_LABEL, "This program will create a new directory for Vesk's Nubrik and copy all program files "
                         "there."),
    (pyatspi.ROLE_LABEL, "If you do not want it to move the files, make the 'To' directory match the 'From' "
                         "directory."),
    (pyatspi.ROLE_LABEL, "Note that you cannot manually move the files yourself without editing your win.ini file."),
    (pyatspi.ROLE_PANEL, "Initial Syntax"),
    (pyatspi.ROLE_LABEL, "Vesk's Nubrik can emulate different calculators.  You can change this setting whenever "
                         "you like from the main program."),
    (pyatspi.ROLE_PANEL, "Automatically Start With Windows?"),
    (pyatspi.ROLE_LABEL, "This program can change your win.ini file so that Vesk's Nubrik automatically launches "
                         "as a minimized icon when you start Windows."),
    (pyatspi.ROLE_PUSH_BUTTON, "OK"),
]


class Reader:
    """The installer's application on the bus, and what it was heard to say."""

    def __init__(self, app, pid, announced, checked, focus, told):
        self.app = app
        self.pid = pid
        self.announced = announced
        self.checked = checked
        self.focus = focus
        self.told = told

    def window(self, name, wanted_role=pyatspi.ROLE_DIALOG):
        def found():
            for node in children(self.app):
                if node is not None and node.name == name and role(node) == wanted_role:
                    return node
            return None

        return wait_for("the window %r" % name, found)

    def gone(self, node, what):
        def closed():
            try:
                return not state(node, pyatspi.STATE_SHOWING)
            except Exception:  # the window and its interface went
                return True

        wait_for(what + " to close", closed)

    def answer(self, words, button):
        """Waits for a message box saying words to be announced, presses
        its button and waits for it to go; it is told once."""
        said = wait_for("a message box saying %r" % words, lambda: next((a for a in self.announced if words in a), None))
        self.announced.remove(said)
        box = wait_for("the box saying %r" % words, lambda: next(
            (n for n in children(self.app) if n is not None and role(n) == pyatspi.ROLE_ALERT and words in alert_text(n)),
            None))
        press(button_named(box, button))
        self.gone(box, "the box saying %r" % words)
        pump(0.2)
        if any(words in a for a in self.announced):
            fail("the box saying %r was announced twice" % words)
        return said


def button_named(dialog, name):
    for node in walk(dialog):
        if role(node) == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
            return node
    fail("%s has no button %r" % (dialog.name, name))


def named(dialog, wanted_role, name):
    for node in children(dialog):
        if role(node) == wanted_role and node.name == name:
            return node
    fail("%s has no %s %r" % (dialog.name, wanted_role, name))


def check_controls(dialog, expected):
    """The dialog's children are the expected controls, in Tab order, and
    every name is free of mnemonic ampersands."""
    read = [(role(n), n.name) for n in children(dialog)]
    print("%s: %r" % (dialog.name, [name for _, name in read]))
    if read != expected:
        fail("%s reads %r" % (dialog.name, read))
    for node in children(dialog):
        if role(node) == pyatspi.ROLE_LABEL and text_of(node) != node.name:
            fail("the label %r shows %r" % (node.name, text_of(node)))


def enabled(node):
    return state(node, pyatspi.STATE_ENABLED)


def checked(node):
    return state(node, pyatspi.STATE_CHECKED)


def set_text(field, text):
    """Types into an edit field through the editable text interface and
    waits until it shows the text."""
    field.queryEditableText().setTextContents(text)
    wait_for("the field to show %r" % text, lambda: text_of(field) == text)


def main():
    dist, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp()
    home = os.path.join(work, "home")
    windir = os.path.join(work, "windir")
    os.makedirs(home)
    os.makedirs(windir)

    announced = []
    checked_changes = []  # (name, checked) as the state changes were told
    focus = []  # where the focus went, as (role, name)
    told = []  # the texts labels were told to show

    listen_for_alerts(announced)

    def state_told(event):
        try:
            checked_changes.append((event.source.name, event.detail1 == 1))
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(state_told, "object:state-changed:checked")

    listen_for_focus(focus)
    listen_for_label_texts(told)
    pump(0.5)

    with program_on_the_bus([os.path.join(dist, "install")], work, cwd=dist,
                            env={"HOME": home, "WINDIR": windir}) as program:
        app = wait_for("the installer on the accessibility bus", lambda: find_application(program.pid))
        reader = Reader(app, program.pid, announced, checked_changes, focus, told)
        install(reader, dist, home, windir, shots)
        demonstrate(reader, shots)
        remove(reader, dist, home, windir)
        press(button_named(reader.window(MAIN), "Exit"))
        try:
            program.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("the installer did not end after Exit")
        if program.returncode != 0:
            fail("the installer ended with status %d" % program.returncode)
    print("PASS")


def install(reader, dist, home, windir, shots):
    main = reader.window(MAIN)
    check_controls(main, MAIN_CONTROLS)
    # Not installed: only Install and Exit can be pressed, Install by Enter.
    buttons = {n.name: n for n in children(main) if role(n) == pyatspi.ROLE_PUSH_BUTTON}
    if [name for name, b in buttons.items() if enabled(b)] != ["Install", "Exit"]:
        fail("before the install the enabled buttons are %r" % [n for n, b in buttons.items() if enabled(b)])
    if not state(buttons["Install"], pyatspi.STATE_IS_DEFAULT):
        fail("Install is not the default button")
    press(buttons["Install"])

    dialog = reader.window(INSTALL)
    check_controls(dialog, INSTALL_CONTROLS)
    source = named(dialog, pyatspi.ROLE_TEXT, "From:")
    target = named(dialog, pyatspi.ROLE_TEXT, "To:")
    if os.path.realpath(text_of(source)) != os.path.realpath(dist):
        fail("From: reads %r, not the current folder %r" % (text_of(source), dist))
    if text_of(target) != os.path.join(home, "Nubrik"):
        fail("To: reads %r" % text_of(target))
    if not state(target, pyatspi.STATE_EDITABLE):
        fail("To: is not editable")
    radios = [n for n in children(dialog) if role(n) == pyatspi.ROLE_RADIO_BUTTON]
    if [checked(r) for r in radios] != [True, False, False]:
        fail("the syntax starts as %r" % [checked(r) for r in radios])
    start = named(dialog, pyatspi.ROLE_CHECK_BOX, "Automatically start with Windows?")
    if checked(start):
        fail("starting with the desktop is chosen before the user chose it")

    follow_tab(reader, dialog)

    # The help is read and closed through its OK.
    press(button_named(dialog, "Help"))
    help_dialog = reader.window(HELP)
    check_controls(help_dialog, HELP_CONTROLS)
    press(button_named(help_dialog, "OK"))
    reader.gone(help_dialog, "the help")

    # A folder typed through the editable text: first the
    # whole text, then a part inserted and a part deleted. The focus stays
    # on Help meanwhile, as a reader edits without moving it: the "h" of
    # "home" is typed into the field, not taken for Help's mnemonic.
    tab_to(reader, (pyatspi.ROLE_PUSH_BUTTON, "Help"))
    # No blank in the name: the load= line could not name a program there.
    folder = os.path.join(home, "MyNubrik")
    set_text(target, os.path.join(home, "Nubrik"))
    editable = target.queryEditableText()
    editable.insertText(len(home) + 1, "My", 2)
    wait_for("To: to read %r" % folder, lambda: text_of(target) == folder)
    editable.insertText(len(folder), "/extra", 6)
    wait_for("the inserted part", lambda: text_of(target) == folder + "/extra")
    editable.deleteText(len(folder), len(folder) + 6)
    wait_for("the deleted part to go", lambda: text_of(target) == folder)
    pump(0.3)
    if any(n is not None and n.name == HELP for n in children(reader.app)):
        fail("typing into To: opened the help")
    if reader.focus[-1] != (pyatspi.ROLE_PUSH_BUTTON, "Help"):
        fail("typing into To: moved the focus to %r" % (reader.focus[-1],))

    # The syntax and the check box, through their actions; each change is told.
    press(radios[2])
    wait_for("Scientific (RPN) to be chosen", lambda: [checked(r) for r in radios] == [False, False, True])
    wait_for("the choice to be told", lambda: ("Scientific (RPN)", True) in reader.checked)
    press(start)
    wait_for("the check box to be checked", lambda: checked(start))
    wait_for("the check to be told", lambda: ("Automatically start with Windows?", True) in reader.checked)
    subprocess.run(["import", "-window", "root", os.path.join(shots, "accessibility-installer-choices.png")],
                   check=False)

    press(button_named(dialog, "OK"))
    said = reader.answer("Destination directory does not exist", "OK")
    print("heard: %r" % said)
    # Without a Program Manager on this desktop the install says so; either
    # way it ends with the question about the demonstration.
    while True:
        said = wait_for("the install to end", lambda: next(
            (a for a in reader.announced if "Program Manager" in a or "demonstration" in a), None))
        print("heard: %r" % said)
        if "demonstration" in said:
            reader.answer("Would you like to see a demonstration?", "No")
            break
        reader.answer(said.split(".")[0], "OK")
    reader.gone(dialog, "the install dialog")

    wait_for("Demo and Un-Install to be enabled", lambda: all(enabled(buttons[n]) for n in ("Demo", "Un-Install")))
    with open(os.path.join(windir, "win.ini")) as ini:
        lines = ini.read().splitlines()
    if "Path=" + folder not in lines:
        fail("win.ini does not record %r: %r" % (folder, lines))
    if "load=" + os.path.join(folder, "nubrik") not in lines:
        fail("the load= line does not name the calculator: %r" % lines)
    with open(os.path.join(folder, "nubrik.ini")) as ini:
        if "Syntax=263" not in ini.read().splitlines():
            fail("nubrik.ini does not start the calculator in RPN")
    for name in listed(dist):
        if not os.path.exists(os.path.join(folder, name)):
            fail("%s was not installed" % name)


def demonstrate(reader, shots):
    """The demonstration's dialog is read, its sentence and its two
    buttons; Next tells the next sentence as it shows, and Stop Demo ends it."""
    press(button_named(reader.window(MAIN), "Demo"))
    demo = reader.window("Vesk's Nubrik Demonstration")
    read = [(role(n), n.name) for n in children(demo)]
    print("%s: %r" % (demo.name, read))
    if [r for r, _ in read] != [pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_PUSH_BUTTON]:
        fail("the demonstration reads %r" % read)
    if "Next" not in [name for _, name in read] or "Stop Demo" not in [name for _, name in read]:
        fail("the demonstration's buttons are %r" % read)
    subprocess.run(["import", "-window", "root", os.path.join(shots, "accessibility-installer-demo.png")], check=False)
    press(button_named(demo, "Next"))
    wait_for("the first step's sentence to be told", lambda: any("decide what to display" in t for t in reader.told))
    wait_for("the demonstrated calculator", calculator_shown)
    press(button_named(demo, "Stop Demo"))
    reader.gone(demo, "the demonstration")
    # The calculator the demonstration started is closed with it.
    wait_for("the demonstrated calculator to close", lambda: not calculator_shown())


def calculator_shown():
    """Whether any program on the desktop shows the calculator's main window."""
    return any(n is not None and n.name == "Vesk's Nubrik" and role(n) == pyatspi.ROLE_FRAME
               for app in children(pyatspi.Registry.getDesktop(0)) if app is not None for n in children(app))


def remove(reader, dist, home, windir):
    main = reader.window(MAIN)
    press(button_named(main, "Un-Install"))
    reader.answer("Are you sure you want to delete this program", "Yes")
    reader.answer("remove the 'Vesk's Applications' group", "No")
    reader.answer("the application icons will no longer function", "OK")
    said = wait_for("the farewell", lambda: next(iter(reader.announced), None))
    print("heard: %r" % said)
    reader.answer(said[:20], "OK")
    folder = os.path.join(home, "MyNubrik")
    for name in listed(dist):
        if os.path.exists(os.path.join(folder, name)):
            fail("%s is still installed" % name)
    buttons = {n.name: n for n in children(main) if role(n) == pyatspi.ROLE_PUSH_BUTTON}
    wait_for("Demo and Un-Install to be disabled", lambda: not any(enabled(buttons[n]) for n in ("Demo", "Un-Install")))


def tab_to(reader, wanted):
    """Presses Tab until the focus is told to reach wanted."""
    for _ in range(12):
        if reader.focus and reader.focus[-1] == wanted:
            return
        told = len(reader.focus)
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        wait_for("the focus to move", lambda: len(reader.focus) > told)
    fail("Tab never reached %r" % (wanted,))


def follow_tab(reader, dialog):
    """Real Tab keys move the focus through the dialog in the tree's order,
    each move told to the reader: the tree holds what the keyboard reaches."""
    wait_for("the focus on From:", lambda: reader.focus and reader.focus[-1] == (pyatspi.ROLE_TEXT, "From:"))
    window = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(reader.pid), "--name",
                             "^" + INSTALL + "$"], capture_output=True, text=True).stdout.split()
    if not window:
        fail("the install dialog is not on the display")
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], check=False)
    # Each syntax is a stop of its own, as the template gives every radio
    # button a tab stop.
    expected = [(pyatspi.ROLE_TEXT, "To:"), (pyatspi.ROLE_RADIO_BUTTON, "Calculator (Infix Notation)"),
                (pyatspi.ROLE_RADIO_BUTTON, "Nubrik (Adding Machine)"), (pyatspi.ROLE_RADIO_BUTTON, "Scientific (RPN)"),
                (pyatspi.ROLE_CHECK_BOX, "Automatically start with Windows?"), (pyatspi.ROLE_PUSH_BUTTON, "OK"),
                (pyatspi.ROLE_PUSH_BUTTON, "Cancel"), (pyatspi.ROLE_PUSH_BUTTON, "Help"), (pyatspi.ROLE_TEXT, "From:")]
    for wanted in expected:
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        wait_for("Tab to reach %r" % (wanted[1],), lambda: reader.focus[-1] == wanted)
    order = [(role(n), n.name) for n in children(dialog) if state(n, pyatspi.STATE_FOCUSABLE)]
    reached = [expected[-1]] + expected[:-1]
    if order != reached:
        fail("Tab reaches %r, the tree holds %r" % (reached, order))


def listed(dist):
    with open(os.path.join(dist, "PACKING.LST")) as packing:
        return [line.split()[1] for line in packing if line.split()]


if __name__ == "__main__":
    main()
