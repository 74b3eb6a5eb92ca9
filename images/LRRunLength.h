// The run-length codec of stored image data. Packets begin with a header
// byte h: with h & 0x80 the next unit is repeated h & 0x7F times, else the
// h units that follow are copied. The byte form works on bytes (and on
// rows padded to 32 bits), the pixel form on big-endian 32-bit pixels.
#pragma once

#include <cstdint>
#include <vector>

struct LRImageBuffer;

// Runs of 2 to 127 equal bytes become repeat packets; literals hold 1 to
// 127 bytes and end before two equal bytes. out is replaced.
void rleEncode(const uint8_t *bytes, uint32_t length, std::vector<uint8_t> &out);
// The rows of the buffer, each padded to a multiple of 4 bytes.
void rleEncodeRows(const LRImageBuffer *image, std::vector<uint8_t> &out);
// length / 4 host-order 32-bit pixels, written big-endian; a trailing
// partial pixel is dropped.
void rleEncodePixels(const uint32_t *pixels, uint32_t length, std::vector<uint8_t> &out);

// The decoders expand packets until the block is used up or the
// destination is full, whichever comes first: a packet that runs past the
// end of either is cut there. They answer the units written; the rest of
// the destination is left as it was.
uint32_t rleDecode(const uint8_t *block, uint32_t size, uint8_t *destination, uint32_t capacity);
// Into the buffer's rows (padded row length), row by row.
uint32_t rleDecodeRows(const uint8_t *block, uint32_t size, LRImageBuffer *image);
// Into host-order pixels; capacity and the answer count pixels.
uint32_t rleDecodePixels(const uint8_t *block, uint32_t size, uint32_t *destination,
                         uint32_t capacity);
