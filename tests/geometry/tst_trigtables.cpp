// SPDX-License-Identifier: MIT
// The degree tables: exact at the quarter turns, the processor's extended
// residues where the true value is zero, and guarded indices.
#include "geometry/TrigTables.h"
#include "platform/base/Exception.h"
#include "tests/support/ShowExtended.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(Extended)

namespace {

TDegreeTable& Table(const QString& Name)
{
    return Name == "sin" ? SinTable : CosTable;
}

Extended X(long double v)
{
    return static_cast<Extended>(v);
}

} // namespace

class TestTrigTables : public QObject {
    Q_OBJECT

private slots:
    // Runs first, before any slot fills the tables.
    void entriesAreZeroBeforeTablesAreBuilt();
    void quarterTurnsAreExact_data();
    void quarterTurnsAreExact();
    void zeroCrossingsKeepTheExtendedResidue_data();
    void zeroCrossingsKeepTheExtendedResidue();
    void everyEntryIsTheSineOrCosineOfItsDegree();
    void degreesOutsideTheTableRaiseRangeError_data();
    void degreesOutsideTheTableRaiseRangeError();
};

void TestTrigTables::entriesAreZeroBeforeTablesAreBuilt()
{
    // Check that both tables hold only zeros until BuildTrigTables runs.
    for (Integer i = 0; i < 360; ++i) {
        QVERIFY2(SinTable[i] == 0, qPrintable(QString("SinTable[%1] = %2").arg(i).arg(Show(SinTable[i]))));
        QVERIFY2(CosTable[i] == 0, qPrintable(QString("CosTable[%1] = %2").arg(i).arg(Show(CosTable[i]))));
    }
}

void TestTrigTables::quarterTurnsAreExact_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("degree");
    QTest::addColumn<Extended>("expected");

    QTest::newRow("sin 0") << "sin" << 0 << X(0.0L);
    QTest::newRow("cos 0") << "cos" << 0 << X(1.0L);
    QTest::newRow("sin 90") << "sin" << 90 << X(1.0L);
    QTest::newRow("cos 180") << "cos" << 180 << X(-1.0L);
    QTest::newRow("sin 270") << "sin" << 270 << X(-1.0L);
}

void TestTrigTables::quarterTurnsAreExact()
{
    // Check that the entries whose value is ±1 or the zero at 0 degrees are exact.
    BuildTrigTables();
    QFETCH(QString, table);
    QFETCH(int, degree);
    QFETCH(Extended, expected);
    const Extended got = Table(table)[degree];
    QVERIFY2(got == expected, Show(got));
}

void TestTrigTables::zeroCrossingsKeepTheExtendedResidue_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("degree");
    QTest::addColumn<Extended>("residue");

    // The processor's sine and cosine of the extended i·π/180, reduced with
    // its own π; double tables would leave ~6e-17, exact ones ~7 % less.
    QTest::newRow("cos 90") << "cos" << 90 << X(-2.7e-20L);
    QTest::newRow("sin 180") << "sin" << 180 << X(-5.4e-20L);
    QTest::newRow("cos 270") << "cos" << 270 << X(1.9e-19L);
}

void TestTrigTables::zeroCrossingsKeepTheExtendedResidue()
{
    // Check that the entries that are zero in theory hold the tiny residue of the extended argument, with its sign.
    BuildTrigTables();
    QFETCH(QString, table);
    QFETCH(int, degree);
    QFETCH(Extended, residue);
    const Extended got = Table(table)[degree];
    const long double g = static_cast<long double>(got), r = static_cast<long double>(residue);
    QVERIFY2(std::signbit(g) == std::signbit(r), Show(got));
    QVERIFY2(std::fabs(g - r) <= 0.03L * std::fabs(r), Show(got));
}

void TestTrigTables::everyEntryIsTheSineOrCosineOfItsDegree()
{
    // Check that entry i of each table is the sine or cosine of i degrees, for all 360 entries.
    BuildTrigTables();
    const long double radiansPerDegree = 3.14159265358979323846264338327950288L / 180;
    for (Integer i = 0; i < 360; ++i) {
        // The processor and the C library may part in the last bit; a wrong
        // unit, an index shift or swapped tables are off by far more.
        const long double angle = i * radiansPerDegree;
        QVERIFY2(std::fabs(static_cast<long double>(SinTable[i]) - std::sin(angle)) < 1e-18L,
                 qPrintable(QString("SinTable[%1] = %2").arg(i).arg(Show(SinTable[i]))));
        QVERIFY2(std::fabs(static_cast<long double>(CosTable[i]) - std::cos(angle)) < 1e-18L,
                 qPrintable(QString("CosTable[%1] = %2").arg(i).arg(Show(CosTable[i]))));
    }
}

void TestTrigTables::degreesOutsideTheTableRaiseRangeError_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("degree");
    QTest::addColumn<bool>("write");

    QTest::newRow("sin -1") << "sin" << -1 << false;
    QTest::newRow("sin 360") << "sin" << 360 << false;
    QTest::newRow("cos -1") << "cos" << -1 << false;
    QTest::newRow("cos 360") << "cos" << 360 << false;
    QTest::newRow("set sin -1") << "sin" << -1 << true;
    QTest::newRow("set cos 360") << "cos" << 360 << true;
}

void TestTrigTables::degreesOutsideTheTableRaiseRangeError()
{
    // Check that an index past either end, read or written, raises
    // ERangeError that names the degree, and a failed write changes nothing
    // that derived values are keyed on.
    BuildTrigTables();
    QFETCH(QString, table);
    QFETCH(int, degree);
    QFETCH(bool, write);
    const unsigned generation = TDegreeTable::Generation();
    try {
        if (write) {
            Table(table).Set(degree, X(0.5L));
            QFAIL("the write went through");
        }
        const Extended got = Table(table)[degree];
        QFAIL(qPrintable("read " + Show(got)));
    } catch (const ERangeError& e) {
        QVERIFY2(QString::fromStdString(e.Message()).contains(QString::number(degree)), e.what());
    }
    QCOMPARE(TDegreeTable::Generation(), generation);
}

QTEST_APPLESS_MAIN(TestTrigTables)
#include "tst_trigtables.moc"
