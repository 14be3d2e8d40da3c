// SPDX-License-Identifier: MIT
// The label's peer: one line of text, shaped once per caption.
#include "platform/forms/errors/ErrorNet.h"
#include "platform/qt/PaintCopy.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtPeerMakers.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A caption is one line of plain text at the top left, drawn at its
// baseline. The text is shaped once per caption, for its width and its
// glyphs both: QLabel's own paint lays it out again through a full text
// layout, and even a plain drawText shapes it again on every repaint,
// which on a bar change costs more than the rest of the label's work. The
// last few captions stay shaped, so a value stepped back and forth (the
// arrow keys on a bar) is neither shaped nor measured again.
class TLabelWidget : public QLabel {
public:
    using QLabel::QLabel;

    // The caption's advance in this widget's font, as QFontMetrics gives it,
    // keeping the laid-out text for the paint.
    int Advance(const QString& Text) { return Shaped(Text).Advance; }

    // The text height of the font at Ratio times its size, as the layout's
    // own rule measures it; kept until the font or the ratio changes.
    int TextHeight(double Ratio)
    {
        if (FHeightRatio != Ratio) {
            QFont device = font();
            if (Ratio != 1) {
                if (device.pixelSize() > 0)
                    device.setPixelSize(static_cast<int>(std::lround(device.pixelSize() * Ratio)));
                else
                    device.setPointSizeF(device.pointSizeF() * Ratio);
            }
            FHeight = QFontMetrics(device).height();
            FHeightRatio = Ratio;
        }
        return FHeight;
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        Contain([this, Event] {
            TShaped& shaped = Shaped(text());
            // Straight into the window's pixels where they are whole device
            // pixels; that is also where a painter would copy the picture.
            QPoint offset;
            if (QPaintDevice* target = redirected(&offset)) {
                const qreal ratio = target->devicePixelRatio();
                if (WholeRatio(ratio) &&
                    CopyIntoPaintTarget(target, offset, Event->region(), Picture(shaped, ratio), ratio, QPoint(0, 0)))
                    return;
            }
            QPainter painter(this);
            // The picture's glyphs fall as they do where the label stands
            // only where it stands on whole device pixels, at a whole ratio
            // (that of what it is painted into, a screen or an image);
            // elsewhere it draws them where it stands.
            const QTransform placed = painter.deviceTransform();
            const qreal ratio = placed.m11();
            const bool whole = placed.type() <= QTransform::TxScale && placed.m22() == ratio && WholeRatio(ratio) &&
                               placed.dx() == std::floor(placed.dx()) &&
                               placed.dy() == std::floor(placed.dy());
            if (!whole) {
                painter.fillRect(rect(), palette().brush(backgroundRole()));
                DrawText(painter, shaped);
                return;
            }
            painter.drawImage(0, 0, Picture(shaped, ratio));
        });
    }

    void changeEvent(QEvent* Event) override
    {
        if (Event->type() == QEvent::FontChange) {
            FShaped.clear();
            FHeightRatio = 0;
        }
        QLabel::changeEvent(Event);
    }

private:
    struct TShaped;

    void DrawText(QPainter& Painter, const TShaped& Shaped) const
    {
        Painter.setPen(palette().color(foregroundRole()));
        for (const QGlyphRun& run : Shaped.Runs)
            Painter.drawGlyphRun(QPointF(0, Shaped.Shift), run);
    }

    // Everything a caption's picture shows besides its text and font.
    struct TLook {
        QSize Size;
        qreal Ratio = 0;
        QBrush Background;
        QColor Ink;
        bool operator==(const TLook&) const = default;
    };

    // The whole label with Shaped's caption, background and all, as a
    // paint draws it. A new caption (or the last one again) is then one
    // copy of its pixels, where drawing its glyphs over a filled background
    // costs more than the rest of the label's paint; each is drawn again
    // when the label's size, ratio or colours change (a new font drops it).
    const QImage& Picture(TShaped& Shaped, qreal Ratio) const
    {
        const TLook look{size(), Ratio, palette().brush(backgroundRole()), palette().color(foregroundRole())};
        if (Shaped.Look != look || Shaped.Picture.isNull()) {
            Shaped.Look = look;
            Shaped.Picture = QImage(size() * Ratio, QImage::Format_RGB32);
            Shaped.Picture.setDevicePixelRatio(Ratio);
            QPainter painter(&Shaped.Picture);
            painter.fillRect(rect(), look.Background);
            DrawText(painter, Shaped);
        }
        return Shaped.Picture;
    }

