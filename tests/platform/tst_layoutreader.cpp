// SPDX-License-Identifier: MIT
#include "platform/base/LayoutReader.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <iconv.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

namespace {

using TKind = TLayoutValue::TKind;

std::string_view View(const QByteArray& Bytes)
{
    return {Bytes.constData(), static_cast<std::size_t>(Bytes.size())};
}

QByteArray Fixture(const char* FileName)
{
    QFile file(QStringLiteral(KUBIK_LAYOUT_FIXTURES "/") + QString::fromLatin1(FileName));
    if (!file.open(QIODevice::ReadOnly))
        return "fixture missing: " + QByteArray(FileName);
    return file.readAll();
}

std::optional<ELayoutError> ErrorOf(std::string_view Text)
{
    try {
        ReadLayout(Text);
    } catch (const ELayoutError& e) {
        return e;
    }
    return std::nullopt;
}

// Qt Test prints QByteArray on a mismatch, std::string not at all.
QByteArray Bytes(const std::string& S)
{
    return QByteArray::fromStdString(S);
}

QByteArray ExpectedMessage(int Line, const QByteArray& What, const QByteArray& Problem)
{
    return "Stored layout, line " + QByteArray::number(Line) + (What.isEmpty() ? "" : ", " + What) + ": " + Problem;
}

// One line per object and property, indented by depth, so a whole tree
// compares as a list and a mismatch shows where it is.
void Flatten(const TLayoutObject& Object, int Depth, QStringList& Out)
{
    const QString indent(2 * Depth, QLatin1Char(' '));
    Out << QStringLiteral("%1 %2object %3: %4")
               .arg(Object.Line)
               .arg(indent, QString::fromStdString(Object.Name), QString::fromStdString(Object.ClassName));
    for (const TLayoutProperty& p : Object.Properties) {
        QString value;
        switch (p.Value.Kind) {
        case TKind::Integer:
            value = QString::number(p.Value.IntValue);
            break;
        case TKind::Identifier:
            value = QString::fromStdString(p.Value.Text);
            break;
        case TKind::String:
            value = QLatin1Char('\'') + QString::fromStdString(p.Value.Text) + QLatin1Char('\'');
            break;
        }
        Out << QStringLiteral("%1 %2  %3 = %4").arg(p.Line).arg(indent, QString::fromStdString(p.Name), value);
    }
    for (const TLayoutObject& child : Object.Children)
        Flatten(child, Depth + 1, Out);
}

// A layout of Depth objects, each the only child of the one before.
QByteArray Nested(int Depth)
{
    QByteArray text;
    for (int i = 1; i <= Depth; ++i)
        text += "object P" + QByteArray::number(i) + ": TPanel\n";
    for (int i = 1; i <= Depth; ++i)
        text += "end\n";
    return text;
}

} // namespace

class TstLayoutReader : public QObject {
    Q_OBJECT

private slots:
    void readsWholeLayout();
    void readsValues_data();
    void readsValues();
    void readsLineEndsAndBlanks_data();
    void readsLineEndsAndBlanks();
    void acceptsLayoutsAtTheLimits_data();
    void acceptsLayoutsAtTheLimits();
    void rejectsBadFixtures_data();
    void rejectsBadFixtures();
    void rejectsBadText_data();
    void rejectsBadText();
    void formatsMessages_data();
    void formatsMessages();
    void decodesCp1251Anchors_data();
    void decodesCp1251Anchors();
    void decodesCp1251LikeIconv();
    void rejectsUndefinedCp1251Byte();
};

