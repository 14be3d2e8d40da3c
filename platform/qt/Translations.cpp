// SPDX-License-Identifier: MIT
#include "platform/qt/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallRussianTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance()); // lives as long as Qt does
    // qtbase's catalogue holds every text of Qt's that the program shows
    // (the widgets' menus, the message box's buttons); "qt" would pull in
    // the other modules' catalogues too.
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
