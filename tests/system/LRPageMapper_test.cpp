#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include "system/LRPageMapper.h"

namespace {

// Mapping pages writes no byte: what the front of the block holds stays,
// whether the mapping is stopped at once or runs on, and a mapper stopped
// twice or never started is harmless.
TEST(LRPageMapper, MapsWithoutWritingAndStopsAtAnyTime)
{
    const size_t size = size_t(24) << 20, written = size_t(3) << 20;
    char *block = static_cast<char *>(malloc(size));
    ASSERT_NE(block, nullptr);
    for (size_t i = 0; i < written; i++)
        block[i] = char(i * 131 + 7);
    LRPageMapper idle;
    idle.stop();
    for (int round = 0; round < 2; round++) {
        LRPageMapper mapper;
        mapper.start(block + 1, size - 1);
        if (round == 0)
            mapper.stop();
        // Writing while the mapper runs, as the reads do.
        memset(block + written, 'x', size_t(1) << 20);
        mapper.filledTo(block + written + (size_t(1) << 20));
        mapper.stop();
        mapper.stop();
    }
    for (size_t i = 0; i < written; i++)
        ASSERT_EQ(block[i], char(i * 131 + 7)) << i;
    for (size_t i = written; i < written + (size_t(1) << 20); i++)
        ASSERT_EQ(block[i], 'x') << i;
    free(block);
}

// Whether the page holding the byte is in memory.
bool resident(char *at)
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    unsigned char in = 0;
    void *start = reinterpret_cast<void *>(reinterpret_cast<uintptr_t>(at) & ~(page - 1));
    return mincore(start, 1, &in) == 0 && (in & 1) != 0;
}

// Waits up to two seconds for the page of the byte to come into memory.
bool becomesResident(char *at)
{
    for (int i = 0; i < 400 && !resident(at); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return resident(at);
}

// The mapping keeps a lead of some megabytes on the bytes written: room
// beyond it takes no memory until the writing comes near.
TEST(LRPageMapper, StaysAFewMegabytesAheadOfTheBytesWritten)
{
    const size_t mb = size_t(1) << 20, size = 96 * mb;
    char *block = static_cast<char *>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(block, MAP_FAILED);
    LRPageMapper mapper;
    mapper.start(block, size);
    if (!becomesResident(block + 8 * mb)) {
        mapper.stop();
        munmap(block, size);
        GTEST_SKIP() << "the system maps no pages without writing them";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(resident(block + 40 * mb));
    mapper.filledTo(block + 64 * mb);
    EXPECT_TRUE(becomesResident(block + 70 * mb));
    mapper.stop();
    munmap(block, size);
}

} // namespace
