// Compiling the control structures: the first parse error of each bad form.
#include "script/LRStatement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRHandlerTable.h"
#include "tests/support/CompileErrors.h"

namespace {

// The code of the control structure's own error: the first code after
// those of the inner parts that failed (expressions, statements), which
// come first.
std::string ownCode(const std::string &body)
{
    // Each line of this text is one error that starts with its code and a comma, so codes are
    // compared only at line starts.
    std::string text = compileErrors(body);
    // The comma is part of each entry so that a longer code with the same first digits does not
    // match.
    static const char *const inner[] = {"114,", "166,", "265,", "395,", "573,"};
    size_t start = 0;
    // Drops whole lines from the front while they start with an inner code. With
    // "114,...\n190,..." start moves past the line feed and the loop stops at 190. Inner codes
    // after that point do not matter, since only the first code left is returned.
    while (start < text.size()) {
        bool skip = false;
        for (const char *code : inner)
            skip = skip || text.compare(start, strlen(code), code) == 0;
        if (!skip)
            break;
        size_t lf = text.find('\n', start);
        start = lf == std::string::npos ? text.size() : lf + 1;
    }
    std::string rest = text.substr(start);
    // For an empty rest, find returns npos and substr takes all there is, so the result is the ""
    // that the table expects of bodies that compile.
    return rest.substr(0, rest.find(','));
}

struct ParseCase {
    const char *body;
    const char *code; // "" when it compiles
};

TEST(LRStatement, ControlStructureParseErrors)
{
    const ParseCase cases[] = {
        {"if x then put 1", ""},
        {"if x\nput 1", "189"},
        {"if x then\nput 1\nend repeat", "190"},
        {"if x then case", "190"},
        {"if x then\nput 1\nelse\n)\nend if", "188"},
        {"repeat\nput 1\nend if", "339"},
        {"repeat\nelse\nend repeat", "325"},
        {"repeat with i 1 to 2\nend repeat", "335"},
        {"repeat with i = 1 till 2\nend repeat", "337"},
        {"repeat with i = 1 down 2\nend repeat", "331"},
        {"repeat with i = 1 of 2\nend repeat", "336"},
        {"repeat with i =\nend repeat", "328"},
        {"repeat with pi = 1 to 2\nend repeat", "330"},
        {"repeat for each line l of x\nend repeat", "333"},
        {"repeat for each frog l in x\nend repeat", "320"},
        {"repeat 3 times\nend repeat", ""},
        {"exit", "97"},
        {"exit to", "98"},
        {"exit to repeat", "97"},
        {"exit elsewhere", "97"},
        {"exit startup", ""},
        {"next", "255"},
        {"next time", "256"},
        {"pass mouseUp", "269"},
        {"pass startUp to", "269"},
        {"pass startUp to top", ""},
        {"switch x\ncase\nend switch", "409"},
        {"switch x\ncase 1\nend if", "414"},
        {"switch x\nelse\nend switch", "409"},
        {"try\nput 1\nend switch", "428"},
        {"try\ncatch pi\nend try", "219"},
        {"try\ncatch e\ncatch f\nend try", "219"},
        {"try\nthen\nend try", "425"},
        {"throw", "419"},
        {"global 1", "148"},
        {"global a b", "399"},
        {"local a, a", "220"},
        {"local a =", "218"},
        {"local pi", "219"},
        {"constant k", "57"},
        {"constant k =", "56"},
        {"return", "351"},
    };
    for (const ParseCase &c : cases)
        EXPECT_EQ(ownCode(c.body), c.code) << c.body;
}

TEST(LRStatement, ScriptLevelDeclarations)
{
    EXPECT_EQ(compileErrors(""), "");
    LRErrorList errors;
    // The parse errors go to a list on this test's stack, so the former list must be put back
    // before the function ends. The check of parse is an EXPECT for that reason: a failing ASSERT
    // would return before the list is restored.
    LRErrorList *saved = LRparseerrors;
    LRscriptstate.setParseErrors(&errors);
    LRHandlerTable table;
    EXPECT_EQ(table.parse(nullptr, "local a\nlocal a\n"), PS_ERROR);
    std::string text(errors.getText().view());
    LRscriptstate.setParseErrors(saved);
    EXPECT_EQ(text, "220,2,7,a\n172,2,7,a");
}

} // namespace
