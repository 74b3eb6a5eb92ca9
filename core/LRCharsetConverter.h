// Conversions between the engine's character sets and UTF-16 through the
// system's iconv. UTF-16 text is in host order; lengths are in bytes.
#pragma once

#include <cstdint>

// The iconv name of an engine character-set code (1 Roman is "MACINTOSH";
// 0 is taken as Roman), or null for a code the engine does not know.
const char *iconvCharsetName(int charset);

// Converts text of an engine character set to UTF-16. With no output the
// call only measures: outLength is the UTF-16 length the text needs. With
// one, at most outputSize bytes are written and outLength says how many.
// A byte with no Unicode counterpart becomes "?". Answers false when the
// character set has no converter or the output could not take everything.
// The converter of the last character set is kept for the next call.
bool platformTextToUnicode(const char *text, uint32_t length, char *output, uint32_t outputSize,
                           uint32_t &outLength, int charset);

// The inverse: UTF-16 (host order) to the character set; a character the set
// cannot hold becomes "?". Same measuring and answer as above.
bool platformUnicodeToText(const char *unicode, uint32_t length, char *output, uint32_t outputSize,
                           uint32_t &outLength, int charset);

#include <string>
#include <string_view>

// The platform script code of an engine character set and back (the first
// table entry that matches; unknown values give 0).
int charsetToScript(int charset);
int scriptToCharset(int script);

// The engine's text (Mac Roman) and the system's UTF-8, for file names and
// text that comes from the system. Nothing is cut: the output grows to what
// the text needs. A UTF-8 sequence that is invalid or has no Mac Roman
// character becomes "?". When the system has no converter the bytes are
// copied unchanged. Both answer false only when no converter could be made
// and the text is not plain ASCII.
bool nativeToUtf8(std::string_view text, std::string &utf8);
bool utf8ToNative(std::string_view utf8, std::string &text);

// Whether the byte starts a two-byte character of the set's script (never
// for set 0).
bool isLeadByte(int charset, const char *byte);
