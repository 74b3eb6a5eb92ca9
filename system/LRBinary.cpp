/*
 * Turns integers, reals and counted strings into big-endian stream bytes and back. The fixed-size
 * calls all pass through readUnsigned() and writeUnsigned(), and the string readers share
 * readCounted(), which checks the prefix, allocates and unscrambles. Scrambling depends on the
 * global LRstackkey and translation on LRtranslatecharset, so both must be set for the file at
 * hand before strings are read. Reading undoes the writer's steps in reverse: unscramble first,
 * then swap UTF-16 units.
 */
#include "system/LRBinary.h"

#include <bit>
#include <cstring>
#include <new>
#include <utility>

#include "core/LRScramble.h"


namespace {

int readBytes(void *buffer, uint32_t count, LRStream *stream)
{
    return readStream(buffer, 1, count, stream);
}

uint64_t readBigEndian(const uint8_t *bytes, int n)
{
    // The first byte ends up highest: 0x01 0x2C gives (1 << 8) | 0x2C = 300.
    uint64_t v = 0;
    for (int i = 0; i < n; i++)
        v = (v << 8) | bytes[i];
    return v;
}

int readUnsigned(uint64_t &value, int n, LRStream *stream)
{
    // Zeroed so that value is defined even after a failed read; it means something only when the
    // result is 0. n may be at most 8.
    uint8_t bytes[8] = {};
    int r = readBytes(bytes, uint32_t(n), stream);
    value = readBigEndian(bytes, n);
    return r;
}

int writeUnsigned(uint64_t value, int n, LRStream *stream)
{
    uint8_t bytes[8];
    // Filled from the last byte backwards, so 300 in two bytes becomes 0x01 0x2C. Bits above n
    // bytes are dropped.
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
    // Narrowing to T restores the sign: the bytes FF FE read as int16_t give -2.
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
    // An unsupported prefix size counts as success with null, and nothing is taken from the
    // stream.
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
    // prefix is 64 bits wide, so adding 1 to 0xFFFFFFFF does not wrap to 0.
    char *block = new (std::nothrow) char[prefix + 1];
    if (block == nullptr)
        return 2;
    r = readBytes(block, uint32_t(prefix), stream);
    if (r != 0) {
        // bytes is still null at this point, so after an error the caller has nothing to delete.
        delete[] block;
        return r;
    }
    block[prefix] = '\0';
    // This must come before any translation or unit swap by the callers, since the file holds
    // those bytes scrambled.
    if (LRstackkey != nullptr)
        unscrambleWithKey(block, LRstackkey, uint32_t(prefix));
    bytes = block;
    count = uint32_t(prefix);
    return 0;
}

// Puts host-order UTF-16 units in big-endian order, and back.
void swapUnitsToBigEndian(char *bytes, uint32_t length)
{
    // A big-endian host needs no change. An odd last byte is left as it is.
    if constexpr (std::endian::native == std::endian::little)
        for (uint32_t i = 0; i + 1 < length; i += 2)
            std::swap(bytes[i], bytes[i + 1]);
}

// Writes the units of host-order UTF-16 data big-endian, a block at a time.
int writeUtf16BigEndian(const char *data, uint32_t length, LRStream *stream)
{
    // The block size is even, so no two-byte unit is split between blocks. The copy also leaves
    // the caller's data untouched.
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

}  // namespace

int readU32(uint32_t &value, LRStream *stream) { return readInteger(value, stream); }
int readI32(int32_t &value, LRStream *stream) { return readInteger(value, stream); }
int readU16(uint16_t &value, LRStream *stream) { return readInteger(value, stream); }
int readI16(int16_t &value, LRStream *stream) { return readInteger(value, stream); }
int readU8(uint8_t &value, LRStream *stream) { return readInteger(value, stream); }
int readI8(int8_t &value, LRStream *stream) { return readInteger(value, stream); }

int readDouble(double &value, LRStream *stream)
{
    // The bytes travel as an integer, so byte order is handled in one place, and bit_cast then
    // keeps the exact bit pattern.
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
    // At the start of the stream there is no byte to give back, which is an error.
    return at == 0 ? 2 : seekStreamTo(stream, at - 1);
}

int compareVersion(const char *version, const char *other)
{
    // Only three characters count and they compare as text, so "2.10" equals "2.1".
    return strncmp(version, other, 3);
}

int readBlock(void *buffer, uint32_t itemSize, uint32_t &count, LRStream *stream)
{
    // count goes in as the number of items wanted and is updated by readStream().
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
    // The count includes the zero: "abc" behind a 2-byte prefix is stored as 00 04 61 62 63 00.
    // Null writes only the prefix 0, while "" writes the count 1 and a zero byte.
    uint64_t count = text != nullptr ? uint64_t(strlen(text)) + 1 : 0;
    bool cut = count > prefixLimit(prefixSize);
    // With a 1-byte prefix a text of 300 characters gets the count 255: 254 characters and the
    // zero.
    if (cut)
        count = prefixLimit(prefixSize);
    int r = writeUnsigned(count, prefixSize, stream);
    if (r != 0 || count == 0)
        return r;
    uint32_t n = uint32_t(count - 1);
    if (LRstackkey == nullptr) {
        r = writeStream(text, 1, n, stream);
    } else {
        // Only the characters are scrambled; the closing zero is written plain below. The
        // scrambled block belongs to this function.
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
    // On an error out keeps its old text. The copy stops at the first zero byte.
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
    // A count of 0 leaves data null, whereas a count of 1 gives a non-null block of length 0, so
    // callers can tell no data from empty data.
    if (r != 0 || data == nullptr)
        return r;
    length = count - 1;
    // The last counted byte is forced to zero, whatever the file held there.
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
    // The limits leave 254, 65534 or 4294967294 data bytes, all even, so a cut does not split a
    // UTF-16 unit.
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
        // A rest too large for a 32-bit count skips this step and is read in blocks.
        if (size > at && size - at < UINT32_MAX) {
            size_t start = text.size();
            uint32_t n = uint32_t(size - at);
            text.resize(start + n);
            int r = readStream(text.data() + start, 1, n, stream);
            // Cuts the text back to the bytes that really arrived. A full read goes on to the
            // loop, which finds the end.
            text.resize(start + n);
            if (r != 0)
                return r == 3 ? 0 : 2;
        }
        for (;;) {
            uint32_t n = sizeof block;
            int r = readStream(block, 1, n, stream);
            if (r == 2)
                return 2;
            // Appended before the end is tested, because the last short read still carries data.
            text.append(block, n);
            if (r == 3)
                return 0;
        }
    } catch (const std::bad_alloc &) {
        // Swapping with an empty string releases the memory, which clear() need not do. Text the
        // caller had before the call is lost too.
        std::string().swap(text);
        return 2;
    }
}

int readTextLine(char *buffer, uint32_t size, LRStream *stream)
{
    if (buffer == nullptr || size == 0)
        return 2;
    uint32_t n = size;
    // A short read (3) is accepted here, since the last line may lack a line feed.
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
    // The read usually goes past the line, so the surplus is given back: with 80 bytes read and
    // the line feed at index 9, used is 10 and the stream steps back 70.
    if (used < n && seekStreamTo(stream, streamPosition(stream) - (n - used)) != 0)
        return 2;
    return 0;
}

void setMemoryStreamPosition(LRStream *stream, const char *position)
{
    // Streams backed by a file are left alone.
    if (stream == nullptr || stream->file != nullptr)
        return;
    // Compared as integers, because position may point outside the block, where comparing pointers
    // has no defined order.
    uintptr_t start = reinterpret_cast<uintptr_t>(stream->memory);
    uintptr_t at = reinterpret_cast<uintptr_t>(position);
    if (at < start)
        at = start;
    if (at - start > stream->memorySize)
        at = start + stream->memorySize;
    stream->memoryPosition = uint32_t(at - start);
}
