/*
 * Shows a bitmap that drawing code fills through a canvas. The first Canvas() call creates both
 * and ties the canvas's OnChange to the widget's update(), which makes Qt call paintEvent later to
 * copy the pixels out. Until that call the widget draws nothing.
 */
#include "platform/Image.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

class TImage::TWidget : public QWidget {
public:
    TWidget(TImage* AOwner, QWidget* AParent) : QWidget(AParent), FOwner(AOwner)
    {
        setFocusPolicy(Qt::NoFocus);
        // The bitmap may not cover the whole widget, so Qt must still paint what lies beneath.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        const TBitmap* bitmap = FOwner->Bitmap();
        if (!bitmap)
            return;
        // A view of our pixels, not a copy.
        const QImage view(reinterpret_cast<const uchar*>(bitmap->Bits()), bitmap->Width(), bitmap->Height(),
                          bitmap->Width() * 4, QImage::Format_RGB32);
        QPainter painter(this);
        painter.setClipRegion(Event->region());
        painter.drawImage(0, 0, view);
    }

private:
    TImage* FOwner;
};

TImage::TImage(TComponent* AOwner, QWidget* AParent) : TControl(AOwner, new TWidget(this, AParent)) {}

TImage::~TImage() = default;

TCanvas* TImage::Canvas()
{
    if (!FCanvas) {
        FBitmap = std::make_unique<TBitmap>(Width(), Height());
        // The canvas is built on *FBitmap, so the bitmap has to exist first.
        FCanvas = std::make_unique<TCanvas>(*FBitmap);
        QWidget* widget = Widget();
        // update() only queues a paint, so a run of changes can end in one repaint.
        FCanvas->OnChange = [widget] { widget->update(); };
    }
    return FCanvas.get();
}
