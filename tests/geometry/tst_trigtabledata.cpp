// SPDX-License-Identifier: MIT
// The stored degree tables against the processor's own FSIN and FCOS, bit
// for bit (x86 only): the data every other processor draws with.
#include "geometry/TrigTableData.h"
#include "geometry/TrigTables.h"
#include "platform/base/FpuTrig.h"
#include "tests/support/ShowExtended.h"

#include <QTest>

#include <cstring>

namespace {

TExtendedBits BitsOfLongDouble(long double x)
{
    TExtendedBits bits;
    std::memcpy(&bits.Mantissa, &x, 8);
    std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return bits;
}

QByteArray Hex(TExtendedBits b)
{
    return QByteArray::number(b.SignExponent, 16) + ':' + QByteArray::number(static_cast<qulonglong>(b.Mantissa), 16);
}

} // namespace

class TestTrigTableData : public QObject {
    Q_OBJECT

private slots:
    void everyEntryIsTheProcessorsOwn();
    void tablesHoldTheStoredBits();
};

void TestTrigTableData::everyEntryIsTheProcessorsOwn()
{
    // Check all 720 stored entries against FSIN and FCOS of i·k, k = π/180 in extended.
    const long double k = 0.017453292519943295769236907684886127L;
    for (int i = 0; i < 360; ++i) {
        const TExtendedBits sine = BitsOfLongDouble(FpuSin(i * k)), cosine = BitsOfLongDouble(FpuCos(i * k));
        QVERIFY2(TrigTableData[i].Sin == sine,
                 qPrintable(QString("sin %1: stored %2, FSIN %3").arg(i).arg(Hex(TrigTableData[i].Sin), Hex(sine))));
        QVERIFY2(TrigTableData[i].Cos == cosine,
                 qPrintable(QString("cos %1: stored %2, FCOS %3").arg(i).arg(Hex(TrigTableData[i].Cos), Hex(cosine))));
    }
}

void TestTrigTableData::tablesHoldTheStoredBits()
{
    // Check that BuildTrigTables puts each stored entry at its own degree, sine and cosine not swapped.
    BuildTrigTables();
    for (Integer i = 0; i < 360; ++i) {
        QVERIFY2(BitsOf(SinTable[i]) == TrigTableData[i].Sin, qPrintable(QString("sin %1: %2").arg(i).arg(Show(SinTable[i]))));
        QVERIFY2(BitsOf(CosTable[i]) == TrigTableData[i].Cos, qPrintable(QString("cos %1: %2").arg(i).arg(Show(CosTable[i]))));
    }
}

QTEST_APPLESS_MAIN(TestTrigTableData)
#include "tst_trigtabledata.moc"
