// SPDX-License-Identifier: MIT
#include "platform/base/text/LayoutReader.h"

#include <doctest/doctest.h>

// glibc's iconv is the reference the code page is checked against; a
// Windows build has no iconv and leaves that one comparison out.
#ifndef _WIN32
#include <iconv.h>
#endif

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TKind = TLayoutValue::TKind;

// Reads the file's bytes unchanged. A file that cannot be opened gives a short text instead of a
// failure here; that text is no layout, so the caller's own checks fail and the reason shows in
// the text.
std::string Fixture(const char* FileName)
{
    // KUBIK_LAYOUT_FIXTURES must be defined by the build as a string literal, since it is joined
    // to "/" at compile time. Binary mode matters: a text-mode read on Windows would turn CRLF
    // into LF before the reader sees it.
    std::ifstream file(std::string(KUBIK_LAYOUT_FIXTURES "/") + FileName, std::ios::binary);
    if (!file)
        return std::string("fixture missing: ") + FileName;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Gives back a copy of the error, so its parts can be checked after the handler has ended; nullopt
// means the text was read. Only ELayoutError is caught, so an exception of another type leaves the
// function and doctest reports it as a failure of the running test case.
std::optional<ELayoutError> ErrorOf(std::string_view Text)
{
    try {
        ReadLayout(Text);
    } catch (const ELayoutError& e) {
        return e;
    }
    return std::nullopt;
}

std::string ExpectedMessage(int Line, const std::string& What, const std::string& Problem)
{
    std::string message = "Stored layout, line " + std::to_string(Line);
    if (!What.empty())
        message += ", " + What;
    return message + ": " + Problem;
}

// One line per object and property, indented by depth, so a whole tree
// compares as one text and a mismatch shows where it is.
void Flatten(const TLayoutObject& Object, int Depth, std::string& Out)
{
    // The line number is written before the indent, so a property of the root, at depth 0, comes
    // out as "2   Left = 93": number, one blank, no indent, then two blanks for being a property.
    const std::string indent(static_cast<std::size_t>(2 * Depth), ' ');
    Out += std::to_string(Object.Line) + " " + indent + "object " + Object.Name + ": " + Object.ClassName + "\n";
    for (const TLayoutProperty& p : Object.Properties) {
        // Stays empty for a kind outside the three below, which would then show as a property with
        // nothing after the equals sign.
        std::string value;
        switch (p.Value.Kind) {
        case TKind::Integer:
            value = std::to_string(p.Value.IntValue);
            break;
        case TKind::Identifier:
            value = p.Value.Text;
            break;
        case TKind::String:
            // Quotes inside the text are not doubled again, so the decoded text It's prints as
            // 'It's'. This is a form for comparing, not one that could be read back.
            value = std::string("'") + p.Value.Text + "'";
            break;
        }
        Out += std::to_string(p.Line) + " " + indent + "  " + p.Name + " = " + value + "\n";
    }
    // Children follow all properties of their object, which loses no order: the reader refuses a
    // property after a nested object.
    for (const TLayoutObject& child : Object.Children)
        Flatten(child, Depth + 1, Out);
}

// A layout of Depth objects, each the only child of the one before.
std::string Nested(int Depth)
{
    std::string text;
    for (int i = 1; i <= Depth; ++i)
        text += std::string("object P") + std::to_string(i) + ": TPanel\n";
    // Every object is closed, which leaves the depth as the only possible fault.
    for (int i = 1; i <= Depth; ++i)
        text += "end\n";
    return text;
}

// Parentheses are needed here: with braces the initializer-list constructor would be chosen and
// Count taken as a character.
std::string Repeated(std::size_t Count, char C)
{
    return std::string(Count, C);
}

// A layout that must fail, where, naming what, and why.
struct TBadLayout {
    std::string Name;
    std::string Text;
    // Counted from 1, with blank lines included.
    int Line;
    // The name as the error gives it: empty when there is nothing to name, cut short with "..."
    // when long, and with an unprintable byte written as an escape such as \xFF.
    std::string What;
    // Only the part after the last colon and blank that ExpectedMessage adds, without the line or
    // the name.
    std::string Problem;
};

// Checks the parts of the error and then the whole message made from them, so that the accessors
// and the text cannot drift apart.
void CheckRejected(const TBadLayout& Row)
{
    INFO(Row.Name);
    const std::optional<ELayoutError> e = ErrorOf(Row.Text);
    // Must come before the checks below, which dereference e. A failed REQUIRE ends the test case,
    // so the rows after this one are not tried; a failed CHECK lets them run.
    REQUIRE_MESSAGE(e, "read without an error");
    CHECK(e->Line() == Row.Line);
    CHECK(e->What() == Row.What);
    CHECK(e->Message() == ExpectedMessage(Row.Line, Row.What, Row.Problem));
}

} // namespace

