// What a change repaints, and that what is repainted is right: only the
// bar, its value label and the picture paint; the screen shows every frame;
// labels look as Qt's own labels would; bars cover every pixel they claim.
#include "geometry/ViewState.h"
#include "platform/Bitmap.h"
#include "tests/support/KubikTest.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <map>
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
    QWidget* image = Form1->Image1->Widget();
    const QPoint at = image->mapTo(Form1->Window(), QPoint(0, 0));
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(Form1->Window()->winId(), at.x(), at.y(), image->width(), image->height())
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
QImage PaintedOver(QWidget* Widget, QRgb Marker)
{
    QImage image(Widget->size(), QImage::Format_RGB32);
    image.fill(Marker);
    Widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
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
    void barsPaintEveryPixel_data();
    void barsPaintEveryPixel();
};

void TestRepaint::init()
{
    ShowKubik();
    QVERIFY(QTest::qWaitForWindowActive(Form1->Window()));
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
    QTest::keyClick(scrollBar->Widget(), key);
    Settle();
    QVERIFY(scrollBar->Position() != before);

    std::set<const QObject*> expected = {scrollBar->Widget(), ValueLabel(bar)->Widget(), Form1->Image1->Widget()};
    if (bar == 5)
        expected.insert(Form1->ScrollBar4->Widget());
    for (const QObject* widget : expected)
        QVERIFY2(log.Paints[widget] == 1, qPrintable(widget->metaObject()->className() +
                                                     QStringLiteral(" painted %1 times").arg(log.Paints[widget])));
    for (const auto& [widget, count] : log.Paints)
        if (count > 0 && !expected.count(widget))
            QFAIL(qPrintable(QStringLiteral("%1 %2 painted too")
                                 .arg(widget->metaObject()->className(), widget == Form1->ClientArea()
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
        QTest::keyClick(bar->Widget(), keys[pickKey(random)]);
        Settle();
        const QString difference = PictureDifference(ShownPicture(), Picture());
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after change %1: ").arg(change) + difference));
    }
}

void TestRepaint::labelsPaintAsQtLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("axis caption") << "Label1" << "";
    QTest::newRow("Cyrillic caption") << "Label4" << "";
    QTest::newRow("angle 0") << "Label7" << "0";
    QTest::newRow("angle 359") << "Label7" << "359";
    QTest::newRow("distance 1188") << "Label10" << "1188";
    QTest::newRow("size with descender-free digits") << "Label6" << "147";
    QTest::newRow("text with descenders") << "Label6" << "Qgjpy, ёщ";
}

void TestRepaint::labelsPaintAsQtLabels()
{
    // Check that a label, drawn by the platform's own cheaper paint, shows
    // the same pixels as Qt's QLabel with the same text, font and colours.
    QFETCH(QString, name);
    QFETCH(QString, caption);
    auto* label = dynamic_cast<TLabel*>(Form1->FindComponent(name.toStdString()));
    QVERIFY(label);
    if (!caption.isEmpty())
        label->SetCaption(caption.toStdString());
    QWidget* ours = label->Widget();

    QLabel reference;
    reference.setTextFormat(Qt::PlainText);
    reference.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    reference.setAutoFillBackground(true);
    reference.setFont(ours->font());
    reference.setPalette(ours->palette());
    reference.setText(static_cast<QLabel*>(ours)->text());
    reference.resize(ours->size());

    const QImage got = PaintedOver(ours, qRgb(255, 0, 255));
    const QImage expected = PaintedOver(&reference, qRgb(255, 0, 255));
    QCOMPARE(got.size(), expected.size());
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3, a QLabel paints %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(got.pixel(x, y), 8, 16)
                                     .arg(expected.pixel(x, y), 8, 16)));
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
    QVERIFY(scrollBar->Widget()->testAttribute(Qt::WA_OpaquePaintEvent));

    const QRgb markers[] = {qRgb(255, 0, 255), qRgb(0, 255, 0)};
    const QImage first = PaintedOver(scrollBar->Widget(), markers[0]);
    const QImage second = PaintedOver(scrollBar->Widget(), markers[1]);
    // A pixel left unpainted shows whichever marker lay beneath.
    QCOMPARE(first, second);

    // The focus frame: the corner pixel differs with and without focus.
    const QRgb corner = first.pixel(0, 0);
    if (focused)
        Form1->Button1->SetFocus();
    else
        scrollBar->SetFocus();
    Settle();
    QVERIFY(PaintedOver(scrollBar->Widget(), markers[0]).pixel(0, 0) != corner);
}

QTEST_MAIN(TestRepaint)
#include "tst_repaint.moc"
