#include "core/LRNumbers.h"

#include <cmath>
#include <ctime>
#include <unistd.h>

#include "core/LRGlobals.h"

LRQuarterPoint LRquartercircle[10];
uint32_t LRrandomseed = 0;

static uint64_t randomState = 0;
static constexpr uint64_t kRandomMask = (uint64_t(1) << 48) - 1;

void initUtilities()
{
    double angle = 0.0;
    for (int i = 0; i < 10; i++) {
        LRquartercircle[i].x = int16_t(std::sin(angle) * 32767.0);
        LRquartercircle[i].y = int16_t(32767 - int(std::cos(angle) * 32767.0));
        angle += 0.15707963267948966;
    }
    LRrandomseed = uint32_t(getpid()) + uint32_t(time(nullptr)) +
                   uint32_t(reinterpret_cast<uintptr_t>(&LRquitting));
    seedRandom();
}

void seedRandom()
{
    randomState = ((uint64_t(LRrandomseed) << 16) | 0x330E) & kRandomMask;
}

double nextRandom()
{
    randomState = (0x5DEECE66DULL * randomState + 11) & kRandomMask;
    return double(randomState) / double(uint64_t(1) << 48);
}

uint32_t randomInteger(uint32_t n)
{
    return uint32_t(nextRandom() * n);
}

#include <cctype>
#include <string>

// Whole-text integer conversion: blanks around, an optional sign, decimal or
// "0x" hexadecimal digits, and an optional point followed only by zeros.
static bool scanWholeInteger(LRStringRef text, int64_t &value)
{
    std::string_view s = text.view();
    size_t i = 0;
    while (i < s.size() && isspace((unsigned char)s[i]))
        i++;
    if (i == s.size())
        return false;
    bool negative = false;
    if (s[i] == '-' || s[i] == '+') {
        negative = s[i] == '-';
        if (++i == s.size())
            return false;
    }
    int base = 10;
    if (s.size() - i > 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    uint64_t v = 0;
    bool sawPoint = false;
    for (; i < s.size(); i++) {
        unsigned char c = (unsigned char)s[i];
        if (isspace(c))
            break;
        if (c == '.' && base == 10 && !sawPoint) {
            sawPoint = true;
            continue;
        }
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && isxdigit(c))
            digit = (tolower(c) - 'a') + 10;
        else
            return false;
        if (sawPoint) {
            if (digit != 0)
                return false;
            continue;
        }
        v = v * uint64_t(base) + uint64_t(digit);
        if (base == 10 && v > 2147483647ULL)
            return false;
        if (base == 16)
            v &= 0xFFFFFFFFULL;
    }
    while (i < s.size() && isspace((unsigned char)s[i]))
        i++;
    if (i != s.size())
        return false;
    int64_t r = base == 16 ? int64_t(int32_t(uint32_t(v))) : int64_t(v);
    value = negative ? -r : r;
    return true;
}

int stringToI32(LRStringRef text, int32_t &value)
{
    int64_t v;
    if (!scanWholeInteger(text, v))
        return 0;
    value = int32_t(v);
    return 1;
}

int stringToU32(LRStringRef text, uint32_t &value)
{
    int64_t v;
    if (!scanWholeInteger(text, v))
        return 0;
    value = uint32_t(v);
    return 1;
}
