#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A screen reader's view of Kubik: starts the program on the AT-SPI bus of
# the session it runs in (with accessibility switched on the way a desktop
# does it, through org.a11y.Status), reads the window with pyatspi, drives
# it with real keys (XTEST, through xdotool) and through the button's press
# action, and counts the picture's description-changed events.
#
#   screen_reader.py --kubik PATH --log FILE
#
# Run it inside dbus-run-session with DISPLAY set. Exit 0 on success, 1 on
# a failure it names.
import argparse
import os
import subprocess
import sys
import time
from collections import Counter

import pyatspi
from gi.repository import Gio, GLib

WINDOW_NAME = "Кубик"
IMAGE_NAME = "Каркасный куб"
AUTHOR_TEXT = "Кубик: программа команды Kubik https://kubik.example.org https://kubik.example.org/source"
STEP_TIMEOUT = 5.0
START_TIMEOUT = 20.0  # a cold start of a sanitizer build on a busy machine
QUIET = 0.5  # how long after a step late events are still counted


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds=0.0):
    """Delivers the events the client has received, for at least SECONDS."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(0.01)


def wait_for(what, probe, timeout=STEP_TIMEOUT):
    """Polls PROBE (pumping events) until it returns something true."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        pump()
        try:
            last = probe()
        except Exception as error:  # an object that went away mid-read
            last = error
        else:
            if last:
                return last
        if time.monotonic() >= deadline:
            fail(f"{what}: not so after {timeout:.0f} s (last read: {last!r})")
        time.sleep(0.05)


def wait_equal(what, read, expected):
    """Polls READ until it gives EXPECTED; a failure shows the last reading."""
    seen = []

    def probe():
        seen[:] = [read()]
        return seen[0] == expected
    deadline = time.monotonic() + STEP_TIMEOUT
    while not probe():
        if time.monotonic() >= deadline:
            fail(f"{what}: expected {expected!r}, read {seen[0]!r} after {STEP_TIMEOUT:.0f} s")
        pump()
        time.sleep(0.05)


