// SPDX-License-Identifier: MIT
// The label's peer: one line of text, shaped once per caption.
#include "platform/forms/errors/ErrorNet.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtPeerMakers.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// A caption is one line of plain text at the top left, drawn at its
// baseline. The text is shaped once per caption, for its width and its
// glyphs both: QLabel's own paint lays it out again through a full text
// layout, and even a plain drawText shapes it again on every repaint,
// which on a bar change costs more than the rest of the label's work.
class TLabelWidget : public QLabel {
public:
    using QLabel::QLabel;

    // The caption's advance in this widget's font, as QFontMetrics gives it,
    // keeping the laid-out text for the paint.
    int Advance(const QString& Text)
    {
        if (!FShaped || Text != FText) {
            FText = Text;
            FLayout.setText(Text);
            FLayout.setFont(font());
            QTextOption option;
            option.setWrapMode(QTextOption::NoWrap);
            FLayout.setTextOption(option);
            FLayout.beginLayout();
            QTextLine line = FLayout.createLine();
            if (line.isValid())
                line.setLineWidth(LineWidth);
            FLayout.endLayout();
            // drawText puts the font's ascent at the baseline; a line puts its
            // own, which a fallback font in the text could make taller.
            FShift = line.isValid() ? fontMetrics().ascent() - line.ascent() : 0;
            FAdvance = line.isValid() ? qRound(line.horizontalAdvance()) : 0;
            FShaped = true;
        }
        return FAdvance;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        Contain([this] {
            if (!FShaped || FText != text())
                Advance(text());
            QPainter painter(this); // the background is already filled
            painter.setPen(palette().color(foregroundRole()));
            FLayout.draw(&painter, QPointF(0, FShift));
        });
    }

    void changeEvent(QEvent* Event) override
    {
        if (Event->type() == QEvent::FontChange)
            FShaped = false;
        QLabel::changeEvent(Event);
    }

private:
    // Wider than any caption; the line must not wrap.
    static constexpr qreal LineWidth = 1e7;
    bool FShaped = false;
    QString FText;
    QTextLayout FLayout;
    qreal FShift = 0;
    int FAdvance = 0;
};


class TQtLabelPeer final : public TQtControlPeer<TLabelPeer> {
public:
    explicit TQtLabelPeer(QWidget* Parent) : TQtControlPeer(new TLabelWidget(Parent))
    {
        QLabel* label = Label();
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        // Opaque, so a new caption repaints the label and not the form beneath.
        label->setAutoFillBackground(true);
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
        // The height is the text height of the font at its device size, as the
        // layout's own rule measures it.
        QFont device = Widget()->font();
        if (ratio != 1) {
            if (device.pixelSize() > 0)
                device.setPixelSize(static_cast<int>(std::lround(device.pixelSize() * ratio)));
            else
                device.setPointSizeF(device.pointSizeF() * ratio);
        }
        Height = QFontMetrics(device).height();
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
