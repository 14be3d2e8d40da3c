// SPDX-License-Identifier: MIT
#include "platform/qt/ErrorNet.h"

#include "platform/base/Exception.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageBox.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <string>

namespace {

void Show(const std::exception& E)
{
    if (Application) {
        Application->HandleException(E);
        return;
    }
    // No application object yet (or any more): the same box, made here.
    const std::string title = QCoreApplication::instance()
                                  ? TitleFromFileName(QCoreApplication::applicationFilePath().toStdString())
                                  : std::string();
    std::fprintf(stderr, "%s: %s\n", title.c_str(), E.what());
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        MessageBox(E.what(), title, mbStop);
}

} // namespace

void ShowEscapedError() noexcept
{
    try {
        try {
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
