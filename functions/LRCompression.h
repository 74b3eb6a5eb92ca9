// gzip members (RFC 1952) made and read entirely in memory: the cores of the
// compress and decompress functions. zlib supplies raw deflate streams and
// the CRC-32; the framing around them is built and checked here.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"

class LRExecContext;

// The outcome of the cores; the non-zero codes are the execution errors the
// functions report.
enum LRGzipStatus : int {
    GZ_OK = 0,
    GZ_NO_MEMORY = 1,                       // a block could not be allocated: no error entry
    GZ_DEFLATE_FAILED = E_COMPRESS_FAILED,  // deflate did not complete in the block, or zlib failed
    GZ_NOT_GZIP = E_DECOMPRESS_NOT_GZIP,    // too short, wrong magic or method, reserved flags, header past the end
    GZ_DAMAGED = E_DECOMPRESS_DAMAGED,      // inflate failed, or the data disagrees with its length or CRC-32
};

// The 10-byte header every member starts with: deflate, no flags, no time,
// operating system 3 (Unix).
extern const uint8_t LRgzipheader[10];

// Makes the gzip member of data in a text block (newTextBlock) that the caller frees:
// capacity bytes, the first length of them used. block is null unless the
// answer is GZ_OK.
LRGzipStatus gzipCompress(LRStringRef data, char *&block, uint32_t &capacity, uint32_t &length);
// Inflates one member into a new[] block that the caller frees (null for
// empty data). The data must end with the stream: its CRC-32 and length
// must match what was inflated, so damaged or truncated members fail.
LRGzipStatus gzipDecompress(LRStringRef member, char *&block, uint32_t &capacity, uint32_t &length);

// The same on the context's value (a number is first converted to text
// with the number format); on success the value becomes the result text.
// A failure adds its code at (line, column) and answers false; no memory
// for the result leaves the value as it was and raises the allocation
// failure a failed new raises (the statement ends with "out of memory").
bool compressValue(LRExecContext &context, uint32_t line, uint32_t column);
bool decompressValue(LRExecContext &context, uint32_t line, uint32_t column);
