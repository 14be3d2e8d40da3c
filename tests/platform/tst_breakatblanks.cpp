// SPDX-License-Identifier: MIT
// The message boxes' line breaking as a rule of its own: lines broken at
// blanks only, measured here in characters instead of a font's pixels.
#include "platform/base/BreakAtBlanks.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <string>

namespace {

// One unit per character (a UTF-8 lead byte), as a fixed-pitch font.
int Characters(const std::string& Line)
{
    int count = 0;
    for (const char c : Line)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

class TestBreakAtBlanks : public QObject {
    Q_OBJECT

private slots:
    void breaksBetweenWordsOnly_data();
    void breaksBetweenWordsOnly();
    void measuresWholeLines();
};

void TestBreakAtBlanks::breaksBetweenWordsOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("lines");

    QTest::newRow("fits") << "one two three" << 20 << "one two three";
    QTest::newRow("exactly as wide") << "one two three" << 13 << "one two three";
    QTest::newRow("one too narrow") << "one two three" << 12 << "one two\nthree";
    QTest::newRow("filled greedily") << "aa bb cc dd ee" << 5 << "aa bb\ncc dd\nee";
    QTest::newRow("a word per line") << "aa bb cc" << 2 << "aa\nbb\ncc";
    QTest::newRow("wide word alone, not cut") << "see https://kubik.example.org/source now" << 10
                                              << "see\nhttps://kubik.example.org/source\nnow";
    QTest::newRow("wide first word") << "https://kubik.example.org a b" << 5 << "https://kubik.example.org\na b";
    QTest::newRow("own breaks kept, each line broken") << "aa bb\ncc dd ee" << 5 << "aa bb\ncc dd\nee";
    QTest::newRow("own break in a line that fits") << "a\nb" << 10 << "a\nb";
    QTest::newRow("Cyrillic counted by character") << "Кубик: программа команды" << 16 << "Кубик: программа\nкоманды";
    QTest::newRow("one word") << "Кубик" << 1 << "Кубик";
    QTest::newRow("empty") << "" << 10 << "";
}

// Check that lines break at blanks only, as late as the width allows, that
// a word too wide stays whole on its own line, and that given breaks stay.
void TestBreakAtBlanks::breaksBetweenWordsOnly()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, lines);
    QCOMPARE(QString::fromStdString(BreakAtBlanks(text.toStdString(), width, Characters)), lines);
}

// Check that the width is asked of the whole candidate line, blanks
// included, not summed from words: a font's line is not the sum of its
// words' widths (kerning, the blank's own width).
void TestBreakAtBlanks::measuresWholeLines()
{
    // Blanks cost three units here: "ab cd" is 4 + 3 = 7 wide.
    const auto wideBlanks = [](const std::string& Line) {
        int width = 0;
        for (const char c : Line)
            width += c == ' ' ? 3 : 1;
        return width;
    };
    QCOMPARE(QString::fromStdString(BreakAtBlanks("ab cd ef", 7, wideBlanks)), QStringLiteral("ab cd\nef"));
    QCOMPARE(QString::fromStdString(BreakAtBlanks("ab cd ef", 6, wideBlanks)), QStringLiteral("ab\ncd\nef"));
}

QTEST_APPLESS_MAIN(TestBreakAtBlanks)
#include "tst_breakatblanks.moc"
