/*
 * Rounds a block inward to 2 MB borders and hands what remains to madvise.
 */
#include "platform/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

void adviseLargePages(void *data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kHugePage = uintptr_t(1) << 21;
    // A 5 MB block at address 1 MB gives start 2 MB and end 6 MB.
    uintptr_t start = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    // Only a hint: a refusal leaves ordinary pages.
    if (data != nullptr && end > start)
        (void)madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace platform
