// SPDX-License-Identifier: MIT
// What a change repaints, and that what is repainted is right: only the
// bar, its value label and the picture paint; the screen shows every frame;
// labels look as Qt's own labels would; bars cover every pixel they claim.
#include "geometry/ViewState.h"
#include "platform/base/raster/Bitmap.h"
#include "platform/qt/QtPeer.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <random>
#include <set>

namespace {

// Counts paint events per object while it lives.
class TPaintLog : public QObject {
public:
    TPaintLog() { qApp->installEventFilter(this); }
    ~TPaintLog() override { qApp->removeEventFilter(this); }
    std::map<const QObject*, int> Paints;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints[Watched];
        return false;
    }
};

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// What the screen shows where Image1 is.
TBitmap ShownPicture()
{
    QWidget* image = QtWidget(*Form1->Image1);
    const QPoint at = image->mapTo(QtWindow(*Form1), QPoint(0, 0));
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(QtWindow(*Form1)->winId(), at.x(), at.y(), image->width(), image->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    TBitmap bitmap(shown.width(), shown.height());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            bitmap.SetPixel(x, y, shown.pixel(x, y));
    return bitmap;
}

// The widget's own painting over a background of Marker, which no control
// of ours uses: what stays Marker was never painted.
QImage PaintedOver(QWidget* Widget, QRgb Marker, qreal Ratio = 1)
{
    QImage image(Widget->size() * Ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(Ratio);
    image.fill(Marker);
    Widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The application's style, with thumbs never shorter than 60 pixels.
QStyle* LongThumbStyle()
{
    class TLongThumb : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override
        {
            return Metric == PM_ScrollBarSliderMin ? 60 : QProxyStyle::pixelMetric(Metric, Option, Widget);
        }
    };
    static TLongThumb* style = [] {
        auto* made = new TLongThumb(QApplication::style()->name());
        made->setParent(qApp); // outlives every bar given it
        return made;
    }();
    return style;
}

// Where a label's pixels differ from a QLabel's with the same text, font
// and colours, both drawn at Ratio; empty where they do not.
QString DifferenceFromQLabel(QWidget* Ours, qreal Ratio)
{
    QLabel reference;
    reference.setTextFormat(Qt::PlainText);
    reference.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    reference.setAutoFillBackground(true);
    reference.setFont(Ours->font());
    reference.setPalette(Ours->palette());
    reference.setText(static_cast<QLabel*>(Ours)->text());
    reference.resize(Ours->size());

    const QImage got = PaintedOver(Ours, qRgb(255, 0, 255), Ratio);
    const QImage expected = PaintedOver(&reference, qRgb(255, 0, 255), Ratio);
    if (got.size() != expected.size())
        return QStringLiteral("the label is %1x%2, a QLabel %3x%4")
            .arg(got.width())
            .arg(got.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2) is %3, a QLabel paints %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
    return {};
}

} // namespace

class TestRepaint : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void changeRepaintsOnlyBarLabelAndPicture_data();
    void changeRepaintsOnlyBarLabelAndPicture();
    void screenShowsEveryFrame();
    void labelsPaintAsQtLabels_data();
    void labelsPaintAsQtLabels();
    void labelsPaintAgainWhenTheirLookChanges_data();
    void labelsPaintAgainWhenTheirLookChanges();
    void barsPaintEveryPixel_data();
    void barsPaintEveryPixel();
    void barsRedrawWhatTheyKeep_data();
    void barsRedrawWhatTheyKeep();
};

void TestRepaint::init()
{
    ShowKubik();
    QVERIFY(QTest::qWaitForWindowActive(QtWindow(*Form1)));
    Settle();
}

void TestRepaint::cleanup()
{
    StopKubik();
}

void TestRepaint::changeRepaintsOnlyBarLabelAndPicture_data()
{
    QTest::addColumn<int>("bar");
    // Size 10 to 11 keeps the distance inside its new range, but the
    // distance bar gets that new range, so it repaints as well.
    for (int bar = 1; bar <= 5; ++bar)
        QTest::addRow("ScrollBar%d", bar) << bar;
}

void TestRepaint::changeRepaintsOnlyBarLabelAndPicture()
{
    // Check that one key on a bar repaints that bar, its value label and
    // the picture, and nothing beneath or beside them.
    QFETCH(int, bar);
    TScrollBar* scrollBar = Bar(bar);
    scrollBar->SetFocus();
    Settle();
    const int before = scrollBar->Position();
    const Qt::Key key = bar == 4 ? Qt::Key_Left : Qt::Key_Right; // the distance starts at its maximum
    TPaintLog log;
    QTest::keyClick(QtWidget(*scrollBar), key);
    Settle();
    QVERIFY(scrollBar->Position() != before);

    std::set<const QObject*> expected = {QtWidget(*scrollBar), QtWidget(*ValueLabel(bar)), QtWidget(*Form1->Image1)};
    if (bar == 5)
        expected.insert(QtWidget(*Bar(4))); // re-ranged by the size
    for (const QObject* widget : expected)
        QVERIFY2(log.Paints[widget] == 1, qPrintable(widget->metaObject()->className() +
                                                     QStringLiteral(" painted %1 times").arg(log.Paints[widget])));
    for (const auto& [widget, count] : log.Paints)
        if (count > 0 && !expected.count(widget))
            QFAIL(qPrintable(QStringLiteral("%1 %2 painted too")
                                 .arg(widget->metaObject()->className(), widget == QtClientArea(*Form1)
                                                                             ? QStringLiteral("(the client area)")
                                                                             : widget->objectName())));
}

