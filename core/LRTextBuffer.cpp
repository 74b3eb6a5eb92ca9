/*
 * Keeps appended bytes in one malloc block, with reservations going through grow, which changes
 * nothing when it fails. A failure marked by reserve or reserveUpTo stays until clear, even across
 * release. After release the caller owns the block and must free it.
 */
#include "core/LRTextBuffer.h"

#include <cstdlib>
#include <cstring>

LRTextBuffer::~LRTextBuffer()
{
    std::free(block);
}

bool LRTextBuffer::reserve(size_t more)
{
    if (grow(more))
        return true;
    failure = true;
    return false;
}

bool LRTextBuffer::reserveAhead(size_t more)
{
    return grow(more);
}

size_t LRTextBuffer::reserveUpTo(size_t most)
{
    size_t left = kMaxLength - used;
    if (most > left)
        most = left;
    if (most == 0 || !grow(most)) {
        failure = true;
        return 0;
    }
    return most;
}

bool LRTextBuffer::grow(size_t more)
{
    if (capacity - used >= more)
        return true;
    // Subtracting avoids the overflow that used + more could have.
    if (more > kMaxLength - used)
        return false;
    size_t need = used + more;
    size_t grown = capacity + capacity / 2;
    // A full block of 1000 bytes asked for 10 more grows to 1500, not 1010.
    size_t size = grown > need && grown <= kMaxLength ? grown : need;
    if (size < 256)
        size = 256;
    void *fresh = std::realloc(block, size);
    // A failed realloc leaves the old block valid, so the exact size can still be tried.
    if (fresh == nullptr && size > need)
        fresh = std::realloc(block, size = need);
    if (fresh == nullptr)
        return false;
    block = static_cast<char *>(fresh);
    capacity = size;
    return true;
}

bool LRTextBuffer::append(const char *bytes, size_t n)
{
    if (!reserve(n))
        return false;
    if (n > 0)
        memcpy(block + used, bytes, n);
    used += n;
    return true;
}

char *LRTextBuffer::release(uint32_t &blockCapacity, uint32_t &length)
{
    // With 8000 bytes of text, more than 5096 spare bytes trigger the trim. The extra byte keeps
    // the size above zero for empty text.
    if (block != nullptr && capacity - used > used / 8 + 4096) {
        // Shrinking a large block moves no bytes (its pages are given back).
        if (void *trimmed = std::realloc(block, used + 1)) {
            block = static_cast<char *>(trimmed);
            capacity = used + 1;
        }
    }
    char *out = block;
    blockCapacity = uint32_t(capacity);
    length = uint32_t(used);
    block = nullptr;
    capacity = used = 0;
    return out;
}

void LRTextBuffer::clear()
{
    std::free(block);
    block = nullptr;
    capacity = used = 0;
    failure = false;
}
