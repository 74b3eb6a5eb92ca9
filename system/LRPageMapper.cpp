#include "system/LRPageMapper.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Pages mapped in one call: small enough that stop() waits little.
constexpr size_t kStep = size_t(1) << 20;
// How far the mapping runs ahead of the bytes written.
constexpr uintptr_t kLead = uintptr_t(16) << 20;

} // namespace

void LRPageMapper::start(char *from, size_t size)
{
    stop();
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(from) + size) & ~(page - 1);
    if (end <= first)
        return;
    stopping = false;
    filled = reinterpret_cast<uintptr_t>(from);
    thread = std::thread([this, first, end] {
        for (uintptr_t at = first; at < end && !stopping.load(std::memory_order_relaxed); at += kStep) {
            while (at >= filled.load(std::memory_order_relaxed) + kLead) {
                if (stopping.load(std::memory_order_relaxed))
                    return;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            size_t n = size_t(std::min<uintptr_t>(kStep, end - at));
            // A system without the advice answers an error: the faults
            // then happen where the bytes are written.
            if (madvise(reinterpret_cast<void *>(at), n, MADV_POPULATE_WRITE) != 0)
                return;
        }
    });
#else
    (void)from, (void)size;
#endif
}

void LRPageMapper::stop()
{
    stopping = true;
    if (thread.joinable())
        thread.join();
}