TEST_CASE("readsWholeLayout")
{
    // Check that a stored Windows-1251, CRLF layout reads whole: every object, property, value and line.
    const std::string bytes = Fixture("good.dfm");
    // Guards the fixture itself against being re-encoded or re-ended.
    REQUIRE(bytes.find("'\xCA\xF3\xE1\xE8\xEA'\r\n") != std::string::npos);

    std::string actual;
    Flatten(ReadLayout(bytes), 0, actual);
    // Numbers missing from the sequence, such as 11, 15, 21 and 22, belong to lines that give no
    // object or property, an 'end' or a blank line for instance; they still count. The expected
    // text is UTF-8, though the fixture's bytes are Windows-1251.
    const std::string expected = "1 object MainForm: TMainForm\n"
                                 "2   Left = 93\n"
                                 "3   Top = -12\n"
                                 "4   Width = 2147483647\n"
                                 "5   Caption = 'Кубик'\n"
                                 "6   Color = clBtnFace\n"
                                 "7   Font.Charset = DEFAULT_CHARSET\n"
                                 "8   Font.Height = -11\n"
                                 "9   Font.Name = 'MS Sans Serif'\n"
                                 "10   OnCreate = FormCreate\n"
                                 "12   object ViewLabel: TLabel\n"
                                 "13     Left = 8\n"
                                 "14     Caption = 'Перспектива '\n"
                                 "16   object AxisBar: TScrollBar\n"
                                 "17     Hint = 'Ось X'\n"
                                 "18     Max = 360\n"
                                 "19     object AxisCaption: TLabel\n"
                                 "20       Caption = 'It's №1 — «Ёё»'\n"
                                 "23   object AuthorButton: TButton\n"
                                 "24     Caption = 'Автор'\n"
                                 "25     Tag = -2147483648\n";
    CHECK(actual == expected);
}

