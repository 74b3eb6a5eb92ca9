// libFuzzer entry point: reads arbitrary bytes as a gzip member, as the
// decompress function does. What inflates must compress and inflate back to
// the same bytes. A mutated body seldom matches the trailer, which would
// stop every input before the inflater's deeper paths: each input whose
// header parses is also tried with its deflate stream (as zlib reads it)
// under a true trailer, and such a member must decompress. Built only with
// -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#include <zlib.h>

#include "functions/LRCompression.h"
#include "script/LRExecContext.h"

namespace {

constexpr uInt kInflateLimit = 1u << 20;

// Decompresses the member; when it inflates, checks the round trip. The
// status of the first decompression.
LRGzipStatus roundTrip(const uint8_t *data, size_t size)
{
    char *plain = nullptr;
    uint32_t capacity = 0, length = 0;
    LRStringRef member(reinterpret_cast<const char *>(data), uint32_t(size));
    LRGzipStatus status = gzipDecompress(member, plain, capacity, length);
    if (status != GZ_OK)
        return status;
    char *packed = nullptr;
    uint32_t packedCapacity = 0, packedLength = 0;
    if (gzipCompress(LRStringRef(plain, length), packed, packedCapacity, packedLength) != GZ_OK)
        __builtin_trap();
    char *again = nullptr;
    uint32_t againCapacity = 0, againLength = 0;
    if (gzipDecompress(LRStringRef(packed, packedLength), again, againCapacity, againLength) != GZ_OK ||
        againLength != length || (length != 0 && memcmp(again, plain, length) != 0))
        __builtin_trap();
    freeTextBlock(plain);
    freeTextBlock(packed);
    freeTextBlock(again);
    return status;
}

// The offset of the deflate stream after the header's optional fields, or
// 0 when the header does not parse.
size_t bodyOffset(const uint8_t *d, size_t n)
{
    if (n < 10 || d[0] != 0x1F || d[1] != 0x8B || d[2] != 8 || (d[3] & 0xE0) != 0)
        return 0;
    size_t at = 10;
    if (d[3] & 4) {
        if (n - at < 2)
            return 0;
        at += 2 + (size_t(d[at]) | size_t(d[at + 1]) << 8);
    }
    for (uint8_t field : {8, 16})
        if ((d[3] & field) && at < n) {
            const void *zero = memchr(d + at, 0, n - at);
            if (zero == nullptr)
                return 0;
            at = size_t(static_cast<const uint8_t *>(zero) - d) + 1;
        }
    if (d[3] & 2)
        at += 2;
    return at < n ? at : 0;
}

// The member rebuilt with the stream zlib inflates and a true trailer;
// empty when zlib finds no whole stream (or one inflating past 1 MB).
std::vector<uint8_t> withTrueTrailer(const uint8_t *d, size_t n, size_t body)
{
    z_stream zs = {};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return {};
    // One block for every input, left uninitialised: the round trip is the
    // cost that matters.
    static uint8_t *const out = new uint8_t[kInflateLimit];
    zs.next_in = const_cast<Bytef *>(d + body);
    zs.avail_in = uInt(n - body);
    zs.next_out = out;
    zs.avail_out = kInflateLimit;
    int rc = inflate(&zs, Z_FINISH);
    size_t used = n - body - zs.avail_in, produced = zs.total_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return {};
    std::vector<uint8_t> member(d, d + body + used);
    uint32_t crc = uint32_t(crc32(crc32(0, Z_NULL, 0), out, uInt(produced)));
    for (uint32_t v : {crc, uint32_t(produced)})
        for (int i = 0; i < 4; i++)
            member.push_back(uint8_t(v >> (8 * i)));
    return member;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    roundTrip(data, size);
    size_t body = bodyOffset(data, size);
    if (body == 0)
        return 0;
    std::vector<uint8_t> member = withTrueTrailer(data, size, body);
    if (!member.empty() && roundTrip(member.data(), member.size()) != GZ_OK)
        __builtin_trap(); // a whole member that zlib reads must decompress
    return 0;
}
