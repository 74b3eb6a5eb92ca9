// Compiling the choose command: tool words, expressions and their errors.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/CompileErrors.h"

TEST(LRChoose, ParseErrors)
{
    struct Case {
        const char *body;
        const char *code; // the command's own error, after any of the expression; "" when it compiles
    } cases[] = {
        {"choose browse tool", ""},
        {"choose the spray can tool", ""},
        {"choose regular polygon", ""},
        {"choose toolName & \"ser\"", ""},
        {"choose", "33"},
        {"choose the", "33"},
        {"choose )", "32"},
    };
    for (const Case &c : cases) {
        std::string text = compileErrors(c.body);
        if (*c.code == 0)
            EXPECT_EQ(text, "") << c.body;
        else
            EXPECT_TRUE(hasParseError(text, c.code)) << c.body << "\n" << text;
    }
}
