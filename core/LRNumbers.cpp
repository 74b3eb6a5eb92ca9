/*
 * Converts text to numbers and back, and keeps the random generator and the quarter-circle table.
 * The integer, point and rectangle converters go through scanInteger, which moves a cursor and
 * counts down a remaining length; its callers judge by what is left whether the whole text was
 * read. stringToReal tries that scan first and then strtod. Printing runs from formatReal to
 * printReal, which picks a direct conversion or snprintf and trims the zeros. initUtilities has to
 * run before the table or the random numbers are used, since both start out as zeros.
 */
#include "core/LRNumbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string_view>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRTextFinder.h"

// All zeros until initUtilities runs; roundRectPolygon scales these entries by its corner radii.
LRQuarterPoint LRquartercircle[10];
// A new value takes effect at the next seedRandom call, not in the sequence already running.
uint32_t LRrandomseed = 0;

// The generator's whole state, kept within 48 bits; nextRandom both advances it and reads its
// result from it.
static uint64_t randomState = 0;
static constexpr uint64_t kRandomMask = (uint64_t(1) << 48) - 1;

void initUtilities()
{
    // The step is pi / 20, which is 9 degrees, and y is measured down from the top of the arc.
    // Entry 0 is (0, 0); entry 9 lies at 81 degrees and so stops short of (32767, 32767).
    double angle = 0.0;
    for (int i = 0; i < 10; i++) {
        LRquartercircle[i].x = int16_t(std::sin(angle) * 32767.0);
        LRquartercircle[i].y = int16_t(32767 - int(std::cos(angle) * 32767.0));
        angle += 0.15707963267948966;
    }
    // Process id, clock and an address are summed, so that two runs started in the same second
    // still tend to differ. The sum is unsigned and may wrap.
    LRrandomseed = uint32_t(getpid()) + uint32_t(time(nullptr)) +
                   uint32_t(reinterpret_cast<uintptr_t>(&LRquitting));
    seedRandom();
}

void seedRandom()
{
    // The seed fills the upper 32 of the 48 bits and a fixed constant the lower 16, as srand48
    // does, so equal seeds repeat the same sequence.
    randomState = ((uint64_t(LRrandomseed) << 16) | 0x330E) & kRandomMask;
}

double nextRandom()
{
    // The product may wrap at 64 bits: the mask keeps the low 48, which the wrap does not touch.
    randomState = (0x5DEECE66DULL * randomState + 11) & kRandomMask;
    // A double holds 48 bits exactly, so even the largest state gives a value below 1.
    return double(randomState) / double(uint64_t(1) << 48);
}

uint32_t randomInteger(uint32_t n)
{
    // The fraction is dropped: with n = 10, a draw of 0.75 gives 7. With n = 0 the answer is 0.
    return uint32_t(nextRandom() * n);
}

namespace {

// The blanks of the C library's white-space class, independent of locale.
inline bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline void skipBlanks(const char *&cursor, uint32_t &remaining)
{
    while (remaining > 0 && isBlank(*cursor)) {
        cursor++;
        remaining--;
    }
}

inline void step(const char *&cursor, uint32_t &remaining)
{
    cursor++;
    remaining--;
}

// The most characters of a text that the real-number conversion reads.
constexpr uint32_t kRealTextLimit = 383;
// The size of every number buffer the engine prints into.
constexpr uint32_t kNumberBufferSize = 384;

// Scans the whole text as one integer, cut to the width of T; truncate
// drops digits after a point.
template <class T> int wholeInteger(LRStringRef text, T &value, bool truncate)
{
    const char *cursor = text.ptr;
    uint32_t remaining = text.length;
    bool ok;
    // No delimiter is passed, so a comma makes the scan fail. A blank ends the number instead, and
    // the test below catches what follows: "12 34" leaves two characters.
    int32_t v = scanInteger(cursor, remaining, 0, ok, truncate, false);
    if (!ok || remaining != 0)
        return 0;
    // The cast keeps the low bits: "70000" read into 16 bits becomes 70000 - 65536 = 4464. On
    // failure value keeps what it had.
    value = T(v);
    return 1;
}

// Scans count comma-separated 16-bit integers covering the whole text.
bool integerList(LRStringRef text, int16_t *values, int count)
{
    const char *cursor = text.ptr;
    uint32_t remaining = text.length;
    for (int i = 0; i < count; i++) {
        bool last = i == count - 1;
        bool ok;
        // Each number but the last may end at a comma, and text must follow it; the last must use
        // up the text. A blank ends a number too, so "10 20" reads as a pair, while "10," and
        // "10,20," fail.
        values[i] = int16_t(scanInteger(cursor, remaining, last ? 0 : ',', ok, true, false));
        if (!ok || (last ? remaining != 0 : remaining == 0))
            return false;
    }
    return true;
}

} // namespace

