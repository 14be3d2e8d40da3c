// SPDX-License-Identifier: MIT
// The one main of every plain test program: doctest's own, so each takes
// doctest's command line (--test-case=NAME, --list-test-cases, --success).
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
