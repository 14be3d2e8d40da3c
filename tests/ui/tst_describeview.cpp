// SPDX-License-Identifier: MIT
// What the picture tells assistive technology, from the view variables
// alone: a wording rule, tested without a window.
#include "geometry/ViewState.h"
#include "ui/Unit1.h"

#include <QObject>
#include <QString>
#include <QTest>

class TestDescribeView : public QObject {
    Q_OBJECT

private slots:
    void namesEachVariableInItsPlace_data();
    void namesEachVariableInItsPlace();
};

void TestDescribeView::namesEachVariableInItsPlace_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("z");
    QTest::addColumn<QString>("text");

    QTest::newRow("start") << 10 << 200 << 0 << 0 << 0
                           << QStringLiteral("Куб: размер 10, расстояние 200, поворот X 0°, Y 0°, Z 0°");
    // Every value other than the rest, so none can stand in another's place.
    QTest::newRow("all different") << 120 << 212 << 1 << 45 << 359
                                   << QStringLiteral("Куб: размер 120, расстояние 212, поворот X 1°, Y 45°, Z 359°");
    QTest::newRow("largest size and distance") << 500 << 10000 << 359 << 358 << 357
                                               << QStringLiteral("Куб: размер 500, расстояние 10000, поворот X 359°, Y 358°, Z 357°");
}

// Check that the description names size, distance and the three angles,
// each in its own place, in decimal with no padding.
void TestDescribeView::namesEachVariableInItsPlace()
{
    QFETCH(int, size);
    QFETCH(int, distance);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, z);
    QFETCH(QString, text);
    CubeSize = size;
    Distance = distance;
    AngleX = x;
    AngleY = y;
    AngleZ = z;
    QCOMPARE(QString::fromStdString(DescribeView()), text);
}

QTEST_APPLESS_MAIN(TestDescribeView)
#include "tst_describeview.moc"
