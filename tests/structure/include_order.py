#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The folders' order is the build's order: app -> ui -> render -> geometry ->
platform/base, and ui -> platform/qt -> platform/base.

Fails, naming file, line and edge, when any tracked source file includes a
header of a folder its own folder may not reach, when Qt shows outside the
Qt platform (or tests and benchmarks), when the libraries link other edges
than the folders', when the Windows API shows outside the Win32 platform (or
its tests), and when a given program links a Qt library it must not.

    include_order.py SOURCE_DIR [--no-qt-gui BINARY...]
"""
import os
import re
import subprocess
import sys

# Who may include whom, one step; a folder always reaches itself.
ALLOWED = {
    "app": {"ui", "platform/qt"},  # the entry makes the platform's application
    "ui": {"render", "geometry", "platform/qt", "platform/base"},
    "render": {"geometry", "platform/base"},
    "geometry": {"platform/base"},
    "platform/qt": {"platform/base"},
    "platform/base": set(),
}
PROGRAM = set(ALLOWED)

# The libraries each library links, besides the shared compile options.
LINKS = {
    "kubik": {"kubik_ui"},
    "kubik_ui": {"kubik_render", "kubik_platform_qt"},
    "kubik_render": {"kubik_geometry"},
    "kubik_geometry": {"kubik_platform_base"},
    "kubik_platform_qt": {"kubik_platform_base"},
    "kubik_platform_base": set(),
}
QT_LINKED = {"kubik_platform_qt"}

SOURCE = re.compile(r"\.(h|hpp|cpp|cc)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Q[A-Za-z]\w*(\.h)?|Qt\w*/.*|q\w+\.h)$")
# The Windows API's headers: the Win32 backend's, and its tests'.
WINDOWS_HEADER = re.compile(
    r"^(windows|windowsx|win(user|gdi|base|nt|def|ver|error|reg)|commctrl|commdlg|shellapi|shlobj|shlwapi"
    r"|shellscalingapi|uxtheme|dwmapi|objbase|ole2|processthreadsapi|synchapi)\.h$",
    re.IGNORECASE,
)
WINDOWS_FOLDERS = ("platform/win32/", "tests/windows/")


def folder_of(path):
    """The program folder a file belongs to, or its top folder."""
    parts = path.split("/")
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
    if folder == "tests" and len(parts) > 2:
        tested = parts[1] if parts[1] != "platform" else None
        if tested in PROGRAM:
            return reach(tested)
        if parts[1] == "platform":
            return reach("platform/qt")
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
                              "(and tests/windows)")
    return errors


def check_links(root):
    errors = []
    declared = {}
    pattern = re.compile(r"target_link_libraries\s*\(\s*(\S+)([^)]*)\)", re.S)
    for folder in ("app", "ui", "render", "geometry", "platform/qt", "platform/base"):
        with open(os.path.join(root, folder, "CMakeLists.txt"), encoding="utf-8") as f:
            for target, rest in pattern.findall(f.read()):
                words = [w for w in rest.split() if w not in ("PUBLIC", "PRIVATE", "INTERFACE")]
                declared.setdefault(target, set()).update(words)
    for target, expected in LINKS.items():
        got = declared.get(target)
        if got is None:
            errors.append(f"{target}: no target_link_libraries found")
            continue
        ours = {w for w in got if w.startswith("kubik_") and w != "kubik_options"}
        if ours != expected:
            errors.append(f"{target} links {sorted(ours)}, the folders' order gives {sorted(expected)}")
        if target not in QT_LINKED and any(w.startswith("Qt") for w in got):
            errors.append(f"{target} links Qt: {sorted(w for w in got if w.startswith('Qt'))}")
    return errors


def check_binaries(binaries):
    errors = []
    for binary in binaries:
        out = subprocess.run(["readelf", "-d", binary], check=True, capture_output=True, text=True).stdout
        needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)
        if not needed:
            errors.append(f"{binary}: readelf shows no libraries; is it a dynamic program?")
        for lib in needed:
            if re.match(r"libQt\d(Gui|Widgets|OpenGL|Xcb)", lib):
                errors.append(f"{binary} links {lib}: the drawing core runs without a window")
    return errors


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    binaries = argv[argv.index("--no-qt-gui") + 1 :] if "--no-qt-gui" in argv else []
    files = tracked_sources(root)
    if not files:
        print(f"no source files found under {root}", file=sys.stderr)
        return 1
    errors = check_includes(root, files) + check_links(root) + check_binaries(binaries)
    for e in errors:
        print(e)
    print(f"{len(files)} source files, {len(binaries)} programs checked: {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
