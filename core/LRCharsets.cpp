/*
 * Maps character-set codes to names and Windows font sets through fixed tables, and moves text
 * between those sets and UTF-16. convertToUnicode and convertFromUnicode choose the route: UTF-8
 * is coded here by hand, ANSI output is narrowed here, and the rest goes to the system converter.
 * The string forms measure with a null output and then convert into a buffer of that size, except
 * utf16ToMacRoman, which can bound the size beforehand. typedTextOf builds on the UTF-8 decoder
 * and the Mac Roman lookup, whose table is filled on first use and kept.
 */
#include "core/LRCharsets.h"

#include <cstring>
#include <strings.h>

#include "core/LRCharsetConverter.h"
#include "core/LRMacRoman.h"

namespace {

// Codes may repeat between rows, so the row order decides what charsetName answers: 0 gives "ANSI"
// although "English" and "*" also read as 0, and 15 gives "Unicode", not "w".
struct CharsetEntry {
    const char *name;
    int charset;
};

// Searched in this order: the first match of a name or a code wins.
const CharsetEntry kCharsets[] = {
    {"ANSI", 0},      {"Arabic", 5},   {"Bulgarian", 9},      {"Chinese", 3},
    {"English", 0},   {"Greek", 12},   {"Hebrew", 6},         {"Japanese", 2},
    {"Korean", 4},    {"*", 0},        {"Roman", 1},          {"Russian", 7},
    {"Thai", 14},     {"Turkish", 8},  {"SimpleChinese", 13}, {"Ukrainian", 10},
    {"Unicode", 15},  {"UTF8", 16},    {"w", 15},
};

struct WindowsCharsetPair {
    int charset;
    int windowsCharset;
};

// Several Windows numbers share an engine code, so the first row of a code is the one written
// back: 178, 179 and 180 all read as 5, but 5 is written as 178.
const WindowsCharsetPair kWindowsCharsets[] = {
    {0, 0},   {0, 1},   {2, 128}, {3, 136},  {5, 178},  {5, 179},  {5, 180},
    {6, 177}, {6, 181}, {12, 161}, {4, 129}, {14, 222}, {7, 204},  {13, 134},
};

// Ranges of UTF-16 units and the character set they call for; a unit in
// none of them calls for Japanese.
struct UnicodeRange {
    uint16_t first, last;
    int charset;
};

// Both ends belong to a range and no two ranges overlap, so the row order is free. A surrogate
// half such as 0xD83D lies in no row.
const UnicodeRange kUnicodeRanges[] = {
    {0, 255, 0},          {256, 591, 12},      {880, 1023, 12},  {7936, 8191, 12},
    {1024, 1279, 7},      {1424, 1535, 6},     {1536, 1791, 5},  {3584, 3711, 14},
    {0xAC00, 0xD7A3, 4},
};

uint16_t loadUnit(const char *p)
{
    // Copied through memcpy because the text is plain char data that may start at an odd address.
    uint16_t unit;
    memcpy(&unit, p, 2);
    return unit;
}

void storeUnit(char *p, uint16_t unit)
{
    memcpy(p, &unit, 2);
}

}  // namespace

int charsetFromName(LRStringRef name)
{
    // Comparing lengths first makes the match exact, not by prefix, and the bounded compare means
    // the name needs no closing zero.
    for (const CharsetEntry &entry : kCharsets)
        if (strlen(entry.name) == name.length && strncasecmp(entry.name, name.ptr, name.length) == 0)
            return entry.charset;
    return 0;
}

const char *charsetName(int charset)
{
    for (const CharsetEntry &entry : kCharsets)
        if (entry.charset == charset)
            return entry.name;
    return nullptr;
}

int windowsCharsetToCharset(int windowsCharset)
{
    for (const WindowsCharsetPair &pair : kWindowsCharsets)
        if (pair.windowsCharset == windowsCharset)
            return pair.charset;
    return 0;
}

int charsetToWindowsCharset(int charset)
{
    // Codes without a row, such as 1 or 8, end in the same 0 as ANSI.
    for (const WindowsCharsetPair &pair : kWindowsCharsets)
        if (pair.charset == charset)
            return pair.windowsCharset;
    return 0;
}

int charsetOfUnicodeChar(uint16_t unit)
{
    for (const UnicodeRange &range : kUnicodeRanges)
        if (unit >= range.first && unit <= range.last)
            return range.charset;
    return CS_JAPANESE;
}

