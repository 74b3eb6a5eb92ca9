/*
 * Builds and reads gzip members in memory, with zlib doing the raw deflate work and this code the
 * header and trailer. On the way in, the context's value becomes bytes, gzipCompress or
 * gzipDecompress makes a new block from them, and finish either gives that block to the context or
 * reports the status. The cores only read their input, so the value stays intact until the result
 * is complete. When they fail they free their own block and hand back null, so callers have
 * nothing to release.
 */
#include "functions/LRCompression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"

const uint8_t LRgzipheader[10] = {0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03};

namespace {

// Header flag bits.
constexpr uint8_t kFlagHeaderCrc = 0x02;
constexpr uint8_t kFlagExtra = 0x04;
constexpr uint8_t kFlagName = 0x08;
constexpr uint8_t kFlagComment = 0x10;
constexpr uint8_t kFlagsReserved = 0xE0;
constexpr uint32_t kHeaderSize = 10;
constexpr uint32_t kTrailerSize = 8;

// The trailer's fields are little-endian whatever the host.
void putLittle32(uint8_t *at, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        at[i] = uint8_t(value >> (8 * i));
}

uint32_t getLittle32(const uint8_t *at)
{
    // Each byte is widened before shifting; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint32_t crcOf(const uint8_t *bytes, uint32_t n)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    return uint32_t(crc32(crc, bytes, n));
}

// Steps over the optional header fields; false when one runs past the end
// of the data or leaves no room for the trailer.
bool skipHeader(const uint8_t *d, uint32_t n, uint32_t &offset)
{
    // The caller must have checked that n is at least the fixed header size. Every step below
    // keeps offset at or under n, which the unsigned subtractions n - offset depend on.
    uint8_t flags = d[3];
    offset = kHeaderSize;
    if (flags & kFlagExtra) {
        if (n - offset < 2)
            return false;
        uint32_t extra = uint32_t(d[offset]) | uint32_t(d[offset + 1]) << 8;
        // With n 20 and offset 10, an extra length of 8 just fits and moves offset to 20; the
        // final test then fails because no trailer is left. Comparing by subtraction avoids an
        // addition past the end.
        if (n - offset - 2 < extra)
            return false;
        offset += 2 + extra;
    }
    // The order matters: the name comes before the comment in the header, and each runs to its own
    // zero byte.
    for (uint8_t field : {kFlagName, kFlagComment}) {
        if (!(flags & field))
            continue;
        const void *zero = std::memchr(d + offset, 0, n - offset);
        if (zero == nullptr)
            return false;
        offset = uint32_t(static_cast<const uint8_t *>(zero) - d) + 1;
    }
    if (flags & kFlagHeaderCrc) {
        // The header checksum is stepped over, not compared.
        if (n - offset < 2)
            return false;
        offset += 2;
    }
    return n - offset >= kTrailerSize;
}

// Grows the output block to newCapacity, keeping the first used bytes.
bool growBlock(char *&block, size_t &capacity, size_t used, size_t newCapacity)
{
    // The new block is obtained before the old one is freed, so a failure leaves block and
    // capacity valid for the caller to free.
    char *fresh = tryTextBlock(newCapacity);
    if (fresh == nullptr)
        return false;
    if (used > 0)
        std::memcpy(fresh, block, used);
    freeTextBlock(block);
    block = fresh;
    capacity = newCapacity;
    return true;
}

// At most what one zlib call can take as its output room.
uInt outputRoom(size_t capacity, size_t used)
{
    return uInt(std::min<size_t>(capacity - used, UINT32_MAX));
}

// Inflates the raw stream into a block that grows as needed, up to one byte
// more than expected so that a longer stream shows.
LRGzipStatus inflateRaw(const uint8_t *in, uint32_t inLength, uint32_t expected, char *&block, size_t &capacity,
                        size_t &produced)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    // Negative window bits select raw deflate, without a wrapper of zlib's own; the gzip framing
    // has already been taken off.
    if (int rc = inflateInit2(&zs, -MAX_WBITS); rc != Z_OK)
        return rc == Z_MEM_ERROR ? GZ_NO_MEMORY : GZ_DAMAGED;
    // Widened before adding, so that a stored length of 0xFFFFFFFF does not wrap to 0 where size_t
    // has 64 bits.
    const size_t limit = size_t(expected) + 1;
    // A first guess from the input, so that a damaged trailer claiming
    // gigabytes costs nothing until the data really inflates that far.
    capacity = 0;
    LRGzipStatus status = GZ_OK;
    // For 1000 input bytes and an expected length of 100000, the first block has 4096 bytes, then
    // doubles as it fills, and is finally capped at 100001.
    if (!growBlock(block, capacity, 0, std::min(limit, std::max<size_t>(size_t(inLength) * 4, 4096))))
        status = GZ_NO_MEMORY;
    zs.next_in = in;
    zs.avail_in = inLength;
    zs.next_out = reinterpret_cast<Bytef *>(block);
    zs.avail_out = outputRoom(capacity, 0);
    while (status == GZ_OK) {
        if (zs.avail_out == 0) {
            // With 10 bytes expected the limit is 11, so filling it proves the stream too long. A
            // stream that ends exactly on the limit leaves the loop below instead and is caught by
            // the caller's length comparison.
            if (zs.total_out >= limit) {
                status = GZ_DAMAGED; // more data than the trailer's length
                break;
            }
            // No output room does not always mean a full block: outputRoom caps one call's share,
            // so a very large block may only need its next portion.
            if (zs.total_out == capacity && !growBlock(block, capacity, zs.total_out, std::min(limit, capacity * 2))) {
                status = GZ_NO_MEMORY;
                break;
            }
            // growBlock may have moved the data, so the output pointer is rebuilt from the new
            // block.
            zs.next_out = reinterpret_cast<Bytef *>(block + zs.total_out);
            zs.avail_out = outputRoom(capacity, zs.total_out);
        }
        int rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
            break;
        // Z_BUF_ERROR with room left means the input ran out: truncated.
        if (rc == Z_OK || (rc == Z_BUF_ERROR && zs.avail_out == 0))
            continue;
        status = rc == Z_MEM_ERROR ? GZ_NO_MEMORY : GZ_DAMAGED;
    }
    produced = zs.total_out;
    // Bytes between the end of the stream and the trailer are damage too.
    if (status == GZ_OK && zs.avail_in != 0)
        status = GZ_DAMAGED;
    // Reached on every path once initialization has succeeded, since it releases zlib's state. An
    // earlier failure keeps its own status.
    if (inflateEnd(&zs) != Z_OK && status == GZ_OK)
        status = GZ_DAMAGED;
    return status;
}

