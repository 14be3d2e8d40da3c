// SPDX-License-Identifier: MIT
#include "platform/qt/DisplayScale.h"

#include <QFont>
#include <QGuiApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace {

// The density Qt takes as a ratio of one (its logicalBaseDpi on X11, Wayland
// and the offscreen platform).
constexpr double BaseDpi = 96;

double GlobalFactor = 1;

// QT_SCREEN_SCALE_FACTORS: "1.5;2" gives the screens in Qt's order, and
// "DP-1=1.5;HDMI-1=2" names them.
struct TScreenFactor {
    QString Name; // empty: by position
    double Factor;
};
std::vector<TScreenFactor> ScreenFactors;
std::map<QString, double> NamedFactors; // once the screens are known
bool Resolved = false;

std::optional<double> PositiveReal(QStringView Text)
{
    bool ok = false;
    const double value = Text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// Positional factors belong to the screens present at start, as in Qt.
void Resolve()
{
    if (Resolved || !QGuiApplication::instance())
        return;
    Resolved = true;
    const QList<QScreen*> screens = QGuiApplication::screens();
    qsizetype position = 0;
    for (const TScreenFactor& f : ScreenFactors) {
        if (!f.Name.isEmpty())
            NamedFactors.emplace(f.Name, f.Factor);
        else if (position < screens.size())
            NamedFactors.emplace(screens[position++]->name(), f.Factor);
        else
            ++position;
    }
}

} // namespace

void TakeScaleFactors()
{
    if (const auto f = PositiveReal(qEnvironmentVariable("QT_SCALE_FACTOR")))
        GlobalFactor = *f;
    const QString factors = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
    for (QStringView entry : QStringView(factors).split(u';')) {
        const qsizetype equals = entry.lastIndexOf(u'=');
        if (const auto f = PositiveReal(equals < 0 ? entry : entry.mid(equals + 1)))
            ScreenFactors.push_back({equals < 0 ? QString() : entry.left(equals).toString(), *f});
    }
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

namespace {

// The factors taken over on Screen (by default the primary one), as one;
// 1 without any.
double TakenFactor(const QScreen* Screen = nullptr)
{
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    if (!Screen || Screen->logicalDotsPerInch() <= 0)
        return 1;
    const double factor = PixelsPerInchOf(Screen, 1.0) / Screen->logicalDotsPerInch();
    return std::abs(factor - 1) < 0.01 ? 1 : factor;
}

// Every measure of the style it wraps times the factors taken over on the
// widget's screen, as Qt's own scaling would have made it.
class TScaledStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override
    {
        const int value = QProxyStyle::pixelMetric(Metric, Option, Widget);
        const double factor = TakenFactor(Widget ? LayoutScreenOf(Widget) : nullptr);
        return value > 0 && factor != 1 ? static_cast<int>(std::lround(value * factor)) : value;
    }
};

} // namespace

QStyle* ScaledStyle(QStyle* Style)
{
    return GlobalFactor == 1 && ScreenFactors.empty() ? Style : new TScaledStyle(Style);
}

void ScaleApplicationFont()
{
    const double factor = TakenFactor();
    if (factor == 1)
        return;
    QFont font = QGuiApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
    QGuiApplication::setFont(font);
}

int PixelsPerInchOf(const QScreen* Screen, double Ratio)
{
    if (!Screen)
        return static_cast<int>(std::lround(BaseDpi * GlobalFactor));
    Resolve();
    // A screen's own factor replaces its density instead of multiplying it,
    // as in Qt: desktops that set both mean the same scale twice.
    const auto own = NamedFactors.find(Screen->name());
    const double density = own != NamedFactors.end() ? BaseDpi * own->second : Screen->logicalDotsPerInch();
    return static_cast<int>(std::lround(density * GlobalFactor * (Ratio > 0 ? Ratio : Screen->devicePixelRatio())));
}

QScreen* LayoutScreenOf(const QWidget* Widget)
{
    if (const auto* chooser = dynamic_cast<const TLayoutScreenChooser*>(Widget->window()))
        if (QScreen* screen = chooser->LayoutScreen())
            return screen;
    return Widget->screen();
}

double DeviceRatioOf(const QWidget* Widget)
{
    const QWidget* top = Widget->window();
    if (const QWindow* window = top->windowHandle())
        return window->devicePixelRatio();
    const QScreen* screen = top->screen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

int ToLogical(int Device, double Ratio)
{
    return static_cast<int>(std::lround(Device / Ratio));
}
