// The software blend's row loop eight pixels at a time, for machines with
// AVX2: compiled for it apart from the rest and called only after
// platform::machineHasAvx2 has answered true.
#pragma once

#include <cstddef>
#include <cstdint>

// blendRow's first pixels, eight at a time; answers how many it did.
size_t blendRowGroupsAvx2(uint8_t imageLevel, const uint8_t *alpha, const uint8_t *mask, size_t maskStart,
                          const uint32_t *source, uint32_t *destination, size_t n);
