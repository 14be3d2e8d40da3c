#pragma once
// An extended value as test messages print it: 21 significant digits and the
// exact bits in hexadecimal, since two values that differ only in their last
// bits print alike in decimal.
#include "platform/base/Extended.h"

#include <QByteArray>

#include <cstdio>

inline QByteArray Show(Extended x)
{
    char text[80];
    std::snprintf(text, sizeof text, "%.21Lg (%La)", x, x);
    return text;
}
