// SPDX-License-Identifier: MIT
#include "tests/support/KubikTest.h"

#include "geometry/TrigTables.h"
#include "geometry/ViewState.h"
#include "platform/base/Canvas.h"
#include "platform/qt/Application.h"
#include "render/Cube.h"
#include "ui/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

void StopKubik()
{
    delete Form1;
    Form1 = nullptr;
    AngleX = AngleY = AngleZ = Distance = CubeSize = 0;
    for (int i = 0; i < 360; ++i) {
        SinTable.Set(i, 0);
        CosTable.Set(i, 0);
    }
}

void StartKubik()
{
    static TApplication* application = nullptr;
    if (!application) {
        application = new TApplication;
        Application->Initialize();
    }
    StopKubik();
    Application->CreateForm(Form1);
}

void ShowKubik()
{
    StartKubik();
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1->Window()));
}

TScrollBar* Bar(int Index)
{
    TScrollBar* const bars[] = {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3, Form1->ScrollBar4,
                                Form1->ScrollBar5};
    return bars[Index - 1];
}

TLabel* ValueLabel(int Index)
{
    TLabel* const labels[] = {Form1->Label7, Form1->Label8, Form1->Label9, Form1->Label10, Form1->Label6};
    return labels[Index - 1];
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
