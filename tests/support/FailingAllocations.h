// Allocation failures on demand: while armed, the allocation after a given
// number of further ones fails as a failed new does (std::bad_alloc), so
// that a test can make every allocation of a piece of work fail in turn.
// The test program's operator new counts them; under the sanitizer, whose
// allocator stays its own, nothing is armed and available() is false.
#pragma once

#include <cstddef>
#include <cstdint>

namespace failing_allocations {

bool available();
// Lets that many allocations succeed, then fails the next one (and only it).
void failAfter(uint64_t successes);
void disarm();
// Whether the armed failure happened since failAfter.
bool fired();
// Counts the live allocations of one size: made by new and not yet given
// back by a sized delete (as deleting a complete object does), so that an
// object of that size leaked shows as one more.
void countSize(std::size_t size);
int64_t liveOfCountedSize();

} // namespace failing_allocations