TEST_CASE("readsValues")
{
    // Check that each kind of value reads to the right kind, number and UTF-8 text.
    struct TRow {
        std::string Name;
        // The value as it stands in the layout, so quoted letters beyond ASCII are Windows-1251
        // bytes, not UTF-8.
        std::string Written;
        TKind Kind;
        std::int64_t Number;
        std::string Text; // UTF-8
    };
    // Each helper also fixes the field its kind does not use: integers expect an empty text, names
    // and strings expect the number 0. A reader that left a stray value there would fail.
    const auto integer = [](const char* Name, const char* Written, std::int64_t Number) {
        return TRow{Name, Written, TKind::Integer, Number, ""};
    };
    const auto name = [](const char* Name, const char* Written) {
        return TRow{Name, Written, TKind::Identifier, 0, Written};
    };
    const auto string = [](const char* Name, const std::string& Written, const std::string& Text) {
        return TRow{Name, Written, TKind::String, 0, Text};
    };
    // Quoted runs hold Windows-1251 bytes, while a number after # is a Unicode code point: #1091
    // is U+0443 and becomes the UTF-8 bytes D1 83. #55295 and #57344 are U+D7FF and U+E000, the
    // neighbours of the surrogates, which are refused. Runs and codes that touch are joined, so
    // 'It'#39's' gives It's.
    const TRow rows[] = {
        integer("zero", "0", 0),
        integer("plus sign", "+7", 7),
        integer("leading zeros", "-007", -7),
        integer("largest", "2147483647", 2147483647),
        integer("smallest", "-2147483648", -2147483648LL),
        integer("blanks after", "5 \t", 5),
        name("colour name", "clBtnFace"),
        name("underscores and digits", "_a1_B2"),
        name("boolean", "True"),
        string("empty", "''", ""),
        string("doubled quote", "'It''s'", "It's"),
        string("only a quote", "''''", "'"),
        string("code between runs", "'It'#39's'", "It's"),
        string("codes only", "#75#1091", "K\xD1\x83"),
        string("code just below surrogates", "#55295", "\xED\x9F\xBF"),
        string("code just above surrogates", "#57344", "\xEE\x80\x80"),
        string("code beyond 16 bits", "#128512", "\xF0\x9F\x98\x80"),
        string("last code", "#1114111", "\xF4\x8F\xBF\xBF"),
        string("cp1251 word", "'\xCA\xF3\xE1\xE8\xEA'", "Кубик"),
        string("trailing blank kept", "'\xCF\xE5\xF0\xF1\xEF\xE5\xEA\xF2\xE8\xE2\xE0 '", "Перспектива "),
        string("blank inside", "'\xCE\xF1\xFC X'", "Ось X"),
        string("upper half of the code page", "'\xA8\xB8\xB9\x97\x88'", "Ёё№—€"),
        string("tab and punctuation inside", "'a\t= b // { }'", "a\t= b // { }"),
    };
    for (const TRow& row : rows) {
        INFO(row.Name);
        const std::string layout = std::string("object A: TA\n  P = ") + row.Written + "\nend\n";
        const TLayoutObject root = ReadLayout(layout);
        // Guards the call to front() below, which is undefined on an empty list.
        REQUIRE(root.Properties.size() == std::size_t{1});
        const TLayoutValue& value = root.Properties.front().Value;
        // Compared as ints so that a mismatch prints as two numbers.
        CHECK(int(value.Kind) == int(row.Kind));
        CHECK(std::int64_t(value.IntValue) == row.Number);
        CHECK(value.Text == row.Text);
    }
}

TEST_CASE("readsLineEndsAndBlanks")
{
    // Check that LF, CRLF, free indentation and blank lines all read alike and lines count right.
    const std::string plain = "object A: TA\n  P = 1\n  object B: TB\n    Q = 'x'\n  end\nend\n";
    // The same layout with each LF turned into CR LF. Both arms of the conditional are strings
    // because they must share one type.
    std::string crlf;
    for (const char c : plain)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const struct {
        std::string Name;
        std::string Text;
        std::vector<int> Lines; // of A, P, B, Q
    } rows[] = {
        {"LF", plain, {1, 2, 3, 4}},
        {"CRLF", crlf, {1, 2, 3, 4}},
        {"mixed", "object A: TA\r\n  P = 1\n  object B: TB\r\n    Q = 'x'\n  end\r\nend", {1, 2, 3, 4}},
        {"no last line end", plain.substr(0, plain.size() - 1), {1, 2, 3, 4}},
        {"last line ends in CR", crlf.substr(0, crlf.size() - 1), {1, 2, 3, 4}},
        {"tabs and blanks", "\t object  A \t:\tTA \t\nP\t=\t1\t\n\t\tobject B:TB\n Q='x'\nend \t\n  end", {1, 2, 3, 4}},
        {"blank lines",
         "\n \r\nobject A: TA\n\n  P = 1\n \t \n  object B: TB\n"
         "    Q = 'x'\n\n  end\nend\n\n  \n",
         {3, 5, 7, 8}},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        const TLayoutObject a = ReadLayout(row.Text);
        CHECK(a.Name == "A");
        CHECK(a.ClassName == "TA");
        // These two checks, and the one on b below, must stop the case on failure, because front()
        // is called on each of the lists.
        REQUIRE(a.Properties.size() == std::size_t{1});
        REQUIRE(a.Children.size() == std::size_t{1});
        const TLayoutObject& b = a.Children.front();
        CHECK(b.ClassName == "TB");
        REQUIRE(b.Properties.size() == std::size_t{1});
        CHECK(a.Properties.front().Value.IntValue == std::int64_t{1});
        CHECK(b.Properties.front().Value.Text == "x");
        // The extra parentheses hand doctest a single bool, so a failure does not print the lists;
        // the row's name from INFO tells which layout it was.
        CHECK((std::vector<int>{a.Line, a.Properties.front().Line, b.Line, b.Properties.front().Line}) == row.Lines);
    }
}

