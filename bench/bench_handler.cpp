// SPDX-License-Identifier: MIT
// One bar change as the user makes it, next to the DrawCube inside it: a key
// event delivered to ScrollBar1's widget, the handler it runs, and the paint
// of every widget that change made dirty into the offscreen backing store.
// Counts which widgets paint, since every extra one is paid on each key.
#include "bench/PairedTiming.h"
#include "bench/StockForm.h"
#include "bench/WindowBench.h"

#include "geometry/ViewState.h"
#include "platform/base/raster/Bitmap.h"
#include "platform/qt/QtPeer.h"
#include "platform/base/raster/Canvas.h"
#include "platform/forms/objects/Button.h"
#include "platform/forms/objects/Image.h"
#include "platform/forms/objects/Label.h"
#include "platform/forms/objects/ScrollBar.h"
#include "render/Cube.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace {

// Counts paint events per widget while Counting is set.
class TPaintCounter : public QObject {
public:
    bool Counting = false;
    std::map<const QObject*, long> Paints;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Counting && Event->type() == QEvent::Paint)
            ++Paints[Watched];
        return false;
    }
};

TPaintCounter* Counter = nullptr;

// Context switches of all our threads so far: Qt's raster engine hands
// large span batches to its thread pool, and each hand-off costs wake-ups.
long ContextSwitches()
{
    long total = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        std::ifstream status(std::string("/proc/self/task/") + task->d_name + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(24));
    }
    closedir(tasks);
    return total;
}

std::string NameOf(const QObject* Widget)
{
    const std::pair<const char*, TControl*> controls[] = {
        {"Image1", Form1->Image1},         {"ScrollBar1", Form1->ScrollBar1}, {"ScrollBar2", Form1->ScrollBar2},
        {"ScrollBar3", Form1->ScrollBar3}, {"ScrollBar4", Form1->ScrollBar4}, {"ScrollBar5", Form1->ScrollBar5},
        {"Label1", Form1->Label1},         {"Label2", Form1->Label2},         {"Label3", Form1->Label3},
        {"Label4", Form1->Label4},         {"Label5", Form1->Label5},         {"Label6", Form1->Label6},
        {"Label7", Form1->Label7},         {"Label8", Form1->Label8},         {"Label9", Form1->Label9},
        {"Label10", Form1->Label10},       {"Button1", Form1->Button1},
    };
    for (const auto& [name, control] : controls)
        if (QtWidget(*control) == Widget)
            return name;
    if (Widget == QtClientArea(*Form1))
        return "ClientArea";
    if (Widget == QtWindow(*Form1))
        return "Window";
    return Widget->metaObject()->className();
}

void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Right and Left in turn, so the angle goes 0, 1, 0, …
void PressArrow(benchmark::IterationCount Iteration)
{
    QWidget* bar = QtWidget(*Form1->ScrollBar1);
    const Qt::Key key = Iteration % 2 == 0 ? Qt::Key_Right : Qt::Key_Left;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
}

// Key plus paint against DrawCube plus nothing: DrawCube's own paint is
// flushed outside the clock, so neither side pays for the other.
void ChangeOverDrawCube(benchmark::State& State)
{
    Settle();
    const int before = Form1->ScrollBar1->Position();
    double handler = 0, paint = 0, drawCube = 0;
    Counter->Paints.clear();
    benchmark::IterationCount i = 0;
    // Over the whole run: reading them between changes would flush the
    // caches the change then runs in. DrawCube alone switches no thread.
    const long switchesBefore = ContextSwitches();
    for (auto _ : State) {
        const auto change = [&] {
            Counter->Counting = true;
            handler += bench::TimeNs([&] { PressArrow(i); });
            paint += bench::TimeNs([] { QCoreApplication::processEvents(); });
            Counter->Counting = false;
        };
        const auto alone = [&] {
            drawCube += bench::TimeNs([] { DrawCube(CubeSize); });
            Settle();
        };
        if (i % 4 < 2) { // pairs of keys, so both orders see both keys
            change();
            alone();
        } else {
            alone();
            change();
        }
        ++i;
    }
    const long switches = ContextSwitches() - switchesBefore;
    Settle();
    if (Form1->ScrollBar1->Position() != before && Form1->ScrollBar1->Position() != before + 1)
        State.SkipWithError("the keys did not step ScrollBar1 back and forth");
    const double n = static_cast<double>(State.iterations());
    State.counters["handler_ns"] = handler / n;
    State.counters["paint_ns"] = paint / n;
    State.counters["drawcube_ns"] = drawCube / n;
    State.counters["ratio"] = (handler + paint) / drawCube;
    State.counters["switches_per_change"] = static_cast<double>(switches) / n;
    std::string painted;
    for (const auto& [widget, count] : Counter->Paints) {
        const std::string name = NameOf(widget);
        State.counters["paints_" + name] = static_cast<double>(count) / n;
        painted += (painted.empty() ? "" : " ") + name;
    }
    State.SetLabel("painted: " + painted);
}

