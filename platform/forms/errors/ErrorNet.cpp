// SPDX-License-Identifier: MIT
#include "platform/forms/errors/ErrorNet.h"

#include "platform/base/numbers/Exception.h"

#include <cstdio>
#include <string>

namespace {

// Keeps the one installed reporter in a function-local static, made on first use, so errors can be
// reported however early they occur. ShowEscapedError passes the current exception to that
// reporter, or to standard error while none is installed.
TErrorReporter& Reporter()
{
    static TErrorReporter reporter;
    return reporter;
}

void Show(const std::exception& E)
{
    if (const TErrorReporter& report = Reporter()) {
        report(E);
        return;
    }
    std::fprintf(stderr, "%s\n", E.what());
}

} // namespace

TErrorReporter InstallErrorReporter(TErrorReporter Value)
{
    // The moved-from function has no dependable value until the next line assigns it.
    TErrorReporter before = std::move(Reporter());
    Reporter() = std::move(Value);
    return before;
}

void ShowEscapedError() noexcept
{
    try {
        try {
            // Rethrows the exception in flight to learn its type; with none in flight this would
            // end the program.
            throw;
        } catch (const std::exception& E) {
            Show(E);
        } catch (...) {
            Show(Exception("Unknown error"));
        }
    } catch (...) {
        // Showing it failed too (out of memory, say): this much still goes.
        std::fputs("An error could not be shown\n", stderr);
    }
}