// A sequence still open when the text ends yields nothing. The answer 0 can mean an output that is
// too small, but also empty text.
uint32_t utf8ToUtf16(const char *bytes, uint32_t length, char *output, uint32_t outputSize)
{
    uint32_t written = 0;
    uint32_t value = 0;
    int expected = 0;   // continuation bytes still due in the open sequence
    for (uint32_t i = 0; i < length; i++) {
        uint8_t b = uint8_t(bytes[i]);
        bool complete = false;
        if (b < 0x80) {
            value = b;
            expected = 0;
            complete = true;
        } else if ((b & 0xC0) == 0x80) {
            if (expected == 0)
                continue;   // outside a sequence: dropped
            value = (value << 6) | (b & 0x3F);
            complete = --expected == 0;
        } else {
            // A lead byte: its leading one bits less one are the
            // continuation bytes due; an open sequence is dropped.
            int ones = 0;
            // For the bytes E2 82 AC the lead has three one bits, so two bytes are due and value
            // starts as 2; the next two make it 0x82 and then 0x20AC.
            while (ones < 8 && (b & (0x80 >> ones)) != 0)
                ones++;
            expected = ones - 1;
            value = ones < 8 ? b & (0xFFu >> (ones + 1)) : 0;
        }
        if (!complete)
            continue;
        // A character above 0xFFFF (an emoji, say) becomes a surrogate pair.
        uint32_t size = value > 0xFFFF && value <= 0x10FFFF ? 4 : 2;
        if (output != nullptr) {
            // written never exceeds outputSize, so this unsigned subtraction cannot wrap. Units
            // stored before the failure stay in the output.
            if (outputSize - written < size)
                return 0;
            if (size == 4) {
                // For 0x1F600 the offset is 0xF600: its upper bits 0x3D give 0xD83D and its low
                // ten bits 0x200 give 0xDE00.
                storeUnit(output + written, uint16_t(0xD800 + ((value - 0x10000) >> 10)));
                storeUnit(output + written + 2, uint16_t(0xDC00 + ((value - 0x10000) & 0x3FF)));
            } else {
                storeUnit(output + written, uint16_t(value));
            }
        }
        written += size;
    }
    return written;
}

uint32_t utf16ToUtf8(const char *units, uint32_t length, char *output, uint32_t outputSize)
{
    uint32_t written = 0;
    for (uint32_t i = 0; i + 1 < length; i += 2) {
        uint16_t u = loadUnit(units + i);
        uint8_t seq[4];
        uint32_t n;
        // Zero when no whole unit follows, which keeps a high surrogate at the end of the text
        // from being paired.
        uint16_t low = i + 3 < length ? loadUnit(units + i + 2) : 0;
        if (u >= 0xD800 && u < 0xDC00 && low >= 0xDC00 && low < 0xE000) {
            // A surrogate pair is one character of four bytes.
            uint32_t c = 0x10000 + ((uint32_t(u) - 0xD800) << 10) + (low - 0xDC00);
            seq[0] = uint8_t(0xF0 | (c >> 18));
            seq[1] = uint8_t(0x80 | ((c >> 12) & 0x3F));
            seq[2] = uint8_t(0x80 | ((c >> 6) & 0x3F));
            seq[3] = uint8_t(0x80 | (c & 0x3F));
            n = 4;
            // Skips the low half as well, since the loop itself steps over one unit only.
            i += 2;
        } else if (u < 0x80) {
            seq[0] = uint8_t(u);
            n = 1;
        } else if (u < 0x800) {
            seq[0] = uint8_t(0xC0 | (u >> 6));
            seq[1] = uint8_t(0x80 | (u & 0x3F));
            n = 2;
        } else {
            seq[0] = uint8_t(0xE0 | (u >> 12));
            seq[1] = uint8_t(0x80 | ((u >> 6) & 0x3F));
            seq[2] = uint8_t(0x80 | (u & 0x3F));
            n = 3;
        }
        if (output != nullptr) {
            if (outputSize - written < n)
                return 0;
            memcpy(output + written, seq, n);
        }
        written += n;
    }
    return written;
}

void convertToUnicode(const char *text, uint32_t length, char *output, uint32_t outputSize,
                      uint32_t &outLength, int charset)
{
    if (charset == CS_UTF8) {
        outLength = utf8ToUtf16(text, length, output, outputSize);
        return;
    }
    platformTextToUnicode(text, length, output, outputSize, outLength,
                          charset == CS_ANSI ? CS_ROMAN : charset);
}

void convertFromUnicode(const char *units, uint32_t length, char *output, uint32_t outputSize,
                        uint32_t &outLength, int charset)
{
    if (charset == CS_UTF8) {
        outLength = utf16ToUtf8(units, length, output, outputSize);
        return;
    }
    if (charset == CS_ANSI) {
        uint32_t n = length / 2;
        if (output != nullptr) {
            // A short output cuts the text here, whereas the UTF-8 branch reports length 0 in that
            // case.
            if (n > outputSize)
                n = outputSize;
            for (uint32_t i = 0; i < n; i++)
                output[i] = char(loadUnit(units + 2 * i) & 0xFF);
            isoToMacInPlace(output, n);
        }
        outLength = n;
        return;
    }
    platformUnicodeToText(units, length, output, outputSize, outLength, charset);
}

