#include "core/LRBinary.h"

#include <bit>
#include <cstring>
#include <new>
#include <utility>

#include "stacks/LRScramble.h"

// ISO-8859-1 (as Windows code page 1252) to Mac Roman and back, for every
// character the two share (Mac Roman with 0xDB as the currency sign).
// Characters without a counterpart are parked on codes that have none:
// control codes 0x01-0x07, 0x0B, 0x0C and 0x0E-0x15 on the Mac Roman side,
// 0x0E-0x1F on the ISO side, so they come back through the other table.
static const uint8_t kIsoToMac[256] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0xAD, 0xB0,
    0xB2, 0xB3, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBD, 0xC3, 0xC5, 0x1A, 0xC6, 0xD7, 0xDA, 0xDE, 0xDF,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
    0xF0, 0xF5, 0xE2, 0xC4, 0xE3, 0xC9, 0xA0, 0xE0, 0xF6, 0xE4, 0x01, 0xDC, 0xCE, 0xF9, 0xFA, 0xFB,
    0xFD, 0xD4, 0xD5, 0xD2, 0xD3, 0xA5, 0xD0, 0xD1, 0xF7, 0xAA, 0x02, 0xDD, 0xCF, 0xFE, 0xFF, 0xD9,
    0xCA, 0xC1, 0xA2, 0xA3, 0xDB, 0xB4, 0x03, 0xA4, 0xAC, 0xA9, 0xBB, 0xC7, 0xC2, 0x04, 0xA8, 0xF8,
    0xA1, 0xB1, 0x05, 0x06, 0xAB, 0xB5, 0xA6, 0xE1, 0xFC, 0x07, 0xBC, 0xC8, 0x0B, 0x0C, 0x0E, 0xC0,
    0xCB, 0xE7, 0xE5, 0xCC, 0x80, 0x81, 0xAE, 0x82, 0xE9, 0x83, 0xE6, 0xE8, 0xED, 0xEA, 0xEB, 0xEC,
    0x0F, 0x84, 0xF1, 0xEE, 0xEF, 0xCD, 0x85, 0x10, 0xAF, 0xF4, 0xF2, 0xF3, 0x86, 0x11, 0x12, 0xA7,
    0x88, 0x87, 0x89, 0x8B, 0x8A, 0x8C, 0xBE, 0x8D, 0x8F, 0x8E, 0x90, 0x91, 0x93, 0x92, 0x94, 0x95,
    0x13, 0x96, 0x98, 0x97, 0x99, 0x9B, 0x9A, 0xD6, 0xBF, 0x9D, 0x9C, 0x9E, 0x9F, 0x14, 0x15, 0xD8,
};

static const uint8_t kMacToIso[256] = {
    0x00, 0x8A, 0x9A, 0xA6, 0xAD, 0xB2, 0xB3, 0xB9, 0x08, 0x09, 0x0A, 0xBC, 0xBD, 0x0D, 0xBE, 0xD0,
    0xD7, 0xDD, 0xDE, 0xF0, 0xFD, 0xFE, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
    0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8,
    0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xFC,
    0x86, 0xB0, 0xA2, 0xA3, 0xA7, 0x95, 0xB6, 0xDF, 0xAE, 0xA9, 0x99, 0xB4, 0xA8, 0x0E, 0xC6, 0xD8,
    0x0F, 0xB1, 0x10, 0x11, 0xA5, 0xB5, 0x12, 0x13, 0x14, 0x15, 0x16, 0xAA, 0xBA, 0x17, 0xE6, 0xF8,
    0xBF, 0xA1, 0xAC, 0x18, 0x83, 0x19, 0x1B, 0xAB, 0xBB, 0x85, 0xA0, 0xC0, 0xC3, 0xD5, 0x8C, 0x9C,
    0x96, 0x97, 0x93, 0x94, 0x91, 0x92, 0xF7, 0x1C, 0xFF, 0x9F, 0x1D, 0xA4, 0x8B, 0x9B, 0x1E, 0x1F,
    0x87, 0xB7, 0x82, 0x84, 0x89, 0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCD, 0xCE, 0xCF, 0xCC, 0xD3, 0xD4,
    0x80, 0xD2, 0xDA, 0xDB, 0xD9, 0x81, 0x88, 0x98, 0xAF, 0x8D, 0x8E, 0x8F, 0xB8, 0x90, 0x9D, 0x9E,
};