int32_t scanInteger(const char *&cursor, uint32_t &remaining, char delimiter, bool &success,
                    bool truncate, bool convertOctals)
{
    // Stays false through each early return below. The cursor is then left where the scan stopped,
    // so a caller that tries another reading must start again from its own copy, as stringToReal
    // does.
    success = false;
    skipBlanks(cursor, remaining);
    if (remaining == 0)
        return 0;
    bool negative = false;
    if (*cursor == '-' || *cursor == '+') {
        negative = *cursor == '-';
        step(cursor, remaining);
        if (remaining == 0)
            return 0;
    }
    uint32_t lengthAfterSign = remaining;
    uint32_t base = 10;
    // A digit position must follow the prefix: a bare "0x" is taken as a decimal 0 and then fails
    // at the x.
    if (remaining > 2 && cursor[0] == '0' && (cursor[1] == 'x' || cursor[1] == 'X')) {
        base = 16;
        step(cursor, remaining);
        step(cursor, remaining);
    } else if (cursor[0] == '0' && convertOctals) {
        base = 8;
        step(cursor, remaining);
    }
    uint32_t value = 0;
    while (remaining > 0) {
        char c = *cursor;
        if (c >= '0' && c <= '9') {
            uint32_t digit = uint32_t(c - '0');
            // Worked out in 64 bits so that the limit is tested before the value can wrap. The
            // limit applies before the sign, so "-2147483648" fails as well. Hexadecimal is
            // exempt: "0xFFFFFFFF" comes out as -1.
            if (base != 16 && uint64_t(value) * base + digit > 2147483647u)
                return 0;
            value = value * base + digit;
            step(cursor, remaining);
        } else if (isBlank(c)) {
            // Blanks may stand before the delimiter, so "12 ,34" steps over both and leaves the
            // cursor on the 3.
            skipBlanks(cursor, remaining);
            if (remaining > 0 && delimiter != 0 && *cursor == delimiter)
                step(cursor, remaining);
            break;
        } else if (delimiter != 0 && c == delimiter) {
            step(cursor, remaining);
            break;
        } else if (c == '.') {
            // Counted from after the sign, this refuses a point that is the whole number, while
            // "5." reads as 5.
            if (lengthAfterSign < 2)
                return 0;
            step(cursor, remaining);
            // Without truncate the loop stops at the first digit that is not 0, and the scan fails
            // there: "3.0" is 3, but "3.5" is refused, which is what sends it on to strtod in
            // stringToReal.
            while (remaining > 0 && (*cursor == '0' || (truncate && *cursor >= '0' && *cursor <= '9')))
                step(cursor, remaining);
            if (remaining == 0)
                break;
            if ((delimiter != 0 && *cursor == delimiter) || isBlank(*cursor)) {
                step(cursor, remaining);
                break;
            }
            return 0;
        } else if (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            value = value * 16 + uint32_t((c | 0x20) - 'a' + 10);
            step(cursor, remaining);
        } else {
            return 0;
        }
    }
    // Blanks after the delimiter are taken as well, so a caller's test for remaining == 0 does not
    // trip over trailing ones.
    skipBlanks(cursor, remaining);
    success = true;
    // Negating the unsigned value avoids signed overflow for large hexadecimal numbers.
    return int32_t(negative ? 0u - value : value);
}

int stringToI16(LRStringRef text, int16_t &value)
{
    return wholeInteger(text, value, true);
}

int stringToU16(LRStringRef text, uint16_t &value)
{
    return wholeInteger(text, value, true);
}

int stringToI32(LRStringRef text, int32_t &value)
{
    return wholeInteger(text, value, false);
}

int stringToU32(LRStringRef text, uint32_t &value)
{
    return wholeInteger(text, value, false);
}

int stringToPoint(LRStringRef text, int16_t &x, int16_t &y)
{
    // Read into a local array first, so that x and y stay as they were when the second number
    // fails.
    int16_t v[2];
    if (!integerList(text, v, 2))
        return 0;
    x = v[0];
    y = v[1];
    return 1;
}

int stringToRect(LRStringRef text, int16_t &left, int16_t &top, int16_t &right, int16_t &bottom)
{
    int16_t v[4];
    if (!integerList(text, v, 4))
        return 0;
    left = v[0];
    top = v[1];
    right = v[2];
    bottom = v[3];
    return 1;
}