    struct TShaped {
        QString Text;
        QTextLayout Layout;
        QList<QGlyphRun> Runs; // the layout's glyphs, drawn without laying it out again
        qreal Shift = 0;
        int Advance = 0;
        TLook Look; // what Picture was drawn for
        QImage Picture;
    };

    // The caption shaped in the current font, most recent first.
    TShaped& Shaped(const QString& Text)
    {
        for (auto it = FShaped.begin(); it != FShaped.end(); ++it)
            if ((*it)->Text == Text) {
                if (it != FShaped.begin())
                    std::rotate(FShaped.begin(), it, it + 1);
                return *FShaped.front();
            }
        if (FShaped.size() == Kept)
            FShaped.pop_back();
        auto shaped = std::make_unique<TShaped>();
        shaped->Text = Text;
        QTextLayout& layout = shaped->Layout;
        layout.setText(Text);
        layout.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setLineWidth(LineWidth);
        layout.endLayout();
        // drawText puts the font's ascent at the baseline; a line puts its
        // own, which a fallback font in the text could make taller.
        shaped->Shift = line.isValid() ? fontMetrics().ascent() - line.ascent() : 0;
        shaped->Advance = line.isValid() ? qRound(line.horizontalAdvance()) : 0;
        shaped->Runs = layout.glyphRuns();
        FShaped.insert(FShaped.begin(), std::move(shaped));
        return *FShaped.front();
    }

    // Wider than any caption; the line must not wrap.
    static constexpr qreal LineWidth = 1e7;
    static constexpr std::size_t Kept = 4;
    std::vector<std::unique_ptr<TShaped>> FShaped;
    double FHeightRatio = 0; // 0: no height kept
    int FHeight = 0;
};


class TQtLabelPeer final : public TQtControlPeer<TLabelPeer> {
public:
    explicit TQtLabelPeer(QWidget* Parent) : TQtControlPeer(new TLabelWidget(Parent))
    {
        QLabel* label = Label();
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        // Opaque, so a new caption repaints the label and not the form
        // beneath; its paint fills its background itself.
        label->setAutoFillBackground(true);
        label->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void SetCaption(const std::string& Value) override { Label()->setText(QString::fromStdString(Value)); }

    void Place(int Left, int Top, int Width, int Height) override
    {
        // A label's size is its caption's. Fixed, a new caption does not make
        // Qt post a relayout request to the form, which wakes the event loop
        // on every change of a value label.
        const double ratio = DeviceRatioOf(Widget());
        Widget()->setFixedSize(ToLogical(Width, ratio), ToLogical(Height, ratio));
        TQtControlPeer::Place(Left, Top, Width, Height);
    }

    void Measure(const std::string& Caption, int& Width, int& Height) override
    {
        // Measured in the widget's font, which is in logical pixels.
        const double ratio = DeviceRatioOf(Widget());
        const int advance = Label()->Advance(QString::fromStdString(Caption));
        Width = static_cast<int>(std::lround(advance * ratio));
        Height = Label()->TextHeight(ratio);
    }

    void SetFocusControl(TControlPeer* Control, const std::string& Name) override
    {
        QWidget* buddy = Control ? dynamic_cast<TQtWidgetPeer&>(*Control).Widget() : nullptr;
        Label()->setBuddy(buddy);
        if (buddy)
            buddy->setAccessibleName(QString::fromStdString(Name));
    }

private:
    TLabelWidget* Label() const { return static_cast<TLabelWidget*>(Widget()); }
};

} // namespace

std::unique_ptr<TLabelPeer> MakeQtLabel(QWidget* Parent)
{
    return std::make_unique<TQtLabelPeer>(Parent);
}