void TestRepaint::screenShowsEveryFrame()
{
    // Check that after every change the screen shows the whole new frame:
    // the picture repaints only parts of itself, and none may be missed.
    std::mt19937 random(20261222u);
    std::uniform_int_distribution<int> pickBar(1, 5), pickKey(0, 5);
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    QCOMPARE(PictureDifference(ShownPicture(), Picture()), QString());
    for (int change = 0; change < 300; ++change) {
        TScrollBar* bar = Bar(pickBar(random));
        bar->SetFocus();
        QTest::keyClick(QtWidget(*bar), keys[pickKey(random)]);
        Settle();
        const QString difference = PictureDifference(ShownPicture(), Picture());
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after change %1: ").arg(change) + difference));
    }
}

void TestRepaint::labelsPaintAsQtLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontPixels"); // 0: the form's font
    QTest::addColumn<qreal>("ratio");    // device pixels per pixel
    QTest::newRow("axis caption") << "Label1" << "" << 0 << 1.0;
    QTest::newRow("Cyrillic caption") << "Label4" << "" << 0 << 1.0;
    QTest::newRow("angle 0") << "Label7" << "0" << 0 << 1.0;
    QTest::newRow("angle 359") << "Label7" << "359" << 0 << 1.0;
    QTest::newRow("distance 1188") << "Label10" << "1188" << 0 << 1.0;
    QTest::newRow("size with descender-free digits") << "Label6" << "147" << 0 << 1.0;
    QTest::newRow("text with descenders") << "Label6" << "Qgjpy, ёщ" << 0 << 1.0;
    QTest::newRow("trailing blanks count in the width") << "Label6" << "Перспектива  " << 0 << 1.0;
    QTest::newRow("negative value") << "Label8" << "-359" << 0 << 1.0;
    // The text is shaped once per caption; a new font must shape it again.
    QTest::newRow("caption kept, font changed") << "Label7" << "" << 23 << 1.0;
    QTest::newRow("caption set, then font changed") << "Label7" << "271" << 23 << 1.0;
    QTest::newRow("Cyrillic caption, twice the pixels") << "Label4" << "" << 0 << 2.0;
    QTest::newRow("value, one and a half times the pixels") << "Label9" << "-271" << 0 << 1.5;
}

void TestRepaint::labelsPaintAsQtLabels()
{
    // Check that a label, drawn by the platform's own cheaper paint, shows
    // the same pixels as Qt's QLabel with the same text, font and colours.
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, fontPixels);
    QFETCH(qreal, ratio);
    auto* label = dynamic_cast<TLabel*>(Form1->FindComponent(name.toStdString()));
    QVERIFY(label);
    QWidget* ours = QtWidget(*label);
    if (!caption.isEmpty())
        label->SetCaption(caption.toStdString());
    // The label is as wide as its text advances, trailing blanks included.
    QCOMPARE(label->Width(), QFontMetrics(ours->font()).horizontalAdvance(QString::fromStdString(label->Caption())));
    if (fontPixels > 0) {
        QFont font = ours->font();
        font.setPixelSize(fontPixels);
        ours->setFont(font);
        ours->setFixedSize(QFontMetrics(font).horizontalAdvance(static_cast<QLabel*>(ours)->text()) + 4,
                           QFontMetrics(font).height());
    }

    const QString difference = DifferenceFromQLabel(ours, ratio);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestRepaint::labelsPaintAgainWhenTheirLookChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("ink colour") << "ink";
    QTest::newRow("background colour") << "background";
    QTest::newRow("larger") << "size";
    QTest::newRow("twice the pixels") << "ratio";
    QTest::newRow("caption back, new colours") << "caption";
}

