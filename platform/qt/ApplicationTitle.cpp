// SPDX-License-Identifier: MIT
#include "platform/qt/Application.h"

#include <QString>

// Cuts a path down to a title: "/opt/KuBik.v2.bin" loses its folder, then everything from the
// first full stop, and "KuBik" becomes "Kubik".
std::string TitleFromFileName(const std::string& Path)
{
    QString name = QString::fromStdString(Path);
    // Without a slash, -1 + 1 keeps the whole name.
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (!name.isEmpty())
        name = name.left(1) + name.mid(1).toLower();
    return name.toStdString();
}