namespace {

int readBytes(void *buffer, uint32_t count, LRStream *stream)
{
    return readStream(buffer, 1, count, stream);
}

uint64_t readBigEndian(const uint8_t *bytes, int n)
{
    uint64_t v = 0;
    for (int i = 0; i < n; i++)
        v = (v << 8) | bytes[i];
    return v;
}

int readUnsigned(uint64_t &value, int n, LRStream *stream)
{
    uint8_t bytes[8] = {};
    int r = readBytes(bytes, uint32_t(n), stream);
    value = readBigEndian(bytes, n);
    return r;
}

int writeUnsigned(uint64_t value, int n, LRStream *stream)
{
    uint8_t bytes[8];
    for (int i = n - 1; i >= 0; i--) {
        bytes[i] = uint8_t(value);
        value >>= 8;
    }
    return writeStream(bytes, 1, uint32_t(n), stream);
}

template <typename T>
int readInteger(T &value, LRStream *stream)
{
    uint64_t v;
    int r = readUnsigned(v, sizeof(T), stream);
    value = T(v);
    return r;
}

bool validPrefix(int prefixSize)
{
    return prefixSize == 1 || prefixSize == 2 || prefixSize == 4;
}

// The largest count a prefix can hold.
uint32_t prefixLimit(int prefixSize)
{
    return prefixSize == 1 ? 0xFF : prefixSize == 2 ? 0xFFFF : 0xFFFFFFFF;
}

// Reads a prefix and that many bytes into a new[] block with room for one
// more zero byte. A count of 0 hands out null.
int readCounted(char *&bytes, uint32_t &count, LRStream *stream, int prefixSize)
{
    bytes = nullptr;
    count = 0;
    if (!validPrefix(prefixSize))
        return 0;
    uint64_t prefix;
    int r = readUnsigned(prefix, prefixSize, stream);
    if (r != 0)
        return r;
    if (prefix == 0)
        return 0;
    // A count larger than what is left cannot be read; do not allocate for
    // it (a damaged file may claim gigabytes).
    if (prefix > 0x10000) {
        uint64_t size = streamSize(stream), at = streamPosition(stream);
        if (at > size || prefix > size - at)
            return 3;
    }
    char *block = new (std::nothrow) char[prefix + 1];
    if (block == nullptr)
        return 2;
    r = readBytes(block, uint32_t(prefix), stream);
    if (r != 0) {
        delete[] block;
        return r;
    }
    block[prefix] = '\0';
    if (LRstackkey != nullptr)
        unscrambleWithKey(block, LRstackkey, uint32_t(prefix));
    bytes = block;
    count = uint32_t(prefix);
    return 0;
}

// Puts host-order UTF-16 units in big-endian order, and back.
void swapUnitsToBigEndian(char *bytes, uint32_t length)
{
    if constexpr (std::endian::native == std::endian::little)
        for (uint32_t i = 0; i + 1 < length; i += 2)
            std::swap(bytes[i], bytes[i + 1]);
}

// Writes the units of host-order UTF-16 data big-endian, a block at a time.
int writeUtf16BigEndian(const char *data, uint32_t length, LRStream *stream)
{
    char swapped[512];
    while (length != 0) {
        uint32_t n = length < sizeof swapped ? length : uint32_t(sizeof swapped);
        memcpy(swapped, data, n);
        swapUnitsToBigEndian(swapped, n);
        int r = writeStream(swapped, 1, n, stream);
        if (r != 0)
            return r;
        data += n;
        length -= n;
    }
    return 0;
}

void translate(char *bytes, uint32_t count, const uint8_t *table)
{
    for (uint32_t i = 0; i < count; i++)
        bytes[i] = char(table[uint8_t(bytes[i])]);
}

}  // namespace

