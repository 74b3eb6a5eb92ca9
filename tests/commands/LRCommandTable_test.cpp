/*
 * Builds a statement from the number in each command row of the keyword table and checks its class
 * name against one worked out from the keyword, then checks that numbers without a command fall
 * back to the base class.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "script/LRFactories.h"
#include "script/LRKeywords.h"
#include "script/LRStatement.h"
#include "tests/support/ClassName.h"

namespace {

// Every command keyword makes the statement class named after it, except
// where keywords share a class.
TEST(LRCommandTable, EveryCommandKeywordCompilesToItsClass)
{
    const std::map<std::string, std::string> shared = {
        {"new", "LRCreate"},         {"clear", "LRDelete"},       {"group", "LRGroupStatement"},
        {"function", "LRHandlerKeyword"}, {"getprop", "LRHandlerKeyword"},
        {"on", "LRHandlerKeyword"},  {"setprop", "LRHandlerKeyword"}, {"release", "LRStop"},
        {"dehilite", "LRUnhilite"},
    };
    const LRKeyword *table = LRkeywordtables[KT_COMMANDS];
    int commands = 0;
    for (uint16_t i = 0; i < LRkeywordtablesizes[KT_COMMANDS]; i++) {
        const LRKeyword &row = table[i];
        if (row.type != TT_COMMAND)
            continue;
        commands++;
        std::string name = row.name;
        auto it = shared.find(name);
        // A keyword missing from the map gets its first letter raised and LR in front, so "choose"
        // must give LRChoose.
        std::string expected =
            it != shared.end() ? it->second : "LR" + std::string(1, char(toupper(name[0]))) + name.substr(1);
        std::unique_ptr<LRStatement> node(newStatement(row.which));
        EXPECT_EQ(className(*node), expected) << name;
    }
    // A row added to or dropped from the table fails here even when its class name fits.
    EXPECT_EQ(commands, 132); // the table's rows less its seven structure words
    // These numbers must still give an object, since the pointer is dereferenced unchecked.
    for (uint16_t which : {0, 83, 114, 200})
        EXPECT_EQ(className(*std::unique_ptr<LRStatement>(newStatement(which))), "LRStatement");
}

} // namespace
