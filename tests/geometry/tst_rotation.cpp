// SPDX-License-Identifier: MIT
// RotatePoint on the built tables. The expected points are worked out by
// hand from Rx(-a)·Ry(-b)·Rz(-c), with the residues cos 90 = -2^-65,
// sin 180 = -2^-64 and cos 270 = 14·2^-66 carried through the extended sums:
// where a residue leaves a coordinate a hair inside a whole number, the
// truncation takes it one step toward zero.
#include "geometry/Rotation.h"
#include "geometry/TrigTables.h"
#include "platform/base/Exception.h"

#include <QTest>

Q_DECLARE_METATYPE(TPoint3D)

namespace QTest {
template <> char* toString(const TPoint3D& P)
{
    return qstrdup(QString::asprintf("(%d, %d, %d)", P.X, P.Y, P.Z).toUtf8().constData());
}
} // namespace QTest

class TestRotation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void zeroAnglesLeaveThePointUnchanged_data();
    void zeroAnglesLeaveThePointUnchanged();
    void quarterTurnsFollowTheViewAnglesAndTruncateTowardZero_data();
    void quarterTurnsFollowTheViewAnglesAndTruncateTowardZero();
    void anglesOutsideTheTablesRaiseRangeError_data();
    void anglesOutsideTheTablesRaiseRangeError();
    void changedTablesReplaceTheKeptFactors_data();
    void changedTablesReplaceTheKeptFactors();
};

void TestRotation::initTestCase()
{
    BuildTrigTables();
}

void TestRotation::zeroAnglesLeaveThePointUnchanged_data()
{
    QTest::addColumn<TPoint3D>("point");

    QTest::newRow("origin") << TPoint3D{0, 0, 0};
    QTest::newRow("cube corner") << TPoint3D{10, -10, 10};
    QTest::newRow("distinct axes") << TPoint3D{-7, 23, -41};
    QTest::newRow("largest cube corner") << TPoint3D{500, 500, -500};
    QTest::newRow("far out") << TPoint3D{-1000000, 999999, 123456};
}

void TestRotation::zeroAnglesLeaveThePointUnchanged()
{
    // Check that with every angle 0 the point comes back exactly as it was.
    QFETCH(TPoint3D, point);
    TPoint3D p = point;
    RotatePoint(0, 0, 0, p);
    QCOMPARE(p, point);
}

void TestRotation::quarterTurnsFollowTheViewAnglesAndTruncateTowardZero_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<TPoint3D>("point");
    QTest::addColumn<TPoint3D>("expected");

    // About X by -a: Y' = cos a·Y + sin a·Z, Z' = cos a·Z - sin a·Y.
    QTest::newRow("X 180: Z a hair above -10") << 180 << 0 << 0 << TPoint3D{10, 10, 10} << TPoint3D{10, -10, -9};
    QTest::newRow("X 90") << 90 << 0 << 0 << TPoint3D{10, 20, 30} << TPoint3D{10, 30, -20};
    QTest::newRow("X 180: Y pushed past -20, Z kept inside -30")
        << 180 << 0 << 0 << TPoint3D{10, 20, 30} << TPoint3D{10, -20, -29};
    QTest::newRow("X 180, negative point") << 180 << 0 << 0 << TPoint3D{-10, -20, -30} << TPoint3D{-10, 20, 29};
    QTest::newRow("X 270: Y kept inside -30") << 270 << 0 << 0 << TPoint3D{10, 20, 30} << TPoint3D{10, -29, 20};
    // About Y by -b: X' = cos b·X - sin b·Z, Z' = sin b·X + cos b·Z.
    QTest::newRow("Y 90: Z kept inside 10") << 0 << 90 << 0 << TPoint3D{10, 20, 30} << TPoint3D{-30, 20, 9};
    QTest::newRow("Y 180: X kept inside -10") << 0 << 180 << 0 << TPoint3D{10, 20, 30} << TPoint3D{-9, 20, -30};
    QTest::newRow("Y 270: Z kept inside -10") << 0 << 270 << 0 << TPoint3D{10, 20, 30} << TPoint3D{30, 20, -9};
    // About Z by -c: X' = cos c·X + sin c·Y, Y' = cos c·Y - sin c·X.
    QTest::newRow("Z 90") << 0 << 0 << 90 << TPoint3D{10, 20, 30} << TPoint3D{20, -10, 30};
    QTest::newRow("Z 180") << 0 << 0 << 180 << TPoint3D{10, 20, 30} << TPoint3D{-10, -20, 30};
    QTest::newRow("Z 270: X kept inside -20") << 0 << 0 << 270 << TPoint3D{10, 20, 30} << TPoint3D{-19, 10, 30};
    // Two axes: Z turns first, then Y, then X; the other order gives (20, 30, 10).
    QTest::newRow("X 90 after Y 90: Y kept inside 10")
        << 90 << 90 << 0 << TPoint3D{10, 20, 30} << TPoint3D{-30, 9, -20};
    QTest::newRow("Y 90 after Z 90") << 0 << 90 << 90 << TPoint3D{10, 20, 30} << TPoint3D{-30, -10, 20};
    QTest::newRow("X 90 after Z 90") << 90 << 0 << 90 << TPoint3D{10, 20, 30} << TPoint3D{20, 30, 10};
    // The brackets decide a pixel: (sA·sB)·cC is not sA·(sB·cC) in the last bit.
    QTest::newRow("135, 225, 45: products grouped as written")
        << 135 << 225 << 45 << TPoint3D{-10, 10, -10} << TPoint3D{-7, -5, -15};
}

