// Conversions between text and numbers, number formatting, case conversion
// and text search, and the random-number generator.
#pragma once

#include <cstdint>

#include "core/LRTypes.h"


struct LRQuarterPoint {
    int16_t x;
    int16_t y;
};

// The corner arc from 0 to 81 degrees in steps of 9, on the scale 32767.
extern LRQuarterPoint LRquartercircle[10];
extern uint32_t LRrandomseed;

// The largest finite double: marks "no number" in literals, constants and
// cached values.
inline constexpr double LRnonumber = 1.7976931348623157e308;

// Fills the quarter-circle table and seeds the generator.
void initUtilities();
// Seeds the drand48-style generator from LRrandomseed.
void seedRandom();
// The next value in [0, 1).
double nextRandom();
// 0 to n - 1.
uint32_t randomInteger(uint32_t n);

// Scans one integer at the cursor, moving the cursor and counting down the
// remaining length: blanks, a sign, decimal, "0x" hexadecimal (wrapping in 32
// bits) or, with convertOctals, octal after a leading zero; a point followed
// by zeros (any digits with truncate); the scan ends at blanks or at the
// delimiter (0 for none), which is stepped over. success says whether an
// integer was read.
int32_t scanInteger(const char *&cursor, uint32_t &remaining, char delimiter, bool &success,
                    bool truncate, bool convertOctals);

// Whole-text converters: 1 when the text is one integer and nothing else.
// The 16-bit forms drop digits after a point and cut the value to 16 bits;
// the 32-bit forms accept a fraction only of zeros.
int stringToI16(LRStringRef text, int16_t &value);
int stringToU16(LRStringRef text, uint16_t &value);
int stringToI32(LRStringRef text, int32_t &value);
int stringToU32(LRStringRef text, uint32_t &value);
// "x,y" and "left,top,right,bottom".
int stringToPoint(LRStringRef text, int16_t &x, int16_t &y);
int stringToRect(LRStringRef text, int16_t &left, int16_t &top, int16_t &right, int16_t &bottom);
// An integer, or else a real that strtod reads from the first 383 characters.
int stringToReal(LRStringRef text, double &value, bool convertOctals);
// "true" or "false" in any case.
int stringToBoolean(LRStringRef text, bool &value);
// "true" sets the mask bits of the flag word, "false" clears them; changed
// tells whether the word changed. 0 (word untouched) for any other text.
int setFlagFromBoolean(LRStringRef text, uint32_t &flags, uint32_t mask, bool &changed);

// Prints value with "%0*.*f" (width, maxDecimals) into the buffer, which is
// made at least 384 bytes (and as large as the text needs), and trims
// trailing zeros down to minDecimals; a value just below zero prints as 0.
// Answers the length of the text. The buffer is a malloc block (the one
// an execution context keeps its text in).
uint32_t formatReal(char *&buffer, uint32_t &bufferSize, double value, uint16_t width,
                    uint16_t maxDecimals, uint16_t minDecimals);
// formatReal without turning tiny negative values into 0.
uint32_t printReal(char *&buffer, uint32_t &bufferSize, double value, uint16_t width,
                   uint16_t maxDecimals, uint16_t minDecimals);
// Removes trailing "0"s after the point, keeping minDecimals fraction
// digits, and the point when no fraction digit is left; answers the new
// length. Nothing happens when maxDecimals is 0.
uint32_t trimTrailingZeros(char *text, uint32_t length, uint16_t maxDecimals, uint16_t minDecimals);
// Reads a numberFormat text such as "0.00##".
void parseNumberFormat(LRStringRef text, uint16_t &width, uint16_t &maxDecimals, uint16_t &minDecimals);

// Byte-by-byte case conversion through the Mac Roman tables; the
// destination has room for text.length bytes (it may be the text itself).
void lowercaseCopy(char *destination, LRStringRef text);
void uppercaseCopy(char *destination, LRStringRef text);
// 1 and the offset of the first occurrence of part in whole; 0 when there
// is none, either is empty or part is longer.
int findText(LRStringRef part, LRStringRef whole, uint32_t &offset, bool caseSensitive);
// Whether name designates an object of that type code and name: the name
// itself, or the type word followed by the name in double quotes.
bool matchObjectName(LRStringRef name, uint16_t typeCode, LRStringRef objectName);

// The 80-bit IEEE 754 extended number of AIFF files (big-endian bytes).
double extendedToDouble(const uint8_t bytes[10]);
// Fractions from 0 to 1 stored in 16 bits.
inline double u16ToUnit(uint16_t value) { return value / 65535.0; }
uint16_t unitToU16(double x);
