// SPDX-License-Identifier: MIT
#pragma once
// The x87 instructions FSIN and FCOS: the processor's own extended sine and
// cosine, with its own reduction of the argument. x86 only: what the degree
// tables were made from, and what checks them there.
long double FpuSin(long double x);
long double FpuCos(long double x);
