// SPDX-License-Identifier: MIT
#pragma once
// Seeded, reproducible real input on the shown main window: keys on the
// focused control, Tab and Shift+Tab, clicks anywhere along a bar, thumb
// drags, and now and then Space (the author's box, if the button has the
// focus; a TBoxWatcher must answer it).
#include <QRect>
#include <QString>
#include <QStyle>

#include <functional>
#include <random>

class TScrollBar;

// Where a part of the bar (thumb, arrows, trough) lies, in the bar's own
// coordinates, as its style lays it out now.
QRect ScrollBarPart(TScrollBar* Bar, QStyle::SubControl Part);

// Empty while bars, variables, labels, the distance range and (if asked)
// the picture all agree; otherwise the first disagreement.
QString Inconsistency(bool CheckPicture = true);

class TRandomInput {
public:
    explicit TRandomInput(unsigned Seed) : FRandom(Seed) {}
    // Sends one event (a drag: press, moves, release) and says what it was.
    // Between the moves of a drag, AfterMove runs if set.
    QString Next();
    std::function<void(const QString&)> AfterMove;

private:
    int Uniform(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }
    std::mt19937 FRandom;
};
