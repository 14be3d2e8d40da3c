// SPDX-License-Identifier: MIT
#include "bench/StockForm.h"

#include "geometry/ViewState.h"
#include "platform/base/raster/Bitmap.h"
#include "platform/qt/QtPeer.h"
#include "platform/base/raster/Canvas.h"
#include "platform/forms/objects/Image.h"
#include "render/Cube.h"
#include "ui/Unit1.h"

#include <QImage>
#include <QPixmap>

#include <utility>

TStockForm::TStockForm()
    : FBar(new QScrollBar(Qt::Horizontal, &FWindow)), FValue(new QLabel(&FWindow)),
      FPicture(new QLabel(&FWindow)), FImage(&Form1->Make<TImage>())
{
    QtWidget(*FImage)->hide(); // drawn on, never shown
    FWindow.setWindowTitle(QStringLiteral("stock form"));
    FWindow.resize(QtClientArea(*Form1)->size());
    const auto place = [](QWidget* Widget, const TControl* Like) {
        Widget->setGeometry(Like->Left(), Like->Top(), Like->Width(), Like->Height());
    };
    place(FBar, Form1->ScrollBar1);
    FBar->setRange(Form1->ScrollBar1->Min(), Form1->ScrollBar1->Max());
    FBar->setValue(Form1->ScrollBar1->Position());
    FBar->setFocusPolicy(Qt::StrongFocus);
    // A horizontal QScrollBar turns Right into a step down; Kubik's bars
    // step up, and both sides must make the same change.
    FBar->setInvertedControls(false);
    // Wide enough for every angle, like the label that fits its caption.
    FValue->move(Form1->Label7->Left(), Form1->Label7->Top());
    FValue->setText(QStringLiteral("359"));
    FValue->adjustSize();
    FValue->setNum(FBar->value());
    place(FPicture, Form1->Image1);
    FImage->SetBounds(0, 0, Form1->Image1->Width(), Form1->Image1->Height());
    FImage->Canvas()->OnChange = nullptr; // nothing to invalidate: the pixmap is set whole
    Change(FBar->value());
    QObject::connect(FBar, &QScrollBar::valueChanged, &FWindow, [this](int Value) { Change(Value); });
}

TStockForm::~TStockForm() = default;

void TStockForm::Change(int Value)
{
    AngleX = Value;
    FValue->setNum(Value);
    struct TRestore {
        TImage* Shown;
        ~TRestore() { Form1->Image1 = Shown; }
    } restore{std::exchange(Form1->Image1, FImage.get())};
    DrawCube(CubeSize);
    const TBitmap& bitmap = *FImage->Bitmap();
    const QImage view(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                      bitmap.Width() * 4, QImage::Format_RGB32);
    FPicture->setPixmap(QPixmap::fromImage(view));
}

QImage TStockForm::Picture() const
{
    return FPicture->pixmap().toImage();
}
