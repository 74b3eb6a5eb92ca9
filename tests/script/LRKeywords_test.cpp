/*
 * Checks the keyword tables, the byte classes and the built-in constants that scripts are read
 * with, and the name lists made from them. The loops walk a table by index and look each name up
 * again, so order, lookup and contents are tested against one another, while small case tables pin
 * chosen rows to exact values. The order test is shared by the keyword and constant checks, and
 * the lists are cut into lines before they are counted. The tests keep no state between them, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "script/LRKeywords.h"

namespace {

// Unsigned byte order, a name before every longer name it begins.
bool before(const char *a, const char *b)
{
    // Both pointers must be NUL-terminated strings, since each view measures its text up to the
    // NUL. Equal names answer false, so a duplicated row fails the sort check just as a misplaced
    // one does.
    return std::string_view(a) < std::string_view(b);
}

// Keeps empty pieces: a text with n line feeds gives n + 1 lines, and an empty text gives one
// empty line. A list that ended in a line feed would therefore show an extra empty line in its
// count.
std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t lf = text.find('\n', start);
        // On the last line lf is npos, and npos - start is still no shorter than what is left, so
        // substr cuts the piece at the end of the text.
        lines.push_back(text.substr(start, lf - start));
        if (lf == std::string::npos)
            return lines;
        start = lf + 1;
    }
}

TEST(LRKeywords, TablesAreSortedCompleteAndFindEveryRow)
{
    // Row counts indexed by table number. A table added without a count here gets 0 from the
    // initializer, so its size check fails unless the table is empty.
    const uint16_t expected[KT_COUNT] = {6, 7, 20, 139, 14, 9, 7, 24, 974, 7, 6, 9, 9, 2, 10, 6, 11,
                                         2, 13, 14, 5, 7, 15, 22, 13, 2, 9, 6, 5, 32, 33, 12, 43};
    for (uint16_t t = 0; t < KT_COUNT; t++) {
        SCOPED_TRACE(t);
        // A wrong size ends the whole test, because the walk below takes the size as its bound.
        ASSERT_EQ(LRkeywordtablesizes[t], expected[t]);
        const LRKeyword *rows = LRkeywordtables[t];
        for (uint16_t i = 0; i < LRkeywordtablesizes[t]; i++) {
            if (i > 0) {
                EXPECT_TRUE(before(rows[i - 1].name, rows[i].name)) << rows[i - 1].name << " " << rows[i].name;
            }
            // Lookup does not fold case, as the miss for "PUT" in SelectedRows shows, so a name
            // stored with a capital could not be found from a lower-cased token.
            for (const char *p = rows[i].name; *p; p++)
                EXPECT_FALSE(*p >= 'A' && *p <= 'Z') << rows[i].name;
            // Compares addresses, so the lookup must answer this very row, the first and last of
            // each table included.
            EXPECT_EQ(findKeyword(t, LRStringRef(rows[i].name)), &rows[i]) << rows[i].name;
        }
    }
}

// As a signed char 0xAD would be -83 and sort before "z" (122); as an unsigned one it is 173 and
// sorts after it.
TEST(LRKeywords, StringComparisonTreatsHighBytesAsUnsigned)
{
    // std::string_view compares through char_traits<char>, which compares as
    // unsigned char; the sort check above depends on it.
    EXPECT_TRUE(before("z", "\xAD"));
    EXPECT_TRUE(before("ab", "abc"));
}

TEST(LRKeywords, SelectedRows)
{
    struct Case {
        uint16_t table;
        const char *name;
        LRTokenType type;
        uint16_t which;
    };
    // Two rows for "put" pin S_PUT to 78. Different spellings may share a number, as "\xAD" and
    // "<>" do with 19, and one spelling may differ by table: "on" is a command in KT_COMMANDS but
    // a TT_OF in KT_MAIN.
    const Case cases[] = {
        {KT_COMMANDS, "put", TT_COMMAND, S_PUT},
        {KT_COMMANDS, "put", TT_COMMAND, 78},
        {KT_COMMANDS, "clear", TT_COMMAND, S_DELETE},
        {KT_COMMANDS, "release", TT_COMMAND, 109},
        {KT_COMMANDS, "remove", TT_COMMAND, 84},
        {KT_COMMANDS, "try", TT_COMMAND, 115},
        {KT_COMMANDS, "write", TT_COMMAND, 127},
        {KT_COMMANDS, "on", TT_COMMAND, S_HANDLER},
        {KT_COMMANDS, "then", TT_THEN, 0},
        {KT_COMMANDS, "finally", TT_FINALLY, 0},
        {KT_MAIN, "the", TT_THE, 0},
        {KT_MAIN, "\xAD", TT_BINOP, 19},
        {KT_MAIN, "<>", TT_BINOP, 19},
        {KT_MAIN, "\xB2", TT_BINOP, 15},
        {KT_MAIN, "\xB3", TT_BINOP, 16},
        {KT_MAIN, "-", TT_PLUSMINUS, 11},
        {KT_MAIN, "(", TT_LPAREN, 1},
        {KT_MAIN, "onto", TT_PREP, PT_INTO},
        {KT_MAIN, "relative", TT_TO, PT_RELATIVE},
        {KT_MAIN, "on", TT_OF, PT_ON},
        {KT_MAIN, "bg", TT_CHUNK, 42},
        {KT_MAIN, "cds", TT_PLURAL, 43},
        {KT_MAIN, "hilited", TT_PROPERTY, 387},
        {KT_MAIN, "selobjs", TT_FUNCTION, 178},
        {KT_MAIN, "text", TT_PROPERTY, 479},
        {KT_TOOLS, "tool", TT_END, 0},
        {KT_TOOLS, "can", TT_TOOL, 0},
        {KT_MISC, "without", TT_PREP, PT_WITHOUT},
        {KT_HANDLERS, "var", TT_DECLARATION, S_LOCAL},
        {KT_DATEFORMS, "english", TT_CHUNK, 1000},
        {KT_VISUALEFFECT, "option", TT_VISUAL, 45},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LRKeyword *k = findKeyword(c.table, LRStringRef(c.name));
        // Must be an ASSERT, since the next lines read through k.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->type, c.type);
        EXPECT_EQ(k->which, c.which);
    }
    // A name has to match whole and in lower case: a prefix of "put", "put" with a letter more and
    // "PUT" all miss.
    for (const char *missing : {"", "pu", "putt", "=<", "&&&", "PUT"})
        EXPECT_EQ(findKeyword(KT_COMMANDS, LRStringRef(missing)), nullptr) << missing;
    // KT_COUNT is one past the last table, and the lookup must answer null for it.
    EXPECT_EQ(findKeyword(KT_COUNT, LRStringRef("put")), nullptr);
}

TEST(LRKeywords, CharacterClasses)
{
    struct Case {
        // Unsigned because it indexes the class table: 0xCA has to be 202, where a signed char
        // would give a negative index.
        unsigned char byte;
        LRCharClass cls;
    };
    const Case cases[] = {
        {0, CC_EOF}, {10, CC_EOL}, {9, CC_SPACE}, {13, CC_SPACE}, {' ', CC_SPACE}, {0xCA, CC_SPACE},
        {'#', CC_COMMENT}, {'|', CC_OPERATOR}, {'~', CC_OPERATOR}, {':', CC_OPERATOR}, {0xAD, CC_OPERATOR},
        {0xB2, CC_OPERATOR}, {0xB3, CC_OPERATOR}, {'-', CC_MINUS}, {'.', CC_NUMBER}, {'9', CC_NUMBER},
        {'(', CC_LPAREN}, {')', CC_RPAREN}, {'[', CC_LBRACKET}, {'{', CC_LBRACKET}, {']', CC_RBRACKET},
        {'}', CC_RBRACKET}, {',', CC_COMMA}, {';', CC_SEMICOLON}, {'$', CC_WORD}, {'\'', CC_WORD},
        {'?', CC_WORD}, {'@', CC_WORD}, {'_', CC_WORD}, {'`', CC_WORD}, {1, CC_WORD}, {127, CC_WORD},
        {0x80, CC_WORD}, {0xFF, CC_WORD}, {'\\', CC_CONTINUATION}, {0xAC, CC_CONTINUATION},
        {0xC2, CC_CONTINUATION}, {'"', CC_QUOTE},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LRcharclasses[c.byte], c.cls) << int(c.byte);
    // No class has the value 0, not even CC_EOF, so an entry left out of the table's initializer
    // would show up here.
    for (int b = 0; b < 256; b++)
        EXPECT_NE(int(LRcharclasses[b]), 0) << b;
}

TEST(LRKeywords, BuiltinConstants)
{
    for (uint16_t i = 0; i < LR_BUILTIN_CONSTANT_COUNT; i++) {
        const LRBuiltinConstant &c = LRbuiltinconstants[i];
        if (i > 0) {
            EXPECT_TRUE(before(LRbuiltinconstants[i - 1].name, c.name)) << c.name;
        }
        EXPECT_EQ(findBuiltinConstant(LRStringRef(c.name)), &c) << c.name;
        // A number is the text's value, or the code of its one character.
        std::string text(c.getText().view());
        // Pi is left out because int(c.number) would give "3". Of the others, "65535" matches as
        // decimal digits, while ":" matches as the character with code 58.
        if (c.hasNumber() && text != "3.14159265358979323846") {
            EXPECT_TRUE(text == std::to_string(int(c.number)) || (text.size() == 1 && text[0] == char(c.number)))
                << c.name;
        }
    }
    struct Case {
        const char *name;
        // A std::string so that the single NUL byte of "null" counts as a text of length 1 and
        // stays distinct from the text of "empty".
        std::string text;
        bool hasNumber;
        double number;
    };
    const Case cases[] = {
        {"null", std::string(1, '\0'), false, 0},
        {"empty", "", false, 0},
        {"pi", "3.14159265358979323846", true, 3.141592653589793},
        {"crlf", "\r\n", false, 0},
        {"eof", "\x04", false, 0},
        {"colon", ":", true, 58},
        {"scrollbarfactor", "65535", true, 65535},
        {"quote", "\"", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LRBuiltinConstant *k = findBuiltinConstant(LRStringRef(c.name));
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(std::string(k->getText().view()), c.text);
        EXPECT_EQ(k->hasNumber(), c.hasNumber);
        // For a constant without a number, the value in its number field is left unchecked.
        if (c.hasNumber) {
            EXPECT_EQ(k->number, c.number);
        }
    }
    EXPECT_EQ(findBuiltinConstant(LRStringRef("nul")), nullptr);
    EXPECT_EQ(findBuiltinConstant(LRStringRef()), nullptr);
}

TEST(LRKeywords, NameLists)
{
    std::string commands;
    EXPECT_TRUE(listCommandNames(commands));
    std::vector<std::string> lines = splitLines(commands);
    EXPECT_EQ(lines.size(), 132u); // the command table less its seven control words
    EXPECT_EQ(lines.front(), "accept");
    EXPECT_EQ(lines.back(), "write");
    // Synonyms appear under their own names: "clear" carries S_DELETE and is still listed.
    for (const char *name : {"clear", "new", "release", "dehilite", "unhilite", "function", "getprop", "on", "setprop"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), name), lines.end()) << name;
    // These are absent because the list leaves out control words; "then", for one, has the type
    // TT_THEN and not TT_COMMAND.
    for (const char *name : {"then", "else", "end", "case"})
        EXPECT_EQ(std::find(lines.begin(), lines.end(), name), lines.end()) << name;

    std::string functions, properties, constants;
    listKeywordNames(functions, TT_FUNCTION);
    listKeywordNames(properties, TT_PROPERTY);
    listConstantNames(constants);
    EXPECT_EQ(splitLines(functions).size(), 258u);
    EXPECT_EQ(splitLines(functions).front(), "abs");
    EXPECT_EQ(splitLines(properties).size(), 572u);
    lines = splitLines(constants);
    EXPECT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines.front(), "arrow");
    EXPECT_EQ(lines.back(), "zero");
}

} // namespace