void TestRepaint::labelsPaintAgainWhenTheirLookChanges()
{
    // Check that a label that has painted its caption once paints it again
    // as a QLabel does after what its kept picture shows has changed.
    QFETCH(QString, change);
    TLabel* label = Form1->Label7;
    auto* ours = static_cast<QLabel*>(QtWidget(*label));
    label->SetCaption("271");
    Settle();
    QCOMPARE(DifferenceFromQLabel(ours, 1), QString()); // the picture is now kept
    qreal ratio = 1;
    QPalette colours = ours->palette();
    if (change == "ink") {
        colours.setColor(QPalette::WindowText, QColor(200, 30, 30));
    } else if (change == "background") {
        colours.setColor(QPalette::Window, QColor(30, 30, 200));
    } else if (change == "size") {
        ours->setFixedSize(ours->width() + 5, ours->height() + 3);
    } else if (change == "ratio") {
        ratio = 2;
    } else if (change == "caption") {
        label->SetCaption("272");
        QCOMPARE(DifferenceFromQLabel(ours, 1), QString());
        label->SetCaption("271");
        colours.setColor(QPalette::WindowText, QColor(200, 30, 30));
    }
    ours->setPalette(colours);
    Settle();
    const QString difference = DifferenceFromQLabel(ours, ratio);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestRepaint::barsPaintEveryPixel_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("position"); // -1: the minimum, -2: the maximum
    QTest::newRow("ScrollBar1 focused at 0") << 1 << true << -1;
    QTest::newRow("ScrollBar1 at 180") << 1 << false << 180;
    QTest::newRow("ScrollBar3 focused at 359") << 3 << true << -2;
    QTest::newRow("ScrollBar4 at its maximum") << 4 << false << -2;
    QTest::newRow("ScrollBar5 focused in between") << 5 << true << 100;
}

void TestRepaint::barsPaintEveryPixel()
{
    // Check that a bar paints every one of its pixels, as it tells Qt it
    // does (nothing beneath it is painted first), and that its focus shows.
    QFETCH(int, bar);
    QFETCH(bool, focused);
    QFETCH(int, position);
    TScrollBar* scrollBar = Bar(bar);
    scrollBar->SetPosition(position == -1 ? scrollBar->Min() : position == -2 ? scrollBar->Max() : position);
    if (focused)
        scrollBar->SetFocus();
    else
        Form1->Button1->SetFocus();
    Settle();
    QCOMPARE(scrollBar->Focused(), focused);
    QVERIFY(QtWidget(*scrollBar)->testAttribute(Qt::WA_OpaquePaintEvent));

    const QRgb markers[] = {qRgb(255, 0, 255), qRgb(0, 255, 0)};
    const QImage first = PaintedOver(QtWidget(*scrollBar), markers[0]);
    const QImage second = PaintedOver(QtWidget(*scrollBar), markers[1]);
    // A pixel left unpainted shows whichever marker lay beneath.
    QCOMPARE(first, second);

    // The focus frame: the corner pixel differs with and without focus.
    const QRgb corner = first.pixel(0, 0);
    if (focused)
        Form1->Button1->SetFocus();
    else
        scrollBar->SetFocus();
    Settle();
    QVERIFY(PaintedOver(QtWidget(*scrollBar), markers[0]).pixel(0, 0) != corner);
}

void TestRepaint::barsRedrawWhatTheyKeep_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("new palette") << "palette";
    QTest::newRow("new size") << "size";
    QTest::newRow("disabled") << "disabled";
    QTest::newRow("thumb moved") << "position";
    QTest::newRow("focus lost") << "focus";
    // Where the style puts the parts is kept per position, too.
    QTest::newRow("new range, same position") << "range";
    QTest::newRow("new style metrics, same size") << "style";
}

void TestRepaint::barsRedrawWhatTheyKeep()
{
    // Check that a bar which has painted once and then changes its colours,
    // size or state paints the same pixels as a new bar made in that state:
    // the parts it keeps drawn between changes must not show the old look.
    QFETCH(QString, change);
    TScrollBar* bar = Bar(2);
    bar->SetPosition(90);
    bar->SetFocus();
    Settle();
    (void)PaintedOver(QtWidget(*bar), qRgb(255, 0, 255)); // the parts are now kept

    if (change == "position")
        bar->SetPosition(300);
    Form1->Button1->SetFocus(); // a new bar cannot have the focus with ours
    Settle();
    const std::unique_ptr<TScrollBar> fresh(&Form1->Make<TScrollBar>());
    fresh->SetParams(bar->Position(), bar->Min(), bar->Max());
    QWidget* ours = QtWidget(*bar);
    QWidget* theirs = QtWidget(*fresh);
    // Below ours, so neither covers the other.
    theirs->setGeometry(ours->geometry().translated(0, 2 * ours->height()));
    theirs->show();
    const auto both = [&](auto Apply) {
        Apply(ours);
        Apply(theirs);
    };
    if (change == "palette") {
        QPalette colours = ours->palette();
        colours.setColor(QPalette::Button, QColor(200, 40, 40));
        colours.setColor(QPalette::Window, QColor(20, 120, 20));
        both([&](QWidget* w) { w->setPalette(colours); });
    } else if (change == "size") {
        both([](QWidget* w) { w->resize(w->width() - 57, w->height() + 6); });
    } else if (change == "disabled") {
        both([](QWidget* w) { w->setEnabled(false); });
    } else if (change == "range") {
        for (TScrollBar* b : {bar, fresh.get()})
            b->SetParams(90, 0, 120);
    } else if (change == "style") {
        both([](QWidget* w) { w->setStyle(LongThumbStyle()); });
    }
    Settle();
    const QImage got = PaintedOver(ours, qRgb(255, 0, 255));
    QCOMPARE(got, PaintedOver(theirs, qRgb(255, 0, 255)));
}

QTEST_MAIN(TestRepaint)
#include "tst_repaint.moc"
