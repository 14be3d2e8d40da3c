// SPDX-License-Identifier: MIT
#pragma once
// A seeded run of random real input on the shown main window, checking the
// window's agreement with itself along the way: the one loop behind the
// invariant test and the long soak, which differ only in these settings.

struct TRandomRun {
    unsigned Seed = 0;
    int EventCount = 0;
    // The picture is compared with a fresh frame after every Nth event (and
    // at the end); bars, variables, labels and ranges after every event and
    // between the moves of a drag.
    int PictureEvery = 1;
    // Resident memory after WarmUp events may grow by at most GrowthKiB by
    // the end; WarmUp < 0 leaves memory alone. Not checked under the
    // sanitizers, which hold freed memory back on purpose.
    int WarmUp = -1;
    long GrowthKiB = 0;
};

// Shows a fresh window, sends the run's events and fails the current test
// at the first disagreement (naming seed, event and what it was), on any
// box other than the author's, when too few events moved a bar to prove
// anything, or when memory grew past the bound.
void RunRandomInput(const TRandomRun& Run);
