#include "stacks/LRHCStackReader.h"

#include <gtest/gtest.h>

#include "objects/LRGlobalProperties.h"

namespace {

// One row of a plane as bytes.
std::vector<uint8_t> row(const LRHCPlane &plane, int32_t y)
{
    auto start = plane.bits.begin() + long(size_t(y) * plane.rowBytes);
    return std::vector<uint8_t>(start, start + long(plane.rowBytes));
}

LRHCPlane decode(std::vector<uint8_t> code, int32_t width, int32_t height)
{
    LRhcimportstat.clear();
    LRHCPlane plane;
    decodeBitmap(LRHCBytes(code.data(), code.size()), width, height, plane);
    return plane;
}

using Bytes = std::vector<uint8_t>;

TEST(LRHCBitmapTest, InstructionsFillRowsOf32Pixels)
{
    struct Case {
        const char *what;
        Bytes code;
        std::vector<Bytes> rows;
    };
    const Case cases[] = {
        {"ones then zeros", {0x82, 0x81}, {{0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}}},
        {"repeat count", {0xA2, 0x82}, {{0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}}},
        // A zero byte is skipped and the byte after it is the instruction.
        {"zeros then copied bytes", {0x31, 0x11, 0x22, 0x33, 0x00, 0x40, 0x44, 0x55, 0x66, 0x77},
         {{0, 0x11, 0x22, 0x33}, {0x44, 0x55, 0x66, 0x77}}},
        {"a row from the data, then the row above", {0x80, 1, 2, 3, 4, 0x85}, {{1, 2, 3, 4}, {1, 2, 3, 4}}},
        {"pattern rows advance", {0xA2, 0x84}, {{0xAA, 0xAA, 0xAA, 0xAA}, {0x55, 0x55, 0x55, 0x55}}},
        // Each byte XORed with the one before it, after that one's change;
        // the first row is left alone.
        {"byte transform", {0x8F, 0x40, 1, 2, 4, 8, 0x40, 1, 2, 4, 8}, {{1, 2, 4, 8}, {1, 3, 7, 15}}},
        // Each bit XORed with the bit to its left: 0x80 spreads right to the
        // end of the row.
        {"bit transform", {0x8C, 0x40, 0x80, 0, 0, 0, 0x81}, {{0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}}},
        {"row above transform", {0x8A, 0x82, 0x40, 0x0F, 0, 0, 0}, {{0xFF, 0xFF, 0xFF, 0xFF}, {0xF0, 0xFF, 0xFF, 0xFF}}},
    };
    for (const Case &c : cases) {
        LRHCPlane plane = decode(c.code, 32, 2);
        ASSERT_EQ(plane.height, 2) << c.what;
        for (size_t y = 0; y < c.rows.size(); y++)
            EXPECT_EQ(row(plane, int32_t(y)), c.rows[y]) << c.what << ", row " << y;
        EXPECT_EQ(LRhcimportstat, "") << c.what;
    }
}

TEST(LRHCBitmapTest, UnknownInstructionStopsAndKeepsTheRowsDecoded)
{
    LRHCPlane plane = decode({0x82, 0x87, 0x82}, 32, 2);
    EXPECT_EQ(row(plane, 0), Bytes(4, 0xFF));
    EXPECT_EQ(row(plane, 1), Bytes(4, 0));
    EXPECT_EQ(LRhcimportstat, "Unknown BMAP opcode 87 at offset 2, line 1");
}

TEST(LRHCBitmapTest, OutputPastTheLastRowIsLoggedAndCut)
{
    // 31 x 16 zero bytes overrun a picture of two rows of 4 bytes.
    LRHCPlane plane = decode({0x82, 0xFF}, 32, 2);
    EXPECT_EQ(plane.bits.size(), 8u);
    EXPECT_EQ(row(plane, 0), Bytes(4, 0xFF));
    EXPECT_EQ(LRhcimportstat.rfind("Error: ran off end of image at offset 2", 0), 0u) << LRhcimportstat;
}

TEST(LRHCBitmapTest, RefusedSizesGiveNoPlane)
{
    for (auto [width, height] : {std::pair{0, 5}, {32, -1}, {65504, 65535}})
        EXPECT_TRUE(decode({0x82}, width, height).empty()) << width << "x" << height;
}

TEST(LRHCTextTest, ScriptsAndStylesConvert)
{
    EXPECT_EQ(convertHCScript("if a \xAD b \xB2 c \xB3 d then \xC2\rgo"), "if a <> b <= c >= d then \\\ngo");
    struct Case {
        uint16_t hc, engine;
    };
    const Case styles[] = {
        {0xFFFF, 0x55}, {0x0000, 0x55}, {0x0100, 0x57}, {0x0300, 0x157},
        {0x0400, 0x1055}, {0x8000, 0x4055}, {0x0800 | 0x1000 | 0x2000 | 0x4000, 0x55},
    };
    for (const Case &c : styles)
        EXPECT_EQ(convertHCStyle(c.hc), c.engine) << std::hex << c.hc;
}

TEST(LRHCTextTest, BinHexRunLengthCode)
{
    // "!!!!" decodes to three zero bytes; build the packed bytes through
    // the alphabet: 'a', 0x90, 4 gives four a's; 0x90, 0 a literal 0x90.
    auto encode = [](const Bytes &bytes) {
        static const char kAlphabet[] = "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
        Bytes padded = bytes;
        while (padded.size() % 3 != 0)
            padded.push_back(0);
        std::string text;
        for (size_t i = 0; i < padded.size(); i += 3) {
            uint32_t n = uint32_t(padded[i]) << 16 | uint32_t(padded[i + 1]) << 8 | padded[i + 2];
            for (int shift : {18, 12, 6, 0})
                text.push_back(kAlphabet[(n >> shift) & 63]);
            if (i == 0)
                text += "\r\n"; // line breaks are skipped
        }
        return text + ":";
    };
    EXPECT_EQ(decodeBinHex(encode({'a', 0x90, 4, 0x90, 0, 'b'})), std::string("aaaa\x90" "b"));
    // A run with nothing before it repeats nothing; a cut run ends the data.
    EXPECT_EQ(decodeBinHex(encode({0x90, 3, 'c'})), "c");
}

} // namespace