void TstLayoutReader::readsWholeLayout()
{
    // Check that a stored Windows-1251, CRLF layout reads whole: every object, property, value and line.
    const QByteArray bytes = Fixture("good.dfm");
    // Guards the fixture itself against being re-encoded or re-ended.
    QVERIFY(bytes.contains("'\xCA\xF3\xE1\xE8\xEA'\r\n"));

    QStringList actual;
    Flatten(ReadLayout(View(bytes)), 0, actual);
    const QStringList expected = {
        QStringLiteral("1 object MainForm: TMainForm"),
        QStringLiteral("2   Left = 93"),
        QStringLiteral("3   Top = -12"),
        QStringLiteral("4   Width = 2147483647"),
        QStringLiteral("5   Caption = 'Кубик'"),
        QStringLiteral("6   Color = clBtnFace"),
        QStringLiteral("7   Font.Charset = DEFAULT_CHARSET"),
        QStringLiteral("8   Font.Height = -11"),
        QStringLiteral("9   Font.Name = 'MS Sans Serif'"),
        QStringLiteral("10   OnCreate = FormCreate"),
        QStringLiteral("12   object ViewLabel: TLabel"),
        QStringLiteral("13     Left = 8"),
        QStringLiteral("14     Caption = 'Перспектива '"),
        QStringLiteral("16   object AxisBar: TScrollBar"),
        QStringLiteral("17     Hint = 'Ось X'"),
        QStringLiteral("18     Max = 360"),
        QStringLiteral("19     object AxisCaption: TLabel"),
        QStringLiteral("20       Caption = 'It's №1 — «Ёё»'"),
        QStringLiteral("23   object AuthorButton: TButton"),
        QStringLiteral("24     Caption = 'Автор'"),
        QStringLiteral("25     Tag = -2147483648"),
    };
    QCOMPARE(actual, expected);
}

void TstLayoutReader::readsValues_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QByteArray>("text"); // UTF-8

    const auto integer = [](const char* Tag, const char* Written, qint64 Number) {
        QTest::newRow(Tag) << QByteArray(Written) << int(TKind::Integer) << Number << QByteArray();
    };
    const auto name = [](const char* Tag, const char* Written) {
        QTest::newRow(Tag) << QByteArray(Written) << int(TKind::Identifier) << qint64(0) << QByteArray(Written);
    };
    const auto string = [](const char* Tag, const QByteArray& Written, const QByteArray& Text) {
        QTest::newRow(Tag) << Written << int(TKind::String) << qint64(0) << Text;
    };

    integer("zero", "0", 0);
    integer("plus sign", "+7", 7);
    integer("leading zeros", "-007", -7);
    integer("largest", "2147483647", 2147483647);
    integer("smallest", "-2147483648", -2147483648LL);
    integer("blanks after", "5 \t", 5);
    name("colour name", "clBtnFace");
    name("underscores and digits", "_a1_B2");
    name("boolean", "True");
    string("empty", "''", "");
    string("doubled quote", "'It''s'", "It's");
    string("only a quote", "''''", "'");
    string("code between runs", "'It'#39's'", "It's");
    string("codes only", "#75#1091", "K\xD1\x83");
    string("code just below surrogates", "#55295", "\xED\x9F\xBF");
    string("code just above surrogates", "#57344", "\xEE\x80\x80");
    string("code beyond 16 bits", "#128512", "\xF0\x9F\x98\x80");
    string("last code", "#1114111", "\xF4\x8F\xBF\xBF");
    string("cp1251 word", "'\xCA\xF3\xE1\xE8\xEA'", "Кубик");
    string("trailing blank kept", "'\xCF\xE5\xF0\xF1\xEF\xE5\xEA\xF2\xE8\xE2\xE0 '", "Перспектива ");
    string("blank inside", "'\xCE\xF1\xFC X'", "Ось X");
    string("upper half of the code page", "'\xA8\xB8\xB9\x97\x88'", "Ёё№—€");
    string("tab and punctuation inside", "'a\t= b // { }'", "a\t= b // { }");
}

void TstLayoutReader::readsValues()
{
    // Check that each kind of value reads to the right kind, number and UTF-8 text.
    QFETCH(QByteArray, written);
    QFETCH(int, kind);
    QFETCH(qint64, number);
    QFETCH(QByteArray, text);

    const QByteArray layout = "object A: TA\n  P = " + written + "\nend\n";
    const TLayoutObject root = ReadLayout(View(layout));
    QCOMPARE(root.Properties.size(), std::size_t{1});
    const TLayoutValue& value = root.Properties.front().Value;
    QCOMPARE(int(value.Kind), kind);
    QCOMPARE(qint64(value.IntValue), number);
    QCOMPARE(Bytes(value.Text), text);
}