bool findChar(const char *&cursor, uint32_t &remaining, uint16_t character, bool wide)
{
    if (cursor == nullptr || remaining == 0)
        return false;
    if (!wide) {
        // memchr looks at the low byte only, so without the range test 0x0141 would be found at an
        // "A" (0x41).
        const void *hit = character < 256 ? memchr(cursor, character, remaining) : nullptr;
        if (hit == nullptr)
            return false;
        remaining -= uint32_t(static_cast<const char *>(hit) - cursor);
        cursor = static_cast<const char *>(hit);
        return true;
    }
    // Stepping by whole units keeps a match from straddling two neighbouring characters.
    for (uint32_t i = 0; i + 1 < remaining; i += 2)
        if (loadUnit(cursor + i) == character) {
            cursor += i;
            remaining -= i;
            return true;
        }
    return false;
}

// The answers are not codes to pass in again: 7 as a result would be grouped as 25, and 25 as 62.
int chunkTypeClass(int chunkType)
{
    if (chunkType == 0)
        return 0;
    if (chunkType >= 1 && chunkType <= 6)
        return 7;
    if (chunkType >= 7 && chunkType <= 24)
        return 25;
    if (chunkType == 26 || chunkType == 27)
        return chunkType;
    return 62;
}

std::string macRomanToUtf16(std::string_view text)
{
    uint32_t needed = 0;
    convertToUnicode(text.data(), uint32_t(text.size()), nullptr, 0, needed, 1);
    std::string out(needed, '\0');
    uint32_t made = 0;
    convertToUnicode(text.data(), uint32_t(text.size()), out.data(), uint32_t(out.size()), made, 1);
    out.resize(made);
    return out;
}

std::string utf16ToMacRoman(std::string_view units)
{
    // Mac Roman takes one byte per character, so half the UTF-16 length is enough and no measuring
    // pass is needed.
    std::string out(units.size() / 2 + 1, '\0');
    uint32_t made = 0;
    convertFromUnicode(units.data(), uint32_t(units.size() & ~size_t(1)), out.data(),
                       uint32_t(out.size()), made, 1);
    out.resize(made);
    return out;
}

std::string utf8ToUtf16String(std::string_view text)
{
    uint32_t needed = utf8ToUtf16(text.data(), uint32_t(text.size()), nullptr, 0);
    std::string out(needed, '\0');
    // The conversion fills the string before resize runs, because the argument is evaluated first.
    out.resize(utf8ToUtf16(text.data(), uint32_t(text.size()), out.data(), uint32_t(out.size())));
    return out;
}

std::string utf16ToUtf8String(std::string_view units)
{
    uint32_t length = uint32_t(units.size() & ~size_t(1));
    uint32_t needed = utf16ToUtf8(units.data(), length, nullptr, 0);
    std::string out(needed, '\0');
    out.resize(utf16ToUtf8(units.data(), length, out.data(), uint32_t(out.size())));
    return out;
}

uint32_t macRomanToUnicode(uint8_t byte)
{
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (int c = 0; c < 256; c++) {
            char b = char(c);
            uint16_t unit = 0;
            uint32_t outLength = 0;
            convertToUnicode(&b, 1, reinterpret_cast<char *>(&unit), 2, outLength, CS_ROMAN);
            // A byte that does not convert to exactly one unit is recorded as 0.
            table[c] = outLength == 2 ? unit : 0;
        }
        made = true;
    }
    return table[byte];
}

// U+0000 also answers 0, so a caller must test for it separately, as typedTextOf does.
uint8_t macRomanByteOf(uint32_t unicode)
{
    if (unicode < 0x80)
        return uint8_t(unicode);
    for (int b = 0x80; b < 0x100; b++)
        if (macRomanToUnicode(uint8_t(b)) == unicode)
            return uint8_t(b);
    return 0;
}

LRTypedText typedTextOf(const std::string &utf8)
{
    LRTypedText typed;
    std::string units = utf8ToUtf16String(utf8);
    std::string roman;
    bool allRoman = true;
    for (size_t i = 0; i + 1 < units.size(); i += 2) {
        uint16_t u = uint16_t(uint8_t(units[i]) | uint8_t(units[i + 1]) << 8);
        uint8_t b = macRomanByteOf(u);
        if ((b != 0 || u == 0) && (u < 0xD800 || u >= 0xE000)) {
            roman += char(b);
            continue;
        }
        // Only the first character without a Mac Roman byte sets the character set. "a" followed
        // by U+0416 gives 7 (Russian), and later characters do not change it.
        if (allRoman) {
            int charset = charsetOfUnicodeChar(u);
            typed.charset = uint16_t(charset == CS_ANSI ? CS_UNICODE : charset);
        }
        allRoman = false;
    }
    if (allRoman) {
        typed.bytes = std::move(roman);
        return typed;
    }
    typed.wide = true;
    // The wide text is rebuilt from all the units, including those that had a Mac Roman byte.
    // Units below 0x20, such as tab and return, are dropped here, while the Mac Roman result keeps
    // them.
    for (size_t i = 0; i + 1 < units.size(); i += 2)
        if (units[i + 1] != 0 || uint8_t(units[i]) >= 0x20)
            typed.bytes.append(units, i, 2);
    return typed;
}
