// The row loops of the blend mode eight pixels at a time, for machines with
// AVX2: compiled for it apart from the rest and called only after
// machineHasAvx2 has answered true.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Whether the machine runs AVX2 instructions (and the build has the loops
// that use them).
bool machineHasAvx2();
// Turns the AVX2 loops off (and on again where the machine has them), so
// that tests reach the loops of the other machines too.
void allowAvx2(bool allowed);

// The blend mode's first pixels of a row, eight at a time, for the weights
// of the 8-bit forms (0x7FFF, k * 257); answers how many pixels it did (0
// for other weights).
size_t blendRowAvx2(const uint32_t *from, uint32_t *to, size_t n, const uint16_t op[3]);

} // namespace platform
