#include "core/LRMacRoman.h"

namespace {

// The upper-case and lower-case letters of Mac Roman beyond ASCII that form
// a pair; checked against the MACINTOSH chart of iconv.
struct CasePair {
    uint8_t upper;
    uint8_t lower;
};

constexpr CasePair kMacRomanPairs[] = {
    {0x80, 0x8A}, // A diaeresis
    {0x81, 0x8C}, // A ring
    {0x82, 0x8D}, // C cedilla
    {0x83, 0x8E}, // E acute
    {0x84, 0x96}, // N tilde
    {0x85, 0x9A}, // O diaeresis
    {0x86, 0x9F}, // U diaeresis
    {0xAE, 0xBE}, // AE
    {0xAF, 0xBF}, // O slash
    {0xCB, 0x88}, // A grave
    {0xCC, 0x8B}, // A tilde
    {0xCD, 0x9B}, // O tilde
    {0xCE, 0xCF}, // OE
    {0xD9, 0xD8}, // Y diaeresis
    {0xE5, 0x89}, // A circumflex
    {0xE6, 0x90}, // E circumflex
    {0xE7, 0x87}, // A acute
    {0xE8, 0x91}, // E diaeresis
    {0xE9, 0x8F}, // E grave
    {0xEA, 0x92}, // I acute
    {0xEB, 0x94}, // I circumflex
    {0xEC, 0x95}, // I diaeresis
    {0xED, 0x93}, // I grave
    {0xEE, 0x97}, // O acute
    {0xEF, 0x99}, // O circumflex
    {0xF1, 0x98}, // O grave
    {0xF2, 0x9C}, // U acute
    {0xF3, 0x9E}, // U circumflex
    {0xF4, 0x9D}, // U grave
};

constexpr std::array<uint8_t, 256> buildTable(bool toLower)
{
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; c++)
        table[c] = uint8_t(c);
    for (int c = 'A'; c <= 'Z'; c++) {
        if (toLower)
            table[c] = uint8_t(c + 32);
        else
            table[c + 32] = uint8_t(c);
    }
    for (const CasePair &p : kMacRomanPairs) {
        if (toLower)
            table[p.upper] = p.lower;
        else
            table[p.lower] = p.upper;
    }
    return table;
}

} // namespace

const std::array<uint8_t, 256> LRmacromanlower = buildTable(true);
const std::array<uint8_t, 256> LRmacromanupper = buildTable(false);

int compareNoCase(LRStringRef a, LRStringRef b)
{
    uint32_t n = a.length < b.length ? a.length : b.length;
    for (uint32_t i = 0; i < n; i++) {
        int d = int(lowerMacRoman(uint8_t(a.ptr[i]))) - int(lowerMacRoman(uint8_t(b.ptr[i])));
        if (d != 0)
            return d;
    }
    return a.length < b.length ? -1 : (a.length > b.length ? 1 : 0);
}

bool equalNoCase(LRStringRef a, LRStringRef b)
{
    return a.length == b.length && compareNoCase(a, b) == 0;
}

size_t LRNoCaseHash::operator()(LRStringRef text) const
{
    // FNV-1a over the lower-cased bytes.
    uint64_t h = 14695981039346656037ull;
    for (uint32_t i = 0; i < text.length; i++) {
        h ^= lowerMacRoman(uint8_t(text.ptr[i]));
        h *= 1099511628211ull;
    }
    return size_t(h);
}

bool hasPrefixNoCase(LRStringRef text, LRStringRef prefix)
{
    return prefix.length <= text.length &&
           compareNoCase(LRStringRef(text.ptr, prefix.length), prefix) == 0;
}
