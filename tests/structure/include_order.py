#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The folders' order is the build's order: app -> ui -> render -> geometry
-> platform/base (numbers beneath raster and text); ui -> the window
classes every backend shares (platform/forms, in seams of their own) ->
platform/base; and the backends (platform/qt, platform/win32) beneath app,
above platform/forms.

Fails, naming file, line and edge, when any tracked source file includes a
header of a folder its own folder may not reach, when Qt shows outside the
Qt backend (or tests and benchmarks) or windows.h outside the Win32 one,
when a plain (doctest) test reaches a Qt header, when the files of one
folder include one another in a circle, when the libraries link other
edges than the folders', and when a given program links a Qt library it
must not: none of Qt's GUI libraries after --no-qt-gui, no Qt library at
all after --no-qt.

    include_order.py SOURCE_DIR [--no-qt-gui BINARY...] [--no-qt BINARY...]
"""
import os
import re
import subprocess
import sys

FORMS = "platform/forms/"
BASE = "platform/base/"
# The plain part: the numbers (with the errors they raise) beneath the
# raster and the stored layout's text.
PLAIN = {BASE + "numbers", BASE + "raster", BASE + "text"}
# Who may include whom, one step; a folder always reaches itself.
ALLOWED = {
    # The entry makes the application, which its backend makes native.
    "app": {"ui", FORMS + "application", "platform/qt", "platform/win32"},
    "ui": {"render", "geometry", FORMS + "objects", FORMS + "application", *PLAIN},
    "render": {"geometry", *PLAIN},
    "geometry": {*PLAIN},
    "platform/qt": {FORMS + "application", *PLAIN},
    "platform/win32": {FORMS + "application", *PLAIN},
    # The application builds forms with the loader and reports through the net.
    FORMS + "application": {FORMS + "loading", FORMS + "objects", FORMS + "errors", *PLAIN},
    # The loader knows the form and its controls, never the other way round.
    FORMS + "loading": {FORMS + "objects", *PLAIN},
    FORMS + "objects": {FORMS + "density", *PLAIN},
    FORMS + "density": {*PLAIN},
    FORMS + "errors": {*PLAIN},
    BASE + "numbers": set(),
    BASE + "raster": {BASE + "numbers"},
    BASE + "text": {BASE + "numbers"},
}
PROGRAM = set(ALLOWED)
BACKENDS = {"platform/qt", "platform/win32"}

# The libraries each library links, besides the shared compile options; a
# backend's folder counts once it exists.
LINKS = {
    "kubik": {"kubik_ui", "kubik_platform_${KUBIK_BACKEND}"},
    "kubik_ui": {"kubik_render", "kubik_platform_forms"},
    "kubik_render": {"kubik_geometry"},
    "kubik_geometry": {"kubik_platform_base"},
    "kubik_platform_qt": {"kubik_platform_forms"},
    "kubik_platform_win32": {"kubik_platform_forms"},
    "kubik_platform_forms": {"kubik_platform_base"},
    "kubik_platform_base": set(),
}
LIBRARY_FOLDERS = ("app", "ui", "render", "geometry", "platform/qt", "platform/win32", "platform/forms",
                   "platform/base")
QT_LINKED = {"kubik_platform_qt"}

SOURCE = re.compile(r"\.(h|hpp|cpp|cc)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Q[A-Za-z]\w*(\.h)?|Qt\w*/.*|q\w+\.h)$")
DOCTEST = "doctest/doctest.h"
OPTIONS = ("--no-qt-gui", "--no-qt")
# The Windows API's headers: the Win32 backend's, its tests' and the
# Windows benchmarks' yardstick.
WINDOWS_HEADER = re.compile(
    r"^(windows|windowsx|win(user|gdi|base|nt|def|ver|error|reg)|commctrl|commdlg|shellapi|shlobj|shlwapi"
    r"|shellscalingapi|uxtheme|dwmapi|objbase|ole2|processthreadsapi|synchapi)\.h$",
    re.IGNORECASE,
)
WINDOWS_FOLDERS = ("platform/win32/", "tests/windows/", "bench/windows/")


def folder_of(path):
    """The program folder a file belongs to, or its top folder."""
    parts = path.split("/")
    if path.startswith((FORMS, BASE)) and len(parts) > 3:
        return "/".join(parts[:3])
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0]


def reach(folder):
    """Every program folder that folder may include, itself included."""
    seen, todo = set(), [folder]
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo.extend(ALLOWED.get(f, ()))
    return seen


def allowed_for(path):
    """Program folders a file may include, or None for no program file."""
    folder = folder_of(path)
    if folder in PROGRAM:
        return reach(folder)
    parts = path.split("/")
    # Tests reach what they test, and the backends they run it on.
    backends = set().union(*(reach(b) for b in BACKENDS))
    if folder == "tests" and len(parts) > 2:
        tested = parts[1] if parts[1] != "platform" else None
        if tested in PROGRAM:
            return reach(tested) | backends
        if parts[1] == "platform":
            return backends
    # The whole program: app-level tests, tests/support, benchmarks, fuzzers.
    if folder in ("tests", "bench", "fuzz"):
        return reach("app")
    return None


def tracked_sources(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files"], check=True, capture_output=True, text=True).stdout
        files = out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        files = []
        for dirpath, dirnames, filenames in os.walk(root):
            # Outside a checkout, as in a package build: skip what builds leave.
            dirnames[:] = [d for d in dirnames if not d.startswith((".", "obj-")) and d not in ("build", "debian")]
            files += [os.path.relpath(os.path.join(dirpath, f), root) for f in filenames]
    return sorted(f for f in files if SOURCE.search(f) and os.path.isfile(os.path.join(root, f)))


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == "<", m.group(2)


def check_includes(root, files):
    errors = []
    known = set(files)
    quoted = {p: [(n, h) for n, angle, h in includes(root, p) if not angle] for p in files}
    qt = {p: [(n, h) for n, angle, h in includes(root, p) if angle and QT_HEADER.match(h)] for p in files}
    windows = {p: [(n, h) for n, _, h in includes(root, p) if WINDOWS_HEADER.match(h)] for p in files}

    def program_headers(path, seen=None):
        """The program headers a file reaches, through tests/support too."""
        seen = seen if seen is not None else set()
        reached = [h for _, h in quoted.get(path, ())]
        # A support header brings its implementation along into the link.
        if folder_of(path) == "tests" and not path.endswith(".cpp"):
            reached += [h for _, h in quoted.get(re.sub(r"\.\w+$", ".cpp", path), ())]
        for h in reached:
            if h in known and h not in seen:
                seen.add(h)
                if folder_of(h) == "tests":
                    program_headers(h, seen)
        return seen

    # A plain test builds where there is no Qt: neither it nor a test header
    # it reaches may include one of Qt's.
    for path in files:
        if folder_of(path) != "tests" or not any(angle and h == DOCTEST for _, angle, h in includes(root, path)):
            continue
        reached = [path] + sorted(h for h in program_headers(path) if folder_of(h) == "tests")
        for other in reached:
            for number, header in qt.get(other, ()):
                where = f"{other}:{number}: includes <{header}>"
                errors.append(where if other == path else f"{where}, and the plain test {path} reaches it")

    for path in files:
        folder = folder_of(path)
        if folder == "tests" and path.count("/") > 1:
            folder = "/".join(path.split("/")[:2])
        allowed = allowed_for(path)
        for number, header in quoted[path]:
            if header not in known:
                continue  # generated (moc) or a sibling by its bare name
            target = folder_of(header)
            where = f"{path}:{number}: includes {header}"
            if target in PROGRAM:
                if allowed is None or target not in allowed:
                    errors.append(f"{where}: {folder} may not reach {target}")
            elif target == "tests" and header.startswith("tests/support/") and allowed is not None:
                for reached in sorted(program_headers(header)):
                    if folder_of(reached) in PROGRAM and folder_of(reached) not in allowed:
                        errors.append(f"{where}, which reaches {reached}: {folder} may not reach {folder_of(reached)}")
            elif target != folder_of(path):
                errors.append(f"{where}: {folder} may not reach {target}")
        for number, header in qt[path]:
            where = f"{path}:{number}: includes <{header}>"
            if folder.startswith("tests") or folder == "bench":
                continue
            if folder != "platform/qt":
                errors.append(f"{where}: Qt belongs to platform/qt (and tests, benchmarks)")
            elif not path.endswith(".cpp"):
                # A header of Qt's kind is for the platform's own .cpp files.
                for other in files:
                    if folder_of(other) != "platform/qt" and any(h == path for _, h in quoted[other]):
                        errors.append(f"{where}, and {other} outside platform/qt includes it")
        for number, header in windows[path]:
            if not path.startswith(WINDOWS_FOLDERS):
                errors.append(f"{path}:{number}: includes {header}: the Windows API belongs to platform/win32 "
                              "(and tests/windows, bench/windows)")
    return errors + check_knots(files, quoted)


def module_of(path):
    return re.sub(r"\.\w+$", "", path)


def check_knots(files, quoted):
    """Inside a folder, a file's module (its header and implementation) may
    not reach itself again through the folder's other modules."""
    known = set(files)
    edges = {}
    for path in files:
        folder = folder_of(path)
        if folder not in PROGRAM:
            continue
        for _, header in quoted[path]:
            if header in known and folder_of(header) == folder and module_of(header) != module_of(path):
                edges.setdefault(module_of(path), set()).add(module_of(header))
    # Tarjan's strongly connected components.
    index, low, stack, on, knots = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                knots.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return [f"knot of {len(k)} modules in {folder_of(k[0] + '.h')}: {', '.join(k)}" for k in knots]


