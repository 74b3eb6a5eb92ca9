/*
 * Replaces the test program's global operator new and delete with malloc and free plus two
 * separate tallies: a countdown to one failure, and a balance of live blocks of one size. Both
 * live in the plain globals below, shared with the functions that set and read them.
 */
#include "tests/support/FailingAllocations.h"

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LR_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LR_TEST_SANITIZED 1
#endif

namespace {

bool armed = false;
bool failed = false;
uint64_t left = 0;
std::size_t countedSize = 0;
int64_t countedLive = 0;

} // namespace

namespace failing_allocations {

bool available()
{
#ifdef LR_TEST_SANITIZED
    return false;
#else
    return true;
#endif
}

void failAfter(uint64_t successes)
{
    left = successes;
    failed = false;
    armed = available();
}

void disarm()
{
    armed = false;
}

bool fired()
{
    return failed;
}

void countSize(std::size_t size)
{
    countedSize = size;
    // Starts at zero, so freeing an older block of this size takes the balance below it.
    countedLive = 0;
}

int64_t liveOfCountedSize()
{
    return countedLive;
}

} // namespace failing_allocations

#ifndef LR_TEST_SANITIZED
// The library's operator delete frees with free(), which this matches.
void *operator new(std::size_t size)
{
    if (armed) {
        if (left == 0) {
            // Disarmed before the throw, so that allocations made while handling it succeed.
            armed = false;
            failed = true;
            throw std::bad_alloc();
        }
        left--;
    }
    // malloc(0) may return null, which would pass for a failure here.
    if (void *p = std::malloc(size != 0 ? size : 1)) {
        if (size == countedSize)
            countedLive++;
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t size) noexcept
{
    if (p != nullptr && size == countedSize)
        countedLive--;
    std::free(p);
}
#endif