int stringToReal(LRStringRef text, double &value, bool convertOctals)
{
    const char *cursor = text.ptr;
    uint32_t remaining = text.length;
    bool ok;
    int32_t i = scanInteger(cursor, remaining, 0, ok, false, convertOctals);
    if (ok) {
        // Text left after a complete integer is a failure without trying strtod, but value has
        // been written by then: "12 34" answers 0 and leaves 12 in it.
        value = i;
        return remaining == 0 ? 1 : 0;
    }
    // The scan has moved the cursor, so start over. Fractions, exponents and integers above
    // 2147483647 arrive here.
    cursor = text.ptr;
    remaining = text.length < kRealTextLimit ? text.length : kRealTextLimit;
    skipBlanks(cursor, remaining);
    if (remaining == 0)
        return 0;
    // strtod would accept a hexadecimal fraction such as "0x.8"; a hexadecimal digit is required
    // right after the x.
    if (remaining >= 2 && (cursor[1] == 'x' || cursor[1] == 'X')) {
        if (remaining == 2 || !isxdigit((unsigned char)cursor[2]))
            return 0;
    }
    if (remaining >= 2 && (cursor[1] == '+' || cursor[1] == '-'))
        return 0;
    // The text carries a length and need not end in a zero byte, which strtod needs. At most 383
    // characters are copied, so the terminator fits in the 384 bytes.
    char buffer[kNumberBufferSize];
    memcpy(buffer, cursor, remaining);
    buffer[remaining] = '\0';
    char *end;
    double v = strtod(buffer, &end);
    if (end == buffer)
        return 0;
    // Blanks may follow the number; anything else, as in "1.5cm", refuses the whole text.
    const char *rest = end;
    uint32_t left = remaining - uint32_t(end - buffer);
    skipBlanks(rest, left);
    if (left != 0)
        return 0;
    value = v;
    return 1;
}

int stringToBoolean(LRStringRef text, bool &value)
{
    if (equalNoCase(text, LRStringRef("true", 4))) {
        value = true;
        return 1;
    }
    if (equalNoCase(text, LRStringRef("false", 5))) {
        value = false;
        return 1;
    }
    return 0;
}

int setFlagFromBoolean(LRStringRef text, uint32_t &flags, uint32_t mask, bool &changed)
{
    bool on;
    if (!stringToBoolean(text, on))
        return 0;
    // Compared as a whole word, so setting bits that are already set reports no change.
    uint32_t old = flags;
    flags = on ? (flags | mask) : (flags & ~mask);
    changed = flags != old;
    return 1;
}

