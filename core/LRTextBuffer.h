// A growable block of bytes that reports, instead of ending the engine, when
// memory runs out or the text would pass the longest value a script can
// hold. The block comes from malloc, so that a context (adoptBuffer) or a
// variable (takeText) can take it over without a copy.
#pragma once

#include <cstddef>
#include <cstdint>

class LRTextBuffer {
public:
    // The longest text a value holds (its length is 32 bits, with room for
    // a terminating byte and the rounding of block sizes).
    static constexpr size_t kMaxLength = UINT32_MAX - 4096;

    LRTextBuffer() = default;
    LRTextBuffer(const LRTextBuffer &) = delete;
    LRTextBuffer &operator=(const LRTextBuffer &) = delete;
    ~LRTextBuffer();

    // Room for more bytes after the text; false (the text kept, the
    // buffer marked failed) when memory runs out or the text would be too
    // long. The block grows by half at a time, so that appends copy each
    // byte a bounded number of times and the block never holds more than
    // half again what it returns.
    bool reserve(size_t more);
    // Room for most more bytes, or for as many as the longest value
    // leaves: that count, or 0 (the buffer marked failed) when the text is
    // as long as a value can be or memory runs out.
    size_t reserveUpTo(size_t most);
    // As reserve, but a failure leaves the buffer unmarked (for a block
    // asked for ahead that the text may do without).
    bool reserveAhead(size_t more);
    bool append(const char *bytes, size_t n);
    bool push(char c) { return append(&c, 1); }
    // The free room after the text, for a read straight into the block;
    // commit counts the bytes written there.
    char *room() { return block + used; }
    size_t roomSize() const { return capacity - used; }
    void commit(size_t n) { used += n; }

    char *data() { return block; }
    const char *data() const { return block; }
    size_t size() const { return used; }
    bool empty() const { return used == 0; }
    char back() const { return block[used - 1]; }
    void setSize(size_t n) { used = n; }
    bool failed() const { return failure; }
    // Frees the block; the buffer is empty (and no longer failed).
    void clear();

    // Gives up the block (null when nothing was ever reserved), trimmed to
    // the text when it holds much more; the buffer is left empty.
    char *release(uint32_t &blockCapacity, uint32_t &length);

private:
    bool grow(size_t more);

    char *block = nullptr;
    size_t capacity = 0;
    size_t used = 0;
    bool failure = false;
};
