#include "functions/LRFormatFunction.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/LRBase64.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"

namespace {


// The longest piece one conversion may produce; a width or precision that
// asks for more is refused rather than exhausting memory.
constexpr int kMaxPiece = 1 << 28;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Turns the escape at t[i] (a backslash) into one byte and answers where
// scanning resumes. Nothing is read beyond the template.
size_t appendEscape(const std::string &t, size_t i, std::string &out)
{
    size_t n = t.size();
    if (i + 1 >= n)
        return n; // a backslash at the very end adds nothing
    char c = t[i + 1];
    // The characters that stand for themselves or for a control character.
    static const char simple[] = "\"\"''??\\\\a\ab\bf\fn\nr\rt\tv\v";
    for (const char *p = simple; *p != '\0'; p += 2)
        if (*p == c) {
            out.push_back(p[1]);
            return i + 2;
        }
    switch (c) {
    case 'x': {
        size_t j = i + 2;
        if (j < n && hexDigitValue(t[j]) >= 0) {
            int value = hexDigitValue(t[j++]);
            if (j < n && hexDigitValue(t[j]) >= 0)
                value = value * 16 + hexDigitValue(t[j++]);
            out.push_back(char(value));
            return j;
        }
        // No digit: a zero byte, and the character after the x is dropped.
        out.push_back('\0');
        return j < n ? j + 1 : n;
    }
    default:
        break;
    }
    if (isDigit(c)) {
        size_t j = i + 1;
        unsigned value = 0;
        for (int k = 0; k < 3 && j < n && isDigit(t[j]); k++, j++)
            value = (value * 8 + unsigned(t[j] - '0')) & 0xFF;
        out.push_back(char(value));
        return j;
    }
    out.push_back('\0');
    return i + 2;
}

// Reads decimal digits at t[j], saturating.
uint32_t readCount(const std::string &t, size_t &j)
{
    uint64_t v = 0;
    while (j < t.size() && isDigit(t[j])) {
        v = v * 10 + uint64_t(t[j++] - '0');
        if (v > INT_MAX)
            v = INT_MAX;
    }
    return uint32_t(v);
}

// Prints one piece with the rebuilt conversion text straight into the
// output, up to its first zero byte; false when the system cannot produce
// it. Only a piece longer than the first guess is printed a second time.
template <typename T>
bool appendPiece(std::string &out, const std::string &spec, T value)
{
    const size_t at = out.size(), room = 128;
    out.resize(at + room);
    int n = snprintf(out.data() + at, room, spec.c_str(), value);
    if (n < 0 || n > kMaxPiece) {
        out.resize(at);
        return false;
    }
    if (size_t(n) >= room) {
        out.resize(at + size_t(n) + 1);
        snprintf(out.data() + at, size_t(n) + 1, spec.c_str(), value);
    }
    out.resize(at + strnlen(out.data() + at, size_t(n)));
    return true;
}

// The longest width and precision the direct printing of numbers takes on.
constexpr int32_t kDirectLimit = 500;

// A number for %f, %e, %g, %E or %G with no flag but "-", through the C++
// library's exact conversion, which gives printf's digits; padded with
// spaces to the width. false, with nothing added, when the number is not
// finite or the piece is too wide: printf then prints it.
bool appendReal(std::string &out, double x, char conversion, int32_t precision, int32_t width, bool left)
{
    if (!std::isfinite(x) || precision > kDirectLimit || width < 0 || width > kDirectLimit)
        return false;
    char digits[2 * kDirectLimit + 320];
    std::chars_format style = conversion == 'f'                       ? std::chars_format::fixed
                              : conversion == 'e' || conversion == 'E' ? std::chars_format::scientific
                                                                       : std::chars_format::general;
    std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, x, style, precision);
    if (r.ec != std::errc())
        return false;
    size_t n = size_t(r.ptr - digits);
    if (conversion == 'E' || conversion == 'G') {
        for (size_t k = 0; k < n; k++)
            digits[k] = digits[k] == 'e' ? 'E' : digits[k];
    }
    size_t pad = size_t(width) > n ? size_t(width) - n : 0;
    if (!left)
        out.append(pad, ' ');
    out.append(digits, n);
    if (left)
        out.append(pad, ' ');
    return true;
}

} // namespace

