// SPDX-License-Identifier: MIT
#include "platform/base/text/LayoutReader.h"

#include "platform/base/text/Utf8.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// Bounds that keep hostile input cheap: recursion stays shallow and no
// layout a person writes comes near either.
constexpr std::size_t MaxBytes = std::size_t{1} << 20;
// The outermost object has depth 1, so 32 levels are accepted and the header of a 33rd is refused.
constexpr int MaxDepth = 32;
constexpr std::size_t MaxName = 255;
// Counted in input bytes. An unprintable byte is written as four characters, so the shown text can
// reach 96 characters before the dots.
constexpr std::size_t MaxShown = 24;

const std::string HeaderShape = "expected 'object <Name>: <Class>'";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }

// Names are Pascal identifiers, which ignore case: "Left" and "left" clash.
std::string Folded(std::string_view s)
{
    // Folding ASCII letters is enough, since IsIdentChar admits no others. The result serves only
    // as a lookup key; objects and properties keep their names as written.
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Stray input goes into messages; keep it short and printable.
std::string Shown(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < MaxShown; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x20 && b < 0x7F) {
            out += static_cast<char>(b);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    if (s.size() > MaxShown)
        out += "...";
    return out;
}

std::string LayoutMessage(int Line, const std::string& What, const std::string& Problem)
{
    std::string out = "Stored layout, line " + std::to_string(Line);
    if (!What.empty())
        out += ", " + What;
    return out + ": " + Problem;
}

// A recursive descent parser over one cursor. FPos and FLine move together in the Skip, Expect and
// Read methods, while the Peek and Here methods only look. Nothing rewinds after success, so a
// reader serves for one ReadAll. The views it hands round point into the caller's text, which must
// outlive the reader.
class TReader {
public:
    explicit TReader(std::string_view Text) : FText(Text) {}

    TLayoutObject ReadAll()
    {
        if (FText.size() > MaxBytes)
            throw ELayoutError(1, "", "the layout is larger than 1 MiB");
        if (!SkipBlankLines())
            throw ELayoutError(FLine, "", "the layout is empty; " + HeaderShape);
        TLayoutObject root = ReadObject(1);
        if (SkipBlankLines())
            throw ELayoutError(FLine, WordHere(), "unexpected text after the last 'end'");
        return root;
    }

private:
    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
    // Filled across the whole tree and not emptied at an 'end', so an object name must be unique
    // in the layout, not just among its siblings.
    std::unordered_map<std::string, int> FObjectLines; // folded name -> line

    bool AtEnd() const { return FPos >= FText.size(); }
    // A NUL byte reads as '\0' too; no caller accepts '\0', so that is safe.
    char Peek(std::size_t Ahead = 0) const
    {
        return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : '\0';
    }

    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(FText[FPos]))
            ++FPos;
    }

    // A lone CR inside a line is no line end: it is reported as stray text.
    bool AtLineEnd() const
    {
        if (AtEnd() || Peek() == '\n')
            return true;
        return Peek() == '\r' && (FPos + 1 == FText.size() || Peek(1) == '\n');
    }

    // Takes LF, CR LF, or a CR that ends the input, and does nothing at the end of input. Only LF
    // raises FLine, so CR LF counts as one line.
    void SkipLineEnd()
    {
        if (Peek() == '\r')
            ++FPos;
        if (Peek() == '\n') {
            ++FPos;
            ++FLine;
        }
    }

    void ExpectLineEnd(const std::string& What, const std::string& Problem)
    {
        // The end of input counts as a line end, so the last 'end' needs no line break after it.
        SkipBlanks();
        if (!AtLineEnd())
            throw ELayoutError(FLine, What, Problem);
        SkipLineEnd();
    }

    // Leaves FPos on the first text of the next non-blank line; false at the
    // end of input.
    bool SkipBlankLines()
    {
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                return false;
            if (!AtLineEnd())
                return true;
            // AtLineEnd was true and input remains, so this moves at least one byte and the loop
            // must finish.
            SkipLineEnd();
        }
    }

    std::string_view TokenHere() const
    {
        std::size_t end = FPos;
        while (end < FText.size() && !IsBlank(FText[end]) && FText[end] != '\n' && FText[end] != '\r')
            ++end;
        // A lone CR is itself the stray text.
        if (end == FPos && end < FText.size())
            ++end;
        return FText.substr(FPos, end - FPos);
    }

    // Names the stray text at FPos in a message: a dotted name if it starts
    // like one, else the run up to the next blank.
    std::string WordHere() const
    {
        if (!IsIdentStart(Peek()))
            return Shown(TokenHere());
        std::size_t end = FPos + 1;
        while (end < FText.size() && (IsIdentChar(FText[end]) || FText[end] == '.'))
            ++end;
        return Shown(FText.substr(FPos, end - FPos));
    }

    // Gives an empty view when no identifier starts here. Callers use that as the sign of a
    // missing name and word their own error.
    std::string_view PeekIdentifier() const
    {
        if (!IsIdentStart(Peek()))
            return {};
        std::size_t end = FPos + 1;
        while (end < FText.size() && IsIdentChar(FText[end]))
            ++end;
        return FText.substr(FPos, end - FPos);
    }

    std::string_view ReadIdentifier()
    {
        // With no identifier here, FPos stays put and nothing is raised. The view remains valid
        // after FPos moves, because it refers to FText.
        const std::string_view id = PeekIdentifier();
        CheckNameLength(id);
        FPos += id.size();
        return id;
    }

    // Names end up in messages; a megabyte of one would swamp them.
    void CheckNameLength(std::string_view Name) const
    {
        if (Name.size() > MaxName)
            throw ELayoutError(FLine, Shown(Name), "name longer than " + std::to_string(MaxName) + " characters");
    }

    // Reads the header line, then the body line by line up to this object's own 'end'. A nested
    // object consumes its 'end' in its own call, so the one met in this loop belongs to this
    // object.
    TLayoutObject ReadObject(int Depth)
    {
        TLayoutObject obj;
        obj.Line = FLine;
        // Taken before ReadIdentifier moves FPos, so the message can name the word that stood in
        // place of 'object'.
        const std::string found = WordHere();
        // Keywords, unlike names, are compared with their case: "Object" is refused here, and
        // "End" in a body is read as a property name that lacks its '='.
        if (ReadIdentifier() != "object")
            throw ELayoutError(FLine, found, HeaderShape);
        SkipBlanks();
        obj.Name = ReadIdentifier();
        if (obj.Name.empty())
            throw ELayoutError(FLine, "object", HeaderShape);
        SkipBlanks();
        if (Peek() != ':')
            throw ELayoutError(FLine, obj.Name, HeaderShape);
        ++FPos;
        SkipBlanks();
        obj.ClassName = ReadIdentifier();
        if (obj.ClassName.empty())
            throw ELayoutError(FLine, obj.Name, HeaderShape);
        ExpectLineEnd(obj.Name, "unexpected text after the class name");

        // ExpectLineEnd has already moved FLine to the next line, so errors about the header from
        // here on use obj.Line.
        if (Depth > MaxDepth)
            throw ELayoutError(obj.Line, obj.Name,
                               "objects nested more than " + std::to_string(MaxDepth) + " deep");
        // emplace leaves an existing entry alone, so on a clash first->second is still the line of
        // the earlier object.
        const auto [first, isNew] = FObjectLines.emplace(Folded(obj.Name), obj.Line);
        if (!isNew)
            throw ELayoutError(obj.Line, obj.Name,
                               "duplicate object name; the first is on line " + std::to_string(first->second));

        // One set per object: two objects may both have Left, but one object may not have both
        // "Left" and "left".
        std::unordered_set<std::string> seen;
        for (;;) {
            if (!SkipBlankLines())
                throw ELayoutError(obj.Line, obj.Name, "missing 'end'");
            const std::string_view word = PeekIdentifier();
            if (word.empty())
                throw ELayoutError(FLine, WordHere(), "expected a property, 'object' or 'end'");
            if (word == "end") {
                FPos += word.size();
                ExpectLineEnd("end", "unexpected text after 'end'");
                return obj;
            }
            if (word == "object") {
                // The word was only peeked at, so FPos still stands on 'object', where ReadObject
                // expects it.
                obj.Children.push_back(ReadObject(Depth + 1));
                continue;
            }
            TLayoutProperty prop = ReadProperty();
            // The designer writes all properties before the first child; a
            // late one is a misplaced line, most likely of the child above.
            if (!obj.Children.empty())
                throw ELayoutError(prop.Line, prop.Name, "property after a nested object");
            if (!seen.insert(Folded(prop.Name)).second)
                throw ELayoutError(prop.Line, prop.Name, "duplicate property");
            obj.Properties.push_back(std::move(prop));
        }
    }

    TLayoutProperty ReadProperty()
    {
        TLayoutProperty prop;
        prop.Line = FLine;
        prop.Name = ReadIdentifier();
        // No blanks are allowed around the full stop: "Font. Name" fails for want of a name after
        // it, "Font .Name" for want of '='.
        while (Peek() == '.') {
            ++FPos;
            const std::string_view part = ReadIdentifier();
            if (part.empty())
                throw ELayoutError(FLine, prop.Name + ".", "expected a name after '.'");
            prop.Name += '.';
            prop.Name += part;
            // ReadIdentifier checks each part alone; this holds the joined name to the same limit
            // and stops a long chain of parts early.
            CheckNameLength(prop.Name);
        }
        SkipBlanks();
        if (Peek() != '=')
            throw ELayoutError(FLine, prop.Name, "expected '=' after the property name");
        ++FPos;
        SkipBlanks();
        prop.Value = ReadValue(prop.Name);
        ExpectLineEnd(prop.Name, "unexpected text after the value");
        return prop;
    }

    // The first character decides the kind. The value ends where its own reader stops, and
    // ReadProperty then refuses whatever else is on the line, such as ".X" after the name in
    // "A.X".
    TLayoutValue ReadValue(const std::string& Prop)
    {
        TLayoutValue value;
        const char c = Peek();
        // Tested first so that "Left =" is reported as a missing value rather than as a stray
        // character.
        if (AtLineEnd()) {
            throw ELayoutError(FLine, Prop, "expected a value after '='");
        } else if (c == '\'' || c == '#') {
            value.Kind = TLayoutValue::TKind::String;
            value.Text = ReadString(Prop);
        } else if (IsDigit(c) || c == '-' || c == '+') {
            value.Kind = TLayoutValue::TKind::Integer;
            value.IntValue = ReadInteger(Prop);
        } else if (IsIdentStart(c)) {
            value.Kind = TLayoutValue::TKind::Identifier;
            value.Text = ReadIdentifier();
        } else {
            throw ELayoutError(FLine, Prop,
                               "expected an integer, a name or a string, not '" + Shown(TokenHere()) + "'");
        }
        return value;
    }

    std::int64_t ReadInteger(const std::string& Prop)
    {
        const std::size_t start = FPos;
        const bool negative = Peek() == '-';
        if (Peek() == '-' || Peek() == '+')
            ++FPos;
        const std::size_t digits = FPos;
        // Stops growing once out of range, so any run of digits is safe.
        std::int64_t v = 0;
        while (IsDigit(Peek())) {
            // Once v passes 2147483648 further digits are skipped but still consumed. The largest
            // value reachable is 21474836489, far inside 64 bits and certain to fail the range
            // check below.
            if (v <= 0x80000000LL)
                v = v * 10 + (Peek() - '0');
            ++FPos;
        }
        // Catches a sign without digits, "12ab" and "1.5". FPos goes back to the start so that the
        // message shows the whole token.
        if (FPos == digits || IsIdentChar(Peek()) || Peek() == '.') {
            FPos = start;
            throw ELayoutError(FLine, Prop, "'" + Shown(TokenHere()) + "' is not a valid integer");
        }
        // The negative range reaches one further: -2147483648 passes, 2147483648 does not.
        if (v > (negative ? 0x80000000LL : 0x7FFFFFFFLL))
            throw ELayoutError(FLine, Prop, "integer out of range");
        return negative ? -v : v;
    }

    // Joins quoted runs and character codes that follow each other without blanks: 'It''s'#33
    // gives "It's!". The first other character ends the string and is left for the caller to
    // judge.
    std::string ReadString(const std::string& Prop)
    {
        std::string out;
        for (;;) {
            if (Peek() == '\'') {
                ++FPos;
                std::string raw;
                for (;;) {
                    if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                        throw ELayoutError(FLine, Prop, "unterminated string");
                    // After a quote, a second one means a literal quote: the loop goes on and the
                    // line below adds that second one, so 'a''b' gives a'b. Anything else closes
                    // the run.
                    if (Peek() == '\'') {
                        ++FPos;
                        if (Peek() != '\'')
                            break;
                    }
                    raw += FText[FPos++];
                }
                try {
                    // Each run is decoded on its own, because out may already hold UTF-8 from a
                    // '#' code, which must not be decoded again.
                    out += Cp1251ToUtf8(raw);
                } catch (const ERangeError&) {
                    // The code page leaves this one byte undefined.
                    throw ELayoutError(FLine, Prop, "byte 0x98 is not a Windows-1251 character");
                }
            } else if (Peek() == '#') {
                ++FPos;
                const std::size_t digits = FPos;
                std::int64_t code = 0;
                while (IsDigit(Peek())) {
                    // Stops growing past the last code point, as in ReadInteger, so a long run of
                    // digits cannot overflow.
                    if (code <= 0x10FFFF)
                        code = code * 10 + (Peek() - '0');
                    ++FPos;
                }
                const std::string_view written = FText.substr(digits, FPos - digits);
                if (written.empty())
                    throw ELayoutError(FLine, Prop, "expected a decimal character code after '#'");
                // 0xD800..0xDFFF are surrogates, which are not characters and have no valid UTF-8
                // form. AppendUtf8 does not test for them, so they are refused here.
                if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    throw ELayoutError(FLine, Prop, "#" + Shown(written) + " is not a valid character code");
                AppendUtf8(out, static_cast<char32_t>(code));
            } else {
                return out;
            }
        }
    }
};

} // namespace

// The base class is initialised before the members, so LayoutMessage reads What before it is moved
// into FWhat.
ELayoutError::ELayoutError(int Line, std::string What, const std::string& Problem)
    : Exception(LayoutMessage(Line, What, Problem)), FLine(Line), FWhat(std::move(What))
{
}

TLayoutObject ReadLayout(std::string_view Bytes)
{
    // The returned tree owns its strings, so Bytes need only last for this call.
    return TReader(Bytes).ReadAll();
}
