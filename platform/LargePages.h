// Memory for big pictures: asking the system to back a large block with
// huge pages, so that a 12-megapixel picture arrives in a few dozen page
// faults instead of thousands.
#pragma once

#include <cstddef>

namespace platform {

// Advises huge pages for the whole 2 MB pages inside the block; blocks
// smaller than that, and systems without the advice, are left alone. Call
// it before the block is first written.
void adviseLargePages(void *data, size_t bytes);

} // namespace platform
