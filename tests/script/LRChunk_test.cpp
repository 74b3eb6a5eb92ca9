#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRChunkText.h"
#include "script/LRExecContext.h"
#include "script/LRHandlerTable.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "tests/script/LRExecErrorsTest.h"

namespace {

// Chunks parsed inside a handler that declares the globals g, the
// container of the tests, and n.
class LRChunkTest : public LRExecErrorsTest {
protected:
    void SetUp() override
    {
        LRExecErrorsTest::SetUp();
        // The base fixture swaps only the execution error list, so the parse error list is shared
        // between tests. One is made if there is none, and it is cleared because lastParseError
        // would otherwise report what an earlier test left.
        if (LRparseerrors == nullptr)
            LRscriptstate.setParseErrors(new LRErrorList);
        LRparseerrors->clear();
        ASSERT_EQ(table.parse(nullptr, "on t\nend t\n"), PS_NORMAL);
        ASSERT_EQ(table.findHandler(HK_MESSAGE, LRStringRef("t"), handler), ES_NORMAL);
        handler->newGlobal(LRStringRef("g"));
        handler->newGlobal(LRStringRef("n"));
        // Found once and kept, so that setG and valueOfG reach the variable directly and not
        // through a script. The lookup has to follow newGlobal, which declares the name.
        g = LRVariable::findInList(LRglobals, LRStringRef("g"));
        ASSERT_NE(g, nullptr);
    }

    // Parses a chunk phrase; null after a parse error.
    LRChunk *parse(const char *text, bool destination = false)
    {
        // Held through a unique_ptr, so the reference sp stays good when the vector grows.
        scanners.push_back(std::make_unique<LRScanner>(nullptr, &table, text));
        LRScanner &sp = *scanners.back();
        sp.setHandler(handler);
        auto chunk = std::make_unique<LRChunk>(destination);
        // A chunk that fails to parse is freed on return; only parsed ones are stored, and the
        // pointer handed out remains owned by the fixture.
        if (chunk->parse(sp, false) != PS_NORMAL)
            return nullptr;
        chunks.push_back(std::move(chunk));
        return chunks.back().get();
    }

    // The code of the last parse error recorded, or 0.
    int lastParseError()
    {
        // The list's text has one error per line, each beginning with its code. Trailing line
        // feeds are skipped, then the last line is cut out: in "622,3,4,abc\n352,3,4,abc" the line
        // feed is at 11, so reading starts at 12 and stoi stops at the comma with 352.
        std::string text(LRparseerrors->getText().view());
        if (text.empty())
            return 0;
        size_t end = text.find_last_not_of('\n');
        size_t start = text.rfind('\n', end);
        start = start == std::string::npos ? 0 : start + 1;
        return std::stoi(text.substr(start));
    }

    void setG(const std::string &value) { g->setText(LRStringRef(value)); }
    std::string valueOfG() { return std::string(g->getText().view()); }

    std::string eval(const char *text)
    {
        LRChunk *chunk = parse(text);
        if (chunk == nullptr)
            return "<parse error>";
        LRExecContext ctxt(nullptr, &table, handler);
        if (chunk->eval(ctxt) != ES_NORMAL)
            return "<error>";
        return std::string(ctxt.text.view());
    }

