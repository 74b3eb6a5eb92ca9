// Allocation failures on demand: while armed, the allocation after a given
// number of further ones fails as a failed new does (std::bad_alloc), so
// that a test can make every allocation of a piece of work fail in turn.
// The test program's operator new counts them; under the sanitizer, whose
// allocator stays its own, nothing is armed and available() is false.
#pragma once

#include <cstdint>

namespace failing_allocations {

bool available();
// Lets that many allocations succeed, then fails the next one (and only it).
void failAfter(uint64_t successes);
void disarm();
// Whether the armed failure happened since failAfter.
bool fired();

} // namespace failing_allocations