TEST_CASE("acceptsLayoutsAtTheLimits")
{
    // Check that the deepest nesting and the largest size allowed still read.
    std::string full = "object A: TA\nend\n";
    // The layout itself takes 17 bytes, so 1048559 line feeds bring it to exactly 1048576. Blank
    // lines after the last 'end' are allowed, which leaves the size as the only thing tested.
    full += Repeated((1 << 20) - full.size(), '\n');
    // The limit of 255 covers a dotted name as a whole: 253 characters plus ".H" just fit. An
    // object name, a class name and an identifier value are each tried at 255 as well.
    const struct {
        std::string Name;
        std::string Text;
        int Depth;
    } rows[] = {
        {"32 levels", Nested(32), 32},
        {"1 MiB", full, 1},
        {"255-character names",
         std::string("object ") + Repeated(255, 'N') + ": " + Repeated(255, 'C') + "\n  " + Repeated(253, 'F') +
             ".H = " + Repeated(255, 'v') + "\nend\n",
         1},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        const TLayoutObject root = ReadLayout(row.Text);
        // Starts at 1 for the root; the loop then follows the first child down, which is enough
        // since no row has an object with two children.
        int seen = 1;
        for (const TLayoutObject* o = &root; !o->Children.empty(); o = &o->Children.front())
            ++seen;
        CHECK(seen == row.Depth);
    }
}

TEST_CASE("rejectsBadFixtures")
{
    // Check that each bad stored layout fails with its line, the thing it names, and both in the message.
    const auto row = [](const char* File, int Line, const char* What, const char* Problem) {
        return TBadLayout{File, Fixture(File), Line, What, Problem};
    };
    // The line is that of the thing at fault, not where reading stopped: a missing 'end' is
    // reported at the header of the object left open, a duplicate at its second appearance, and
    // excess depth at the first object past the limit. #55296 is U+D800, the first surrogate.
    const TBadLayout rows[] = {
        row("unterminated_string.dfm", 2, "Caption", "unterminated string"),
        row("missing_end.dfm", 1, "Form1", "missing 'end'"),
        row("text_after_end.dfm", 5, "Top", "unexpected text after the last 'end'"),
        row("bad_integer.dfm", 2, "Left", "'12px' is not a valid integer"),
        row("integer_out_of_range.dfm", 2, "Font.Height", "integer out of range"),
        row("missing_equals.dfm", 3, "Top", "expected '=' after the property name"),
        row("bad_object_header.dfm", 2, "Label3", "expected 'object <Name>: <Class>'"),
        row("duplicate_property.dfm", 4, "Font.Height", "duplicate property"),
        row("duplicate_object_name.dfm", 6, "Label1", "duplicate object name; the first is on line 3"),
        row("property_after_child.dfm", 4, "Left", "property after a nested object"),
        row("undefined_cp1251_byte.dfm", 2, "Caption", "byte 0x98 is not a Windows-1251 character"),
        row("bad_char_code.dfm", 3, "Hint", "#55296 is not a valid character code"),
        row("too_deep.dfm", 33, "Panel33", "objects nested more than 32 deep"),
        row("empty.dfm", 1, "", "the layout is empty; expected 'object <Name>: <Class>'"),
    };
    for (const TBadLayout& r : rows)
        CheckRejected(r);
}

