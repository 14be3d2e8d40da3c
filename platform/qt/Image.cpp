// SPDX-License-Identifier: MIT
#include "platform/qt/Image.h"

#include "platform/base/Bitmap.h"
#include "platform/base/Canvas.h"
#include "platform/qt/DisplayScale.h"
#include "platform/qt/ErrorNet.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

class TImage::TWidget : public QWidget {
public:
    TImage* Owner() const { return FOwner; }
    TWidget(TImage* AOwner, QWidget* AParent) : QWidget(AParent), FOwner(AOwner)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

    // Where the bitmap's top left falls, in this widget's logical pixels: the
    // widget stands on the logical grid, the bitmap on the device one.
    void SetOrigin(QPointF Origin) { FOrigin = Origin; }

    // A frame reports a dozen changed parts, most inside the ones before:
    // one growing rectangle spares Qt most of its region arithmetic.
    // Part is in the bitmap's pixels.
    void Invalidate(const QRect& Part)
    {
        const qreal ratio = devicePixelRatioF();
        const QRect logical =
            QRectF(FOrigin + QPointF(Part.topLeft()) / ratio, QSizeF(Part.size()) / ratio).toAlignedRect();
        if (FPending.contains(logical))
            return;
        FPending |= logical;
        update(FPending);
    }

    // A frame is a dozen canvas operations: readers hear of the new
    // description once, when the handler that drew it has finished.
    void AnnounceChange()
    {
        if (FAnnouncing || !QAccessible::isActive())
            return;
        FAnnouncing = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FAnnouncing = false;
                Contain([this] {
                    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
                    QAccessible::updateAccessibility(&changed);
                });
            },
            Qt::QueuedConnection);
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        Contain([this, Event] { Paint(*Event); });
    }

private:
    void Paint(const QPaintEvent& Event)
    {
        FPending = QRect();
        const TBitmap* bitmap = FOwner->Bitmap();
        if (!bitmap)
            return;
        // A view of our pixels, not a copy, one to a device pixel.
        QImage view(reinterpret_cast<const uchar*>(bitmap->Bits()), bitmap->Width(), bitmap->Height(),
                    bitmap->Width() * 4, QImage::Format_RGB32);
        const qreal ratio = devicePixelRatioF();
        view.setDevicePixelRatio(ratio);
        QPainter painter(this);
        // Only the parts that changed: a frame usually changes little. Each
        // is copied whole device pixels to whole device pixels, never resampled.
        for (const QRect& part : Event.region()) {
            const QRect source = QRectF((QPointF(part.topLeft()) - FOrigin) * ratio, QSizeF(part.size()) * ratio)
                                     .toAlignedRect()
                                     .intersected(view.rect());
            if (!source.isEmpty())
                painter.drawImage(FOrigin + QPointF(source.topLeft()) / ratio, view, source);
        }
    }

    TImage* FOwner;
    QPointF FOrigin;
    QRect FPending; // asked for since the last paint
    bool FAnnouncing = false;
};

namespace {

class TAccessibleImage : public QAccessibleWidget {
public:
    TAccessibleImage(QWidget* Widget, TImage* Image) : QAccessibleWidget(Widget, QAccessible::Graphic), FImage(Image) {}

    // A description that fails is shown as an error, and the reader gets
    // what a picture without one gives. Readers ask again and again (one may
    // while that error's box is up): they get the same, and no second box.
    QString text(QAccessible::Text Kind) const override
    {
        if (Kind != QAccessible::Description || !FImage->OnDescribe || FDescribing)
            return QAccessibleWidget::text(Kind);
        FDescribing = true;
        const QString described =
            Contain([this] { return QString::fromStdString(FImage->OnDescribe()); }, QAccessibleWidget::text(Kind));
        FDescribing = false;
        return described;
    }

private:
    TImage* FImage;
    mutable bool FDescribing = false;
};

} // namespace

TImage::TImage(const TOwnerKey& Key) : TControl(Key, [this](QWidget* Parent) { return new TWidget(this, Parent); })
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* Object) -> QAccessibleInterface* {
            if (auto* widget = dynamic_cast<TWidget*>(Object))
                return new TAccessibleImage(widget, widget->Owner());
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

void TImage::SetHint(const std::string& Value)
{
    Widget()->setAccessibleName(QString::fromStdString(Value));
}

TImage::~TImage() = default;

void TImage::Place(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The bitmap is as large as the control; a control scaled to another
    // density starts a blank one of its new size, for its owner to draw.
    if (FBitmap && (FBitmap->Width() != AWidth || FBitmap->Height() != AHeight)) {
        FCanvas.reset();
        FBitmap.reset();
    }
    // The widget covers the control's device pixels; the bitmap is drawn
    // at their exact place inside it.
    auto* widget = static_cast<TWidget*>(Widget());
    const double ratio = DeviceRatioOf(widget);
    const int left = static_cast<int>(std::floor(ALeft / ratio));
    const int top = static_cast<int>(std::floor(ATop / ratio));
    const int right = static_cast<int>(std::ceil((ALeft + AWidth) / ratio));
    const int bottom = static_cast<int>(std::ceil((ATop + AHeight) / ratio));
    widget->SetOrigin(QPointF(ALeft / ratio - left, ATop / ratio - top));
    widget->setGeometry(left, top, right - left, bottom - top);
    widget->update();
}

TCanvas* TImage::Canvas()
{
    if (!FCanvas) {
        FBitmap = std::make_unique<TBitmap>(Width(), Height());
        FCanvas = std::make_unique<TCanvas>(*FBitmap);
        auto* widget = static_cast<TWidget*>(Widget());
        // The bitmap covers the control: nothing beneath needs painting.
        const double ratio = DeviceRatioOf(widget);
        widget->setAttribute(Qt::WA_OpaquePaintEvent,
                             widget->width() * ratio <= Width() && widget->height() * ratio <= Height());
        TCanvas* canvas = FCanvas.get();
        FCanvas->OnChange = [widget, canvas] {
            const TRect r = canvas->ChangedRect();
            if (!r.Empty())
                widget->Invalidate(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
            widget->AnnounceChange();
        };
    }
    return FCanvas.get();
}