void TstLayoutReader::readsLineEndsAndBlanks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("lines"); // of A, P, B, Q

    const QByteArray plain = "object A: TA\n  P = 1\n  object B: TB\n    Q = 'x'\n  end\nend\n";
    QByteArray crlf = plain;
    crlf.replace("\n", "\r\n");
    QTest::newRow("LF") << plain << QList<int>{1, 2, 3, 4};
    QTest::newRow("CRLF") << crlf << QList<int>{1, 2, 3, 4};
    QTest::newRow("mixed") << QByteArray("object A: TA\r\n  P = 1\n  object B: TB\r\n    Q = 'x'\n  end\r\nend")
                           << QList<int>{1, 2, 3, 4};
    QTest::newRow("no last line end") << plain.chopped(1) << QList<int>{1, 2, 3, 4};
    QTest::newRow("last line ends in CR") << crlf.chopped(1) << QList<int>{1, 2, 3, 4};
    QTest::newRow("tabs and blanks")
        << QByteArray("\t object  A \t:\tTA \t\nP\t=\t1\t\n\t\tobject B:TB\n Q='x'\nend \t\n  end")
        << QList<int>{1, 2, 3, 4};
    QTest::newRow("blank lines") << QByteArray("\n \r\nobject A: TA\n\n  P = 1\n \t \n  object B: TB\n"
                                               "    Q = 'x'\n\n  end\nend\n\n  \n")
                                 << QList<int>{3, 5, 7, 8};
}

void TstLayoutReader::readsLineEndsAndBlanks()
{
    // Check that LF, CRLF, free indentation and blank lines all read alike and lines count right.
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, lines);

    const TLayoutObject a = ReadLayout(View(text));
    QCOMPARE(Bytes(a.Name), "A");
    QCOMPARE(Bytes(a.ClassName), "TA");
    QCOMPARE(a.Properties.size(), std::size_t{1});
    QCOMPARE(a.Children.size(), std::size_t{1});
    const TLayoutObject& b = a.Children.front();
    QCOMPARE(Bytes(b.ClassName), "TB");
    QCOMPARE(b.Properties.size(), std::size_t{1});
    QCOMPARE(a.Properties.front().Value.IntValue, std::int64_t{1});
    QCOMPARE(Bytes(b.Properties.front().Value.Text), "x");
    QCOMPARE((QList<int>{a.Line, a.Properties.front().Line, b.Line, b.Properties.front().Line}), lines);
}

void TstLayoutReader::acceptsLayoutsAtTheLimits_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("depth");

    QTest::newRow("32 levels") << Nested(32) << 32;
    QByteArray full = "object A: TA\nend\n";
    full += QByteArray((1 << 20) - full.size(), '\n');
    QTest::newRow("1 MiB") << full << 1;
    QTest::newRow("255-character names")
        << "object " + QByteArray(255, 'N') + ": " + QByteArray(255, 'C') + "\n  " + QByteArray(253, 'F') + ".H = " +
               QByteArray(255, 'v') + "\nend\n"
        << 1;
}

void TstLayoutReader::acceptsLayoutsAtTheLimits()
{
    // Check that the deepest nesting and the largest size allowed still read.
    QFETCH(QByteArray, text);
    QFETCH(int, depth);

    const TLayoutObject root = ReadLayout(View(text));
    int seen = 1;
    for (const TLayoutObject* o = &root; !o->Children.empty(); o = &o->Children.front())
        ++seen;
    QCOMPARE(seen, depth);
}