void BM_BarChangeOverDrawCube(benchmark::State& State)
{
    ChangeOverDrawCube(State);
}
BENCHMARK(BM_BarChangeOverDrawCube);

// Makes Window the active window with its bar focused, outside the clock:
// each form's bar paints as the focused bar in the active window.
bool Activate(QWidget* Window, QWidget* Bar)
{
    Window->activateWindow();
    Bar->setFocus();
    for (int k = 0; k < 100 && !(QApplication::activeWindow() == Window && Bar->hasFocus()); ++k)
        QCoreApplication::processEvents();
    Settle();
    return Bar->hasFocus();
}

void SendKey(QWidget* Bar, Qt::Key Key)
{
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier);
    QApplication::sendEvent(Bar, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier);
    QApplication::sendEvent(Bar, &release);
}

// Both forms at one position showing one picture.
bool ShowTheSame(TStockForm& Stock)
{
    Settle();
    const TBitmap& image1 = Picture();
    const QImage kubik(reinterpret_cast<const uchar*>(image1.Bits()), image1.Width(), image1.Height(),
                       image1.Width() * 4, QImage::Format_RGB32);
    return Form1->ScrollBar1->Position() == Stock.Bar()->value() &&
           Stock.Picture().convertToFormat(QImage::Format_RGB32) == kubik;
}

// The same key on Kubik's ScrollBar1 and on the stock form's bar, each
// delivered and painted (key, handler, repaint of what it made dirty), in
// alternating order. Each side runs in its own window, activated before its
// turn.
void BM_BarChangeOverStockForm(benchmark::State& State)
{
    TStockForm stock;
    stock.Window()->show();
    if (!QTest::qWaitForWindowExposed(stock.Window())) {
        State.SkipWithError("the stock form was never exposed");
        return;
    }
    QWidget* kubikBar = QtWidget(*Form1->ScrollBar1);
    // Same work on both sides: checked at size 50, where every degree shows
    // (at 10 one degree either way looks the same), then back at the start.
    const Integer size = CubeSize;
    bool same = true;
    for (const Integer checked : {Integer{50}, size}) {
        CubeSize = checked;
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
            SendKey(kubikBar, key);
            SendKey(stock.Bar(), key);
            same = ShowTheSame(stock) && same;
        }
    }
    if (!same) {
        State.SkipWithError("the stock form shows another position or picture than Kubik's");
        return;
    }
    const int before = Form1->ScrollBar1->Position();
    bool focused = true;
    double kubik = 0, stockForm = 0;
    benchmark::IterationCount i = 0;
    for (auto _ : State) {
        const Qt::Key key = i % 2 == 0 ? Qt::Key_Right : Qt::Key_Left;
        const auto change = [&](QWidget* Window, QWidget* Bar, double& Sum) {
            focused = Activate(Window, Bar) && focused;
            Sum += bench::TimeNs([&] {
                SendKey(Bar, key);
                QCoreApplication::processEvents();
            });
        };
        if (i % 4 < 2) {
            change(QtWindow(*Form1), kubikBar, kubik);
            change(stock.Window(), stock.Bar(), stockForm);
        } else {
            change(stock.Window(), stock.Bar(), stockForm);
            change(QtWindow(*Form1), kubikBar, kubik);
        }
        ++i;
    }
    const int after = Form1->ScrollBar1->Position();
    if (!focused)
        State.SkipWithError("a bar had no focus in its active window during its change");
    else if (!ShowTheSame(stock) || (after != before && after != before + 1))
        State.SkipWithError("the keys did not step both bars back and forth together");
    const double n = static_cast<double>(State.iterations());
    State.counters["kubik_ns"] = kubik / n;
    State.counters["stock_ns"] = stockForm / n;
    State.counters["ratio"] = kubik / stockForm;
    stock.Window()->hide();
    Activate(QtWindow(*Form1), kubikBar);
}
BENCHMARK(BM_BarChangeOverStockForm);

