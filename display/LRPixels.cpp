// Pixel access on image buffers, the layout of direct-colour pixels and
// window geometry texts.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "display/LRDisplay.h"
#include "platform/Raster.h"

// The coordinates are not checked, so they must lie inside the image. The result is the raw pixel
// value, not a colour.
uint32_t LRDisplay::getPixel(const LRImageBuffer *image, uint16_t x, uint16_t y)
{
    const uint8_t *row = image->data + size_t(y) * image->bytesPerRow;
    switch (image->bitsPerPixel) {
    // The planes lie one after another, each bytesPerRow * height bytes. At x = 10 the bit comes
    // from byte 1, shifted down by 5; bits 1, 0, 1 from three planes give 5.
    case 1: {
        // One bit from each plane, plane 0 the most significant.
        size_t planeSize = size_t(image->bytesPerRow) * image->height;
        int planes = image->depth > 8 ? 8 : (image->depth < 1 ? 1 : image->depth);
        uint32_t value = 0;
        for (int p = 0; p < planes; p++) {
            uint8_t byte = row[size_t(p) * planeSize + x / 8];
            value = (value << 1) | ((byte >> (7 - x % 8)) & 1);
        }
        return value;
    }
    // The leftmost pixel sits in the lowest bits: x = 5 reads byte 1 shifted down by 2.
    case 2:
        return (row[x / 4] >> (2 * (x % 4))) & 0x3;
    case 4:
        return (row[x / 2] >> (4 * (x % 2))) & 0xF;
    case 8:
        return row[x];
    case 16: {
        uint16_t v;
        memcpy(&v, row + 2 * size_t(x), 2);
        return v;
    }
    case 32: {
        uint32_t v;
        memcpy(&v, row + 4 * size_t(x), 4);
        return v;
    }
    default:
        fprintf(stderr, "LRImage: ERROR unsupported depth %d\n", image->bitsPerPixel);
        return 0;
    }
}

void LRDisplay::setPixel(LRImageBuffer *image, uint16_t x, uint16_t y, uint32_t value)
{
    platform::setRowPixel(image->data + size_t(y) * image->bytesPerRow, x, image->bitsPerPixel, value);
}

void LRDisplay::getChannelShifts(uint16_t &red, uint16_t &green, uint16_t &blue, uint16_t &redCount,
                                 uint16_t &greenCount, uint16_t &blueCount) const
{
    red = redShift;
    green = greenShift;
    blue = blueShift;
    redCount = redBits;
    greenCount = greenBits;
    blueCount = blueBits;
}

namespace {

// One optional sign and decimal digits; false when there are no digits.
bool readGeometryNumber(const char *&p, int &value)
{
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return false;
    long n = 0;
    while (*p >= '0' && *p <= '9') {
        // Further digits are skipped but no longer added, so the number cannot overflow:
        // "1234567890" reads as 1234567.
        if (n < 1000000)
            n = n * 10 + (*p - '0');
        p++;
    }
    value = int(negative ? -n : n);
    return true;
}

// An offset after "+" counts from the left or top, after "-" from the
// right or bottom of the screen.
bool readOffset(const char *&p, int screen, int size, int16_t &out)
{
    // On a screen 1000 wide with a width of 200, "-10" gives 1000 - 200 - 10 = 790.
    bool fromEnd = *p == '-';
    p++;
    int n;
    // A second sign is refused here, since readGeometryNumber would accept it.
    if (*p == '+' || *p == '-' || !readGeometryNumber(p, n))
        return false;
    int v = fromEnd ? screen - size - n : n;
    out = int16_t(std::clamp(v, -32768, 32767));
    return true;
}

} // namespace

// Reads texts such as "=200x100-10+20". Parts that are absent leave their fields of rect as they
// were, and a text that fails late may already have changed the earlier ones.
bool LRDisplay::parseGeometry(const char *text, LRRect &rect)
{
    if (text == nullptr || *text == '\0')
        return false;
    const char *p = text;
    if (*p == '=')
        p++;
    int n;
    if (*p != '+' && *p != '-' && *p != 'x' && *p != 'X' && *p != '\0') {
        if (!readGeometryNumber(p, n))
            return false;
        rect.width = uint16_t(std::clamp(n, 0, 65535));
    }
    if (*p == 'x' || *p == 'X') {
        p++;
        if (!readGeometryNumber(p, n))
            return false;
        rect.height = uint16_t(std::clamp(n, 0, 65535));
    }
    // Then x and y, each optional at the end of the text.
    if (*p == '\0')
        return true;
    if (*p != '+' && *p != '-')
        return false;
    // The size has to be read first, because an offset from the right uses rect.width; without a
    // width in the text, the value the caller passed in counts.
    if (!readOffset(p, getWidth(), rect.width, rect.x))
        return false;
    if (*p == '\0')
        return true;
    // Anything left after the y offset makes the text invalid.
    return (*p == '+' || *p == '-') && readOffset(p, getHeight(), rect.height, rect.y) && *p == '\0';
}
