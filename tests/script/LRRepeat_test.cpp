/*
 * Checks how a text is cut into items, lines, words and characters, by calling nextTextChunk until
 * it answers false while pos carries the place reached from one call to the next.
 */
#include "script/LRRepeat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> walk(const std::string &text, int32_t unit, char itemDelimiter = ',')
{
    std::vector<std::string> chunks;
    uint32_t pos = 0;
    LRStringRef chunk;
    while (nextTextChunk(LRStringRef(text), pos, unit, itemDelimiter, '\n', chunk))
        chunks.emplace_back(chunk.view());
    return chunks;
}

struct WalkCase {
    const char *text;
    int32_t unit;
    std::vector<std::string> expected;
};

TEST(LRRepeat, ForEachTextChunks)
{
    // A delimiter at the end closes the last item without adding an empty one, so "a,b," gives two
    // items and "," a single empty one. A line feed ends an unclosed quoted word and stays part of
    // it.
    const WalkCase cases[] = {
        {"a,b,,c", RU_ITEM, {"a", "b", "", "c"}},
        {"a,b,", RU_ITEM, {"a", "b"}},
        {",", RU_ITEM, {""}},
        {"", RU_ITEM, {}},
        {"one\ntwo\n\nthree\n", RU_LINE, {"one", "two", "", "three"}},
        {"  one \"two three\" four", RU_WORD, {"one", "\"two three\"", "four"}},
        {"a \"open\nb", RU_WORD, {"a", "\"open\n", "b"}},
        {"x \"unclosed", RU_WORD, {"x", "\"unclosed"}},
        {" \t\n ", RU_WORD, {}},
        {"abc", RU_CHAR, {"a", "b", "c"}},
    };
    for (const WalkCase &c : cases)
        EXPECT_EQ(walk(c.text, c.unit), c.expected) << c.text;
    EXPECT_EQ(walk("a;b", RU_ITEM, ';'), (std::vector<std::string>{"a", "b"}));
}

} // namespace