LRStringRef valueBytes(LRExecContext &context)
{
    if (context.format == VF_NUMBER)
        context.numberToText();
    return context.text;
}

bool finish(LRExecContext &context, LRGzipStatus status, char *block, uint32_t capacity, uint32_t length,
            uint32_t line, uint32_t column)
{
    if (status == GZ_OK) {
        // The context takes over the block here. Empty inflated data arrives as a null block with
        // zero capacity and length.
        context.adoptBuffer(block, capacity, length);
        return true;
    }
    // No memory for the result fails as a failed new does: the statement
    // ends with "out of memory".
    if (status == GZ_NO_MEMORY)
        throw std::bad_alloc();
    // The status values are themselves error codes, so the cast needs no table.
    if (LRexecerrors != nullptr)
        LRexecerrors->addAt(LRErrorCode(status), line, column);
    return false;
}

} // namespace

LRGzipStatus gzipCompress(LRStringRef data, char *&block, uint32_t &capacity, uint32_t &length)
{
    block = nullptr;
    capacity = length = 0;
    // Worked out in 64 bits so that long inputs cannot wrap. For 1000 bytes it gives 1030 + 1 =
    // 1031, of which 18 go to header and trailer and 1013 to deflate.
    const uint64_t size = (uint64_t(data.length) + 30) + (uint64_t(data.length) + 30) / 999;
    if (size > UINT32_MAX)
        return GZ_DEFLATE_FAILED;
    char *out = tryTextBlock(size);
    if (out == nullptr)
        return GZ_NO_MEMORY;
    uint8_t *bytes = reinterpret_cast<uint8_t *>(out);
    std::memcpy(bytes, LRgzipheader, kHeaderSize);

    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (int rc = deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY); rc != Z_OK) {
        freeTextBlock(out);
        return rc == Z_MEM_ERROR ? GZ_NO_MEMORY : GZ_DEFLATE_FAILED;
    }
    // Empty data may come with a null pointer; zlib is given a real address instead.
    const uint8_t *in = reinterpret_cast<const uint8_t *>(data.ptr != nullptr ? data.ptr : "");
    zs.next_in = in;
    zs.avail_in = data.length;
    zs.next_out = bytes + kHeaderSize;
    zs.avail_out = uInt(size - kHeaderSize - kTrailerSize);
    // The whole input must be finished in this single call. Any answer but Z_STREAM_END, such as
    // running out of room, counts as failure.
    int rc = deflate(&zs, Z_FINISH);
    uint32_t n = uint32_t(zs.total_out);
    // deflateEnd stands first in the condition so that zlib's state is released even when deflate
    // has failed.
    if (deflateEnd(&zs) != Z_OK || rc != Z_STREAM_END) {
        freeTextBlock(out);
        return GZ_DEFLATE_FAILED;
    }
    // The trailer follows the compressed bytes directly: the CRC-32, then the length, both of the
    // data before compression.
    putLittle32(bytes + kHeaderSize + n, crcOf(in, data.length));
    putLittle32(bytes + kHeaderSize + n + 4, data.length);
    block = out;
    capacity = uint32_t(size);
    length = n + kHeaderSize + kTrailerSize;
    return GZ_OK;
}