void TstLayoutReader::rejectsBadFixtures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("what");
    QTest::addColumn<QByteArray>("problem");

    const auto row = [](const char* File, int Line, const char* What, const char* Problem) {
        QTest::newRow(File) << QByteArray(File) << Line << QByteArray(What) << QByteArray(Problem);
    };
    row("unterminated_string.dfm", 2, "Caption", "unterminated string");
    row("missing_end.dfm", 1, "Form1", "missing 'end'");
    row("text_after_end.dfm", 5, "Top", "unexpected text after the last 'end'");
    row("bad_integer.dfm", 2, "Left", "'12px' is not a valid integer");
    row("integer_out_of_range.dfm", 2, "Font.Height", "integer out of range");
    row("missing_equals.dfm", 3, "Top", "expected '=' after the property name");
    row("bad_object_header.dfm", 2, "Label3", "expected 'object <Name>: <Class>'");
    row("duplicate_property.dfm", 4, "Font.Height", "duplicate property");
    row("duplicate_object_name.dfm", 6, "Label1", "duplicate object name; the first is on line 3");
    row("property_after_child.dfm", 4, "Left", "property after a nested object");
    row("undefined_cp1251_byte.dfm", 2, "Caption", "byte 0x98 is not a Windows-1251 character");
    row("bad_char_code.dfm", 3, "Hint", "#55296 is not a valid character code");
    row("too_deep.dfm", 33, "Panel33", "objects nested more than 32 deep");
    row("empty.dfm", 1, "", "the layout is empty; expected 'object <Name>: <Class>'");
}

void TstLayoutReader::rejectsBadFixtures()
{
    // Check that each bad stored layout fails with its line, the thing it names, and both in the message.
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QByteArray, what);
    QFETCH(QByteArray, problem);

    const QByteArray bytes = Fixture(file.constData());
    const std::optional<ELayoutError> e = ErrorOf(View(bytes));
    QVERIFY2(e, "read without an error");
    QCOMPARE(e->Line(), line);
    QCOMPARE(Bytes(e->What()), what);
    QCOMPARE(Bytes(e->Message()), ExpectedMessage(line, what, problem));
}

