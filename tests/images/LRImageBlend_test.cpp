// The row blend against the blend table, pixel for pixel: every level,
// with and without an alpha row and a mask row, over random pixels.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "images/LRImageBlend.h"
#include "platform/RasterRowsAvx2.h"

namespace {

// Every level with and without alpha and mask bytes, the mask starting at
// several bits, with the machine's widest loops and with AVX2 turned off.
TEST(LRImageBlendRow, EveryLevelGivesTheTablesResultsWithAndWithoutAlphaAndMask)
{
    std::mt19937 random(1226);
    // An odd length, so that pixels are left after the last group.
    const size_t n = 203;
    std::vector<uint32_t> source(n), destination(n);
    std::vector<uint8_t> alpha(n), mask((8 + n + 7) / 8);
    for (size_t i = 0; i < n; i++) {
        source[i] = uint32_t(random());
        destination[i] = uint32_t(random());
        // The ends of the alpha range come often.
        uint32_t r = uint32_t(random());
        alpha[i] = uint8_t(r % 4 == 0 ? 0 : r % 4 == 1 ? 255 : r >> 8);
    }
    for (uint8_t &bits : mask)
        bits = uint8_t(random());
    for (int wide = 0; wide < 2; wide++)
        for (size_t maskStart : {0, 3, 5})
            for (int level = 0; level < 256; level++)
                for (int withAlpha = 0; withAlpha < 2; withAlpha++)
                    for (int withMask = 0; withMask < 2; withMask++) {
                        const uint8_t *a = withAlpha ? alpha.data() : nullptr;
                        const uint8_t *m = withMask ? mask.data() : nullptr;
                        std::vector<uint32_t> row = destination;
                        platform::allowAvx2(wide != 0);
                        blendRow(uint8_t(level), a, m, maskStart, source.data(), row.data(), n);
                        platform::allowAvx2(true);
                        for (size_t i = 0; i < n; i++) {
                            size_t bit = maskStart + i;
                            bool set = m == nullptr || ((mask[bit >> 3] >> (7 - (bit & 7))) & 1);
                            uint8_t pixelLevel = a != nullptr ? pixelBlendLevel(uint8_t(level), alpha[i])
                                                              : uint8_t(level);
                            uint32_t want = LRblendtable[set ? pixelLevel : 0](source[i], destination[i]);
                            ASSERT_EQ(row[i], want) << "wide " << wide << " mask start " << maskStart << " level "
                                                    << level << " alpha " << withAlpha << " mask " << withMask
                                                    << " pixel " << i;
                        }
                    }
}

} // namespace