def check_links(root):
    errors = []
    declared = {}
    pattern = re.compile(r"target_link_libraries\s*\(\s*(\S+)([^)]*)\)", re.S)
    for folder in LIBRARY_FOLDERS:
        if not os.path.exists(os.path.join(root, folder, "CMakeLists.txt")):
            continue
        with open(os.path.join(root, folder, "CMakeLists.txt"), encoding="utf-8") as f:
            for target, rest in pattern.findall(f.read()):
                words = [w for w in rest.split() if w not in ("PUBLIC", "PRIVATE", "INTERFACE")]
                declared.setdefault(target, set()).update(words)
    for target, expected in LINKS.items():
        got = declared.get(target)
        if got is None and target.startswith("kubik_platform_") and target[len("kubik_platform_"):] in ("qt", "win32"):
            continue  # a backend not written yet
        if got is None:
            errors.append(f"{target}: no target_link_libraries found")
            continue
        ours = {w for w in got if w.startswith("kubik_") and w != "kubik_options"}
        if ours != expected:
            errors.append(f"{target} links {sorted(ours)}, the folders' order gives {sorted(expected)}")
        if target not in QT_LINKED and any(w.startswith("Qt") for w in got):
            errors.append(f"{target} links Qt: {sorted(w for w in got if w.startswith('Qt'))}")
    return errors


