// The binary read and write primitives of stack files and the engine's other
// binary formats: big-endian integers and reals, bytes, counted strings and
// UTF-16 data, and the ISO-8859-1 / Mac Roman translation tables.
// Every primitive answers 0 for success, 2 for an error and 3 for a short
// read at the end of the data.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRMacRoman.h"
#include "core/LRStackFileState.h"
#include "script/LRRecordStream.h"
#include "system/LRStream.h"

// Integers are stored big-endian whatever the host. Reals are IEEE 754,
// also stored big-endian, so a file written on any host reads on any other.
// The unsigned ones are in script/LRRecordStream.h.
int readI32(int32_t &value, LRStream *stream);
int readI16(int16_t &value, LRStream *stream);
int readI8(int8_t &value, LRStream *stream);
int readDouble(double &value, LRStream *stream);
int readFloat(float &value, LRStream *stream);
int writeI32(int32_t value, LRStream *stream);
int writeI16(int16_t value, LRStream *stream);
int writeI8(int8_t value, LRStream *stream);
int writeDouble(double value, LRStream *stream);
int writeFloat(float value, LRStream *stream);

// Steps the stream back one byte, giving back a tag that a record reader
// does not own to its caller.
int unreadByte(LRStream *stream);

// What a record reader answers for a tag that is not one of its records
// (the tag is given back for the reader of what follows), and for the tag
// that closes a run of records (read and kept).
inline constexpr int LR_NOT_A_RECORD = -1;
inline constexpr int LR_END_OF_RECORDS = -2;

// Reads a run of tagged records: a tag byte, then readOne(tag) reads the
// record it opens and answers 0, or LR_NOT_A_RECORD or LR_END_OF_RECORDS
// to end the run with 0, or the error that ends the run.
template <class ReadOne> int readTaggedRecords(LRStream *stream, ReadOne &&readOne)
{
    for (;;) {
        uint8_t tag;
        int r = readU8(tag, stream);
        if (r != 0)
            return r;
        r = readOne(tag);
        if (r == LR_NOT_A_RECORD)
            return unreadByte(stream);
        if (r == LR_END_OF_RECORDS)
            return 0;
        if (r != 0)
            return r;
    }
}

// The run of the records of one tag: readOne() reads each.
template <class ReadOne> int readRecordsOfTag(uint8_t tag, LRStream *stream, ReadOne &&readOne)
{
    return readTaggedRecords(stream, [&](uint8_t t) { return t == tag ? readOne() : LR_NOT_A_RECORD; });
}
// Compares a file's three-character version with another ("1.3" < "2.3").
int compareVersion(const char *version, const char *other);

// Raw items, straight to the stream: readBlock and writeBlock
// (script/LRRecordStream.h).

// A zero-terminated string behind a length prefix of 1, 2 or 4 bytes that
// counts the zero (0: no string). The text handed out is a new[] block the
// caller deletes with delete[], or null; it always ends with a zero byte.
// Other prefix sizes read null and write nothing.
int readCString(char *&text, LRStream *stream, int prefixSize);
// Writes null as the count 0. A text too long for its prefix is cut so
// that its last counted byte is still a zero byte.
int writeCString(const char *text, LRStream *stream, int prefixSize);

// The same into and out of a std::string: no string reads as empty text and
// empty text is written as no string.
int readCString(std::string &text, LRStream *stream, int prefixSize);
int writeCString(const std::string &text, LRStream *stream, int prefixSize);

// Counted data: prefix = length + 1, the data, one zero byte. The length
// handed out excludes the zero; UTF-16 data is stored big-endian and handed
// out in host order, and is never translated.
int readString(char *&data, uint32_t &length, LRStream *stream, bool utf16, int prefixSize);
int writeString(const char *data, uint32_t length, LRStream *stream, bool utf16, int prefixSize);

// Appends everything from the stream's position to its end.
int readToEnd(LRStream *stream, std::string &text);

// Reads one line of at most size - 1 characters into the buffer, zero
// terminated and without its line feed, and leaves the stream just after
// the line feed. A longer line is cut and the character at its position
// size is skipped. 0, or 2 on an error or when no byte is left.
int readTextLine(char *buffer, uint32_t size, LRStream *stream);

// Moves a memory stream's read position to a place in its block, clamped
// into the block.
void setMemoryStreamPosition(LRStream *stream, const char *position);
