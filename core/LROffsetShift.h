// Moving a run of text offsets by the change in length of an edit before
// them: each is added to modulo 2^32, so that adding the difference of
// two lengths moves them back as well. Four at a time, through the
// compiler's vector types, as an edit of a long text moves many of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline void shiftOffsets(uint32_t *offsets, size_t count, uint32_t by)
{
    typedef uint32_t Four __attribute__((vector_size(16)));
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        Four v;
        memcpy(&v, offsets + i, sizeof v);
        v += by;
        memcpy(offsets + i, &v, sizeof v);
    }
    for (; i < count; i++)
        offsets[i] += by;
}