void TstLayoutReader::rejectsBadText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("what");
    QTest::addColumn<QByteArray>("problem");

    // Value rows sit on line 2, as property P of a one-object layout.
    const auto value = [](const char* Tag, const QByteArray& Written, const char* Problem) {
        QTest::newRow(Tag) << "object A: TA\n  P = " + Written + "\nend\n" << 2 << QByteArray("P")
                           << QByteArray(Problem);
    };
    const auto text = [](const char* Tag, const QByteArray& Text, int Line, const char* What, const char* Problem) {
        QTest::newRow(Tag) << Text << Line << QByteArray(What) << QByteArray(Problem);
    };

    value("one above the largest integer", "2147483648", "integer out of range");
    value("one below the smallest integer", "-2147483649", "integer out of range");
    value("endless digits", QByteArray(5000, '9'), "integer out of range");
    value("sign alone", "-", "'-' is not a valid integer");
    value("decimal point", "1.5", "'1.5' is not a valid integer");
    value("hexadecimal integer", "$FF", "expected an integer, a name or a string, not '$FF'");
    value("no value", "", "expected a value after '='");
    value("code zero", "#0", "#0 is not a valid character code");
    value("code beyond Unicode", "#1114112", "#1114112 is not a valid character code");
    value("last surrogate", "#57343", "#57343 is not a valid character code");
    value("endless code", "#" + QByteArray(100, '9'),
          "#999999999999999999999999... is not a valid character code");
    value("hexadecimal code", "#$41", "expected a decimal character code after '#'");
    value("runs apart", "'a' 'b'", "unexpected text after the value");
    value("runs joined by plus", "'a' +", "unexpected text after the value");
    value("two names", "a b", "unexpected text after the value");
    value("quote closed on the next line", "'ab\r\ncd'", "unterminated string");
    value("lone CR", "1\r Q = 2", "unexpected text after the value");
    value("lone CR inside quotes", "'ab\rcd'", "unterminated string");

    text("quote open at the end of input", "object A: TA\n  P = 'abc", 2, "P", "unterminated string");
    text("no value at the end of input", "object A: TA\n  P =", 2, "P", "expected a value after '='");
    text("dot without a name", "object A: TA\n  Font. = 1\nend", 2, "Font.", "expected a name after '.'");
    text("blank inside a dotted name", "object A: TA\n  Font .Name = 1\nend", 2, "Font",
         "expected '=' after the property name");
    text("duplicate property in other case", "object A: TA\n  Left = 1\n  left = 2\nend", 3, "left",
         "duplicate property");
    text("property before the object", "Left = 1\nobject A: TA\nend", 1, "Left",
         "expected 'object <Name>: <Class>'");
    text("only blank lines", "\n  \r\n\t\n", 4, "", "the layout is empty; expected 'object <Name>: <Class>'");
    text("object without a name", "object : TA\nend", 1, "object", "expected 'object <Name>: <Class>'");
    text("keyword used as a property", "object A: TA\n  object = 1\nend", 2, "object",
         "expected 'object <Name>: <Class>'");
    text("object without a class", "object A:\nend", 1, "A", "expected 'object <Name>: <Class>'");
    text("text after the class", "object A: TA B\nend", 1, "A", "unexpected text after the class name");
    text("text after end", "object A: TA\nend x\n", 2, "end", "unexpected text after 'end'");
    text("second top-level object", "object A: TA\nend\nobject B: TB\nend\n", 3, "object",
         "unexpected text after the last 'end'");
    text("stray byte", "object A: TA\n  \xFF\nend", 2, "\\xFF", "expected a property, 'object' or 'end'");
    text("lone CR at the start of a line", "object A: TA\n \r end\n", 2, "\\x0D",
         "expected a property, 'object' or 'end'");
    text("NUL byte", QByteArray("object A: TA\n\0\nend", 18), 2, "\\x00",
         "expected a property, 'object' or 'end'");
    text("duplicate object name in other case", "object A: TA\n object b: TB\n end\n object B: TB\n end\nend", 4,
         "B", "duplicate object name; the first is on line 2");
    text("child named like the root", "object A: TA\n object A: TB\n end\nend", 2, "A",
         "duplicate object name; the first is on line 1");
    text("missing end at the end of input", "object A: TA\n  P = 1", 1, "A", "missing 'end'");
    text("inner end missing", "object A: TA\n object B: TB\nend\n", 1, "A", "missing 'end'");
    text("256-character object name", "object " + QByteArray(256, 'N') + ": TA\nend", 1,
         "NNNNNNNNNNNNNNNNNNNNNNNN...", "name longer than 255 characters");
    text("256-character dotted name", "object A: TA\n  " + QByteArray(254, 'F') + ".H = 1\nend", 2,
         "FFFFFFFFFFFFFFFFFFFFFFFF...", "name longer than 255 characters");
    text("33 levels", Nested(33), 33, "P33", "objects nested more than 32 deep");
    QByteArray big = "object A: TA\nend\n";
    big += QByteArray((1 << 20) + 1 - big.size(), '\n');
    text("one byte over 1 MiB", big, 1, "", "the layout is larger than 1 MiB");
}

void TstLayoutReader::rejectsBadText()
{
    // Check that malformed values, names, headers and limits each fail at the right line and name.
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QByteArray, what);
    QFETCH(QByteArray, problem);

    const std::optional<ELayoutError> e = ErrorOf(View(text));
    QVERIFY2(e, "read without an error");
    QCOMPARE(e->Line(), line);
    QCOMPARE(Bytes(e->What()), what);
    QCOMPARE(Bytes(e->Message()), ExpectedMessage(line, what, problem));
}

void TstLayoutReader::formatsMessages_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("what");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("with a name") << 12 << QByteArray("Font.Height")
                                 << QByteArray("Stored layout, line 12, Font.Height: font height out of range");
    QTest::newRow("without a name") << 7 << QByteArray()
                                    << QByteArray("Stored layout, line 7: font height out of range");
}

void TstLayoutReader::formatsMessages()
{
    // Check that the error's message reads "Stored layout, line N[, What]: problem" and keeps its parts.
    QFETCH(int, line);
    QFETCH(QByteArray, what);
    QFETCH(QByteArray, message);

    try {
        throw ELayoutError(line, what.toStdString(), "font height out of range");
    } catch (const Exception& e) {
        QCOMPARE(Bytes(e.Message()), message);
        QCOMPARE(QByteArray(e.what()), message);
        const auto* layout = dynamic_cast<const ELayoutError*>(&e);
        QVERIFY(layout);
        QCOMPARE(layout->Line(), line);
        QCOMPARE(Bytes(layout->What()), what);
    }
}

