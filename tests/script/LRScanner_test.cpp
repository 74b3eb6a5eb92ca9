/*
 * Checks how the scanner cuts script text into tokens, tracks line and column, looks tokens up as
 * keywords or constants, and steps back or returns to a saved state. A test builds a scanner over
 * a short text, advances it, then compares the token, position or status. Lookups work on the
 * token read last, so next has to come before them. Errors show both in the returned status and in
 * the global parse error list, which the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRScanner.h"

namespace {

class LRScannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A list that is already set is kept and only emptied, so entries from an earlier test
        // cannot reach the checks of this one.
        if (LRparseerrors == nullptr)
            LRscriptstate.setParseErrors(new LRErrorList);
        LRparseerrors->clear();
    }
    std::string errors() { return std::string(LRparseerrors->getText().view()); }
};

struct Scan {
    std::vector<std::string> tokens;
    LRParseStatus last;
    uint32_t line;
};

// Reads tokens until next answers anything but PS_NORMAL.
Scan scanAll(LRScanner &s)
{
    Scan result;
    LRCharClass cls;
    // The inner parentheses store the status before it is compared, so last ends up holding the
    // one that stopped the loop: PS_EOL, PS_EOF or PS_ERROR.
    while ((result.last = s.next(cls)) == PS_NORMAL)
        result.tokens.push_back(std::string(s.getToken().view()));
    result.line = s.getLine();
    return result;
}

Scan scanAll(const char *text)
{
    LRScanner s(nullptr, nullptr, text);
    return scanAll(s);
}

using Tokens = std::vector<std::string>;

TEST_F(LRScannerTest, TokensCommentsAndContinuations)
{
    struct Case {
        const char *text;
        Tokens tokens;
        LRParseStatus last;
        uint32_t line;
    };
    const Case cases[] = {
        {"put 1 -- comment\nput 2", {"put", "1"}, PS_EOL, 1},
        {"put 1 # comment\nput 2", {"put", "1"}, PS_EOL, 1},
        {"put 1 // comment", {"put", "1"}, PS_EOF, 1},
        {"put 1 - 2", {"put", "1", "-", "2"}, PS_EOF, 1},
        {"put /* a\nb\n */ 1\n", {"put", "1"}, PS_EOL, 3},
        {"put /*/ x */ 1", {"put", "1"}, PS_EOF, 1},
        {"put 1 + \\ ignored \"\n2;3", {"put", "1", "+", "2"}, PS_EOL, 2},
        {"put 1 + \xC2\n\xAC\n 2", {"put", "1", "+", "2"}, PS_EOF, 3},
        {"put 1 \\", {"put", "1"}, PS_EOF, 1},
        {"x =/* c */ 1", {"x", "=/*", "c", "*/", "1"}, PS_EOF, 1},
        {"a<=b&&&c", {"a", "<=", "b", "&&&", "c"}, PS_EOF, 1},
        {"1e-5 0x1F 3.14 12g 1.2.3 1E+2x", {"1e-5", "0x1F", "3.14", "12", "g", "1.2.3", "1E+2x"}, PS_EOF, 1},
        {"x12 a.b $x _y", {"x12", "a.b", "$x", "_y"}, PS_EOF, 1},
        {"f(a,[b]){c}", {"f", "(", "a", ",", "[", "b", "]", ")", "{", "c", "}"}, PS_EOF, 1},
        {"put \"a b\" & \"\"", {"put", "a b", "&", ""}, PS_EOF, 1},
        {"\t \xCA\r", {}, PS_EOF, 1},
        {"", {}, PS_EOF, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Scan r = scanAll(c.text);
        EXPECT_EQ(r.tokens, c.tokens);
        EXPECT_EQ(r.last, c.last);
        EXPECT_EQ(r.line, c.line);
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(LRScannerTest, UnterminatedCommentAndString)
{
    {
        LRScanner s(nullptr, nullptr, "put /* a\nb");
        LRCharClass cls;
        ASSERT_EQ(s.next(cls), PS_NORMAL);
        EXPECT_EQ(s.next(cls), PS_ERROR);
        EXPECT_EQ(std::string(s.getPosition()), "/* a\nb"); // back at the comment
        EXPECT_EQ(s.getLine(), 1);
        // Columns count from 1 with this constructor, so the comment after "put " begins at column
        // 5.
        EXPECT_EQ(s.getColumn(), 5);
        // An entry starts with its code and a comma; taking four characters keeps a longer number
        // from matching.
        EXPECT_EQ(errors().substr(0, 4), "267,");
    }
    // The next check reads the front of the list, where the 267 entry would otherwise still stand.
    LRparseerrors->clear();
    {
        LRScanner s(nullptr, nullptr, "put \"abc\nnext");
        Scan r = scanAll(s);
        EXPECT_EQ(r.last, PS_ERROR);
        EXPECT_EQ(errors().substr(0, 4), "268,");
    }
    LRparseerrors->clear();
    EXPECT_EQ(scanAll("\"abc").last, PS_ERROR);
    EXPECT_EQ(errors().substr(0, 4), "268,");
}

TEST_F(LRScannerTest, Escapes)
{
    const char *text = "\"a\\\"b\" c";
    LRScanner plain(nullptr, nullptr, text);
    LRCharClass cls;
    ASSERT_EQ(plain.next(cls), PS_NORMAL);
    EXPECT_EQ(cls, CC_QUOTE);
    EXPECT_EQ(std::string(plain.getToken().view()), "a\\");

    LRScanner escaped(nullptr, nullptr, text);
    // Now the backslash protects the quote after it. The token keeps the backslash, so the scanner
    // finds the end of the string but does not unescape it.
    escaped.setEscapes(true);
    Scan r = scanAll(escaped);
    EXPECT_EQ(r.tokens, (Tokens{"a\\\"b", "c"}));
    // an escape before the end of text does not step over the NUL
    LRScanner atEnd(nullptr, nullptr, "\"a\\");
    atEnd.setEscapes(true);
    EXPECT_EQ(atEnd.next(cls), PS_ERROR);
}

TEST_F(LRScannerTest, CaseInsensitiveLookup)
{
    struct Case {
        const char *text;
        uint16_t table;
        LRTokenType type;
        uint16_t which;
    };
    const Case cases[] = {
        {"IF", KT_COMMANDS, TT_COMMAND, S_IF},
        {"If", KT_COMMANDS, TT_COMMAND, S_IF},
        {"if", KT_COMMANDS, TT_COMMAND, S_IF},
        {"\xAD", KT_MAIN, TT_BINOP, 19},
        {"<>", KT_MAIN, TT_BINOP, 19},
        {"THE", KT_MAIN, TT_THE, 0},
        {"-", KT_MAIN, TT_PLUSMINUS, 11},
        {")", KT_MAIN, TT_RPAREN, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        LRScanner s(nullptr, nullptr, c.text);
        LRCharClass cls;
        ASSERT_EQ(s.next(cls), PS_NORMAL);
        const LRKeyword *k = nullptr;
        ASSERT_EQ(s.lookup(c.table, k), PS_NORMAL);
        EXPECT_EQ(k->type, c.type);
        EXPECT_EQ(k->which, c.which);
    }
    LRScanner s(nullptr, nullptr, "=< 12 \"if\"");
    LRCharClass cls;
    const LRKeyword *k;
    s.next(cls);
    EXPECT_EQ(s.lookup(KT_MAIN, k), PS_NO_MATCH);
    // numbers and strings leave the buffer alone: the lookup sees "=<"
    s.next(cls);
    EXPECT_EQ(std::string(s.getTokenBuffer().view()), "=<");
    s.next(cls);
    EXPECT_EQ(s.lookup(KT_COMMANDS, k), PS_NO_MATCH);
    EXPECT_EQ(s.next(cls), PS_EOF);
    EXPECT_EQ(s.lookup(KT_MAIN, k), PS_NO_MATCH); // no current token
}

TEST_F(LRScannerTest, PushBackAndColumns)
{
    LRScanner s(nullptr, nullptr, "put  abc into y");
    LRCharClass cls;
    s.next(cls);
    s.next(cls);
    EXPECT_EQ(s.getColumn(), 9);
    // The entry gives code, line, column and token. Its column is 6, where "abc" starts, while
    // getColumn answered 9, the place just after it.
    LRparseerrors->addAtToken(LRErrorCode(1), s);
    EXPECT_EQ(errors(), "1,1,6,abc");
    s.next(cls);
    // Pushing back leaves no current token and puts the position on the token's first character,
    // past the space before it.
    EXPECT_EQ(s.backup(), PS_NORMAL);
    EXPECT_EQ(s.getToken().length, 0u);
    EXPECT_EQ(std::string(s.getPosition()), "into y");
    s.backup(); // a second push-back returns to the token before
    EXPECT_EQ(std::string(s.getPosition()), "abc into y");
    EXPECT_EQ(s.getColumn(), 6);
    ASSERT_EQ(s.next(cls), PS_NORMAL);
    EXPECT_EQ(std::string(s.getToken().view()), "abc");
    EXPECT_EQ(s.getColumn(), 9);

    // pushing back over a continuation line takes line and column back too
    LRScanner c(nullptr, nullptr, "put a \\\n  b");
    c.next(cls);
    c.next(cls);
    c.next(cls);
    EXPECT_EQ(c.getLine(), 2);
    EXPECT_EQ(c.getColumn(), 4);
    c.backup();
    c.backup();
    EXPECT_EQ(std::string(c.getPosition()), "a \\\n  b");
    EXPECT_EQ(c.getLine(), 1);
    EXPECT_EQ(c.getColumn(), 5);

    // a scanner over a copied text counts from line 0, column 0
    LRScanner d(LRStringRef("ab cd", 5));
    d.next(cls);
    d.next(cls);
    EXPECT_EQ(d.getLine(), 0);
    EXPECT_EQ(d.getColumn(), 5);
    d.backup();
    d.backup();
    EXPECT_EQ(d.getColumn(), 0);
    EXPECT_EQ(d.backup(), PS_NORMAL); // a third push-back never moves forward
    EXPECT_EQ(std::string(d.getPosition()), "ab cd");
    EXPECT_EQ(d.getColumn(), 0);
}

TEST_F(LRScannerTest, SkipTokenKeepsOnlyTheWantedKeyword)
{
    LRScanner s(nullptr, nullptr, "into y");
    // A mismatch moves nothing, so a caller can try one keyword after another on the same word.
    // Without the last argument, as below, a keyword of the given type is enough.
    EXPECT_EQ(s.skipToken(KT_MAIN, TT_PREP, PT_AFTER), PS_NO_MATCH);
    EXPECT_EQ(std::string(s.getPosition()), "into y");
    EXPECT_EQ(s.skipToken(KT_MAIN, TT_OF), PS_NO_MATCH);
    EXPECT_EQ(s.skipToken(KT_MAIN, TT_PREP), PS_NORMAL);
    EXPECT_EQ(std::string(s.getPosition()), " y");
    EXPECT_EQ(s.skipToken(KT_MAIN, TT_PREP), PS_NO_MATCH);
    LRCharClass cls;
    s.next(cls);
    // With "y" read, nothing is left, and the answer is PS_EOF instead of PS_NO_MATCH.
    EXPECT_EQ(s.skipToken(KT_MAIN, TT_PREP), PS_EOF);

    LRScanner q(nullptr, nullptr, "\"into\" (");
    EXPECT_EQ(q.skipToken(KT_MAIN, TT_PREP), PS_NO_MATCH); // strings are never keywords
    // The failed skip left the string ahead, so it must be read before the parenthesis can be
    // reached.
    q.next(cls);
    EXPECT_EQ(q.skipToken(KT_MAIN, TT_LPAREN), PS_NORMAL);
}

TEST_F(LRScannerTest, SkippingLines)
{
    LRScanner s(nullptr, nullptr, "put \"a;b\" ; next\nlast");
    // The semicolon inside the string does not end the statement; the one outside does, and the
    // position stops right after it.
    EXPECT_EQ(s.skipLine(), PS_NORMAL);
    EXPECT_EQ(std::string(s.getPosition()), " next\nlast");
    EXPECT_EQ(s.skipLine(), PS_NORMAL);
    EXPECT_EQ(s.getLine(), 2);
    EXPECT_EQ(s.getColumn(), 1);
    // No token is current after a skipped line, so the token start coincides with the position.
    EXPECT_EQ(s.getTokenStart(), s.getPosition());
    EXPECT_EQ(s.skipLine(), PS_EOF);

    LRScanner e(nullptr, nullptr, "\n\n  -- c\n;\n  put x");
    LRCharClass cls;
    EXPECT_EQ(e.nextSkippingEmptyLines(cls), PS_NORMAL);
    EXPECT_EQ(std::string(e.getToken().view()), "put");
    EXPECT_EQ(e.getLine(), 5);
    EXPECT_EQ(e.getColumn(), 6);
    LRScanner end(nullptr, nullptr, "\n# only\n");
    EXPECT_EQ(end.nextSkippingEmptyLines(cls), PS_EOF);
}

TEST_F(LRScannerTest, Constants)
{
    struct Case {
        const char *text;
        std::string value;
    };
    const Case cases[] = {
        {"NULL", std::string(1, '\0')},
        {"empty", ""},
        {"Pi", "3.14159265358979323846"},
        {"return", "\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        LRScanner s(nullptr, nullptr, c.text);
        LRCharClass cls;
        s.next(cls);
        const LRBuiltinConstant *k = nullptr;
        ASSERT_EQ(s.lookupConstant(k), PS_NORMAL);
        EXPECT_EQ(std::string(k->getText().view()), c.value);
    }
    LRScanner s(nullptr, nullptr, "nothing");
    LRCharClass cls;
    s.next(cls);
    const LRBuiltinConstant *k;
    EXPECT_EQ(s.lookupConstant(k), PS_NO_MATCH);
}

TEST_F(LRScannerTest, SavedStateRestores)
{
    LRScanner s(nullptr, nullptr, "Into x then y");
    LRCharClass cls;
    s.next(cls);
    // The copy serves as a bookmark: it holds the position and token, but not the lower-cased text
    // that lookups need.
    LRScanner saved(s);
    EXPECT_EQ(saved.getTokenBuffer().length, 0u); // a copy has no buffer of its own
    s.next(cls);
    s.next(cls);
    // The buffer last held "then". Restoring must also bring back "into", or the lookup below
    // would not answer PT_INTO.
    s.restore(saved);
    EXPECT_EQ(std::string(s.getPosition()), " x then y");
    const LRKeyword *k;
    ASSERT_EQ(s.lookup(KT_MAIN, k), PS_NORMAL);
    EXPECT_EQ(k->which, PT_INTO);
    ASSERT_EQ(s.next(cls), PS_NORMAL);
    EXPECT_EQ(std::string(s.getToken().view()), "x");
}

TEST_F(LRScannerTest, LongWordsAndOwnedCopies)
{
    // The long word makes the token buffer hold 300 characters, and the shorter one after it shows
    // that nothing of the first is left behind.
    std::string word(300, 'Q');
    std::string text = word + " " + word.substr(0, 63);
    LRScanner s{LRStringRef(text)};
    LRCharClass cls;
    ASSERT_EQ(s.next(cls), PS_NORMAL);
    EXPECT_EQ(std::string(s.getTokenBuffer().view()), std::string(300, 'q'));
    ASSERT_EQ(s.next(cls), PS_NORMAL);
    EXPECT_EQ(std::string(s.getTokenBuffer().view()), std::string(63, 'q'));
    // the copy does not depend on the caller's text staying alive
    EXPECT_NE(s.getTokenStart(), text.data() + 301);
    EXPECT_EQ(s.next(cls), PS_EOF);

    // A null text is read as an empty one.
    LRScanner none(nullptr, nullptr, nullptr);
    EXPECT_EQ(none.next(cls), PS_EOF);
    EXPECT_EQ(cls, CC_EOF);
}

} // namespace
