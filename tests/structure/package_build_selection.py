#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The tests a Debian package build runs, as debian/rules selects them,
must be ones that need no display, no desktop tools and no package build
of their own: a build daemon has none of them, and a package test run
inside the package build builds the package again inside itself.

Reads the ctest arguments that debian/rules' dh_auto_test passes (make -n
of its override, tests on), lets this build's ctest list what they select,
and fails for each selected test whose labels are not all kinds that run
headless and offline.

    package_build_selection.py SOURCE_DIR BUILD_DIR CTEST
"""
import json
import os
import re
import shlex
import subprocess
import sys

# The kinds a package build may run: plain programs, Qt on the offscreen
# platform, the program's own start-up checks without a display, the
# source tree's structure, and the exhaustive arithmetic. Every other kind
# (real windows, screen readers, Wayland, the desktop validators, the
# package builds, the soak) needs what a build daemon lacks, or hours.
HEADLESS_KINDS = {"unit", "gui", "app", "structure", "exhaustive"}


def package_build_ctest_args(source_dir):
    """The ctest arguments dh_auto_test gets from debian/rules, tests on."""
    # Not the calling make's settings: within dh_auto_test, this runs under one.
    env = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
    env["DEB_BUILD_OPTIONS"] = ""
    dry_run = subprocess.run(
        ["make", "-s", "-n", "-f", "debian/rules", "override_dh_auto_test"],
        cwd=source_dir, env=env, capture_output=True, text=True)
    if dry_run.returncode != 0:
        sys.exit(f"FAIL: make -n override_dh_auto_test: {dry_run.stderr.strip()}")
    commands = [line for line in dry_run.stdout.splitlines() if line.split()[:1] == ["dh_auto_test"]]
    if len(commands) != 1:
        sys.exit(f"FAIL: debian/rules runs no single dh_auto_test with its tests on:\n{dry_run.stdout}")
    args = []
    for word in shlex.split(commands[0]):
        match = re.fullmatch(r"ARGS\+?=(.*)", word, re.S)
        if match:
            args += shlex.split(match.group(1))
    return commands[0], args


def selected_tests(build_dir, ctest, args):
    listing = subprocess.run([ctest, "-N", "--show-only=json-v1", *args],
                             cwd=build_dir, capture_output=True, text=True)
    if listing.returncode != 0:
        sys.exit(f"FAIL: ctest {' '.join(args)} cannot list the tests: {listing.stderr.strip()}")
    tests = {}
    for test in json.loads(listing.stdout)["tests"]:
        labels = [p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"]
        tests[test["name"]] = set(labels[0]) if labels else set()
    return tests


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    source_dir, build_dir, ctest = sys.argv[1:]
    command, args = package_build_ctest_args(source_dir)
    tests = selected_tests(build_dir, ctest, args)
    if not tests:
        sys.exit(f"FAIL: '{command}' selects no test of this build")
    wrong = {name: labels for name, labels in tests.items() if not labels or not labels <= HEADLESS_KINDS}
    for name, labels in sorted(wrong.items()):
        print(f"FAIL: the package build runs {name}, of kind {', '.join(sorted(labels)) or '(none)'}")
    if wrong:
        print(f"('{command}' selects it; debian/rules' PACKAGE_BUILD_TESTS_EXCLUDED must leave it out)")
        return 1
    kinds = sorted(set().union(*tests.values()))
    print(f"ok: '{command}' selects {len(tests)} tests, all of kinds {', '.join(kinds)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
