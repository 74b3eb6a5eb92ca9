#include "core/LRCharsetConverter.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>

// The engine's character-set codes and the iconv names that serve them.
// The Mac OS script converters of the East Asian sets are close to the
// national standards used here; the other single-byte sets use the Windows
// code pages, which agree with the Windows font character sets that RTF
// text names (see the Windows pairs of the character-set table).
struct CharsetIconvName {
    int charset;
    const char *name;
};

static const CharsetIconvName kIconvNames[] = {
    {0, "MACINTOSH"},   // ANSI: the engine's own text, Mac Roman
    {1, "MACINTOSH"},   // Roman
    {2, "SHIFT_JIS"},   // Japanese
    {3, "BIG5"},        // Chinese (traditional)
    {4, "EUC-KR"},      // Korean
    {5, "CP1256"},      // Arabic
    {6, "CP1255"},      // Hebrew
    {7, "CP1251"},      // Russian
    {8, "CP1254"},      // Turkish
    {9, "CP1251"},      // Bulgarian
    {10, "CP1251"},     // Ukrainian
    {12, "CP1253"},     // Greek
    {13, "GB2312"},     // SimpleChinese
    {14, "CP874"},      // Thai
    {16, "UTF-8"},      // UTF8
};

static const char *hostUtf16()
{
    return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

const char *iconvCharsetName(int charset)
{
    if (charset == 15)
        return hostUtf16();
    for (const CharsetIconvName &entry : kIconvNames)
        if (entry.charset == charset)
            return entry.name;
    return nullptr;
}

namespace {

// One direction's converter, kept open for the character set used last.
struct CachedConverter {
    iconv_t cd = iconv_t(-1);
    int charset = -1;
};

CachedConverter toUnicodeConverter, fromUnicodeConverter;

iconv_t converterFor(CachedConverter &cache, int charset, bool toUnicode)
{
    if (cache.cd != iconv_t(-1) && cache.charset == charset) {
        iconv(cache.cd, nullptr, nullptr, nullptr, nullptr);   // back to the initial state
        return cache.cd;
    }
    if (cache.cd != iconv_t(-1))
        iconv_close(cache.cd);
    cache.cd = iconv_t(-1);
    cache.charset = -1;
    const char *name = iconvCharsetName(charset);
    if (name == nullptr)
        return cache.cd;
    cache.cd = toUnicode ? iconv_open(hostUtf16(), name) : iconv_open(name, hostUtf16());
    if (cache.cd != iconv_t(-1))
        cache.charset = charset;
    return cache.cd;
}

// Runs the converter of one direction over the input. A sequence it cannot
// convert becomes "?" (a UTF-16 unit going to Unicode, a byte coming from
// it) and is skipped by one byte or one unit. With no output the result is
// converted into a scratch block and only counted.
bool convert(bool toUnicode, int charset, const char *input, uint32_t length, char *output,
             uint32_t outputSize, uint32_t &outLength)
{
    outLength = 0;
    iconv_t cd = toUnicode ? converterFor(toUnicodeConverter, charset, true)
                           : converterFor(fromUnicodeConverter, charset, false);
    if (cd == iconv_t(-1))
        return false;
    const uint16_t question = '?';
    char replacement[2];
    memcpy(replacement, &question, 2);
    size_t replacementSize = toUnicode ? 2 : 1;
    size_t badStep = toUnicode ? 1 : 2;
    if (!toUnicode) {
        replacement[0] = '?';
        length &= ~1u;
    }
    char scratch[1024];
    char *in = const_cast<char *>(input);
    size_t inLeft = input != nullptr ? length : 0;
    for (;;) {
        // Once the input is used up, one more call flushes the converter.
        bool flushing = inLeft == 0;
        char *out = output != nullptr ? output + outLength : scratch;
        size_t room = output != nullptr ? outputSize - outLength : sizeof scratch;
        size_t before = room;
        size_t r = flushing ? iconv(cd, nullptr, nullptr, &out, &room)
                            : iconv(cd, &in, &inLeft, &out, &room);
        int error = r == size_t(-1) ? errno : 0;
        outLength += uint32_t(before - room);
        if (error == 0) {
            if (flushing)
                return true;
            continue;
        }
        if (error == E2BIG) {
            if (output != nullptr)
                return false;
            continue;
        }
        if (flushing)
            return true;
        // An illegal or incomplete sequence.
        if (output != nullptr) {
            if (outputSize - outLength < replacementSize)
                return false;
            memcpy(output + outLength, replacement, replacementSize);
        }
        outLength += uint32_t(replacementSize);
        size_t step = badStep < inLeft ? badStep : inLeft;
        in += step;
        inLeft -= step;
    }
}

}  // namespace

bool platformTextToUnicode(const char *text, uint32_t length, char *output, uint32_t outputSize,
                           uint32_t &outLength, int charset)
{
    return convert(true, charset, text, length, output, outputSize, outLength);
}

bool platformUnicodeToText(const char *unicode, uint32_t length, char *output, uint32_t outputSize,
                           uint32_t &outLength, int charset)
{
    return convert(false, charset, unicode, length, output, outputSize, outLength);
}

// ---------------------------------------------------------------------------
// Script codes

namespace {

struct CharsetScript {
    int charset;
    int script;
};

const CharsetScript kCharsetScripts[] = {
    {0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 7},
    {8, 7}, {9, 7}, {10, 7}, {11, 29}, {12, 14}, {13, 25}, {14, 21}, {15, 126},
};

} // namespace

int charsetToScript(int charset)
{
    for (const CharsetScript &entry : kCharsetScripts)
        if (entry.charset == charset)
            return entry.script;
    return 0;
}

int scriptToCharset(int script)
{
    for (const CharsetScript &entry : kCharsetScripts)
        if (entry.script == script)
            return entry.charset;
    return 0;
}

bool isLeadByte(int charset, const char *byte)
{
    uint8_t b = uint8_t(*byte);
    switch (charset) {
    case 2: // Shift-JIS
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 3:  // Big5
    case 4:  // Korean
    case 13: // Simplified Chinese
        return b >= 0x81 && b <= 0xFE;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Mac Roman and UTF-8

namespace {

// The two converters between the engine's text and UTF-8, made at first
// use and kept; iconv_t(-1) when the system has none.
iconv_t systemConverter(bool toUtf8)
{
    static iconv_t toUtf8Converter = iconv_open("UTF-8", "MACINTOSH");
    static iconv_t fromUtf8Converter = iconv_open("MACINTOSH", "UTF-8");
    iconv_t cd = toUtf8 ? toUtf8Converter : fromUtf8Converter;
    if (cd != iconv_t(-1))
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return cd;
}

bool isAscii(std::string_view text)
{
    for (char c : text)
        if (uint8_t(c) >= 0x80)
            return false;
    return true;
}

// The length of the UTF-8 sequence starting at the byte (1 for a byte that
// cannot start one, so that it is replaced alone).
size_t sequenceLength(uint8_t lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

// Converts all of the input, growing the output; a sequence the converter
// refuses becomes "?" and is skipped whole.
bool runSystemConverter(bool toUtf8, std::string_view input, std::string &output)
{
    output.clear();
    iconv_t cd = systemConverter(toUtf8);
    if (cd == iconv_t(-1)) {
        output.assign(input);
        return isAscii(input);
    }
    char *in = const_cast<char *>(input.data());
    size_t inLeft = input.size();
    char block[512];
    while (inLeft != 0) {
        char *out = block;
        size_t room = sizeof block;
        size_t r = iconv(cd, &in, &inLeft, &out, &room);
        int error = r == size_t(-1) ? errno : 0;
        output.append(block, size_t(out - block));
        if (error == 0 || error == E2BIG)
            continue;
        // An invalid, incomplete or unmappable sequence.
        output.push_back('?');
        size_t step = 1;
        if (!toUtf8) {
            size_t length = sequenceLength(uint8_t(*in));
            while (step < length && step < inLeft && (uint8_t(in[step]) & 0xC0) == 0x80)
                step++;
        }
        in += step;
        inLeft -= step;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char *out = block;
    size_t room = sizeof block;
    iconv(cd, nullptr, nullptr, &out, &room);
    output.append(block, size_t(out - block));
    return true;
}

} // namespace

bool nativeToUtf8(std::string_view text, std::string &utf8)
{
    return runSystemConverter(true, text, utf8);
}

bool utf8ToNative(std::string_view utf8, std::string &text)
{
    return runSystemConverter(false, utf8, text);
}
