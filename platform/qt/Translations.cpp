// SPDX-License-Identifier: MIT
#include "platform/qt/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallRussianTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance()); // lives as long as Qt does
    // "qt" is the catalogue that pulls in qtbase and the other modules'.
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
