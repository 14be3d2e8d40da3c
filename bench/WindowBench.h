// SPDX-License-Identifier: MIT
#pragma once
// The start of a benchmark that needs the real main window: offscreen at
// 96 dpi unless the environment says otherwise, Google Benchmark's flags
// read, and a fresh Form1 made. False when the flags are wrong.
#include "tests/support/KubikTest.h"

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

inline bool StartWindowBench(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    StartKubik();
    return true;
}
