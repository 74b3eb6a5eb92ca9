/*
 * Fills the global tables of open files and processes, then looks entries up and closes them by
 * name. The file tests share one temporary file of ten bytes, which the fixture writes afresh for
 * each test and enters under whatever name the test picks. Since the tables outlive a test,
 * teardown closes the remaining files before it removes the file on disk.
 */
#include "system/LRStreamTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "system/LRStream.h"

namespace {

char *copyName(const char *name)
{
    char *copy = new char[strlen(name) + 1];
    strcpy(copy, name);
    return copy;
}

class LRStreamTablesTest : public testing::Test {
protected:
    void SetUp() override
    {
        path = (std::filesystem::temp_directory_path() /
                ("lr_tables_" + std::to_string(::getpid()) + ".txt")).string();
        writeFile("0123456789");
    }
    void TearDown() override
    {
        while (LRnfiles > 0)
            closeOpenFile(LRfiles[LRnfiles - 1].name);
        std::remove(path.c_str());
    }
    void writeFile(const char *text)
    {
        FILE *f = fopen(path.c_str(), "wb");
        fputs(text, f);
        fclose(f);
    }
    // Opens the file as the open command does and enters it in LRfiles.
    void openEntry(const char *name, uint32_t mode)
    {
        // Zeroed first, so the stream that the mode does not use stays null.
        LRStreamEntry e{};
        e.name = copyName(name);
        e.mode = mode;
        // "r+b" leaves the old bytes in place, so a file found shorter afterwards was cut by
        // closing the entry, not by opening it.
        LRStream *s = openFileStream(path.c_str(), mode == OM_WRITE ? "r+b" : mode == OM_APPEND ? "ab" : "rb");
        ASSERT_NE(s, nullptr);
        if (mode == OM_READ)
            e.input = s;
        else
            e.output = s;
        appendEntry(LRfiles, LRnfiles, e);
    }
    uintmax_t fileSize() { return std::filesystem::file_size(path); }

    std::string path;
};

TEST_F(LRStreamTablesTest, LatestEntryOfANameIsFoundAndClosed)
{
    openEntry(path.c_str(), OM_READ);
    openEntry(path.c_str(), OM_READ);
    // No entry has index 99, so a lookup that succeeds without setting the index would show.
    uint32_t index = 99;
    ASSERT_TRUE(findOpenFile(path.c_str(), index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(closeOpenFile(path.c_str()));
    EXPECT_EQ(LRnfiles, 1);
    ASSERT_TRUE(findOpenFile(path.c_str(), index));
    EXPECT_EQ(index, 0);
}

TEST_F(LRStreamTablesTest, NamesCompareCaseSensitively)
{
    openEntry("Name", OM_READ);
    uint32_t index;
    EXPECT_FALSE(findOpenFile("name", index));
    EXPECT_FALSE(closeOpenFile("NAME"));
    EXPECT_TRUE(findOpenFile("Name", index));
}

TEST_F(LRStreamTablesTest, WriteModeCutsTheTailAppendKeepsIt)
{
    openEntry("w", OM_WRITE);
    ASSERT_EQ(writeStream("abc", 1, 3, LRfiles[0].output), 0);
    // Three bytes were written over the first of ten, and closing drops the other seven. The
    // append below then gives 3 + 2 = 5.
    EXPECT_TRUE(closeOpenFile("w"));
    EXPECT_EQ(fileSize(), 3u);

    openEntry("a", OM_APPEND);
    ASSERT_EQ(writeStream("de", 1, 2, LRfiles[0].output), 0);
    EXPECT_TRUE(closeOpenFile("a"));
    EXPECT_EQ(fileSize(), 5u);
}

TEST_F(LRStreamTablesTest, MissingNamesAreEqual)
{
    LRStreamEntry table[2] = {};
    // The table is local and never closed, so nothing tries to free the literal.
    table[1].name = const_cast<char *>("x");
    uint32_t index;
    EXPECT_TRUE(findNamedEntry(table, 2, nullptr, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(findNamedEntry(table, 2, "y", index));
}

TEST_F(LRStreamTablesTest, EndedProcessesReadToTheirEndAreDropped)
{
    LRStreamEntry ended{};
    ended.name = copyName("done");
    appendEntry(LRprocesses, LRnprocesses, ended);
    uint32_t index;
    // The lookup itself removes the entry, which has a name but no streams, so the count is
    // checked after it.
    EXPECT_FALSE(findProcess("done", index));
    EXPECT_EQ(LRnprocesses, 0);
}

} // namespace
