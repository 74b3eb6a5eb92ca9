#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "script/LRFactories.h"
#include "script/LRKeywords.h"
#include "script/LRStatement.h"

namespace {

std::string className(const LRStatement &node)
{
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string result = status == 0 ? name : typeid(node).name();
    free(name);
    // Classes in an anonymous namespace carry its name.
    size_t colon = result.rfind("::");
    return colon == std::string::npos ? result : result.substr(colon + 2);
}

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
        std::string expected =
            it != shared.end() ? it->second : "LR" + std::string(1, char(toupper(name[0]))) + name.substr(1);
        std::unique_ptr<LRStatement> node(newStatement(row.which));
        EXPECT_EQ(className(*node), expected) << name;
    }
    EXPECT_EQ(commands, 132); // the table's rows less its seven structure words
    for (uint16_t which : {0, 83, 114, 200})
        EXPECT_EQ(className(*std::unique_ptr<LRStatement>(newStatement(which))), "LRStatement");
}

} // namespace