// Appends the conversion that starts at t[i] (a "%") and answers where
// scanning resumes; npos after an error. Values come from takeValue.
size_t LRFormatFunction::convert(const std::string &t, size_t i, std::string &out,
                                 LRParameter *&next, LRExecContext &value)
{
    const size_t failed = std::string::npos;
    auto takeValue = [&]() {
        if (next == nullptr || next->eval(value) != ES_NORMAL) {
            fail(E_FORMAT_BAD);
            return false;
        }
        next = next->next;
        return true;
    };
    // The getters add their own codes, this function's code included.
    auto takeInt = [&](int32_t &v) { return takeValue() && value.getInt(v, line, column, E_FORMAT_BAD); };

    size_t n = t.size();
    std::string spec = "%";
    size_t j = i + 1;
    while (j < n && t[j] != '\0' && strchr(" #+-0", t[j]) != nullptr)
        spec.push_back(t[j++]);
    // No flag, or only "-": numbers and texts can be printed directly.
    const bool noFlags = spec.size() == 1, onlyLeft = noFlags || spec == "%-";
    int32_t width = 0;
    if (j < n && t[j] == '*') {
        j++;
        if (!takeInt(width))
            return failed;
    } else {
        width = int32_t(readCount(t, j));
    }
    // A piece wider than the limit is refused before anything prints it.
    if (width > kMaxPiece || width < -kMaxPiece) {
        fail(E_FORMAT_BAD);
        return failed;
    }
    if (width != 0)
        spec += std::to_string(width);
    int32_t precisionGiven = -1;
    if (j < n && t[j] == '.') {
        j++;
        spec.push_back('.');
        uint32_t precision = 0;
        if (j < n && t[j] == '*') {
            j++;
            if (!takeValue() || !value.getUInt(precision, line, column, E_FORMAT_BAD))
                return failed;
            if (precision > INT_MAX)
                precision = INT_MAX;
        } else {
            precision = readCount(t, j);
        }
        if (precision > uint32_t(kMaxPiece)) {
            fail(E_FORMAT_BAD);
            return failed;
        }
        if (precision != 0)
            spec += std::to_string(precision);
        precisionGiven = int32_t(precision);
    }
    bool isShort = false;
    while (j < n && (t[j] == 'l' || t[j] == 'h')) {
        isShort = isShort || t[j] == 'h';
        j++;
    }
    // A "%" at the very end, or an unknown conversion character.
    if (j >= n || t[j] == '\0' || strchr("dicouxXeEfgGs", t[j]) == nullptr) {
        fail(E_FORMAT_BAD);
        return failed;
    }
    char conversion = t[j] == 'i' ? 'd' : t[j];
    bool ok;
    switch (conversion) {
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        if (!takeValue())
            return failed;
        if (value.format == VF_ARRAY || value.format == VF_UNDEFINED ||
            (value.format == VF_TEXT && !value.textToNumber())) {
            fail(E_FORMAT_BAD);
            return failed;
        }
        ok = (onlyLeft && appendReal(out, value.number, conversion, precisionGiven < 0 ? 6 : precisionGiven,
                                     width, !noFlags)) ||
             appendPiece(out, spec + conversion, value.number);
        break;
    case 's': {
        if (!takeValue())
            return failed;
        makeText(value);
        if (spec == "%") { // no flag, width or precision: the text up to its first zero byte
            const void *zero = value.text.length > 0 ? memchr(value.text.ptr, 0, value.text.length) : nullptr;
            out.append(value.text.view().substr(0, zero != nullptr ? static_cast<const char *>(zero) - value.text.ptr
                                                                  : value.text.length));
            ok = true;
            break;
        }
        std::string s(value.text.view());
        ok = appendPiece(out, spec + 's', s.c_str());
        break;
    }
    case 'c': {
        int32_t v;
        if (!takeInt(v))
            return failed;
        ok = appendPiece(out, spec + 'c', int(v));
        break;
    }
    default: {
        int32_t v;
        if (!takeInt(v))
            return failed;
        if (isShort)
            ok = appendPiece(out, spec + 'h' + conversion, int(int16_t(v)));
        else
            ok = appendPiece(out, spec + conversion, int(v));
        break;
    }
    }
    if (!ok) {
        fail(E_FORMAT_BAD);
        return failed;
    }
    return j + 1;
}

LRExecStatus LRFormatFunction::eval(LRExecContext &ctxt)
{
    if (params->eval(ctxt) != ES_NORMAL)
        return fail(E_FORMAT_BAD);
    makeText(ctxt);
    std::string t(ctxt.text.view());
    size_t zero = t.find('\0');
    if (zero != std::string::npos)
        t.resize(zero);

    std::string out;
    LRParameter *next = params->next;
    LRExecContext value(ctxt);
    LRExecStatus stat = ES_NORMAL;
    size_t i = 0, n = t.size();
    while (i < n) {
        char c = t[i];
        if (c == '\\') {
            i = appendEscape(t, i, out);
        } else if (c != '%') {
            size_t j = i;
            while (j < n && t[j] != '%' && t[j] != '\\')
                j++;
            out.append(t, i, j - i);
            i = j;
        } else if (i + 1 < n && t[i + 1] == '%') {
            out.push_back('%');
            i += 2;
        } else {
            i = convert(t, i, out, next, value);
            if (i == std::string::npos) {
                stat = ES_ERROR;
                break;
            }
        }
    }
    ctxt.copyText(out.data(), uint32_t(out.size()));
    return stat;
}