void TestRotation::quarterTurnsFollowTheViewAnglesAndTruncateTowardZero()
{
    // Check that quarter turns move each axis the documented way and that the residues truncate toward zero.
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(TPoint3D, point);
    QFETCH(TPoint3D, expected);
    TPoint3D p = point;
    RotatePoint(a, b, c, p);
    QCOMPARE(p, expected);
}

void TestRotation::anglesOutsideTheTablesRaiseRangeError_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");

    QTest::newRow("X -1") << -1 << 0 << 0;
    QTest::newRow("X 360") << 360 << 0 << 0;
    QTest::newRow("Y -1") << 0 << -1 << 0;
    QTest::newRow("Y 360") << 0 << 360 << 0;
    QTest::newRow("Z -1") << 0 << 0 << -1;
    QTest::newRow("Z 360") << 0 << 0 << 360;
}

void TestRotation::anglesOutsideTheTablesRaiseRangeError()
{
    // Check that any angle outside 0..359 raises ERangeError instead of reading past the tables.
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    TPoint3D p{10, 10, 10};
    QVERIFY_THROWS_EXCEPTION(ERangeError, RotatePoint(a, b, c, p));
}

void TestRotation::changedTablesReplaceTheKeptFactors_data()
{
    QTest::addColumn<bool>("zeroAll");
    QTest::addColumn<TPoint3D>("changed");

    // Every factor a product of zeros: the point falls onto the origin.
    QTest::newRow("tables zeroed") << true << TPoint3D{0, 0, 0};
    // cos 0 = 2: each diagonal factor is a product of two of them.
    QTest::newRow("one entry set") << false << TPoint3D{40, -40, 40};
}

void TestRotation::changedTablesReplaceTheKeptFactors()
{
    // Check that the same angles rotated again after a table change use the new entries, and again after a rebuild.
    QFETCH(bool, zeroAll);
    QFETCH(TPoint3D, changed);
    const TPoint3D point{10, -10, 10};
    TPoint3D p = point;
    RotatePoint(0, 0, 0, p); // the factors for these angles are now kept
    QCOMPARE(p, point);

    if (zeroAll) {
        for (int i = 0; i < 360; ++i) {
            SinTable.Set(i, 0);
            CosTable.Set(i, 0);
        }
    } else {
        CosTable.Set(0, 2);
    }
    p = point;
    RotatePoint(0, 0, 0, p);
    QCOMPARE(p, changed);

    BuildTrigTables();
    p = point;
    RotatePoint(0, 0, 0, p);
    QCOMPARE(p, point);
}

QTEST_APPLESS_MAIN(TestRotation)
#include "tst_rotation.moc"