def check_binaries(binaries, forbidden, why):
    errors = []
    for binary in binaries:
        out = subprocess.run(["readelf", "-d", binary], check=True, capture_output=True, text=True).stdout
        needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)
        if not needed:
            errors.append(f"{binary}: readelf shows no libraries; is it a dynamic program?")
        for lib in needed:
            if re.match(forbidden, lib):
                errors.append(f"{binary} links {lib}: {why}")
    return errors


def binaries_after(argv, option):
    """The arguments after option, up to the next option."""
    if option not in argv:
        return []
    rest = argv[argv.index(option) + 1 :]
    ends = [i for i, a in enumerate(rest) if a in OPTIONS]
    return rest[: ends[0]] if ends else rest


def main(argv):
    if len(argv) < 2 or argv[1] in OPTIONS:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    no_gui = binaries_after(argv, "--no-qt-gui")
    no_qt = binaries_after(argv, "--no-qt")
    files = tracked_sources(root)
    if not files:
        print(f"no source files found under {root}", file=sys.stderr)
        return 1
    errors = (
        check_includes(root, files)
        + check_links(root)
        + check_binaries(no_gui, r"libQt\d(Gui|Widgets|OpenGL|Xcb)", "the drawing core runs without a window")
        + check_binaries(no_qt, r"libQt", "a plain test builds and runs where there is no Qt")
    )
    for e in errors:
        print(e)
    print(f"{len(files)} source files, {len(no_gui) + len(no_qt)} programs checked: {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
