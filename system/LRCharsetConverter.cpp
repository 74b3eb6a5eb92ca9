#include "system/LRCharsetConverter.h"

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