namespace {

// The widest field and the most fraction digits the direct conversion
// takes on; beyond them, and for numbers that are not finite, the C
// library prints.
constexpr int kDirectWidth = 64;
constexpr int kDirectDecimals = 40;

// Zeros after the sign of the n characters at text, so that they fill the
// width; the new length.
uint32_t padWithZeros(char *text, uint32_t n, int width)
{
    // A width of 0 or less, which printReal can pass, ends here without padding.
    if (int(n) >= width)
        return n;
    // The zeros go between sign and digits: "-1.5" at width 6 has n = 4, gets 2 zeros and becomes
    // "-001.5".
    uint32_t sign = text[0] == '-' ? 1 : 0, zeros = uint32_t(width) - n;
    memmove(text + sign + zeros, text + sign, n - sign);
    memset(text + sign, '0', zeros);
    return n + zeros;
}

// What "%0*.*f" prints, made by the C++ library's exact conversion (the
// same digits printf makes); -1 when the number is not one it takes on.
// The buffer holds kNumberBufferSize bytes.
int printFixed(char *buffer, double value, int width, int decimals)
{
    if (!std::isfinite(value) || width > kDirectWidth || decimals > kDirectDecimals)
        return -1;
    // The conversion gets 384 - 1 - 64 = 319 bytes. A value near 1e308 with 40 decimals needs
    // about 350, so it reports an error, and the -1 sends printReal to snprintf.
    std::to_chars_result r = std::to_chars(buffer, buffer + kNumberBufferSize - 1 - kDirectWidth,
                                           value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return -1;
    uint32_t n = padWithZeros(buffer, uint32_t(r.ptr - buffer), width);
    buffer[n] = '\0';
    return int(n);
}

// What "%0*lld" prints.
int printWhole(char *buffer, long long value, int width)
{
    // The longest 64-bit integer takes 20 characters with its sign, so 32 bytes are enough.
    std::to_chars_result r = std::to_chars(buffer, buffer + 32, value);
    uint32_t n = padWithZeros(buffer, uint32_t(r.ptr - buffer), width);
    buffer[n] = '\0';
    return int(n);
}

} // namespace

uint32_t printReal(char *&buffer, uint32_t &bufferSize, double value, uint16_t width,
                   uint16_t maxDecimals, uint16_t minDecimals)
{
    if (buffer == nullptr || bufferSize < kNumberBufferSize) {
        // The old text is dropped, not carried over. The size goes to 0 before the allocation so
        // that pointer and size still agree if it throws.
        std::free(buffer);
        bufferSize = 0;
        buffer = static_cast<char *>(std::malloc(kNumberBufferSize));
        if (buffer == nullptr)
            throw std::bad_alloc(); // as a failed new does, the buffer left empty
        bufferSize = kNumberBufferSize;
    }
    // Whole numbers print as integers, which is what the fraction's zeros
    // trim down to anyway, at a fraction of the cost.
    if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value)) &&
        width <= kDirectWidth) {
        // The point and the fraction count towards the width: width 8 with 2 decimals leaves 8 - 3
        // = 5, so 42 prints as "00042", and ".00" makes up the 8.
        int integerWidth = int(width) - (maxDecimals > 0 ? int(maxDecimals) + 1 : 0);
        int n = printWhole(buffer, static_cast<long long>(value), integerWidth);
        // These are the zeros that trimming "%0*.*f" would have left, so the result matches the
        // slower path below.
        uint16_t kept = minDecimals < maxDecimals ? minDecimals : maxDecimals;
        if (kept > 0 && uint32_t(n) + 1 + kept < bufferSize) {
            buffer[n++] = '.';
            memset(buffer + n, '0', kept);
            n += kept;
            buffer[n] = '\0';
        } else if (kept > 0) {
            n = snprintf(buffer, bufferSize, "%0*.*f", int(width), int(maxDecimals), value);
            return trimTrailingZeros(buffer, uint32_t(n), maxDecimals, minDecimals);
        }
        return uint32_t(n);
    }
    int n = printFixed(buffer, value, int(width), int(maxDecimals));
    if (n >= 0)
        return trimTrailingZeros(buffer, uint32_t(n), maxDecimals, minDecimals);
    // snprintf answers the length the full text needs even when it was cut, so n tells below
    // whether a larger buffer is required and how large.
    n = snprintf(buffer, bufferSize, "%0*.*f", int(width), int(maxDecimals), value);
    if (n < 0)
        n = 0;
    if (uint32_t(n) >= bufferSize) {
        // Wide number formats need more than the usual buffer.
        std::free(buffer);
        buffer = static_cast<char *>(std::malloc(uint32_t(n) + 1));
        if (buffer == nullptr) {
            // The old block is already freed; null and 0 keep the caller from using it and let the
            // next call allocate again.
            bufferSize = 0;
            throw std::bad_alloc(); // as a failed new does, the buffer left empty
        }
        bufferSize = uint32_t(n) + 1;
        snprintf(buffer, bufferSize, "%0*.*f", int(width), int(maxDecimals), value);
    }
    return trimTrailingZeros(buffer, uint32_t(n), maxDecimals, minDecimals);
}

uint32_t formatReal(char *&buffer, uint32_t &bufferSize, double value, uint16_t width,
                    uint16_t maxDecimals, uint16_t minDecimals)
{
    // No "-0" for values that only rounding made negative (nor for -0.0).
    if (value >= -2.220446049250313e-15 && value <= 0.0)
        value = 0.0;
    return printReal(buffer, bufferSize, value, width, maxDecimals, minDecimals);
}

uint32_t trimTrailingZeros(char *text, uint32_t length, uint16_t maxDecimals, uint16_t minDecimals)
{
    if (maxDecimals == 0)
        return length;
    // Without a point, as in "100" or "inf", trailing characters belong to the number and must
    // stay.
    const char *point = static_cast<const char *>(memchr(text, '.', length));
    if (point == nullptr)
        return length;
    // For "1.500" with minDecimals 1 the point is at 1 and keep is 3, which leaves "1.5". The
    // characters beyond the returned length are not overwritten, so callers must go by the length
    // and not by the terminator.
    uint32_t keep = uint32_t(point - text) + 1 + minDecimals;
    while (length > keep && text[length - 1] == '0')
        length--;
    // With minDecimals 0, "2.000" shrinks to "2." and the point goes too.
    if (text + length == point + 1)
        length--;
    return length;
}

