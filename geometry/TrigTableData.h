// SPDX-License-Identifier: MIT
#pragma once
// The degree tables' entries as exact bit patterns, made once from the x87's
// own sine and cosine (geometry/tools/make_trig_table_data).
#include "platform/base/numbers/Extended.h"

struct TTrigTableEntry {
    TExtendedBits Sin, Cos;
};

extern const TTrigTableEntry TrigTableData[360];