TEST_CASE("rejectsBadText")
{
    // Check that malformed values, names, headers and limits each fail at the right line and name.
    // Value rows sit on line 2, as property P of a one-object layout.
    const auto value = [](const char* Name, const std::string& Written, const char* Problem) {
        return TBadLayout{Name, std::string("object A: TA\n  P = ") + Written + "\nend\n", 2, "P", Problem};
    };
    const auto text = [](const char* Name, const std::string& Text, int Line, const char* What, const char* Problem) {
        return TBadLayout{Name, Text, Line, What, Problem};
    };
    std::string big = "object A: TA\nend\n";
    big += Repeated((1 << 20) + 1 - big.size(), '\n');
    // Names match without regard to case, yet the error keeps the later spelling: Left and then
    // left is reported as "left". When an inner 'end' is missing, the one present closes B, so A
    // is the object reported. The row with the NUL passes its length, 18, because a string made
    // from the literal alone would stop at the zero byte.
    const TBadLayout rows[] = {
        value("one above the largest integer", "2147483648", "integer out of range"),
        value("one below the smallest integer", "-2147483649", "integer out of range"),
        value("endless digits", Repeated(5000, '9'), "integer out of range"),
        value("sign alone", "-", "'-' is not a valid integer"),
        value("decimal point", "1.5", "'1.5' is not a valid integer"),
        value("hexadecimal integer", "$FF", "expected an integer, a name or a string, not '$FF'"),
        value("no value", "", "expected a value after '='"),
        value("code zero", "#0", "#0 is not a valid character code"),
        value("code beyond Unicode", "#1114112", "#1114112 is not a valid character code"),
        value("last surrogate", "#57343", "#57343 is not a valid character code"),
        value("endless code", std::string("#") + Repeated(100, '9'),
              "#999999999999999999999999... is not a valid character code"),
        value("hexadecimal code", "#$41", "expected a decimal character code after '#'"),
        value("runs apart", "'a' 'b'", "unexpected text after the value"),
        value("runs joined by plus", "'a' +", "unexpected text after the value"),
        value("two names", "a b", "unexpected text after the value"),
        value("quote closed on the next line", "'ab\r\ncd'", "unterminated string"),
        value("lone CR", "1\r Q = 2", "unexpected text after the value"),
        value("lone CR inside quotes", "'ab\rcd'", "unterminated string"),

        text("quote open at the end of input", "object A: TA\n  P = 'abc", 2, "P", "unterminated string"),
        text("no value at the end of input", "object A: TA\n  P =", 2, "P", "expected a value after '='"),
        text("dot without a name", "object A: TA\n  Font. = 1\nend", 2, "Font.", "expected a name after '.'"),
        text("blank inside a dotted name", "object A: TA\n  Font .Name = 1\nend", 2, "Font",
             "expected '=' after the property name"),
        text("duplicate property in other case", "object A: TA\n  Left = 1\n  left = 2\nend", 3, "left",
             "duplicate property"),
        text("property before the object", "Left = 1\nobject A: TA\nend", 1, "Left",
             "expected 'object <Name>: <Class>'"),
        text("only blank lines", "\n  \r\n\t\n", 4, "", "the layout is empty; expected 'object <Name>: <Class>'"),
        text("object without a name", "object : TA\nend", 1, "object", "expected 'object <Name>: <Class>'"),
        text("keyword used as a property", "object A: TA\n  object = 1\nend", 2, "object",
             "expected 'object <Name>: <Class>'"),
        text("object without a class", "object A:\nend", 1, "A", "expected 'object <Name>: <Class>'"),
        text("text after the class", "object A: TA B\nend", 1, "A", "unexpected text after the class name"),
        text("text after end", "object A: TA\nend x\n", 2, "end", "unexpected text after 'end'"),
        text("second top-level object", "object A: TA\nend\nobject B: TB\nend\n", 3, "object",
             "unexpected text after the last 'end'"),
        text("stray byte", "object A: TA\n  \xFF\nend", 2, "\\xFF", "expected a property, 'object' or 'end'"),
        text("lone CR at the start of a line", "object A: TA\n \r end\n", 2, "\\x0D",
             "expected a property, 'object' or 'end'"),
        text("NUL byte", std::string("object A: TA\n\0\nend", 18), 2, "\\x00",
             "expected a property, 'object' or 'end'"),
        text("duplicate object name in other case", "object A: TA\n object b: TB\n end\n object B: TB\n end\nend", 4,
             "B", "duplicate object name; the first is on line 2"),
        text("child named like the root", "object A: TA\n object A: TB\n end\nend", 2, "A",
             "duplicate object name; the first is on line 1"),
        text("missing end at the end of input", "object A: TA\n  P = 1", 1, "A", "missing 'end'"),
        text("inner end missing", "object A: TA\n object B: TB\nend\n", 1, "A", "missing 'end'"),
        text("256-character object name", std::string("object ") + Repeated(256, 'N') + ": TA\nend", 1,
             "NNNNNNNNNNNNNNNNNNNNNNNN...", "name longer than 255 characters"),
        text("256-character dotted name", std::string("object A: TA\n  ") + Repeated(254, 'F') + ".H = 1\nend", 2,
             "FFFFFFFFFFFFFFFFFFFFFFFF...", "name longer than 255 characters"),
        text("33 levels", Nested(33), 33, "P33", "objects nested more than 32 deep"),
        text("one byte over 1 MiB", big, 1, "", "the layout is larger than 1 MiB"),
    };
    for (const TBadLayout& r : rows)
        CheckRejected(r);
}

