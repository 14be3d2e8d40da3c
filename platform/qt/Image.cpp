#include "platform/qt/Image.h"

#include "platform/base/Bitmap.h"
#include "platform/base/Canvas.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

class TImage::TWidget : public QWidget {
public:
    TImage* Owner() const { return FOwner; }
    TWidget(TImage* AOwner, QWidget* AParent) : QWidget(AParent), FOwner(AOwner)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

    // A frame reports a dozen changed parts, most inside the ones before:
    // one growing rectangle spares Qt most of its region arithmetic.
    void Invalidate(const QRect& Part)
    {
        if (FPending.contains(Part))
            return;
        FPending |= Part;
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
                QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&changed);
            },
            Qt::QueuedConnection);
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        FPending = QRect();
        const TBitmap* bitmap = FOwner->Bitmap();
        if (!bitmap)
            return;
        // A view of our pixels, not a copy.
        const QImage view(reinterpret_cast<const uchar*>(bitmap->Bits()), bitmap->Width(), bitmap->Height(),
                          bitmap->Width() * 4, QImage::Format_RGB32);
        QPainter painter(this);
        // Only the parts that changed: a frame usually changes little.
        for (const QRect& part : Event->region())
            painter.drawImage(part.topLeft(), view, part);
    }

private:
    TImage* FOwner;
    QRect FPending; // asked for since the last paint
    bool FAnnouncing = false;
};

namespace {

class TAccessibleImage : public QAccessibleWidget {
public:
    TAccessibleImage(QWidget* Widget, TImage* Image) : QAccessibleWidget(Widget, QAccessible::Graphic), FImage(Image) {}

    QString text(QAccessible::Text Kind) const override
    {
        if (Kind == QAccessible::Description && FImage->OnDescribe)
            return QString::fromStdString(FImage->OnDescribe());
        return QAccessibleWidget::text(Kind);
    }

private:
    TImage* FImage;
};

} // namespace

TImage::TImage(TComponent* AOwner, QWidget* AParent) : TControl(AOwner, new TWidget(this, AParent))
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

TCanvas* TImage::Canvas()
{
    if (!FCanvas) {
        FBitmap = std::make_unique<TBitmap>(Width(), Height());
        FCanvas = std::make_unique<TCanvas>(*FBitmap);
        auto* widget = static_cast<TWidget*>(Widget());
        // The bitmap covers the control: nothing beneath needs painting.
        widget->setAttribute(Qt::WA_OpaquePaintEvent, widget->width() <= Width() && widget->height() <= Height());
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
