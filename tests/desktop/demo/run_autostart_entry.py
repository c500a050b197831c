#!/usr/bin/python3
"""Runs an XDG autostart entry as a session manager does at login: the
Exec line of its [Desktop Entry] group, unquoted as the freedesktop Desktop
Entry format says and started directly, never through a shell.

    run_autostart_entry.py <file.desktop>

Refuses an entry that is not an application or is hidden or disabled.
Waits for the started command and exits with its status; prints the
command's words, one a line, on standard output."""

import subprocess
import sys

ESCAPES = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}


def desktop_entry(path):
    entry, group = {}, None
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                group = line.strip()
                continue
            if group == "[Desktop Entry]" and "=" in line:
                key, value = line.split("=", 1)
                entry[key.strip()] = value.strip()
    return entry


def unescape_value(value):
    """The general escapes of a string value (\\s, \\n, \\t, \\r, \\\\)."""
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value) and value[i + 1] in ESCAPES:
            out.append(ESCAPES[value[i + 1]])
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def exec_words(command):
    """Splits an Exec value into words: blanks separate, double quotes
    group, and inside them a backslash takes the next character as it is."""
    words, word, quoted, started, i = [], [], False, False, 0
    while i < len(command):
        c = command[i]
        if quoted:
            if c == "\\" and i + 1 < len(command):
                word.append(command[i + 1])
                i += 1
            elif c == '"':
                quoted = False
            else:
                word.append(c)
        elif c == '"':
            quoted = started = True
        elif c == " ":
            if started:
                words.append("".join(word))
            word, started = [], False
        elif c == "%" and i + 1 < len(command):
            # Field codes: %% is a percent sign, the others name files or
            # URLs that a login has none of.
            if command[i + 1] == "%":
                word.append("%")
                started = True
            i += 1
        else:
            word.append(c)
            started = True
        i += 1
    if quoted:
        raise ValueError("unbalanced quotes in %r" % command)
    if started:
        words.append("".join(word))
    return words


def main():
    entry = desktop_entry(sys.argv[1])
    if entry.get("Type") != "Application":
        sys.exit("not an application: Type=%r" % entry.get("Type"))
    if entry.get("Hidden") == "true" or entry.get("X-GNOME-Autostart-enabled") == "false":
        sys.exit("the entry is disabled")
    words = exec_words(unescape_value(entry["Exec"]))
    if not words:
        sys.exit("the Exec line is empty")
    for word in words:
        print(word)
    sys.stdout.flush()
    return subprocess.call(words)


if __name__ == "__main__":
    sys.exit(main())
