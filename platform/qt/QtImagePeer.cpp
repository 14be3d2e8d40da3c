// SPDX-License-Identifier: MIT
// The image's peer: our bitmap shown one bitmap pixel to one device pixel,
// repainting only what a frame changed.
#include "platform/base/raster/Bitmap.h"
#include "platform/forms/errors/ErrorNet.h"
#include "platform/qt/PaintCopy.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtPeerMakers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <string>

namespace {

class TImageWidget : public QWidget {
public:
    TImageEvents& Events() const { return FEvents; }
    TImageWidget(TImageEvents& AEvents, QWidget* AParent) : QWidget(AParent), FEvents(AEvents)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

    void SetBitmap(const TBitmap* Value) { FBitmap = Value; }
    const TBitmap* Bitmap() const { return FBitmap; }

    // Where the bitmap's top left falls, in this widget's logical pixels: the
    // widget stands on the logical grid, the bitmap on the device one.
    // Ratio is the widget's device ratio where it is placed: a frame's
    // invalidations use it rather than ask Qt a dozen times (each a walk
    // through the screens), and a paint or a new place refreshes it.
    void SetOrigin(QPointF Origin, qreal Ratio)
    {
        FOrigin = Origin;
        FRatio = Ratio;
    }

    // A frame reports a dozen changed parts, most inside the ones before:
    // one growing rectangle spares Qt most of its region arithmetic.
    // Part is in the bitmap's pixels.
    void Invalidate(const QRect& Part)
    {
        // Inside a part already asked for since the last paint: its pixels
        // are in that part's logical rectangle too.
        if (FPendingPart.contains(Part))
            return;
        FPendingPart = FPendingPart.isNull() ? Part : FPendingPart.united(Part);
        const qreal ratio = FRatio;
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
        FPendingPart = QRect();
        const TBitmap* bitmap = FBitmap;
        if (!bitmap)
            return;
        // A view of our pixels, not a copy, one to a device pixel.
        QImage view(reinterpret_cast<const uchar*>(bitmap->Bits()), bitmap->Width(), bitmap->Height(),
                    bitmap->Width() * 4, QImage::Format_RGB32);
        const qreal ratio = devicePixelRatioF();
        if (ratio != FRatio) { // moved where no new place followed: what it was told since is stale
            FRatio = ratio;
            update();
        }
        // Whole device pixels of the window's image: the parts are copied
        // straight in.
        const QPointF origin = FOrigin * ratio;
        const QPoint at = origin.toPoint();
        QPoint offset;
        QPaintDevice* target = redirected(&offset);
        if (origin == QPointF(at) && CopyIntoPaintTarget(target, offset, Event.region(), view, ratio, at))
            return;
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

    TImageEvents& FEvents;
    const TBitmap* FBitmap = nullptr;
    QPointF FOrigin;
    qreal FRatio = 1;
    QRect FPending; // asked for since the last paint
    QRect FPendingPart; // the same, in the bitmap's pixels: one box around all parts
    bool FAnnouncing = false;
};

class TAccessibleImage : public QAccessibleWidget {
public:
    TAccessibleImage(QWidget* Widget, TImageEvents& Events) : QAccessibleWidget(Widget, QAccessible::Graphic), FEvents(Events) {}

    // A description that fails is shown as an error, and the reader gets
    // what a picture without one gives. Readers ask again and again (one may
    // while that error's box is up): they get the same, and no second box.
    QString text(QAccessible::Text Kind) const override
    {
        if (Kind != QAccessible::Description || FDescribing)
            return QAccessibleWidget::text(Kind);
        FDescribing = true;
        const QString described = Contain(
            [this, Kind] {
                std::string text;
                return FEvents.Describe(text) ? QString::fromStdString(text) : QAccessibleWidget::text(Kind);
            },
            QAccessibleWidget::text(Kind));
        FDescribing = false;
        return described;
    }

private:
    TImageEvents& FEvents;
    mutable bool FDescribing = false;
};


class TQtImagePeer final : public TQtControlPeer<TImagePeer> {
public:
    TQtImagePeer(QWidget* Parent, TImageEvents& Events) : TQtControlPeer(new TImageWidget(Events, Parent))
    {
        static const bool installed = [] {
            QAccessible::installFactory([](const QString&, QObject* Object) -> QAccessibleInterface* {
                if (auto* widget = dynamic_cast<TImageWidget*>(Object))
                    return new TAccessibleImage(widget, widget->Events());
                return nullptr;
            });
            return true;
        }();
        (void)installed;
    }

    void SetHint(const std::string& Value) override { Widget()->setAccessibleName(QString::fromStdString(Value)); }

    void SetBitmap(const TBitmap* Bitmap) override
    {
        TImageWidget* widget = Picture();
        widget->SetBitmap(Bitmap);
        // A bitmap that covers the control leaves nothing beneath to paint.
        const double ratio = DeviceRatioOf(widget);
        widget->setAttribute(Qt::WA_OpaquePaintEvent, Bitmap && widget->width() * ratio <= Bitmap->Width() &&
                                                          widget->height() * ratio <= Bitmap->Height());
    }

    void Invalidate(const TRect& Part) override
    {
        if (!Part.Empty())
            Picture()->Invalidate(QRect(Part.Left, Part.Top, Part.Right - Part.Left, Part.Bottom - Part.Top));
        Picture()->AnnounceChange();
    }

    void Place(int Left, int Top, int Width, int Height) override
    {
        // The widget covers the control's device pixels; the bitmap is drawn
        // at their exact place inside it.
        TImageWidget* widget = Picture();
        const double ratio = DeviceRatioOf(widget);
        const int left = static_cast<int>(std::floor(Left / ratio));
        const int top = static_cast<int>(std::floor(Top / ratio));
        const int right = static_cast<int>(std::ceil((Left + Width) / ratio));
        const int bottom = static_cast<int>(std::ceil((Top + Height) / ratio));
        widget->SetOrigin(QPointF(Left / ratio - left, Top / ratio - top), ratio);
        widget->setGeometry(left, top, right - left, bottom - top);
        widget->update();
    }

private:
    TImageWidget* Picture() const { return static_cast<TImageWidget*>(Widget()); }
};

} // namespace

std::unique_ptr<TImagePeer> MakeQtImage(QWidget* Parent, TImageEvents& Events)
{
    return std::make_unique<TQtImagePeer>(Parent, Events);
}
