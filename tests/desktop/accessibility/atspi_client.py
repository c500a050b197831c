"""What the screen-reader tests share: waiting on the desktop's AT-SPI
registry, walking a tree, reading texts and states, pressing through the
action interface and hearing message boxes announced."""

import contextlib
import os
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20.0


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds=0.0):
    """Lets the registry's events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, condition):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        pump()
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def role(node):
    return node.getRole()


def state(node, wanted):
    node.clear_cache()  # states change without an event for every one
    return node.getState().contains(wanted)


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node):
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index).lower() in ("press", "toggle", "showmenu"):
            action.doAction(index)
            return
    fail("no press action on " + node.name)


def alert_text(alert):
    """What a screen reader speaks of a message box: its description, else its labels."""
    if alert.description:
        return alert.description
    return " ".join(text_of(c) for c in walk(alert) if role(c) == pyatspi.ROLE_LABEL)


def listen_for_alerts(announced):
    """Appends the text of every message box announced as it shows, once
    for each time it is told."""

    def heard(event):
        try:
            source = event.source
            if source is not None and role(source) == pyatspi.ROLE_ALERT and event.detail1 == 1:
                announced.append(alert_text(source))
        except Exception:  # a pop-up or a list line may be gone by the time the event is read
            pass

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")


def listen_for_focus(focus):
    """Appends (role, name) of every object the focus is told to reach."""

    def focused(event):
        try:
            focus.append((role(event.source), event.source.name))
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(focused, "focus:")


def listen_for_label_texts(told):
    """Appends the text every label is told to have inserted, as a screen
    reader hears a label's new text."""

    def typed(event):
        try:
            if role(event.source) == pyatspi.ROLE_LABEL:
                told.append(str(event.any_data))
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(typed, "object:text-changed:insert")


@contextlib.contextmanager
def program_on_the_bus(argv, work, **options):
    """Starts a program with accessibility switched on, its output in
    work/program.log; on a failure that log is shown. On the way out a
    program still running is killed and work is removed."""
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    environment.update(options.pop("env", {}))
    log_path = os.path.join(work, "program.log")
    log = open(log_path, "w")
    program = subprocess.Popen(argv, env=environment, stdout=log, stderr=subprocess.STDOUT, **options)
    try:
        yield program
    except SystemExit:
        log.close()
        sys.stderr.write(open(log_path).read())
        raise
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        log.close()
        shutil.rmtree(work, ignore_errors=True)