// What-if: Image1 declared opaque, so the area beneath it is not painted
// first. The attribute is put back afterwards.
void BM_BarChangeOverDrawCube_OpaqueImage(benchmark::State& State)
{
    QWidget* image = QtWidget(*Form1->Image1);
    const bool was = image->testAttribute(Qt::WA_OpaquePaintEvent);
    image->setAttribute(Qt::WA_OpaquePaintEvent, true);
    ChangeOverDrawCube(State);
    image->setAttribute(Qt::WA_OpaquePaintEvent, was);
}
BENCHMARK(BM_BarChangeOverDrawCube_OpaqueImage);

// DrawCube on the shown window against clearing its bitmap: what the
// repaint requests made while drawing add to the frame (compare
// bench_frame's hidden-window figure). Arg: 0 the start state, 1 size 500
// at the nearest distance.
void BM_DrawCubeShownOverFill(benchmark::State& State)
{
    const Integer keep[2] = {CubeSize, Distance};
    if (State.range(0) == 1) {
        CubeSize = 500;
        Distance = 871;
    }
    State.SetLabel(State.range(0) == 1 ? "size 500" : "start");
    Settle();
    bench::TPair pair;
    benchmark::IterationCount i = 0;
    for (auto _ : State) {
        pair.Run(i++, [] { Form1->Image1->Canvas()->BitmapForWriting().Fill(0xFFFFFFFFu); }, [] { DrawCube(CubeSize); });
        Settle();
    }
    pair.Report(State, "drawcube", "fill");
    CubeSize = keep[0];
    Distance = keep[1];
    DrawCube(CubeSize);
    Settle();
}
BENCHMARK(BM_DrawCubeShownOverFill)->Arg(0)->Arg(1);

// Where the paint goes: one widget repainted at once (with whatever beneath
// it must paint first) against DrawCube. Arg: 0 Image1, 1 Label7,
// 2 ScrollBar1 (focused), 3 ScrollBar2.
void BM_RepaintOneOverDrawCube(benchmark::State& State)
{
    TControl* controls[] = {Form1->Image1, Form1->Label7, Form1->ScrollBar1, Form1->ScrollBar2};
    const char* names[] = {"Image1", "Label7", "ScrollBar1", "ScrollBar2"};
    QWidget* widget = QtWidget(*controls[State.range(0)]);
    State.SetLabel(names[State.range(0)]);
    Settle();
    constexpr int Counted = 50; // untimed: reading the counts costs more than a repaint
    const long before = ContextSwitches();
    for (int k = 0; k < Counted; ++k)
        widget->repaint();
    State.counters["switches_per_repaint"] = static_cast<double>(ContextSwitches() - before) / Counted;
    bench::TPair pair;
    benchmark::IterationCount i = 0;
    for (auto _ : State) {
        pair.Run(i++, [] { DrawCube(CubeSize); }, [&] { widget->repaint(); });
        Settle();
    }
    pair.Report(State, "repaint", "drawcube");
}
BENCHMARK(BM_RepaintOneOverDrawCube)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

} // namespace

int main(int argc, char** argv)
{
    if (!StartWindowBench(argc, argv))
        return 1;
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(QtWindow(*Form1))) {
        std::fprintf(stderr, "bench_handler: the window was never exposed\n");
        return 1;
    }
    // The key goes to the focused bar in real use, and a focused bar paints
    // its focus mark.
    Form1->ScrollBar1->SetFocus();
    if (!QTest::qWaitForWindowActive(QtWindow(*Form1)) || !Form1->ScrollBar1->Focused())
        std::fprintf(stderr, "bench_handler: ScrollBar1 has no focus; its focus mark is not painted\n");
    TPaintCounter counter;
    Counter = &counter;
    qApp->installEventFilter(&counter);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qApp->removeEventFilter(&counter);
    StopKubik();
    return 0;
}
