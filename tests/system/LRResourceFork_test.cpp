#include "system/LRResourceFork.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LRResourceMap sampleMap()
{
    LRResourceMap map;
    map.resources.push_back({"TEXT", 128, "notes", 2, "Hello"});
    map.resources.push_back({"ICN#", -5, "", 0x30, std::string(300, '\x7f')});
    map.resources.push_back({"TEXT", 129, std::string(255, 'n'), 0x44, ""});
    return map;
}

void expectSame(const LRResourceMap &a, const LRResourceMap &b)
{
    ASSERT_EQ(a.resources.size(), b.resources.size());
    for (size_t i = 0; i < a.resources.size(); i++) {
        const LRResource &x = a.resources[i], &y = b.resources[i];
        EXPECT_EQ(x.type, y.type);
        EXPECT_EQ(x.id, y.id);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.attributes, y.attributes);
        EXPECT_EQ(x.data, y.data);
    }
}

// A fork survives the sidecar's layout and back, and other entries (the
// Finder information) are kept as they were.
TEST(LRResourceFork, RoundTripThroughTheSidecar)
{
    LRResourceMap map = sampleMap();
    LRAppleDouble file;
    file.entries.push_back({9, std::string(32, 'F')});
    ASSERT_TRUE(buildResourceFork(map, file.resourceFork()));
    std::string bytes = buildAppleDouble(file);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x00\x05\x16\x07\x00\x02\x00\x00", 8));

    LRAppleDouble read;
    ASSERT_TRUE(parseAppleDouble(bytes, read));
    ASSERT_NE(read.findEntry(9), nullptr);
    EXPECT_EQ(*read.findEntry(9), std::string(32, 'F'));
    LRResourceMap back;
    ASSERT_TRUE(parseResourceFork(read.resourceFork(), back));
    // Resources come back grouped by type, in order of first appearance.
    LRResourceMap grouped;
    grouped.resources = {map.resources[0], map.resources[2], map.resources[1]};
    expectSame(back, grouped);

    LRResourceMap none;
    std::string empty;
    ASSERT_TRUE(buildResourceFork(none, empty));
    ASSERT_TRUE(parseResourceFork(empty, back));
    EXPECT_TRUE(back.resources.empty());
}

// Every cut of a good sidecar, and every byte changed, parses or is
// refused without reading outside the data.
TEST(LRResourceFork, DamagedSidecarsAreRefused)
{
    LRAppleDouble file;
    ASSERT_TRUE(buildResourceFork(sampleMap(), file.resourceFork()));
    std::string bytes = buildAppleDouble(file);
    for (size_t n = 0; n < bytes.size(); n++) {
        LRAppleDouble cut;
        LRResourceMap map;
        if (parseAppleDouble(std::string_view(bytes).substr(0, n), cut))
            parseResourceFork(cut.resourceFork(), map);
    }
    for (size_t i = 0; i < bytes.size(); i++) {
        std::string changed = bytes;
        changed[i] = char(changed[i] ^ 0xA5);
        LRAppleDouble read;
        LRResourceMap map;
        if (parseAppleDouble(changed, read))
            parseResourceFork(read.resourceFork(), map);
    }
    LRAppleDouble read;
    EXPECT_FALSE(parseAppleDouble("not a sidecar at all, just text", read));
}

// A map whose references would pass its 16-bit offsets is refused, never
// written wrapped.
TEST(LRResourceFork, MapsTooLargeForTheFormAreRefused)
{
    LRResourceMap map;
    for (int i = 0; i < 6000; i++)
        map.resources.push_back({"DATA", int16_t(i), "", 0, "x"});
    std::string fork;
    EXPECT_FALSE(buildResourceFork(map, fork));
}

// The Finder information keeps the type before the creator; setting them
// makes the entry when missing and keeps its other bytes (the flags); a
// short entry has none.
TEST(LRResourceFork, CreatorAndTypeInTheFinderInformation)
{
    LRAppleDouble file;
    std::string type;
    EXPECT_FALSE(file.creatorAndType(type));
    file.setCreatorAndType("ttxtTEXT");
    ASSERT_NE(file.findEntry(kAppleDoubleFinderInfo), nullptr);
    EXPECT_EQ(*file.findEntry(kAppleDoubleFinderInfo), "TEXTttxt" + std::string(24, '\0'));
    std::string flagged = "TEXTttxt\x80\x01" + std::string(22, 'f');
    file.entries = {{kAppleDoubleResourceFork, "fork"}, {kAppleDoubleFinderInfo, flagged}};
    file.setCreatorAndType("LRNGLSTK");
    ASSERT_TRUE(file.creatorAndType(type));
    EXPECT_EQ(type, "LRNGLSTK");
    EXPECT_EQ(file.findEntry(kAppleDoubleFinderInfo)->substr(8), flagged.substr(8));
    EXPECT_EQ(*file.findEntry(kAppleDoubleResourceFork), "fork");
    EXPECT_EQ(file.entries.size(), 2u);
    file.entries = {{kAppleDoubleFinderInfo, "TEXT"}};
    EXPECT_FALSE(file.creatorAndType(type));
}

} // namespace
