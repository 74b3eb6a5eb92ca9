// Transfer modes over whole rows of 32-bit pixels: one loop per mode,
// several pixels at a time where the machine can, with the results of
// transferPixel to the bit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// to[i] = transferPixel(mode, from[i], to[i], backColor, op, hiliteColor)
// for i < n, each pixel read as 0x00RRGGBB; from and to do not overlap.
void transferRow(int mode, const uint32_t *from, uint32_t *to, size_t n, uint32_t backColor,
                 const uint16_t op[3], uint32_t hiliteColor = 0x000080);

} // namespace platform
