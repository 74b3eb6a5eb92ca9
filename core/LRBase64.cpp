#include "core/LRBase64.h"

#include <cstdint>

namespace {

const char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const char kHexDigits[] = "0123456789ABCDEF";

// The value of a base64 character, or -1 for one outside the alphabet.
int base64Value(int c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// The values of every byte, -1 outside the alphabet.
const int8_t *base64Values()
{
    static const auto table = [] {
        struct Table {
            int8_t v[256];
        } t{};
        for (int c = 0; c < 256; c++)
            t.v[c] = int8_t(base64Value(c));
        return t;
    }();
    return table.v;
}


bool keepsItself(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '*' || c == '-' || c == '.' || c == '_';
}

}  // namespace

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}


size_t base64EncodedLength(size_t n)
{
    size_t groups = (n + 2) / 3;
    return groups * 4 + groups / 18;
}

size_t base64EncodeBytes(const char *in, size_t n, char *out)
{
    const uint8_t *p = reinterpret_cast<const uint8_t *>(in);
    char *o = out;
    // Whole lines of 18 groups (54 bytes, 72 characters) first.
    while (n >= 54) {
        for (int g = 0; g < 18; g++, p += 3) {
            uint32_t group = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            o[0] = kBase64Alphabet[group >> 18];
            o[1] = kBase64Alphabet[(group >> 12) & 63];
            o[2] = kBase64Alphabet[(group >> 6) & 63];
            o[3] = kBase64Alphabet[group & 63];
            o += 4;
        }
        *o++ = '\n';
        n -= 54;
    }
    for (; n > 0; p += 3) {
        size_t bytes = n < 3 ? n : 3;
        uint32_t group = uint32_t(p[0]) << 16;
        if (bytes > 1)
            group |= uint32_t(p[1]) << 8;
        if (bytes > 2)
            group |= p[2];
        o[0] = kBase64Alphabet[group >> 18];
        o[1] = kBase64Alphabet[(group >> 12) & 63];
        o[2] = bytes > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        o[3] = bytes > 2 ? kBase64Alphabet[group & 63] : '=';
        o += 4;
        n -= bytes;
    }
    return size_t(o - out);
}

void base64Encode(std::string &text)
{
    std::string out(base64EncodedLength(text.size()), '\0');
    out.resize(base64EncodeBytes(text.data(), text.size(), out.data()));
    text.swap(out);
}

size_t base64DecodeBytes(char *text, size_t n)
{
    const int8_t *values = base64Values();
    size_t in = 0, out = 0;
    while (in < n) {
        // Four characters of the alphabet in a row: the common case.
        if (n - in >= 4) {
            int a = values[uint8_t(text[in])], b = values[uint8_t(text[in + 1])];
            int c = values[uint8_t(text[in + 2])], d = values[uint8_t(text[in + 3])];
            if ((a | b | c | d) >= 0) {
                uint32_t group = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
                text[out] = char(group >> 16);
                text[out + 1] = char(group >> 8);
                text[out + 2] = char(group);
                out += 3;
                in += 4;
                continue;
            }
        }
        uint32_t group = 0;
        int got = 0;
        bool padded = false;
        while (got < 4) {
            if (in == n || text[in] == '=') {
                padded = true;
                break;
            }
            int v = values[uint8_t(text[in++])];
            if (v >= 0) {
                group = (group << 6) | uint32_t(v);
                got++;
            }
        }
        // got characters give got - 1 bytes (none for one character alone).
        group <<= 6 * (4 - got);
        for (int k = 0; k < got - 1; k++)
            text[out++] = char(group >> (16 - 8 * k));
        if (padded)
            break;
    }
    return out;
}

void base64Decode(std::string &text)
{
    text.resize(base64DecodeBytes(text.data(), text.size()));
}

void urlEncode(std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4 + 1);
    for (char ch : text) {
        uint8_t c = uint8_t(ch);
        if (keepsItself(c)) {
            out.push_back(char(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else if (c == '\n') {
            out.append("%0D%0A");
        } else {
            out.push_back('%');
            out.push_back(kHexDigits[c >> 4]);
            out.push_back(kHexDigits[c & 15]);
        }
    }
    text.swap(out);
}

void urlDecode(std::string &text)
{
    size_t in = 0, out = 0, n = text.size();
    while (in < n) {
        char c = text[in++];
        if (c == '%') {
            // A "%" with fewer than two characters after it decodes what
            // there is: a missing first digit counts 0, a missing second
            // adds nothing.
            int value = 0;
            if (in < n) {
                int hi = hexDigitValue(text[in++]);
                value = hi < 0 ? 0 : hi;
                if (in < n) {
                    int lo = hexDigitValue(text[in++]);
                    if (lo >= 0)
                        value = value * 16 + lo;
                }
            }
            if (value != '\r')
                text[out++] = char(value);
        } else if (c == '+') {
            text[out++] = ' ';
        } else if (c == '\r') {
            text[out++] = '\n';
            if (in < n && text[in] == '\n')
                in++;
        } else {
            text[out++] = c;
        }
    }
    text.resize(out);
}

void swapPathSeparators(char *path)
{
    if (path == nullptr)
        return;
    for (; *path != '\0'; path++) {
        if (*path == '/')
            *path = ':';
        else if (*path == ':')
            *path = '/';
    }
}

const char *unchangedPath(const char *path)
{
    return path;
}
