// SPDX-License-Identifier: MIT
#include "platform/qt/StartupFailure.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

QString Quoted(const QByteArray& Value)
{
    return QLatin1Char('"') + QString::fromLocal8Bit(Value) + QLatin1Char('"');
}

// What a display variable names (or, unset, what Qt falls back on).
QString Display(const char* Variable, const char* Default)
{
    const QByteArray value = qgetenv(Variable);
    if (!value.isEmpty())
        return Quoted(value);
    if (Default)
        return Quoted(Default) + QStringLiteral(" (") + QLatin1String(Variable) + QStringLiteral(" is not set)");
    return QStringLiteral("(") + QLatin1String(Variable) + QStringLiteral(" is not set)");
}

// Qt's own words on one plugin's attempt, noise left out.
QString Said(const QStringList& Texts)
{
    QStringList kept;
    for (const QString& text : Texts)
        if (!text.startsWith(QLatin1String("QStandardPaths:")))
            kept += text.trimmed().remove(QRegularExpression(QStringLiteral("\\.$")));
    return kept.join(QStringLiteral("; "));
}

// One plugin's failure in the user's terms: the display it could not open,
// or else what it said itself.
QString Cause(const QString& Plugin, const QStringList& Texts)
{
    if (Plugin == QLatin1String("xcb"))
        return QStringLiteral("cannot open the X display ") + Display("DISPLAY", nullptr);
    if (Plugin.startsWith(QLatin1String("wayland"))) {
        QString cause = QStringLiteral("cannot open the Wayland display ") + Display("WAYLAND_DISPLAY", "wayland-0");
        // "Failed to create wl_display (No such file or directory)": no compositor there.
        static const QRegularExpression why(QStringLiteral("wl_display \\((.*)\\)"));
        for (const QString& text : Texts)
            if (const QRegularExpressionMatch match = why.match(text); match.hasMatch())
                cause += QStringLiteral(": ") + match.captured(1);
        return cause;
    }
    const QString said = Said(Texts);
    return said.isEmpty() ? QStringLiteral("it does not start here") : said;
}

} // namespace

std::string PluginFailure(const std::vector<TStartMessage>& Messages)
{
    static const QRegularExpression notFound(QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression notLoaded(QStringLiteral("^Could not load the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression installed(QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
    QStringList parts;
    QStringList attempt; // what was said since the last plugin gave up
    QString available;
    for (const TStartMessage& message : Messages) {
        const QString text = QString::fromStdString(message.Text);
        if (message.Fatal) {
            if (const QRegularExpressionMatch match = installed.match(text); match.hasMatch())
                available = match.captured(1);
            else
                attempt += text; // a plugin's own fatal error: its cause
            continue;
        }
        if (const QRegularExpressionMatch match = notFound.match(text); match.hasMatch()) {
            parts += QStringLiteral("there is no Qt platform plugin \"%1\"").arg(match.captured(1));
            attempt.clear();
        } else if (const QRegularExpressionMatch failed = notLoaded.match(text); failed.hasMatch()) {
            parts += failed.captured(1) + QStringLiteral(": ") + Cause(failed.captured(1), attempt);
            attempt.clear();
        } else {
            attempt += text;
        }
    }
    if (!attempt.isEmpty()) // a plugin that stopped Qt itself, without Qt's summary
        parts += QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")).section(QLatin1Char(':'), 0, 0) +
                 QStringLiteral(": ") + Said(attempt);
    if (parts.isEmpty())
        parts += QStringLiteral("no Qt platform plugin could be started");
    QString line = parts.join(QStringLiteral("; "));
    if (!available.isEmpty() && line.contains(QLatin1String("there is no Qt platform plugin")))
        line += QStringLiteral(" (installed: ") + available + QLatin1Char(')');
    return line.toStdString();
}

std::string NoScreenFailure(const std::string& Platform, const std::vector<TStartMessage>& Messages)
{
    // The first thing the plugin said is why; what follows are its
    // consequences ("Failed to initialize screen").
    QString line = QStringLiteral("the Qt platform \"%1\" found no screen").arg(QString::fromStdString(Platform));
    for (const TStartMessage& message : Messages)
        if (const QString said = Said({QString::fromStdString(message.Text)}); !said.isEmpty())
            return (line + QStringLiteral(": ") + said).toStdString();
    return line.toStdString();
}

bool MayNotShowWidgets(const std::string& Platform, int Depth)
{
    return Platform != "xcb" || Depth < 16;
}