void parseNumberFormat(LRStringRef text, uint16_t &width, uint16_t &maxDecimals, uint16_t &minDecimals)
{
    std::string_view s = text.view();
    size_t point = s.find('.');
    size_t w = s.size();
    // A point at the very end asks for no fraction and does not count towards the width: "00." has
    // width 2.
    if (w > 0 && s.back() == '.' && point == w - 1)
        w--;
    width = uint16_t(w > 65535 ? 65535 : w);
    minDecimals = maxDecimals = 0;
    if (point == std::string_view::npos)
        return;
    // Characters up to the first '#' are required digits, and the run of '#' after them optional
    // ones. "0.00##" gives width 6, minDecimals 2 and maxDecimals 2 + 2 = 4.
    size_t i = point + 1;
    while (i < s.size() && s[i] != '#')
        i++;
    size_t required = i - point - 1;
    size_t optional = 0;
    while (i + optional < s.size() && s[i + optional] == '#')
        optional++;
    // Clamped before the cast, as a longer text would otherwise wrap to a small count.
    minDecimals = uint16_t(required > 65535 ? 65535 : required);
    maxDecimals = uint16_t(required + optional > 65535 ? 65535 : required + optional);
}

void lowercaseCopy(char *destination, LRStringRef text)
{
    for (uint32_t i = 0; i < text.length; i++)
        destination[i] = lowerMacRoman(text.ptr[i]);
}

void uppercaseCopy(char *destination, LRStringRef text)
{
    for (uint32_t i = 0; i < text.length; i++)
        destination[i] = upperMacRoman(text.ptr[i]);
}

int findText(LRStringRef part, LRStringRef whole, uint32_t &offset, bool caseSensitive)
{
    return LRfindercache.get(part, caseSensitive).find(whole, offset) ? 1 : 0;
}

bool matchObjectName(LRStringRef name, uint16_t typeCode, LRStringRef objectName)
{
    // The type words of the object type codes from 39 (stack) to 56 (field).
    static const char *const typeWords[] = {
        "stack",  "audioclip", "videoclip", "background", "card",      "",
        "group",  "",          "button",    "",           "scrollbar", "player",
        "image",  "graphic",   "EPS",       "magnifier",  "colorPalette", "field",
    };
    if (name.length == 0 || objectName.length == 0)
        return false;
    if (equalNoCase(name, objectName))
        return true;
    // For button "OK", the part before the first quote is checked against the type word, and the
    // part after it against the object's name followed by a closing quote. What comes after that
    // quote is not looked at.
    const char *quote = static_cast<const char *>(memchr(name.ptr, '"', name.length));
    // The range test guards the table index below: 47 - 39 = 8 is "button". The plain name above
    // matches whatever the type code.
    if (quote == nullptr || typeCode < 39 || typeCode > 56)
        return false;
    uint32_t before = uint32_t(quote - name.ptr);
    LRStringRef quoted(quote + 1, name.length - before - 1);
    // The length comparison comes before the character read, which would otherwise go past the end
    // when the closing quote is absent.
    if (!hasPrefixNoCase(quoted, objectName) || quoted.length == objectName.length ||
        quoted.ptr[objectName.length] != '"')
        return false;
    return hasPrefixNoCase(LRStringRef(name.ptr, before), LRStringRef(typeWords[typeCode - 39]));
}

double extendedToDouble(const uint8_t bytes[10])
{
    bool negative = (bytes[0] & 0x80) != 0;
    int exponent = ((bytes[0] & 0x7F) << 8) | bytes[1];
    uint32_t hi = (uint32_t(bytes[2]) << 24) | (uint32_t(bytes[3]) << 16) | (uint32_t(bytes[4]) << 8) | bytes[5];
    uint32_t lo = (uint32_t(bytes[6]) << 24) | (uint32_t(bytes[7]) << 16) | (uint32_t(bytes[8]) << 8) | bytes[9];
    // The exponent's bias is 16383 and the top bit of hi is the units bit, hence 16383 + 31 for hi
    // and 32 more for lo. 44100 has exponent 16398 and hi 0xAC440000, so hi is scaled by 2^-16 to
    // 0xAC44. An exponent of all ones, infinity or not a number, becomes HUGE_VAL.
    double value;
    if (exponent == 0 && hi == 0 && lo == 0)
        value = 0.0;
    else if (exponent == 0x7FFF)
        value = HUGE_VAL;
    else
        value = ldexp(double(hi), exponent - 16414) + ldexp(double(lo), exponent - 16446);
    return negative ? -value : value;
}

uint16_t unitToU16(double x)
{
    double scaled = x * 65535.0;
    // Written as a negation so that a NaN gives 0 too.
    if (!(scaled > 0.0))
        return 0;
    // The limit is tested before the cast, which is undefined for values out of range. Fractions
    // are dropped: 0.5 gives 32767.
    return scaled >= 65535.0 ? 65535 : uint16_t(scaled);
}
