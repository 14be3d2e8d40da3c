// SPDX-License-Identifier: MIT
#pragma once
// The resource ids that kubik.rc gives and the program asks for; C
// preprocessor only, as windres reads it too.

// The program's icon: Explorer shows the exe's first icon group, and the
// window class loads it by this id.
#define IDI_KUBIK 1