    LRHandlerTable table;
    LRHandler *handler = nullptr;
    LRVariable *g = nullptr;
    // Members are destroyed in reverse order: the chunks go first, then the scanners they were
    // parsed from, and the table after both.
    std::vector<std::unique_ptr<LRScanner>> scanners;
    std::vector<std::unique_ptr<LRChunk>> chunks;
};

TEST_F(LRChunkTest, MalformedPhrasesGiveTheirParseErrors)
{
    struct Case {
        const char *text;
        bool destination;
        int code;
    };
    // Code 37 answers parts that do not nest as written, such as a field in a line or a line in a
    // line. The last four phrases are parsed as destinations, where a quoted text gives 35 and
    // empty or the g gives 44.
    const Case cases[] = {
        {"field 1 of line 2 of \"x\"", false, 37},
        {"bg 1 of card 2", false, 37},
        {"button 1 of line 2", false, 37},
        {"line 1 of line 2 of \"x\"", false, 37},
        {"line 2", false, 41},
        {"line 2 of", false, 41},
        {"char 1 of field 2 cards", false, 41},
        {"line 2 to 3 to 4 of \"x\"", false, 39},
        {"line 1 of into", false, 38},
        {"line 1 to of \"x\"", false, 42},
        {"word of \"x\"", false, 43},
        {"line (1 of \"x\"", false, 43},
        {"line 2 of \"abc\"", true, 35},
        {"line 2 of empty", true, 44},
        {"the g", true, 44},
        {"line 1 of the g", true, 44},
    };
    for (const Case &c : cases) {
        // Neighbouring cases expect the same code, so without this a phrase that recorded nothing
        // would pass on the code of the one before.
        LRparseerrors->clear();
        EXPECT_EQ(parse(c.text, c.destination), nullptr) << c.text;
        EXPECT_EQ(lastParseError(), c.code) << c.text;
    }
}

TEST_F(LRChunkTest, PartsAndWhereThePhraseEnds)
{
    struct Case {
        const char *text;
        bool objectParts;
        bool textParts;
        const char *rest; // the token after the phrase
    };
    const Case cases[] = {
        {"stack \"a\" of stack \"b\"", true, false, ""},
        {"button 1 of group 2 of group 3", true, false, ""},
        {"card button 2", true, false, ""},
        {"button 1 to 3", true, false, "to"},
        {"line 2 to 4 of \"x\" into", false, true, "into"},
        {"char 2 of word 1 of g & \"y\"", false, true, "&"},
        {"word 1 of line 2 of field 3 of card 2", true, true, ""},
        {"item 2 in g", false, true, ""},
    };
    for (const Case &c : cases) {
        LRparseerrors->clear();
        scanners.push_back(std::make_unique<LRScanner>(nullptr, &table, c.text));
        LRScanner &sp = *scanners.back();
        sp.setHandler(handler);
        LRChunk chunk(false);
        ASSERT_EQ(chunk.parse(sp, false), PS_NORMAL) << c.text;
        EXPECT_EQ(chunk.hasObjectParts(), c.objectParts) << c.text;
        EXPECT_EQ(chunk.hasTextParts(), c.textParts) << c.text;
        // Reading one more token shows where the parse stopped; at the end of the text that token
        // is empty.
        LRCharClass cls;
        sp.next(cls);
        EXPECT_EQ(std::string(sp.getToken().view()), c.rest) << c.text;
    }
}

TEST_F(LRChunkTest, DeleteRemovesTheRangeAndOneDelimiter)
{
    struct Case {
        const char *value;
        const char *chunk;
        const char *result;
    };
    const Case cases[] = {
        {"a\nb\nc", "line 2 of g", "a\nc"},
        {"a\nb\nc", "line 3 of g", "a\nb"},
        {"only", "line 1 of g", ""},
        {"a\nb", "line 5 of g", "a\nb"},
        {"a\nb\nc", "line 2 to 3 of g", "a"},
        {"a,b,c", "item 2 of g", "a,c"},
        {"a,b,c", "item 3 of g", "a,b"},
        {"a,b\nc", "item 2 of line 1 of g", "a\nc"},
        {"first   second", "word 2 of g", "first"},
        {"a b  c", "word 2 of g", "a c"},
        {"a b\nc d", "word 1 of line 2 of g", "a b\nd"},
        {"abc", "char 2 of g", "ac"},
        {"abc", "char 3 to 2 of g", "abc"},
        {"a\nb", "word 1 of line 3 of g", "a\nb\n"},
    };
    for (const Case &c : cases) {
        setG(c.value);
        LRChunk *chunk = parse(c.chunk, true);
        ASSERT_NE(chunk, nullptr) << c.chunk;
        LRExecContext ctxt(nullptr, &table, handler);
        EXPECT_EQ(chunk->del(ctxt), ES_NORMAL) << c.chunk;
        EXPECT_EQ(valueOfG(), c.result) << c.value << " / " << c.chunk;
    }
    // Ranges that are missing or empty count as success and record no error.
    EXPECT_EQ(errorText(), "");
}

TEST_F(LRChunkTest, TheContextsDelimiters)
{
    setG("a;b,c;d");
    LRChunk *item = parse("item 2 of g");
    ASSERT_NE(item, nullptr);
    LRExecContext ctxt(nullptr, &table, handler);
    // Set after the parse: delimiters are taken from the context when the chunk runs. With the
    // semicolon, the comma in "b,c" is plain text.
    ctxt.itemDelimiter = ';';
    ASSERT_EQ(item->eval(ctxt), ES_NORMAL);
    EXPECT_EQ(std::string(ctxt.text.view()), "b,c");

    setG("a|b|");
    LRChunk *lines = parse("g");
    ASSERT_NE(lines, nullptr);
    LRExecContext counting(nullptr, &table, handler);
    counting.lineDelimiter = '|';
    ASSERT_EQ(lines->countChunks(CT_LINE, CT_UNDEFINED, counting), ES_NORMAL);
    EXPECT_EQ(counting.number, 2.0);

    // Filling uses the delimiter too.
    setG("a");
    LRChunk *dest = parse("item 3 of g", true);
    ASSERT_NE(dest, nullptr);
    LRExecContext value(nullptr, &table, handler);
    // The context passed to set carries both the new text and the delimiter. Going from one item
    // to three takes two semicolons, with item 2 left empty.
    value.itemDelimiter = ';';
    value.copyText("z", 1);
    ASSERT_EQ(dest->set(value, PT_INTO), ES_NORMAL);
    EXPECT_EQ(valueOfG(), "a;;z");
}

TEST_F(LRChunkTest, CountingTokensStopsAtAnUnclosedString)
{
    LRExecContext ctxt;
    const char text[] = "put x \"open";
    ctxt.copyText(text, sizeof text - 1);
    // Only put and x are counted; the open quote adds no token but leaves 268 in the parse error
    // list.
    EXPECT_EQ(countTokens(ctxt, 0, ctxt.text.length), 2u);
    EXPECT_EQ(lastParseError(), 268);
}

// Reading lines one after another goes on from the last position read;
// whatever order they are read in, and however the value changes between
// reads, the results are those of a fresh scan.
TEST_F(LRChunkTest, RememberedPositionsNeverGoStale)
{
    std::string value;
    for (int i = 1; i <= 300; i++)
        value += "L" + std::to_string(i) + (i < 300 ? "\n" : "");
    setG(value);
    LRChunk *lineI = parse("line n of g");
    ASSERT_NE(lineI, nullptr);
    LRVariable *n = LRVariable::findInList(LRglobals, LRStringRef("n"));
    // The same parsed chunk is evaluated on each call and only n changes, so a position kept from
    // one read is there for the next.
    auto lineAt = [&](int i) {
        LRExecContext ctxt(nullptr, &table, handler);
        LRExecContext number(nullptr, &table, handler);
        number.setInt(i);
        n->set(number, LRStringRef(), false, false, false);
        EXPECT_EQ(lineI->eval(ctxt), ES_NORMAL);
        return std::string(ctxt.text.view());
    };
    const int order[] = {1, 2, 3, 150, 151, 149, 10, 300, 299, 301, 0, -1, 2};
    for (int i : order) {
        std::string expected = i >= 1 && i <= 300 ? "L" + std::to_string(i) : (i == -1 ? "L300" : "");
        EXPECT_EQ(lineAt(i), expected) << i;
    }
    // A new value of the same length in the same buffer.
    std::string shifted = "X\n" + value.substr(0, value.size() - 2);
    setG(shifted);
    EXPECT_EQ(lineAt(2), "L1");
    EXPECT_EQ(lineAt(151), "L150");
    // Bytes overwritten in place by a put of the same length.
    LRChunk *dest = parse("char 1 to 3 of g", true);
    ASSERT_NE(dest, nullptr);
    LRExecContext put(nullptr, &table, handler);
    put.copyText("a\nb", 3);
    ASSERT_EQ(dest->set(put, PT_INTO), ES_NORMAL);
    EXPECT_EQ(lineAt(2), "b1");
    EXPECT_EQ(lineAt(3), "L2");
}

} // namespace
