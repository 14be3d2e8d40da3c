// SPDX-License-Identifier: MIT
#include "tests/support/RandomInput.h"

#include "geometry/ViewState.h"
#include "platform/forms/objects/ScrollBar.h"
#include "platform/qt/QtPeer.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QKeySequence>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>

// Asks the widget's style where a part lies, from an option filled with the bar's live values,
// because QScrollBar's own initStyleOption is protected. The rectangle is in the bar's
// coordinates; InWindow converts a point of it for the mouse events.
QRect ScrollBarPart(TScrollBar* Bar, QStyle::SubControl Part)
{
    auto* w = qobject_cast<QScrollBar*>(QtWidget(*Bar));
    QStyleOptionSlider opt;
    opt.initFrom(w);
    opt.subControls = QStyle::SC_All;
    opt.orientation = w->orientation();
    opt.minimum = w->minimum();
    opt.maximum = w->maximum();
    opt.sliderPosition = w->sliderPosition();
    opt.sliderValue = w->value();
    opt.singleStep = w->singleStep();
    opt.pageStep = w->pageStep();
    opt.upsideDown = w->invertedAppearance();
    // initFrom sets only the state common to all widgets, so the orientation flag is added by hand
    // for styles that look at it.
    if (w->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return w->style()->subControlRect(QStyle::CC_ScrollBar, &opt, Part, w);
}

namespace {

// Largest k with k*k <= n, exactly.
int IntegerSqrt(long long n)
{
    // Counts up in integers, so no floating-point rounding can shift the result: 300 gives 17,
    // since 17 * 17 = 289 and 18 * 18 = 324. Zero or a negative n gives 0.
    long long k = 0;
    while ((k + 1) * (k + 1) <= n)
        ++k;
    return static_cast<int>(k);
}

} // namespace

// Returns the first mismatch found, or an empty string when everything agrees. The picture comes
// last, as it needs a whole frame drawn, and only when asked for.
QString Inconsistency(bool CheckPicture)
{
    // Must stay in the order of Bar(1) to Bar(5), since the index pairs each variable with its bar
    // and label.
    const Integer variables[] = {AngleX, AngleY, AngleZ, Distance, CubeSize};
    for (int i = 0; i < 5; ++i) {
        const QString name = QString::fromStdString(Bar(i + 1)->Name);
        if (Bar(i + 1)->Position() != variables[i])
            return QStringLiteral("%1 at %2, its variable %3").arg(name).arg(Bar(i + 1)->Position()).arg(variables[i]);
        if (ValueLabel(i + 1)->Caption() != std::to_string(variables[i]))
            return QStringLiteral("label of %1 reads '%2', variable %3")
                .arg(name)
                .arg(QString::fromStdString(ValueLabel(i + 1)->Caption()))
                .arg(variables[i]);
    }
    for (int i = 0; i < 3; ++i)
        if (Bar(i + 1)->Min() != 0 || Bar(i + 1)->Max() != 359)
            return QStringLiteral("%1 range changed").arg(QString::fromStdString(Bar(i + 1)->Name));
    TScrollBar* const distanceBar = Bar(4);
    TScrollBar* const sizeBar = Bar(5);
    if (sizeBar->Min() != 10 || sizeBar->Max() != 500)
        return QStringLiteral("size range changed");
    // The 3LL makes the product 64-bit. Size 10 gives 17 + 5 = 22, so its distance range is
    // 22..200; size 500 gives 866 + 5 = 871 and 871..10000.
    const int nearest = IntegerSqrt(3LL * CubeSize * CubeSize) + 5;
    if (distanceBar->Min() != nearest || distanceBar->Max() != 20 * CubeSize)
        return QStringLiteral("distance range %1..%2 for size %3")
            .arg(distanceBar->Min())
            .arg(distanceBar->Max())
            .arg(CubeSize);
    if (Distance < nearest || Distance > 20 * CubeSize)
        return QStringLiteral("distance %1 outside the range of size %2").arg(Distance).arg(CubeSize);
    if (!CheckPicture)
        return {};
    // A frame that throws becomes a text like any other mismatch, so the caller can still report
    // it.
    try {
        if (!(Picture() == FreshFrame()))
            return QStringLiteral("the picture is not the frame of the current state");
    } catch (const std::exception& e) {
        return QStringLiteral("drawing the current state fails: ") + QString::fromUtf8(e.what());
    }
    return {};
}

namespace {

// Input goes to the native window rather than to a widget, so Qt itself picks the receiver by
// focus or position.
QWindow* MainWindow()
{
    return QtWindow(*Form1)->windowHandle();
}

QPoint InWindow(TScrollBar* Bar, QPoint P)
{
    return QtWidget(*Bar)->mapTo(QtWindow(*Form1), P);
}

} // namespace

// Performs one random action and returns its description. Of the 100 values of kind, 50 press a
// key, 12 Tab, 2 Space, 18 click and 18 drag. Each Uniform call uses up a draw, so adding or
// reordering calls changes every action that follows.
QString TRandomInput::Next()
{
    static constexpr Qt::Key Keys[] = {Qt::Key_Home, Qt::Key_End,  Qt::Key_Left,   Qt::Key_Right,
                                       Qt::Key_Up,   Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    // Drawn even for the keyboard actions, which do not use it: their key goes to whatever has the
    // focus.
    TScrollBar* bar = Bar(Uniform(0, 4) + 1);
    const int kind = Uniform(0, 99);
    if (kind < 50) {
        const Qt::Key key = Keys[Uniform(0, 7)];
        // Read before the key is sent, so the description names the widget that had the focus at
        // that moment.
        const QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(MainWindow(), key);
        return QStringLiteral("%1 on %2").arg(QKeySequence(key).toString(),
                                              focus ? focus->metaObject()->className() : "nothing");
    }
    if (kind < 62) {
        const bool back = Uniform(0, 1) == 1;
        QTest::keyClick(MainWindow(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab");
    }
    if (kind < 64) {
        QTest::keyClick(MainWindow(), Qt::Key_Space);
        if (!QtWindow(*Form1)->isActiveWindow()) {
            // A closed box hands the activation back to no one here; a
            // user would click into the window.
            QtWindow(*Form1)->activateWindow();
            if (!QTest::qWaitForWindowActive(QtWindow(*Form1)))
                return QStringLiteral("Space, and the window did not come back");
        }
        return QStringLiteral("Space");
    }
    if (kind < 82) {
        // Anywhere along the bar: an arrow, the trough or the thumb.
        const QPoint at(Uniform(0, QtWidget(*bar)->width() - 1), QtWidget(*bar)->height() / 2);
        QTest::mouseClick(MainWindow(), Qt::LeftButton, {}, InWindow(bar, at));
        return QStringLiteral("click on %1 at x %2").arg(QString::fromStdString(bar->Name)).arg(at.x());
    }
    // Found afresh for each drag, since the thumb moves with the position and the range.
    QPoint at = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    const QString what = QStringLiteral("drag of %1").arg(QString::fromStdString(bar->Name));
    QTest::mousePress(MainWindow(), Qt::LeftButton, {}, InWindow(bar, at));
    for (int moves = Uniform(1, 4); moves > 0; --moves) {
        // Up to 20 pixels past either end, so drags beyond the bar occur too; y stays at the
        // thumb's centre.
        at.setX(Uniform(-20, QtWidget(*bar)->width() + 20));
        QTest::mouseMove(MainWindow(), InWindow(bar, at));
        // Runs while the button is still held, so a caller can check the state in the middle of a
        // drag.
        if (AfterMove)
            AfterMove(what + QStringLiteral(" to x %1").arg(at.x()));
    }
    // Released at the last point moved to, so the release adds no movement of its own.
    QTest::mouseRelease(MainWindow(), Qt::LeftButton, {}, InWindow(bar, at));
    return what;
}
