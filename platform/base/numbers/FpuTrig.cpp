// SPDX-License-Identifier: MIT
#include "platform/base/numbers/FpuTrig.h"

long double FpuSin(long double x)
{
    long double r;
    // Constraint "0" puts x where r comes out, at the top of the x87 stack.
    asm("fsin" : "=t"(r) : "0"(x));
    return r;
}

long double FpuCos(long double x)
{
    long double r;
    asm("fcos" : "=t"(r) : "0"(x));
    return r;
}