TEST_CASE("formatsMessages")
{
    // Check that the error's message reads "Stored layout, line N[, What]: problem" and keeps its parts.
    const struct {
        std::string Name;
        int Line;
        std::string What;
        std::string Message;
    } rows[] = {
        {"with a name", 12, "Font.Height", "Stored layout, line 12, Font.Height: font height out of range"},
        {"without a name", 7, "", "Stored layout, line 7: font height out of range"},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        // The throw is unconditional, so the checks in the handler run for each row, provided
        // ELayoutError derives from Exception; if it did not, the error would escape and fail the
        // case.
        try {
            throw ELayoutError(row.Line, row.What, "font height out of range");
        } catch (const Exception& e) {
            CHECK(e.Message() == row.Message);
            CHECK(std::string(e.what()) == row.Message);
            // The handler caught a reference, so the object keeps its full type and the cast can
            // reach Line and What. A null result would mean the type was lost, and the REQUIRE
            // stops before it is used.
            const auto* layout = dynamic_cast<const ELayoutError*>(&e);
            REQUIRE(layout);
            CHECK(layout->Line() == row.Line);
            CHECK(layout->What() == row.What);
        }
    }
}

TEST_CASE("decodesCp1251Anchors")
{
    // Check that landmark bytes of Windows-1251 decode to the characters they stand for.
    const struct {
        std::string Name;
        // A std::string rather than a C string, so that the row with a single zero byte keeps its
        // length of 1. In the capitals row, byte C0 becomes U+0410, which is D0 90 in UTF-8.
        std::string Cp1251;
        std::string Utf8;
    } rows[] = {
        {"ASCII", "Az09 '#", "Az09 '#"},
        {"NUL", std::string(1, '\0'), std::string(1, '\0')},
        {"capitals", "\xC0\xC1\xDF", "АБЯ"},
        {"small letters", "\xE0\xE1\xFF", "абя"},
        {"yo", "\xA8\xB8", "Ёё"},
        {"Ukrainian and Belarusian", "\xA5\xB4\xAA\xBA\xB2\xB3\xAF\xBF\xA1\xA2", "ҐґЄєІіЇїЎў"},
        {"Serbian and Macedonian", "\x80\x90\x81\x83\x8A\x9A\x8C\x9C\x8D\x9D\x8E\x9E\x8F\x9F", "ЂђЃѓЉљЊњЌќЋћЏџ"},
        {"punctuation", "\x82\x84\x85\x91\x92\x93\x94\x96\x97\xAB\xBB", "‚„…‘’“”–—«»"},
        {"signs", "\x88\x89\x99\xB9\xA9\xAE\xB0\xB1\xB5", "€‰™№©®°±µ"},
        {"invisible", "\xA0\xAD", "\u00A0\u00AD"},
    };
    for (const auto& row : rows) {
        INFO(row.Name);
        CHECK(Cp1251ToUtf8(row.Cp1251) == row.Utf8);
    }
}