int readU32(uint32_t &value, LRStream *stream) { return readInteger(value, stream); }
int readI32(int32_t &value, LRStream *stream) { return readInteger(value, stream); }
int readU16(uint16_t &value, LRStream *stream) { return readInteger(value, stream); }
int readI16(int16_t &value, LRStream *stream) { return readInteger(value, stream); }
int readU8(uint8_t &value, LRStream *stream) { return readInteger(value, stream); }
int readI8(int8_t &value, LRStream *stream) { return readInteger(value, stream); }

int readDouble(double &value, LRStream *stream)
{
    uint64_t bits;
    int r = readInteger(bits, stream);
    value = std::bit_cast<double>(bits);
    return r;
}

int readFloat(float &value, LRStream *stream)
{
    uint32_t bits;
    int r = readInteger(bits, stream);
    value = std::bit_cast<float>(bits);
    return r;
}

int writeU32(uint32_t value, LRStream *stream) { return writeUnsigned(value, 4, stream); }
int writeI32(int32_t value, LRStream *stream) { return writeUnsigned(uint32_t(value), 4, stream); }
int writeU16(uint16_t value, LRStream *stream) { return writeUnsigned(value, 2, stream); }
int writeI16(int16_t value, LRStream *stream) { return writeUnsigned(uint16_t(value), 2, stream); }
int writeU8(uint8_t value, LRStream *stream) { return writeUnsigned(value, 1, stream); }
int writeI8(int8_t value, LRStream *stream) { return writeUnsigned(uint8_t(value), 1, stream); }

int writeDouble(double value, LRStream *stream)
{
    return writeUnsigned(std::bit_cast<uint64_t>(value), 8, stream);
}

int writeFloat(float value, LRStream *stream)
{
    return writeUnsigned(std::bit_cast<uint32_t>(value), 4, stream);
}

int unreadByte(LRStream *stream)
{
    uint64_t at = streamPosition(stream);
    return at == 0 ? 2 : seekStreamTo(stream, at - 1);
}

int compareVersion(const char *version, const char *other)
{
    return strncmp(version, other, 3);
}

int readBlock(void *buffer, uint32_t itemSize, uint32_t &count, LRStream *stream)
{
    return readStream(buffer, itemSize, count, stream);
}

int writeBlock(const void *buffer, uint32_t itemSize, uint32_t count, LRStream *stream)
{
    return writeStream(buffer, itemSize, count, stream);
}

int readCString(char *&text, LRStream *stream, int prefixSize)
{
    uint32_t count;
    int r = readCounted(text, count, stream, prefixSize);
    if (r == 0 && text != nullptr && LRtranslatecharset)
        isoToMacInPlace(text, count);
    return r;
}

int writeCString(const char *text, LRStream *stream, int prefixSize)
{
    if (!validPrefix(prefixSize))
        return 0;
    uint64_t count = text != nullptr ? uint64_t(strlen(text)) + 1 : 0;
    bool cut = count > prefixLimit(prefixSize);
    if (cut)
        count = prefixLimit(prefixSize);
    int r = writeUnsigned(count, prefixSize, stream);
    if (r != 0 || count == 0)
        return r;
    uint32_t n = uint32_t(count - 1);
    if (LRstackkey == nullptr) {
        r = writeStream(text, 1, n, stream);
    } else {
        char *scrambled = scrambleWithKey(LRStringRef(text, n), LRstackkey);
        r = writeStream(scrambled, 1, n, stream);
        delete[] scrambled;
    }
    return r != 0 ? r : writeU8(0, stream);
}

int readCString(std::string &out, LRStream *stream, int prefixSize)
{
    char *text = nullptr;
    int r = readCString(text, stream, prefixSize);
    if (r == 0)
        out.assign(text != nullptr ? text : "");
    delete[] text;
    return r;
}

int writeCString(const std::string &text, LRStream *stream, int prefixSize)
{
    return writeCString(text.empty() ? nullptr : text.c_str(), stream, prefixSize);
}

