// SPDX-License-Identifier: MIT
// ProjectPoint on a plain 409 × 297 picture, the stored window's size, with
// no window. Expected pixels are worked out by hand: f = 1 / (1 - X/Distance),
// SX = Y·f + 204.5, SY = 148.5 - Z·f, both truncated toward zero.
#include "geometry/Projection.h"
#include "geometry/ViewState.h"
#include "platform/base/Exception.h"
#include "tests/support/BitmapViewport.h"

#include <QTest>

Q_DECLARE_METATYPE(TPoint3D)

class TestProjection : public QObject {
    Q_OBJECT

private slots:
    void projectsThroughTheEyeAtDistance_data();
    void projectsThroughTheEyeAtDistance();
    void centreFollowsTheImageSize_data();
    void centreFollowsTheImageSize();
    void pointAtOrBehindTheEyeRaises_data();
    void pointAtOrBehindTheEyeRaises();

private:
    TBitmapViewport FPicture{409, 297};
    TUseViewport FUse{FPicture};
};

void TestProjection::projectsThroughTheEyeAtDistance_data()
{
    QTest::addColumn<TPoint3D>("point");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");

    // f = 1/0.96 in front, 1/1.04 behind: both faces truncate onto one square.
    QTest::newRow("250, front top left") << TPoint3D{10, -10, 10} << 250 << 194 << 138;
    QTest::newRow("250, back top left") << TPoint3D{-10, -10, 10} << 250 << 194 << 138;
    QTest::newRow("250, front bottom right") << TPoint3D{10, 10, -10} << 250 << 214 << 158;
    QTest::newRow("250, back bottom right") << TPoint3D{-10, 10, -10} << 250 << 214 << 158;
    QTest::newRow("250, front top right") << TPoint3D{10, 10, 10} << 250 << 214 << 138;
    QTest::newRow("250, back top right") << TPoint3D{-10, 10, 10} << 250 << 214 << 138;
    QTest::newRow("250, front bottom left") << TPoint3D{10, -10, -10} << 250 << 194 << 158;
    QTest::newRow("250, back bottom left") << TPoint3D{-10, -10, -10} << 250 << 194 << 158;
    // f = 88/78 in front (11.28 px), 88/98 behind (8.98 px).
    QTest::newRow("88, front top left") << TPoint3D{10, -10, 10} << 88 << 193 << 137;
    QTest::newRow("88, front bottom right") << TPoint3D{10, 10, -10} << 88 << 215 << 159;
    QTest::newRow("88, back top left") << TPoint3D{-10, -10, 10} << 88 << 195 << 139;
    QTest::newRow("88, back bottom right") << TPoint3D{-10, 10, -10} << 88 << 213 << 157;
    // f = 1.25 exactly: 204.5 - 12.5 and 148.5 - 12.5 are whole.
    QTest::newRow("50, front corner lands on whole numbers") << TPoint3D{10, -10, 10} << 50 << 192 << 136;
    // Held as a double the factor lands Y·f + 204.5 below 214; kept in extended, on it.
    QTest::newRow("152: the factor rounded to a double") << TPoint3D{-8, 10, -11} << 152 << 213 << 158;
    QTest::newRow("centre") << TPoint3D{0, 0, 0} << 200 << 204 << 148;
    QTest::newRow("centre, far eye") << TPoint3D{0, 0, 0} << 10000 << 204 << 148;
    // -95.5 and -51.5: toward zero, not down.
    QTest::newRow("left of and above the picture") << TPoint3D{0, -300, 200} << 250 << -95 << -51;
}

void TestProjection::projectsThroughTheEyeAtDistance()
{
    // Check that a point lands on the hand-computed pixel for the eye at Distance.
    QFETCH(TPoint3D, point);
    QFETCH(int, distance);
    QFETCH(int, sx);
    QFETCH(int, sy);
    Distance = distance;
    Integer x = -1, y = -1;
    ProjectPoint(point, x, y);
    QCOMPARE(x, sx);
    QCOMPARE(y, sy);
}

void TestProjection::centreFollowsTheImageSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");

    QTest::newRow("stored 409 x 297") << 409 << 297 << 204 << 148;
    QTest::newRow("even 410 x 298") << 410 << 298 << 205 << 149;
    QTest::newRow("1 x 1") << 1 << 1 << 0 << 0;
}

void TestProjection::centreFollowsTheImageSize()
{
    // Check that the cube's centre lands on the middle of the current picture's size.
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, sx);
    QFETCH(int, sy);
    TBitmapViewport picture(width, height);
    TUseViewport use(picture);
    Distance = 200;
    Integer x = -1, y = -1;
    ProjectPoint(TPoint3D{0, 0, 0}, x, y);
    QCOMPARE(x, sx);
    QCOMPARE(y, sy);
}

void TestProjection::pointAtOrBehindTheEyeRaises_data()
{
    QTest::addColumn<TPoint3D>("point");
    QTest::addColumn<int>("distance");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("text");

    QTest::newRow("at the eye") << TPoint3D{10, -10, 10} << 10 << "EZeroDivide" << "zero";
    QTest::newRow("at the eye, far out") << TPoint3D{871, 0, 0} << 871 << "EZeroDivide" << "zero";
    QTest::newRow("behind the eye") << TPoint3D{10, -10, 10} << 5 << "EInvalidOp" << "behind the eye";
    QTest::newRow("one pixel behind") << TPoint3D{201, 0, 0} << 200 << "EInvalidOp" << "behind the eye";
    QTest::newRow("distance 0") << TPoint3D{10, 10, 10} << 0 << "EZeroDivide" << "zero";
    QTest::newRow("distance 0, back") << TPoint3D{-10, 10, 10} << 0 << "EZeroDivide" << "zero";
    QTest::newRow("distance 0, centre: 0 / 0") << TPoint3D{0, 0, 0} << 0 << "EInvalidOp" << "invalid";
}

void TestProjection::pointAtOrBehindTheEyeRaises()
{
    // Check that a point not in front of the eye raises a math error, never giving a pixel from an infinity or NaN.
    QFETCH(TPoint3D, point);
    QFETCH(int, distance);
    QFETCH(QString, error);
    QFETCH(QString, text);
    Distance = distance;
    Integer x = -1, y = -1;
    QString raised = "none", message;
    try {
        ProjectPoint(point, x, y);
    } catch (const EZeroDivide& e) {
        raised = "EZeroDivide";
        message = QString::fromStdString(e.Message());
    } catch (const EInvalidOp& e) {
        raised = "EInvalidOp";
        message = QString::fromStdString(e.Message());
    } catch (const std::exception& e) {
        raised = QString("other: ") + e.what();
    }
    QVERIFY2(raised == error, qPrintable(QString("%1 (pixel %2, %3)").arg(raised).arg(x).arg(y)));
    QVERIFY2(message.contains(text, Qt::CaseInsensitive), qPrintable(message));
}

QTEST_APPLESS_MAIN(TestProjection)
#include "tst_projection.moc"
