// The stream primitives a variable's array record is read and written with
// (LRVariable::loadArray and saveArray), on the streams of the system layer
// (system/LRBinary.cpp, system/LRStream.cpp).
#pragma once

#include <cstdint>

struct LRStream;

// Unsigned integers, stored big-endian whatever the host. Each answers 0
// for success, 2 for an error and 3 for a short read at the end of the
// data.
int readU32(uint32_t &value, LRStream *stream);
int readU16(uint16_t &value, LRStream *stream);
int readU8(uint8_t &value, LRStream *stream);
int writeU32(uint32_t value, LRStream *stream);
int writeU16(uint16_t value, LRStream *stream);
int writeU8(uint8_t value, LRStream *stream);

// Raw items, straight to the stream.
int readBlock(void *buffer, uint32_t itemSize, uint32_t &count, LRStream *stream);
int writeBlock(const void *buffer, uint32_t itemSize, uint32_t count, LRStream *stream);

// The offset of the next byte, and the size in bytes (0 when unknown).
uint64_t streamPosition(LRStream *stream);
uint64_t streamSize(LRStream *stream);
