#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "system/LRPageMapper.h"

namespace {

// Mapping pages writes no byte: what the front of the block holds stays,
// whether the mapping is stopped at once or runs to its end, and a mapper
// stopped twice or never started is harmless.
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
        mapper.stop();
        mapper.stop();
    }
    for (size_t i = 0; i < written; i++)
        ASSERT_EQ(block[i], char(i * 131 + 7)) << i;
    for (size_t i = written; i < written + (size_t(1) << 20); i++)
        ASSERT_EQ(block[i], 'x') << i;
    free(block);
}

} // namespace
