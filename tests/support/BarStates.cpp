// SPDX-License-Identifier: MIT
#include "tests/support/BarStates.h"

#include "platform/forms/objects/ScrollBar.h"
#include "platform/qt/QtPeer.h"
#include "tests/support/KubikTest.h"
#include "tests/support/RandomInput.h"

#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

// Puts the size bar into one requested look, grabs its pixels together with the thumb's rectangle,
// and then undoes the change. The image-only call runs the same sequence and drops the rectangle.
// Since all calls share one live bar, each sets position 50 first and ends by restoring position
// and focus.
const char* NameOf(TBarState State)
{
    switch (State) {
    case TBarState::Plain: return "plain";
    case TBarState::Focused: return "focused";
    case TBarState::SubDown: return "left arrow down";
    case TBarState::AddDown: return "right arrow down";
    case TBarState::ThumbDown: return "thumb down";
    case TBarState::SubPageDown: return "trough left of the thumb down";
    case TBarState::AddPageDown: return "trough right of the thumb down";
    case TBarState::Disabled: return "disabled";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return "?";
}

QImage GrabbedBar(TBarState State)
{
    return GrabbedBarAndThumb(State).Image;
}

TBarGrab GrabbedBarAndThumb(TBarState State)
{
    auto* widget = static_cast<QScrollBar*>(QtWidget(*Bar(5)));
    Bar(5)->SetPosition(50);
    // The braces evaluate left to right, so the pixels are taken before the thumb is measured,
    // both in the same state.
    const auto grabbed = [&] {
        return TBarGrab{widget->grab().toImage().convertToFormat(QImage::Format_RGB32),
                        ScrollBarPart(Bar(5), QStyle::SC_ScrollBarSlider)};
    };
    // The point is fixed before the press, because the press may move the thumb; the grab must
    // come before the release, which ends the pressed look.
    const auto held = [&](QStyle::SubControl Part) {
        const QPoint at = ScrollBarPart(Bar(5), Part).center();
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        const TBarGrab image = grabbed();
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
        return image;
    };
    TBarGrab image;
    switch (State) {
    case TBarState::Plain: image = grabbed(); break;
    case TBarState::Focused:
        widget->setFocus();
        image = grabbed();
        break;
    case TBarState::SubDown: image = held(QStyle::SC_ScrollBarSubLine); break;
    case TBarState::AddDown: image = held(QStyle::SC_ScrollBarAddLine); break;
    case TBarState::ThumbDown: image = held(QStyle::SC_ScrollBarSlider); break;
    case TBarState::SubPageDown: image = held(QStyle::SC_ScrollBarSubPage); break;
    case TBarState::AddPageDown: image = held(QStyle::SC_ScrollBarAddPage); break;
    case TBarState::Disabled:
        widget->setEnabled(false);
        image = grabbed();
        // Without this the bar would stay disabled for the next call.
        widget->setEnabled(true);
        break;
    }
    Bar(5)->SetPosition(50);
    Bar(1)->SetFocus(); // a click focuses the bar too
    return image;
}
