#include "core/LRBase64.h"

#include <cstdint>

namespace {

const char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const char kHexDigits[] = "0123456789ABCDEF";

// The value of a base64 character, or -1 for one outside the alphabet.
int base64Value(char c)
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

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool keepsItself(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '*' || c == '-' || c == '.' || c == '_';
}

}  // namespace

void base64Encode(std::string &text)
{
    std::string out;
    size_t n = text.size();
    out.reserve(n / 3 * 4 + n / 54 + 5);
    size_t column = 0;
    for (size_t i = 0; i < n; i += 3) {
        uint32_t group = uint32_t(uint8_t(text[i])) << 16;
        size_t bytes = n - i < 3 ? n - i : 3;
        if (bytes > 1)
            group |= uint32_t(uint8_t(text[i + 1])) << 8;
        if (bytes > 2)
            group |= uint8_t(text[i + 2]);
        out.push_back(kBase64Alphabet[(group >> 18) & 63]);
        out.push_back(kBase64Alphabet[(group >> 12) & 63]);
        out.push_back(bytes > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=');
        out.push_back(bytes > 2 ? kBase64Alphabet[group & 63] : '=');
        column += 4;
        if (column == 72) {
            out.push_back('\n');
            column = 0;
        }
    }
    text.swap(out);
}

void base64Decode(std::string &text)
{
    size_t in = 0, out = 0, n = text.size();
    bool padded = false;
    while (in < n && !padded) {
        uint32_t group = 0;
        int got = 0;
        while (got < 4) {
            if (in == n || text[in] == '=') {
                padded = true;
                break;
            }
            int v = base64Value(text[in++]);
            if (v >= 0) {
                group = (group << 6) | uint32_t(v);
                got++;
            }
        }
        // got characters give got - 1 bytes (none for one character alone).
        group <<= 6 * (4 - got);
        for (int k = 0; k < got - 1; k++)
            text[out++] = char(group >> (16 - 8 * k));
    }
    text.resize(out);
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
                int hi = hexValue(text[in++]);
                value = hi < 0 ? 0 : hi;
                if (in < n) {
                    int lo = hexValue(text[in++]);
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
