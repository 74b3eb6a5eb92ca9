#include "functions/LRFormatFunction.h"

#include <climits>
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

// Prints one piece with the rebuilt conversion text; false when the system
// cannot produce it.
template <typename T>
bool appendPiece(std::string &out, const std::string &spec, T value)
{
    int n = snprintf(nullptr, 0, spec.c_str(), value);
    if (n < 0 || n > kMaxPiece)
        return false;
    std::string piece(size_t(n) + 1, '\0');
    snprintf(piece.data(), piece.size(), spec.c_str(), value);
    out.append(piece.c_str()); // up to its first zero byte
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
        ok = appendPiece(out, spec + conversion, value.number);
        break;
    case 's': {
        if (!takeValue())
            return failed;
        makeText(value);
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