LRGzipStatus gzipDecompress(LRStringRef member, char *&block, uint32_t &capacity, uint32_t &length)
{
    block = nullptr;
    capacity = length = 0;
    const uint8_t *d = reinterpret_cast<const uint8_t *>(member.ptr);
    const uint32_t n = member.length;
    uint32_t offset = 0;
    // The order of the tests is needed: the length check guards the reads of d[0] to d[3], and
    // skipHeader runs last because it relies on a full fixed header.
    if (d == nullptr || n < kHeaderSize || d[0] != 0x1F || d[1] != 0x8B || d[2] != 8 ||
        (d[3] & kFlagsReserved) != 0 || !skipHeader(d, n, offset))
        return GZ_NOT_GZIP;
    // skipHeader left at least 8 bytes after the header, so these reads stay inside the data and
    // the length passed to inflateRaw cannot wrap. With n 40 and offset 10, 22 compressed bytes
    // remain.
    const uint32_t storedCrc = getLittle32(d + n - 8);
    const uint32_t storedLength = getLittle32(d + n - 4);

    char *out = nullptr;
    size_t allocated = 0, produced = 0;
    LRGzipStatus status = inflateRaw(d + offset, n - offset - kTrailerSize, storedLength, out, allocated, produced);
    if (status == GZ_OK &&
        (produced != storedLength || crcOf(reinterpret_cast<const uint8_t *>(out), uint32_t(produced)) != storedCrc))
        status = GZ_DAMAGED;
    if (status != GZ_OK) {
        freeTextBlock(out);
        return status;
    }
    // inflateRaw allocates a block even for empty data; it is freed here so that the outputs stay
    // null and zero.
    if (produced == 0) {
        freeTextBlock(out);
        return GZ_OK;
    }
    block = out;
    // The block can be one byte larger than 32 bits can tell, when the stored length is the
    // largest possible.
    capacity = uint32_t(std::min<size_t>(allocated, UINT32_MAX));
    length = uint32_t(produced);
    return GZ_OK;
}

bool compressValue(LRExecContext &context, uint32_t line, uint32_t column)
{
    char *block;
    uint32_t capacity, length;
    LRGzipStatus status = gzipCompress(valueBytes(context), block, capacity, length);
    return finish(context, status, block, capacity, length, line, column);
}

bool decompressValue(LRExecContext &context, uint32_t line, uint32_t column)
{
    char *block;
    uint32_t capacity, length;
    LRGzipStatus status = gzipDecompress(valueBytes(context), block, capacity, length);
    return finish(context, status, block, capacity, length, line, column);
}
