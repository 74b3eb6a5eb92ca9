// libFuzzer entry point: reads arbitrary bytes as a gzip member, as the
// decompress function does. What inflates must compress and inflate back to
// the same bytes. Built only with -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "functions/LRCompression.h"
#include "script/LRExecContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    char *plain = nullptr;
    uint32_t capacity = 0, length = 0;
    LRStringRef member(reinterpret_cast<const char *>(data), uint32_t(size));
    if (gzipDecompress(member, plain, capacity, length) != GZ_OK)
        return 0;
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
    return 0;
}
