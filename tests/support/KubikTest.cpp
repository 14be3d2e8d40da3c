// SPDX-License-Identifier: MIT
#include "tests/support/KubikTest.h"

#include "geometry/TrigTables.h"
#include "geometry/ViewState.h"
#include "platform/base/raster/Canvas.h"
#include "platform/qt/QtPeer.h"
#include "platform/forms/application/Application.h"
#include "render/Cube.h"
#include "ui/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <vector>

void StopKubik()
{
    delete Form1; // and Form1 is null again
    AngleX = AngleY = AngleZ = Distance = CubeSize = 0;
    for (int i = 0; i < 360; ++i) {
        SinTable.Set(i, 0);
        CosTable.Set(i, 0);
    }
}

void StartKubik()
{
    if (!Application) {
        new TApplication; // for the rest of the run, unless a test frees it
        Application->Initialize();
    }
    StopKubik();
    Application->CreateForm(Form1);
}

void ShowKubik()
{
    StartKubik();
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(QtWindow(*Form1)));
}

namespace {

// A bar and the label that shows its value.
struct TBarRow {
    TScrollBar* Bar;
    TLabel* Value;
};

bool SameRow(const TControl* A, const TControl* B)
{
    return A->Top() < B->Top() + B->Height() && B->Top() < A->Top() + A->Height();
}

// The form's bars in tab order, each with the value label on its caption's
// row; the caption is the label whose FocusControl is the bar. A form of
// another shape stops the test run, naming what it lacks.
std::vector<TBarRow> BarRows()
{
    if (!Form1)
        qFatal("no Form1: start the window first");
    std::vector<TScrollBar*> bars;
    std::vector<TLabel*> labels;
    for (int i = 0; i < Form1->ComponentCount(); ++i) {
        if (auto* bar = dynamic_cast<TScrollBar*>(Form1->Components(i)))
            bars.push_back(bar);
        else if (auto* label = dynamic_cast<TLabel*>(Form1->Components(i)))
            labels.push_back(label);
    }
    std::stable_sort(bars.begin(), bars.end(),
                     [](const TScrollBar* A, const TScrollBar* B) { return A->TabOrder() < B->TabOrder(); });
    if (bars.size() != 5)
        qFatal("the form has %zu scroll bars; the tests expect five", bars.size());
    std::vector<TBarRow> rows;
    for (TScrollBar* bar : bars) {
        std::vector<TLabel*> captions, values;
        for (TLabel* label : labels)
            if (label->FocusControl() == bar)
                captions.push_back(label);
        if (captions.size() != 1)
            qFatal("%s has %zu caption labels (FocusControl), not one", bar->Name.c_str(), captions.size());
        for (TLabel* label : labels)
            if (!label->FocusControl() && SameRow(label, captions.front()))
                values.push_back(label);
        if (values.size() != 1)
            qFatal("the row of %s's caption %s has %zu labels without a FocusControl, not one", bar->Name.c_str(),
                   captions.front()->Name.c_str(), values.size());
        rows.push_back({bar, values.front()});
    }
    return rows;
}

TBarRow BarRow(int Index)
{
    if (Index < 1 || Index > 5)
        qFatal("there is no bar %d; they are 1 to 5", Index);
    return BarRows()[static_cast<std::size_t>(Index - 1)];
}

} // namespace

TScrollBar* Bar(int Index)
{
    return BarRow(Index).Bar;
}

TLabel* ValueLabel(int Index)
{
    return BarRow(Index).Value;
}

QString PictureDifference(const TBitmap& Actual, const TBitmap& Expected)
{
    if (Actual.Width() != Expected.Width() || Actual.Height() != Expected.Height())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(Actual.Width())
            .arg(Actual.Height())
            .arg(Expected.Width())
            .arg(Expected.Height());
    for (int y = 0; y < Actual.Height(); ++y)
        for (int x = 0; x < Actual.Width(); ++x)
            if (Actual.Pixel(x, y) != Expected.Pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(Actual.Pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(Expected.Pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

const TBitmap& Picture()
{
    if (!Form1 || !Form1->Image1->Bitmap())
        qFatal("Image1 has no picture");
    return *Form1->Image1->Bitmap();
}

QScreen* ScreenNamed(const QString& Name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == Name)
            return screen;
    return nullptr;
}

void MoveOntoScreen(QScreen* Screen)
{
    QWidget* window = QtWindow(*Form1);
    const QPoint to = Screen->geometry().topLeft() + window->pos() - window->screen()->geometry().topLeft();
    window->move(to);
    // Qt 6.8's test platform tells of the new screen inside the move, before
    // the widget has its new place; the relayout the new density makes then
    // resizes the window where it was. A second move, within the screen it
    // now has, lands.
    if (window->pos() != to)
        window->move(to);
}

TBitmap FreshFrame()
{
    TBitmap& live = Form1->Image1->Canvas()->BitmapForWriting();
    const TBitmap kept = live;
    DrawCube(CubeSize);
    TBitmap fresh = live;
    live = kept;
    return fresh;
}

TBoxWatcher::TBoxWatcher()
{
    connect(&FTimer, &QTimer::timeout, this, &TBoxWatcher::Poll);
    FTimer.start(10);
}

void TBoxWatcher::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    TSeenBox seen;
    seen.Title = box->windowTitle();
    seen.Text = box->text();
    seen.Icon = box->icon();
    const auto buttons = box->buttons();
    seen.ButtonCount = static_cast<int>(buttons.size());
    if (!buttons.isEmpty())
        seen.ButtonText = buttons.front()->text();
    Seen.push_back(seen);
    if (Answer)
        Answer();
    else if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->close();
}
