// SPDX-License-Identifier: MIT
#pragma once
// Probes the window tests put between the platform and the handlers: what
// ran, in which order, what each drawing operation saw, and which boxes
// came up.
#include "geometry/ViewState.h"
#include "platform/base/raster/Canvas.h"
#include "platform/qt/QtPeer.h"
#include "platform/forms/objects/ScrollBar.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QString>
#include <QTest>

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Counts a bar's handler runs (with the position each saw) by wrapping its
// OnChange; After runs once the original handler has returned.
class TChangeCounter {
public:
    explicit TChangeCounter(TScrollBar* ABar) : FBar(ABar), FOriginal(ABar->OnChange)
    {
        FBar->OnChange = [this](TObject* Sender) {
            Positions.push_back(FBar->Position());
            FOriginal(Sender);
            if (After)
                After();
        };
    }
    ~TChangeCounter() { FBar->OnChange = FOriginal; }
    TChangeCounter(const TChangeCounter&) = delete;
    TChangeCounter& operator=(const TChangeCounter&) = delete;

    std::vector<int> Positions;
    std::function<void()> After;

private:
    TScrollBar* FBar;
    TNotifyEvent FOriginal;
};

// Records (CubeSize, Distance) at every drawing operation on Image1.
class TDrawRecorder {
public:
    TDrawRecorder() : FCanvas(Form1->Image1->Canvas()), FOriginal(FCanvas->OnChange)
    {
        FCanvas->OnChange = [this] {
            States.emplace_back(CubeSize, Distance);
            if (FOriginal)
                FOriginal();
        };
    }
    ~TDrawRecorder() { FCanvas->OnChange = FOriginal; }
    TDrawRecorder(const TDrawRecorder&) = delete;
    TDrawRecorder& operator=(const TDrawRecorder&) = delete;

    std::vector<std::pair<int, int>> States;

private:
    TCanvas* FCanvas;
    std::function<void()> FOriginal;
};

// Empty while the picture is the frame of the current state; an error in
// drawing that frame is reported, not let through to abort the whole run.
inline QString StaleFrame()
{
    try {
        return PictureDifference(Picture(), FreshFrame());
    } catch (const std::exception& e) {
        return QStringLiteral("drawing the current state fails: ") + QString::fromUtf8(e.what());
    }
}

// For a test's init(): a fresh window, shown and active, and a watcher
// that answers every box, so an unexpected one fails the test instead of
// blocking it.
inline void OpenWatchedWindow(std::unique_ptr<TBoxWatcher>& Boxes)
{
    Boxes = std::make_unique<TBoxWatcher>();
    ShowKubik();
    QVERIFY(QTest::qWaitForWindowActive(QtWindow(*Form1)));
}

// For its cleanup(): the window freed; any box the test did not take from
// the watcher's Seen fails it.
inline void CloseWatchedWindow(std::unique_ptr<TBoxWatcher>& Boxes)
{
    const std::vector<TSeenBox> unexpected = std::exchange(Boxes->Seen, {});
    Boxes.reset();
    StopKubik();
    for (const TSeenBox& box : unexpected)
        QFAIL(qPrintable(QStringLiteral("unexpected box: ") + box.Text));
}