void TstLayoutReader::decodesCp1251Anchors_data()
{
    QTest::addColumn<QByteArray>("cp1251");
    QTest::addColumn<QByteArray>("utf8");

    QTest::newRow("ASCII") << QByteArray("Az09 '#") << QByteArray("Az09 '#");
    QTest::newRow("NUL") << QByteArray(1, '\0') << QByteArray(1, '\0');
    QTest::newRow("capitals") << QByteArray("\xC0\xC1\xDF") << QByteArray("АБЯ");
    QTest::newRow("small letters") << QByteArray("\xE0\xE1\xFF") << QByteArray("абя");
    QTest::newRow("yo") << QByteArray("\xA8\xB8") << QByteArray("Ёё");
    QTest::newRow("Ukrainian and Belarusian") << QByteArray("\xA5\xB4\xAA\xBA\xB2\xB3\xAF\xBF\xA1\xA2")
                                              << QByteArray("ҐґЄєІіЇїЎў");
    QTest::newRow("Serbian and Macedonian") << QByteArray("\x80\x90\x81\x83\x8A\x9A\x8C\x9C\x8D\x9D\x8E\x9E\x8F\x9F")
                                            << QByteArray("ЂђЃѓЉљЊњЌќЋћЏџ");
    QTest::newRow("punctuation") << QByteArray("\x82\x84\x85\x91\x92\x93\x94\x96\x97\xAB\xBB")
                                 << QByteArray("‚„…‘’“”–—«»");
    QTest::newRow("signs") << QByteArray("\x88\x89\x99\xB9\xA9\xAE\xB0\xB1\xB5")
                           << QByteArray("€‰™№©®°±µ");
    QTest::newRow("invisible") << QByteArray("\xA0\xAD") << QByteArray("\u00A0\u00AD");
}

void TstLayoutReader::decodesCp1251Anchors()
{
    // Check that landmark bytes of Windows-1251 decode to the characters they stand for.
    QFETCH(QByteArray, cp1251);
    QFETCH(QByteArray, utf8);
    QCOMPARE(Bytes(Cp1251ToUtf8(View(cp1251))), utf8);
}

void TstLayoutReader::decodesCp1251LikeIconv()
{
    // Check that every byte decodes exactly as glibc's iconv decodes CP1251, and that 0x98 alone fails in both.
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    QVERIFY2(cd != reinterpret_cast<iconv_t>(-1), "glibc has no CP1251 converter");
    std::string all;
    std::string allByIconv;
    int undefined = 0;
    for (int b = 0; b < 256; ++b) {
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool known = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        const std::string byIconv(out, static_cast<std::size_t>(outPtr - out));
        const std::string_view byte(in, 1);
        if (!known) {
            ++undefined;
            QCOMPARE(b, 0x98);
            QVERIFY_THROWS_EXCEPTION(ERangeError, Cp1251ToUtf8(byte));
            continue;
        }
        QCOMPARE(Bytes(Cp1251ToUtf8(byte)), Bytes(byIconv));
        all += in[0];
        allByIconv += byIconv;
    }
    iconv_close(cd);
    QCOMPARE(undefined, 1);
    QCOMPARE(all.size(), std::size_t{255});
    QCOMPARE(Bytes(Cp1251ToUtf8(all)), Bytes(allByIconv));
}

void TstLayoutReader::rejectsUndefinedCp1251Byte()
{
    // Check that 0x98 fails with a message naming the byte and where it is, not only when it comes first.
    try {
        Cp1251ToUtf8("ab\x98" "c");
        QFAIL("0x98 decoded");
    } catch (const ERangeError& e) {
        QCOMPARE(Bytes(e.Message()), "Windows-1251 text: byte 0x98 at offset 2 is not a character of the code page");
    }
}

QTEST_APPLESS_MAIN(TstLayoutReader)
#include "tst_layoutreader.moc"
