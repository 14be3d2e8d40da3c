// SPDX-License-Identifier: MIT
#include "platform/qt/WindowPlace.h"

#include <QPoint>
#include <QRect>

#include <algorithm>

namespace {

long long Share(const QRect& Frame, const QRect& Area)
{
    const QRect common = Frame & Area;
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// Holds another of Areas wholly: the X server keeps its output's own
// monitor over the monitors a user splits it into (xrandr --setmonitor).
bool HoldsAnother(const std::vector<QRect>& Areas, std::size_t Index)
{
    for (std::size_t i = 0; i < Areas.size(); ++i)
        if (i != Index && Areas[Index].contains(Areas[i]) && Areas[i] != Areas[Index])
            return true;
    return false;
}

} // namespace

int HoldingMost(const QRect& Frame, const std::vector<QRect>& Areas)
{
    // The finer division first: an area holding others counts only where
    // none of the rest holds any of the frame.
    for (const bool containers : {false, true}) {
        int best = -1;
        long long most = 0;
        for (std::size_t i = 0; i < Areas.size(); ++i) {
            if (HoldsAnother(Areas, i) != containers)
                continue;
            if (const long long share = Share(Frame, Areas[i]); share > most) {
                most = share;
                best = static_cast<int>(i);
            }
        }
        if (best >= 0)
            return best;
    }
    return -1;
}

namespace {

// One axis: the least move that keeps [Start, Start + Length) within
// [AreaStart, AreaStart + AreaLength), or AreaStart when it cannot fit.
int FitAxis(int Start, int Length, int AreaStart, int AreaLength)
{
    return std::max(AreaStart, std::min(Start, AreaStart + AreaLength - Length));
}

} // namespace

QPoint FitOnArea(const QRect& Frame, const QRect& Area)
{
    if (Area.isEmpty())
        return Frame.topLeft();
    return {FitAxis(Frame.x(), Frame.width(), Area.x(), Area.width()),
            FitAxis(Frame.y(), Frame.height(), Area.y(), Area.height())};
}
