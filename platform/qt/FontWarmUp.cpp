// SPDX-License-Identifier: MIT
#include "platform/qt/FontWarmUp.h"

#include "platform/qt/HelperThread.h"

#include <QFontDatabase>
#include <QStringList>

#include <thread>

namespace {

// Joined at the latest when the program ends, exit() included.
std::jthread Reader;

} // namespace

void StartReadingFonts()
{
    if (!Reader.joinable())
        Reader = StartHelperThread("kubik-fonts", [] { QFontDatabase::families(); });
}

void FinishReadingFonts()
{
    if (Reader.joinable())
        Reader.join();
}
