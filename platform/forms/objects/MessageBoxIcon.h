// SPDX-License-Identifier: MIT
#pragma once

// Selects a message box's icon; mbNoIcon is zero, the value-initialized choice.
enum TMessageBoxIcon { mbNoIcon, mbStop, mbInformation, mbWarning };
