// SPDX-License-Identifier: MIT
// The application's title from the program's file name: a string rule,
// tested without any window or application object.
#include "platform/forms/application/Application.h"

#include <QObject>
#include <QString>
#include <QTest>

class TestApplicationTitle : public QObject {
    Q_OBJECT

private slots:
    void titleIsTheProgramFileName_data();
    void titleIsTheProgramFileName();
};

void TestApplicationTitle::titleIsTheProgramFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("lower case") << "/usr/bin/kubik" << "kubik";
    QTest::newRow("upper case with extension") << "/a/KUBIK.EXE" << "Kubik";
    QTest::newRow("first letter kept lower") << "/x/kUBIK" << "kubik";
    QTest::newRow("cut at the first full stop") << "a.b.c" << "a";
    QTest::newRow("two extensions") << "/x/KubikDemo.tar.gz" << "Kubikdemo";
    QTest::newRow("full stop in a folder") << "/opt/my.apps/Kubik" << "Kubik";
    QTest::newRow("no folder") << "Kubik" << "Kubik";
    QTest::newRow("Cyrillic") << "/x/КУБИК.EXE" << "Кубик";
    QTest::newRow("digits and marks stay") << "/x/K3D_V2" << "K3d_v2";
}

void TestApplicationTitle::titleIsTheProgramFileName()
{
    // Check that the title is the file name without folder, cut at its first full stop, lowered after the first letter.
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(QString::fromStdString(TitleFromFileName(path.toStdString())), title);
}

QTEST_APPLESS_MAIN(TestApplicationTitle)
#include "tst_applicationtitle.moc"