int readString(char *&data, uint32_t &length, LRStream *stream, bool utf16, int prefixSize)
{
    uint32_t count;
    length = 0;
    int r = readCounted(data, count, stream, prefixSize);
    if (r != 0 || data == nullptr)
        return r;
    length = count - 1;
    data[length] = '\0';
    if (utf16)
        swapUnitsToBigEndian(data, length);
    else if (LRtranslatecharset) {
        isoToMacInPlace(data, length);
    }
    return 0;
}

int writeString(const char *data, uint32_t length, LRStream *stream, bool utf16, int prefixSize)
{
    if (!validPrefix(prefixSize))
        return 0;
    uint64_t count = data != nullptr ? uint64_t(length) + 1 : 0;
    if (count > prefixLimit(prefixSize))
        count = prefixLimit(prefixSize);
    int r = writeUnsigned(count, prefixSize, stream);
    if (r != 0 || count == 0)
        return r;
    uint32_t n = uint32_t(count - 1);
    if (LRstackkey != nullptr) {
        // Scrambled after the units are in file order, as the reader
        // unscrambles before putting them in host order.
        char *copy = new char[n + 1];
        memcpy(copy, data, n);
        if (utf16)
            swapUnitsToBigEndian(copy, n);
        char *scrambled = scrambleWithKey(LRStringRef(copy, n), LRstackkey);
        r = writeStream(scrambled, 1, n, stream);
        delete[] scrambled;
        delete[] copy;
    } else {
        r = utf16 ? writeUtf16BigEndian(data, n, stream) : writeStream(data, 1, n, stream);
    }
    return r != 0 ? r : writeU8(0, stream);
}

int readToEnd(LRStream *stream, std::string &text)
{
    // What does not fit in memory is an error reading (2), not the end of
    // the engine.
    char block[4096];
    try {
        // A stream of known size has its rest read straight into the text
        // at once; whatever follows (a file that grew) comes in blocks.
        uint64_t size = streamSize(stream), at = streamPosition(stream);
        if (size > at && size - at < UINT32_MAX) {
            size_t start = text.size();
            uint32_t n = uint32_t(size - at);
            text.resize(start + n);
            int r = readStream(text.data() + start, 1, n, stream);
            text.resize(start + n);
            if (r != 0)
                return r == 3 ? 0 : 2;
        }
        for (;;) {
            uint32_t n = sizeof block;
            int r = readStream(block, 1, n, stream);
            if (r == 2)
                return 2;
            text.append(block, n);
            if (r == 3)
                return 0;
        }
    } catch (const std::bad_alloc &) {
        std::string().swap(text);
        return 2;
    }
}

int readTextLine(char *buffer, uint32_t size, LRStream *stream)
{
    if (buffer == nullptr || size == 0)
        return 2;
    uint32_t n = size;
    if (readStream(buffer, 1, n, stream) == 2)
        return 2;
    if (n == 0) {
        buffer[0] = '\0';
        return 2;
    }
    // A full buffer gives up its last byte for the zero; a short read at the
    // end of the data keeps every byte.
    uint32_t end = n < size ? n : size - 1;
    buffer[end] = '\0';
    char *lf = static_cast<char *>(memchr(buffer, '\n', end));
    if (lf == nullptr)
        return 0;
    *lf = '\0';
    uint32_t used = uint32_t(lf - buffer) + 1;
    if (used < n && seekStreamTo(stream, streamPosition(stream) - (n - used)) != 0)
        return 2;
    return 0;
}

void setMemoryStreamPosition(LRStream *stream, const char *position)
{
    if (stream == nullptr || stream->file != nullptr)
        return;
    uintptr_t start = reinterpret_cast<uintptr_t>(stream->memory);
    uintptr_t at = reinterpret_cast<uintptr_t>(position);
    if (at < start)
        at = start;
    if (at - start > stream->memorySize)
        at = start + stream->memorySize;
    stream->memoryPosition = uint32_t(at - start);
}

void isoToMacInPlace(char *bytes, uint32_t count)
{
    translate(bytes, count, kIsoToMac);
}

void macToIsoInPlace(char *bytes, uint32_t count)
{
    translate(bytes, count, kMacToIso);
}
