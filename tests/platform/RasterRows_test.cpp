// The row loops of the transfer modes against transferPixel, pixel for
// pixel: random pixels through every mode and operation colour, and every
// source and destination byte through the blend weights of the blend ink.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/RasterDraw.h"
#include "platform/RasterPort.h"
#include "platform/RasterRows.h"
#include "platform/RasterRowsAvx2.h"

using namespace platform;

namespace {

const int kModes[] = {srcCopy, srcOr, srcXor, srcBic, notSrcCopy, notSrcOr, notSrcXor, notSrcBic,
                      patCopy, patOr, patXor, patBic, notPatCopy, notPatOr, notPatXor, notPatBic,
                      blend, addPin, addOver, subPin, transparent, addMax, subOver, adMin, 99};

struct Op {
    uint16_t rgb[3];
};

// The half-strength default, level weights (k * 257, one per channel or
// all alike), the extremes and weights of no such form.
const Op kOps[] = {{{0x7FFF, 0x7FFF, 0x7FFF}}, {{178 * 257, 178 * 257, 178 * 257}},
                   {{1 * 257, 128 * 257, 254 * 257}}, {{0, 0, 0}}, {{0xFFFF, 0xFFFF, 0xFFFF}},
                   {{0x7FFF, 0x7FFF, 0x8000}}, {{12345, 40000, 0x7FFF}}, {{0x8000, 0x8000, 0x8000}}};

// The row's results and transferPixel's as text where they differ: with
// the machine's widest loops and with AVX2 turned off.
void expectSameAsPixels(int mode, const std::vector<uint32_t> &from, const std::vector<uint32_t> &to,
                        uint32_t back, const Op &op)
{
    std::vector<uint32_t> row = to, narrow = to;
    transferRow(mode, from.data(), row.data(), row.size(), back, op.rgb);
    allowAvx2(false);
    transferRow(mode, from.data(), narrow.data(), row.size(), back, op.rgb);
    allowAvx2(true);
    EXPECT_EQ(row, narrow) << "mode " << mode;
    for (size_t i = 0; i < row.size(); i++) {
        uint32_t want = transferPixel(mode, from[i], to[i], back, op.rgb);
        if (row[i] != want) {
            ADD_FAILURE() << "mode " << mode << " op " << op.rgb[0] << "," << op.rgb[1] << "," << op.rgb[2]
                          << " pixel " << i << std::hex << ": " << from[i] << " over " << to[i] << " gave "
                          << row[i] << ", not " << want;
            return;
        }
    }
}

TEST(RasterRows, EveryModeGivesTransferPixelsResultsOnRandomPixels)
{
    std::mt19937 random(20261226);
    // An odd length, so that the pixels after the last whole group are
    // covered; the top bytes are random too.
    std::vector<uint32_t> from(1027), to(1027);
    for (size_t i = 0; i < from.size(); i++) {
        from[i] = uint32_t(random());
        to[i] = uint32_t(random());
    }
    // Some sources are the back colour, for the transparent mode.
    const uint32_t back = 0x123456;
    for (size_t i = 0; i < from.size(); i += 7)
        from[i] = (from[i] & 0xFF000000) | back;
    for (int mode : kModes)
        for (const Op &op : kOps)
            expectSameAsPixels(mode, from, to, 0xAB000000 | back, op);
}

TEST(RasterRows, TheBlendWeightsGiveTransferPixelsResultsForEveryPairOfBytes)
{
    // Every source byte over one destination byte per row, and the three
    // channels at three levels: 86 x 3 levels cover 0-255.
    std::vector<uint32_t> from(256), to(256);
    for (uint32_t a = 0; a < 256; a++)
        from[a] = a << 16 | a << 8 | a;
    for (int k = 0; k < 86; k++) {
        auto weight = [](int level) { return uint16_t(std::min(level, 255) * 257); };
        const Op levels = {{weight(k), weight(k + 86), weight(k + 172)}};
        for (uint32_t b = 0; b < 256; b++) {
            std::fill(to.begin(), to.end(), b << 16 | b << 8 | b);
            expectSameAsPixels(blend, from, to, 0, levels);
            if (k == 0)
                expectSameAsPixels(blend, from, to, 0, kOps[0]);
        }
    }
}

} // namespace
