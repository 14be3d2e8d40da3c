// SPDX-License-Identifier: MIT
// Whether connecting to the session bus may fork a helper, which decides
// whether start-up's threads may run while Qt's accessibility connects.
#include "platform/qt/SessionBus.h"

#include <QObject>
#include <QTest>

#include <optional>
#include <string>

// Runs SessionBusMayFork over a table of bus addresses and compares each answer with the expected
// one. Qt Test calls mayFork once per row that mayFork_data adds, and the fetches there must match
// the column names and types declared in the table.
class TestSessionBus : public QObject {
    Q_OBJECT

private slots:
    void mayFork_data();
    void mayFork();
};

void TestSessionBus::mayFork_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("socket");
    QTest::addColumn<bool>("forks");
    QTest::newRow("unset, the user's socket there") << false << "" << true << false;
    QTest::newRow("unset, no socket: autolaunch") << false << "" << false << true;
    QTest::newRow("empty, as unset") << true << "" << false << true;
    QTest::newRow("a desktop's socket") << true << "unix:path=/run/user/1000/bus" << false << false;
    QTest::newRow("an abstract socket") << true << "unix:abstract=/tmp/dbus-XYZ,guid=0f" << false << false;
    QTest::newRow("TCP") << true << "tcp:host=localhost,port=4000" << false << false;
    // The socket is there, yet a fork is expected: a given address decides by itself.
    QTest::newRow("autolaunch named") << true << "autolaunch:" << true << true;
    QTest::newRow("a program as the bus") << true << "unixexec:path=/usr/bin/ssh,argv1=host" << true << true;
    // One forking entry is enough, even behind a plain socket.
    QTest::newRow("autolaunch after a socket in the list") << true << "unix:path=/nowhere;autolaunch:" << true << true;
    QTest::newRow("a list of sockets") << true << "unix:path=/a;unix:path=/b" << false << false;
    // Here the transport names occur only inside paths, so searching the whole address for them
    // would wrongly give true.
    QTest::newRow("a socket whose path names the transports")
        << true << "unix:path=/tmp/autolaunch;unix:path=/tmp/unixexec" << false << false;
}

void TestSessionBus::mayFork()
{
    QFETCH(bool, named);
    QFETCH(QString, address);
    QFETCH(bool, socket);
    QFETCH(bool, forks);
    // An unset address becomes nullopt, which keeps it distinct from one set but empty.
    const std::optional<std::string> given = named ? std::optional(address.toStdString()) : std::nullopt;
    QCOMPARE(SessionBusMayFork(given, socket), forks);
}

QTEST_APPLESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