def descendants(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def of_role(root, role):
    return [a for a in descendants(root) if a.getRole() == role and showing(a)]


def value_of(bar):
    v = bar.queryValue()
    return (round(v.currentValue), round(v.minimumValue), round(v.maximumValue))


def enable_accessibility():
    """What a desktop with a screen reader does before programs start."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def find_window(kubik):
    def probe():
        if kubik.poll() is not None:
            fail(f"kubik ended with status {kubik.returncode} before its window was on the bus")
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            for window in (app.getChildAtIndex(j) for j in range(app.childCount if app else 0)):
                if window is not None and window.name == WINDOW_NAME and showing(window):
                    return app, window
        return None
    return wait_for(f"a window named {WINDOW_NAME} on the AT-SPI bus", probe, START_TIMEOUT)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kubik", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()

    enable_accessibility()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"):
        env.pop(name, None)
    # libxkbcommon-x11 strndup()s unterminated names, which ASan's strict
    # string checks take for an overflow.
    if env.get("ASAN_OPTIONS"):
        env["ASAN_OPTIONS"] += ":strict_string_checks=0"
    with open(args.log, "w") as log:
        kubik = subprocess.Popen([args.kubik], stdout=log, stderr=subprocess.STDOUT, env=env)
    try:
        run(kubik)
    finally:
        if kubik.poll() is None:
            kubik.kill()
            kubik.wait()


def run(kubik):
    app, window = find_window(kubik)

    # --- what the reader finds -------------------------------------------
    check(window.getRole() == pyatspi.ROLE_FRAME,
          f"the window {WINDOW_NAME} is a frame (it is a {window.getRoleName()})")

    hidden = [f"{a.getRoleName()} {a.name!r}" for a in descendants(window) if not showing(a)]
    check(not hidden, f"everything under the window is on show: hidden {hidden}")

    bars = [(b.name, value_of(b)) for b in of_role(window, pyatspi.ROLE_SCROLL_BAR)]
    expected_bars = [("Ось X", (0, 0, 359)), ("Ось Y", (0, 0, 359)), ("Ось Z", (0, 0, 359)),
                     ("Перспектива", (200, 22, 200)), ("Размер", (10, 10, 500))]
    check(bars == expected_bars,
          f"five scroll bars named by their captions, value/minimum/maximum at the start: {bars}")

    labels = [label.name for label in of_role(window, pyatspi.ROLE_LABEL)]
    check(labels == ["Ось X", "Ось Y", "Ось Z", "Перспектива ", "Размер", "10", "0", "0", "0", "200"],
          f"the labels read their texts: {labels}")

    buttons = of_role(window, pyatspi.ROLE_PUSH_BUTTON)
    check([b.name for b in buttons] == ["Автор"], f"one push button, Автор: {[b.name for b in buttons]}")
    action = buttons[0].queryAction()
    actions = [action.getName(i) for i in range(action.nActions)]
    press = [i for i, name in enumerate(actions) if name.lower() == "press"]
    check(len(press) == 1, f"the button offers a press action: {actions}")

    images = of_role(window, pyatspi.ROLE_IMAGE)
    check([i.name for i in images] == [IMAGE_NAME], f"one picture, {IMAGE_NAME}: {[i.name for i in images]}")
    image = images[0]

    def description(size=10, distance=200, x=0, y=0, z=0):
        return f"Куб: размер {size}, расстояние {distance}, поворот X {x}°, Y {y}°, Z {z}°"

    check(image.description == description(), f"the picture describes the start: {image.description!r}")

    # --- real keys -------------------------------------------------------
    events = Counter()  # description changes by source name
    heard = []  # activations and focus changes, as (event, role, name)

    def on_description(event):
        try:
            events[event.source.name] += 1
        except Exception:
            events["(gone)"] += 1

    def on_focus(event):
        if event.type == "window:activate" or event.detail1 == 1:
            try:
                heard.append((event.type, event.source.getRoleName(), event.source.name))
            except Exception:
                heard.append((event.type, "(gone)", ""))

    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(on_focus, "window:activate", "object:state-changed:focused")

    xid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{WINDOW_NAME}$"],
                         capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8")).stdout.split()
    check(len(xid) == 1, f"xdotool finds the X window {WINDOW_NAME}: {xid}")
    if subprocess.run(["timeout", "5", "xdotool", "windowfocus", "--sync", xid[0]]).returncode != 0:
        fail("the window did not take the focus")
    bar = {b.name: b for b in of_role(window, pyatspi.ROLE_SCROLL_BAR)}
    # What a reader announces: the window, then the control with the focus.
    expected = [("window:activate", "frame", WINDOW_NAME), ("object:state-changed:focused", "scroll bar", "Ось X")]
    wait_equal("the window takes the focus: the reader hears", lambda: heard, expected)
    pump(QUIET)
    check(heard == expected, f"the window takes the focus: the reader hears {heard}")
    events.clear()

    # Each step: the keys, the bars the focus passes to, the bars it changes
    # (value, minimum, maximum), the value labels (size, X, Y, Z, distance)
    # and the description after it, and how many frames it draws.
    steps = [
        ("Right on Ось X", ["Right"], [], {"Ось X": (1, 0, 359)}, ["10", "1", "0", "0", "200"], description(x=1), 1),
        ("Tab x4 to Размер, Right", ["Tab"] * 4 + ["Right"], ["Ось Y", "Ось Z", "Перспектива", "Размер"],
         {"Размер": (11, 10, 500), "Перспектива": (200, 24, 220)}, ["11", "1", "0", "0", "200"],
         description(size=11, x=1), 1),
        # The distance follows the new range and draws at the new size,
        # then the size's own frame.
        ("End on Размер", ["End"], [],
         {"Размер": (500, 10, 500), "Перспектива": (871, 871, 10000)}, ["500", "1", "0", "0", "871"],
         description(size=500, distance=871, x=1), 2),
        ("Shift+Tab to Перспектива, Right", ["shift+Tab", "Right"], ["Перспектива"],
         {"Перспектива": (872, 871, 10000)}, ["500", "1", "0", "0", "872"], description(size=500, distance=872, x=1), 1),
        ("Right x10 on Перспектива", ["Right"] * 10, [],
         {"Перспектива": (882, 871, 10000)}, ["500", "1", "0", "0", "882"], description(size=500, distance=882, x=1), 10),
    ]
    value_labels = of_role(window, pyatspi.ROLE_LABEL)[5:]
    for what, keys, focus, values, shown, text, frames in steps:
        events.clear()
        heard.clear()
        if subprocess.run(["xdotool", "key", "--delay", "15", *keys]).returncode != 0:
            fail(f"{what}: xdotool key failed")
        wait_equal(f"{what}: the bars", lambda: {name: value_of(bar[name]) for name in values}, values)
        wait_equal(f"{what}: the value labels", lambda: [label.name for label in value_labels], shown)
        wait_equal(f"{what}: the picture", lambda: image.description, text)
        pump(QUIET)
        focused = [("object:state-changed:focused", "scroll bar", name) for name in focus]
        check(heard == focused, f"{what}: the reader hears the focus move to {focus}: {heard}")
        count = events[IMAGE_NAME]
        check(1 <= count <= frames and set(events) <= {IMAGE_NAME},
              f"{what}: the new state is read; description changes for {frames} frame(s), "
              f"at least one and at most one a frame, from the picture only: {dict(events)}")

    # --- the press action ----------------------------------------------------
    action.doAction(press[0])

    def box():
        for i in range(app.childCount):
            top = app.getChildAtIndex(i)
            if top is not None and top.name != WINDOW_NAME and showing(top):
                return top
        return None
    author = wait_for("the press action opens a second window", box)
    texts = [label.name for label in of_role(author, pyatspi.ROLE_LABEL)]
    check(author.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) and AUTHOR_TEXT in texts,
          f"the press action opens the author box, a {author.getRoleName()} titled {author.name!r}, "
          f"whose labels read {texts}")
    ok = [b for b in of_role(author, pyatspi.ROLE_PUSH_BUTTON)]
    check(len(ok) == 1, f"the box has one button: {[b.name for b in ok]}")
    ok_action = ok[0].queryAction()
    ok_press = [i for i in range(ok_action.nActions) if ok_action.getName(i).lower() == "press"]
    check(len(ok_press) == 1, "its button offers a press action")
    ok_action.doAction(ok_press[0])
    wait_for("the box's press action closes it", lambda: box() is None)
    print("ok: the box's press action closes it")
    check(kubik.poll() is None, "kubik still runs")
    print("PASS")


if __name__ == "__main__":
    main()
