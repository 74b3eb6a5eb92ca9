// The engine's character sets: their numbering and names, the Windows font
// character sets of RTF, the set a Unicode character calls for, conversions
// between UTF-8, UTF-16 and the other sets, and two small text helpers.
// UTF-16 text is in host order; every length is in bytes.
#pragma once

#include <string>
#include <string_view>

#include <cstdint>

#include "core/LRTypes.h"

// The engine's character-set codes.
enum LRCharset : int {
    CS_ANSI = 0,
    CS_ROMAN = 1,
    CS_JAPANESE = 2,
    CS_CHINESE = 3,
    CS_KOREAN = 4,
    CS_ARABIC = 5,
    CS_HEBREW = 6,
    CS_RUSSIAN = 7,
    CS_TURKISH = 8,
    CS_BULGARIAN = 9,
    CS_UKRAINIAN = 10,
    CS_GREEK = 12,
    CS_SIMPLE_CHINESE = 13,
    CS_THAI = 14,
    CS_UNICODE = 15,
    CS_UTF8 = 16,
};

// The code of the first table entry whose name matches without regard to
// case; 0 when none does.
int charsetFromName(LRStringRef name);
// The name of the first entry with the code; null for a code no entry has.
const char *charsetName(int charset);
// RTF: engine code of a Windows font character set and back; 0 when none.
int windowsCharsetToCharset(int windowsCharset);
int charsetToWindowsCharset(int charset);
// The character set a UTF-16 unit calls for.
int charsetOfUnicodeChar(uint16_t unit);

// UTF-8 to UTF-16 and back; characters above 0xFFFF are surrogate pairs.
// With no output they only measure; with one they answer 0 when the output
// could not take everything.
uint32_t utf8ToUtf16(const char *bytes, uint32_t length, char *output, uint32_t outputSize);
uint32_t utf16ToUtf8(const char *units, uint32_t length, char *output, uint32_t outputSize);

// Text of an engine character set to UTF-16: UTF8 through utf8ToUtf16, any
// other code through the system converter (0 is taken as Roman). With no
// output, outLength is the length needed.
void convertToUnicode(const char *text, uint32_t length, char *output, uint32_t outputSize,
                      uint32_t &outLength, int charset);
// UTF-16 to an engine character set: UTF8 through utf16ToUtf8; ANSI takes
// each unit's low byte as ISO-8859-1 and translates it to Mac Roman; any
// other code through the system converter.
void convertFromUnicode(const char *units, uint32_t length, char *output, uint32_t outputSize,
                        uint32_t &outLength, int charset);

// The string forms: Mac Roman text and UTF-8 to and from UTF-16 in host
// order (a last odd byte of UTF-16 is dropped).
std::string macRomanToUtf16(std::string_view text);
std::string utf16ToMacRoman(std::string_view units);
std::string utf8ToUtf16String(std::string_view text);
std::string utf16ToUtf8String(std::string_view units);

// Searches from the cursor for the byte (or, when wide, the 16-bit unit at
// an even offset) equal to the character. On success the cursor stands on
// it and the remaining length counts from there; on failure both are left
// as they were.
bool findChar(const char *&cursor, uint32_t &remaining, uint16_t character, bool wide);

// Groups chunk codes: 0 for 0, 7 for 1-6, 25 for 7-24, 26 for 26, 27 for 27,
// 62 for every other code.
int chunkTypeClass(int chunkType);

// The Unicode character of a Mac Roman byte.
uint32_t macRomanToUnicode(uint8_t byte);
// The Mac Roman byte of a Unicode character; 0 when it has none.
uint8_t macRomanByteOf(uint32_t unicode);

// Text from the keyboard or an input method as a field takes it: Mac Roman
// bytes when every character has one, else UTF-16 in host order (control
// characters left out) in the character set of its first character
// without a Mac Roman byte (Unicode for such a character below 256).
struct LRTypedText {
    std::string bytes;
    bool wide = false;
    uint16_t charset = 0;
};
LRTypedText typedTextOf(const std::string &utf8);
