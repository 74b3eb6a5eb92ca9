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

// An unscaled copy through a clip region of two overlapping rectangles,
// with and without a 1-bit mask: the pixels inside it (under set mask
// bits) get the mode's result, every other pixel stays.
TEST(RasterRows, CopiesThroughAClipRegionTransferEachPixelInsideItOnce)
{
    std::mt19937 random(7);
    Surface from(24, 12, 32), mask(24, 12, 1);
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 24; x++) {
            from.setColor(x, y, uint32_t(random()) & 0xFFFFFF);
            mask.setPixel(x, y, uint32_t(random()) & 1);
        }
    for (int mode : {blend, addOver, srcXor})
        for (const Surface *m : {static_cast<const Surface *>(nullptr), static_cast<const Surface *>(&mask)}) {
            Surface to(24, 12, 32);
            for (int y = 0; y < 12; y++)
                for (int x = 0; x < 24; x++)
                    to.setColor(x, y, uint32_t(random()) & 0xFFFFFF);
            std::vector<uint32_t> before;
            for (int y = 0; y < 12; y++)
                for (int x = 0; x < 24; x++)
                    before.push_back(to.getColor(x, y));
            to.port.opRed = to.port.opGreen = to.port.opBlue = 0x7FFF;
            to.port.hasClipRegion = true;
            to.port.clipRegion.unite(Rect{2, 1, 12, 6});
            to.port.clipRegion.unite(Rect{8, 4, 20, 11});
            // The source's rectangle lies one pixel left and up of the
            // destination's.
            copyBits(from, to, Rect{0, 0, 23, 11}, Rect{1, 1, 24, 12}, mode, m);
            const uint16_t op[3] = {0x7FFF, 0x7FFF, 0x7FFF};
            for (int y = 0; y < 12; y++)
                for (int x = 0; x < 24; x++) {
                    uint32_t d = before[size_t(y * 24 + x)];
                    bool inside = to.port.clipRegion.contains(x, y) && x >= 1 && y >= 1;
                    if (inside && m != nullptr)
                        inside = mask.getPixel(x - 1, y - 1) != 0;
                    uint32_t source = from.getColor(x - 1, y - 1);
                    uint32_t want = inside ? transferPixel(mode, source, d, to.port.backColor, op) : d;
                    ASSERT_EQ(to.getColor(x, y), want) << "mode " << mode << " mask " << (m != nullptr) << " at " << x
                                                       << "," << y;
                }
        }
}

// Rectangles painted with the arithmetic pen modes through a pattern: each
// pixel gets transferPixel's result of the pattern bit's colour over it.
TEST(RasterRows, ThePenPaintsTheArithmeticModesWithThePatternsColours)
{
    std::mt19937 random(11);
    const uint8_t rows[8] = {0xFF, 0x00, 0xAA, 0x55, 0x0F, 0xF0, 0x81, 0x7E};
    for (int mode : {blend, addPin, addOver, subPin, transparent, addMax, subOver, adMin}) {
        // Wider than one stretch of the pen's source row.
        Surface s(300, 8, 32);
        std::vector<uint32_t> before;
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 300; x++) {
                s.setColor(x, y, uint32_t(random()) & 0xFFFFFF);
                before.push_back(s.getColor(x, y));
            }
        Port &p = s.port;
        p.penMode = mode;
        p.foreColor = 0x3080C0;
        p.backColor = 0xF01020;
        p.opRed = 178 * 257, p.opGreen = 0x7FFF, p.opBlue = 0x9000;
        for (int y = 0; y < 8; y++)
            p.penPattern.rows[y] = rows[y];
        paintRect(s, Rect{3, 0, 299, 8});
        const uint16_t op[3] = {p.opRed, p.opGreen, p.opBlue};
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 300; x++) {
                uint32_t d = before[size_t(y * 300 + x)];
                uint32_t source = p.penPattern.bit(x, y) ? p.foreColor : p.backColor;
                uint32_t want = x >= 3 && x < 299 ? transferPixel(mode, source, d, p.backColor, op) : d;
                ASSERT_EQ(s.getColor(x, y), want) << "mode " << mode << " at " << x << "," << y;
            }
    }
}

} // namespace
