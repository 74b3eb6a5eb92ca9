/*
 * Checks the PPM and PBM mask exporters byte for byte: small pixel arrays go in through
 * LREncodeInput, and the text header and the packed bytes after it are compared separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/LRImage.h"
#include "images/LRImageCodecs.h"

namespace {

std::string text(const std::vector<uint8_t> &bytes, size_t n)
{
    return std::string(bytes.begin(), bytes.begin() + long(n));
}

TEST(LRImageExportTest, PpmOfTwoPixelsIsTheHeaderAndSixBytes)
{
    const uint32_t pixels[] = {0x102030, 0xA0B0C0};
    LREncodeInput in;
    in.width = 2, in.height = 1, in.pixels = pixels;
    std::vector<uint8_t> out;
    LRImage::exportPPM(in, out);
    ASSERT_EQ(out.size(), 11u + 6u);
    EXPECT_EQ(text(out, 11), "P6\n2 1\n255\n");
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 11, out.end()),
              (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0}));
}

TEST(LRImageExportTest, PbmMaskRowsArePaddedAndOpaqueWithoutAlpha)
{
    std::vector<uint32_t> pixels(20, 0);
    LREncodeInput in;
    in.width = 10, in.height = 2, in.pixels = pixels.data();
    std::vector<uint8_t> out;
    LRImage::exportPBMMask(in, out);
    // Ten pixels at one bit take two bytes a row, so two rows give 4 bytes after the 8-byte
    // header.
    ASSERT_EQ(out.size(), 8u + 4u);
    EXPECT_EQ(text(out, 8), "P4\n10 2\n");
    // Without alpha the six spare bits of a row are set too, unlike in the alpha case below.
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 8, out.end()), (std::vector<uint8_t>(4, 0xFF)));

    // With alpha: a set bit for every pixel whose alpha is not 0, first
    // pixel in the high bit, the row's spare bits clear.
    std::vector<uint8_t> alpha(20, 0);
    // Row 0 sets bits 0, 8 and 9, giving 0x80 0xC0; row 1 sets bit 7, giving 0x01 0x00.
    alpha[0] = 255, alpha[8] = 1, alpha[9] = 128, alpha[10 + 7] = 255;
    in.alpha = alpha.data();
    LRImage::exportPBMMask(in, out);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 8, out.end()), (std::vector<uint8_t>{0x80, 0xC0, 0x01, 0x00}));
}

} // namespace
