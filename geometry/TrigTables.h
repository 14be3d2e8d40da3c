// SPDX-License-Identifier: MIT
#pragma once
// Sine and cosine of every whole degree, in extended precision, filled once
// at start so that no trigonometric function runs while drawing.
#include "platform/base/numbers/Extended.h"

#include <array>

class TDegreeTable {
public:
    // Both raise ERangeError for a degree outside 0..359.
    Extended operator[](Integer Degree) const { return FEntries[Index(Degree)]; }
    void Set(Integer Degree, Extended Value)
    {
        FEntries[Index(Degree)] = Value;
        ++FGeneration;
    }
    // Changes whenever any table entry is set, for what is derived from them.
    static unsigned Generation() { return FGeneration; }

private:
    static unsigned Index(Integer Degree)
    {
        if (Degree < 0 || Degree > 359)
            OutOfRange(Degree);
        return static_cast<unsigned>(Degree);
    }
    [[noreturn]] static void OutOfRange(Integer Degree);
    std::array<Extended, 360> FEntries{};
    static inline unsigned FGeneration = 1;
};

inline TDegreeTable SinTable;
inline TDegreeTable CosTable;

// Fills both tables with the x87's own sine and cosine of i·π/180, from
// their stored bits.
void BuildTrigTables();
