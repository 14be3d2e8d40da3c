// SPDX-License-Identifier: MIT
// The error net before any application object (or Qt) exists, as at the
// very start: nothing escapes it, an answering callback that fails gives
// the answer asked for, and the error's text still reaches standard error.
#include "platform/base/numbers/Exception.h"
#include "platform/forms/errors/ErrorNet.h"

#include <QTest>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// What Body wrote to standard error.
std::string StandardErrorOf(const std::function<void()>& Body)
{
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    const int kept = dup(fileno(stderr));
    dup2(fileno(capture), fileno(stderr));
    Body();
    std::fflush(stderr);
    dup2(kept, fileno(stderr));
    close(kept);
    std::string text;
    std::rewind(capture);
    for (int c = std::fgetc(capture); c != EOF; c = std::fgetc(capture))
        text += static_cast<char>(c);
    std::fclose(capture);
    return text;
}

} // namespace

class TestErrorNet : public QObject {
    Q_OBJECT

private slots:
    void escapingErrorsStopAtTheNet_data();
    void escapingErrorsStopAtTheNet();
    void anAnswerThatFailsIsTheOneAskedFor_data();
    void anAnswerThatFailsIsTheOneAskedFor();
};

void TestErrorNet::escapingErrorsStopAtTheNet_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reported");
    QTest::newRow("platform error") << 0 << "range refused";
    QTest::newRow("library error") << 1 << "no such entry";
    QTest::newRow("not an exception class") << 2 << "Unknown error";
}

void TestErrorNet::escapingErrorsStopAtTheNet()
{
    // Check that whatever a callback throws stops at the net and its text goes to standard error.
    QFETCH(int, kind);
    QFETCH(QString, reported);
    bool after = false;
    const std::string written = StandardErrorOf([&] {
        Contain([kind] {
            if (kind == 0)
                throw ERangeError("range refused");
            if (kind == 1)
                throw std::out_of_range("no such entry");
            throw 42;
        });
        after = true;
    });
    QVERIFY(after);
    QVERIFY2(QString::fromStdString(written).contains(reported), written.c_str());
}

void TestErrorNet::anAnswerThatFailsIsTheOneAskedFor_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("reported");
    QTest::newRow("answers") << false << "described" << "";
    QTest::newRow("fails") << true << "failed" << "no description";
}

void TestErrorNet::anAnswerThatFailsIsTheOneAskedFor()
{
    // Check that an answering callback gives its own answer, or the one for
    // failure when it throws, and that only a failure's text is reported.
    QFETCH(bool, fails);
    QFETCH(QString, answer);
    QFETCH(QString, reported);
    std::string given;
    const std::string written = StandardErrorOf([&] {
        given = Contain(
            [fails]() -> std::string {
                if (fails)
                    throw Exception("no description");
                return "described";
            },
            std::string("failed"));
    });
    QCOMPARE(QString::fromStdString(given), answer);
    if (reported.isEmpty())
        QVERIFY2(written.empty(), written.c_str());
    else
        QVERIFY2(QString::fromStdString(written).contains(reported), written.c_str());
}

QTEST_APPLESS_MAIN(TestErrorNet)
#include "tst_errornet.moc"