#ifndef _WIN32
#ifndef KUBIK_NO_TARGET_ICONV
// A build that defines this as nonzero has the next test case skipped when run; it is still
// compiled, so iconv.h and the iconv functions are needed all the same.
#define KUBIK_NO_TARGET_ICONV 0
#endif
TEST_CASE("decodesCp1251LikeIconv" * doctest::skip(KUBIK_NO_TARGET_ICONV != 0))
{
    // Check that every byte decodes exactly as glibc's iconv decodes CP1251, and that 0x98 alone fails in both.
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    // iconv_open reports failure as -1 cast to its handle type, not as null. Stopping here keeps
    // the loop from using a bad handle.
    REQUIRE_MESSAGE(cd != reinterpret_cast<iconv_t>(-1), "glibc has no CP1251 converter");
    // Collects the bytes that decode, beside iconv's text for each, so that after the loop one
    // call can decode them all together and show that joining characters changes nothing.
    std::string all;
    std::string allByIconv;
    int undefined = 0;
    for (int b = 0; b < 256; ++b) {
        INFO("byte " << b);
        // The cast is required, as braces refuse to narrow an int to a char. Where char is signed,
        // values from 128 up become negative but keep the same byte.
        char in[1] = {static_cast<char>(b)};
        // Ample for one character: those of this code page need at most three bytes in UTF-8, as
        // the euro sign does.
        char out[8] = {};
        // iconv moves these pointers and lowers the counts as it works, so they are set afresh for
        // each byte.
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // With no input or output given, iconv returns the descriptor to its initial state, so a
        // byte that failed cannot affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Only the value -1 means failure; any other result is a count of inexact conversions, and
        // 0 is the usual success.
        const bool known = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        // The length comes from how far iconv moved outPtr. Building from out alone would stop at
        // the zero byte and lose the character for b = 0.
        const std::string byIconv(out, static_cast<std::size_t>(outPtr - out));
        const std::string_view byte(in, 1);
        if (!known) {
            // This byte is skipped before the collecting below, because a single undefined byte
            // would make the decoding of the whole string throw.
            ++undefined;
            CHECK(b == 0x98);
            CHECK_THROWS_AS(Cp1251ToUtf8(byte), ERangeError);
            continue;
        }
        CHECK(Cp1251ToUtf8(byte) == byIconv);
        all += in[0];
        allByIconv += byIconv;
    }
    iconv_close(cd);
    // Also catches an iconv that knows every byte, in which case the checks on 0x98 inside the
    // loop would not have run.
    CHECK(undefined == 1);
    CHECK(all.size() == std::size_t{255});
    CHECK(Cp1251ToUtf8(all) == allByIconv);
}
#endif

TEST_CASE("rejectsUndefinedCp1251Byte")
{
    // Check that 0x98 fails with a message naming the byte and where it is, not only when it comes first.
    try {
        // The literal is split because a hex escape takes in every hex digit that follows, and c
        // is one. The bytes are a, b, 0x98 and c, which puts the undefined one at offset 2.
        Cp1251ToUtf8("ab\x98" "c");
        // Reached only if nothing was thrown. FAIL leaves by an exception of doctest's own, which
        // the handler for ERangeError does not catch.
        FAIL("0x98 decoded");
    } catch (const ERangeError& e) {
        CHECK(e.Message() == "Windows-1251 text: byte 0x98 at offset 2 is not a character of the code page");
    }
}
