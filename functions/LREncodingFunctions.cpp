/*
 * Packs values into binary text and unpacks them again, both steered by a template of letters with
 * optional counts. nextField cuts the template into fields, and unitSize separates the numeric
 * letters from the text, bit and digit ones. Encoding walks the fields and the value parameters
 * side by side, collecting output in one string. Decoding walks the fields, a position in the data
 * and the variable parameters, storing each piece as it goes; it then clears the variables left
 * over and answers how many values were stored.
 */
#include "functions/LREncodingFunctions.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/LRBase64.h"
#include "script/LRExecContext.h"
#include "script/LRParameter.h"
#include "script/LRVariableRef.h"

namespace {

// The largest output binaryEncode builds; a field that would go beyond it
// is refused instead of exhausting memory.
constexpr size_t kMaxOutput = size_t(1) << 30;

// One field of a template: a letter and its count.
struct Field {
    char letter;
    bool star;       // "*"
    uint32_t count;  // 1 when no count is written; saturates
};

// Reads the next field; false at the end of the template.
bool nextField(std::string_view tmpl, size_t &at, Field &field)
{
    if (at >= tmpl.size())
        return false;
    // "a12" gives the letter a with count 12, "s*" gives s with star set, and "cc" gives two
    // fields of count 1. The letter is not checked here; that is left to the callers.
    field.letter = tmpl[at++];
    field.star = false;
    field.count = 1;
    if (at < tmpl.size() && tmpl[at] == '*') {
        field.star = true;
        at++;
    } else if (at < tmpl.size() && tmpl[at] >= '0' && tmpl[at] <= '9') {
        uint64_t n = 0;
        while (at < tmpl.size() && tmpl[at] >= '0' && tmpl[at] <= '9') {
            // Capping n at every digit keeps the next multiplication well within 64 bits, however
            // many digits follow.
            n = n * 10 + uint64_t(tmpl[at++] - '0');
            if (n > UINT32_MAX)
                n = UINT32_MAX;
        }
        field.count = uint32_t(n);
    }
    return true;
}

// The template text up to its first zero byte.
std::string templateText(LRExecContext &ctxt)
{
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    std::string_view t = ctxt.format == VF_ARRAY ? std::string_view() : ctxt.text.view();
    size_t zero = t.find('\0');
    return std::string(zero == std::string_view::npos ? t : t.substr(0, zero));
}

// Bytes per value of the numeric letters; 0 for the others.
int unitSize(char letter)
{
    switch (letter) {
    case 'c':
    case 'C':
        return 1;
    case 's':
    case 'S':
    case 'n':
        return 2;
    case 'i':
    case 'I':
    case 'N':
    case 'f':
        return 4;
    case 'd':
        return 8;
    default:
        return 0;
    }
}

// A double cut to its low 32 bits (two's complement).
uint32_t low32(double x)
{
    if (!std::isfinite(x))
        return 0;
    // fmod brings the value within the range of int64_t, so the cast is defined; the second cast
    // then wraps. 4294967297 becomes 1, and -1 becomes 4294967295.
    return uint32_t(int64_t(std::fmod(x, 4294967296.0)));
}

void appendUnit(std::string &out, const void *bytes, int n, bool bigEndian)
{
    const char *p = static_cast<const char *>(bytes);
    // For 258 the low bytes are 02 01: the letter n writes them as 01 02, and s as 02 01.
    if (bigEndian)
        for (int k = n - 1; k >= 0; k--)
            out.push_back(p[k]);
    else
        out.append(p, size_t(n)); // host order: little-endian
}

// Appends one value of a numeric letter.
void appendNumber(std::string &out, char letter, double x)
{
    if (letter == 'f') {
        float f = float(x);
        out.append(reinterpret_cast<const char *>(&f), 4);
        return;
    }
    if (letter == 'd') {
        out.append(reinterpret_cast<const char *>(&x), 8);
        return;
    }
    uint32_t v;
    // Unsigned letters turn negative values into 0. The others round halves away from zero, so
    // -2.5 gives -3. Values too large for the unit lose their high bytes: 300 as c is stored as
    // 44.
    if (letter == 'C' || letter == 'S' || letter == 'I')
        v = x < 0 ? 0 : low32(std::trunc(x + 0.5));
    else
        v = low32(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5));
    uint8_t le[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    appendUnit(out, le, unitSize(letter), letter == 'n' || letter == 'N');
}

// Fills bits (b, B) or nibbles (h, H) of a field; false for a bad character.
bool appendBitsOrDigits(std::string &out, char letter, std::string_view v, uint32_t count)
{
    bool bits = letter == 'b' || letter == 'B';
    size_t perByte = bits ? 8 : 2;
    size_t first = out.size();
    // Rounds up to whole bytes, so 10 bits or 3 digits take 2 bytes or 2 bytes respectively. They
    // start as zero, which is what positions beyond the end of the text keep.
    out.append((size_t(count) + perByte - 1) / perByte, '\0');
    size_t used = count < v.size() ? count : v.size();
    for (size_t i = 0; i < used; i++) {
        uint8_t &byte = reinterpret_cast<uint8_t &>(out[first + i / perByte]);
        if (bits) {
            if (v[i] != '0' && v[i] != '1')
                return false;
            // B fills from the highest bit and b from the lowest: a lone "1" gives 0x80 or 0x01.
            if (v[i] == '1')
                byte |= uint8_t(letter == 'B' ? 0x80 >> (i % 8) : 1 << (i % 8));
        } else {
            int d = hexDigitValue(v[i]);
            if (d < 0)
                return false;
            // H puts the first digit of a pair in the high half, h in the low half: "1f" becomes
            // 0x1F or 0xF1.
            bool high = (i % 2 == 0) == (letter == 'H');
            byte |= uint8_t(high ? d << 4 : d);
        }
    }
    return true;
}

} // namespace

LRExecStatus LRBinaryencodeFunction::eval(LRExecContext &ctxt)
{
    if (params->eval(ctxt) != ES_NORMAL)
        return fail(E_BINARYENCODE_NO_FORMAT);
    std::string tmpl = templateText(ctxt);
    std::string out;
    LRParameter *next = params->next;
    LRExecStatus stat = ES_NORMAL;
    size_t at = 0;
    Field field;
    // Values are evaluated in a context of their own, apart from the one that receives the result.
    LRExecContext value(ctxt);
    // Evaluates the next value parameter into value.
    auto takeValue = [&]() {
        if (next == nullptr || next->eval(value) != ES_NORMAL)
            return false;
        next = next->next;
        return true;
    };
    while (stat == ES_NORMAL && nextField(tmpl, at, field)) {
        // A zero count writes nothing but still uses up its parameter, without evaluating it.
        if (!field.star && field.count == 0) {
            if (next != nullptr)
                next = next->next;
            continue;
        }
        // The value is taken before the letter is looked at, so even x, which ignores its content,
        // needs one.
        if (!takeValue()) {
            stat = fail(E_BINARYENCODE_FORMAT);
            break;
        }
        int unit = unitSize(field.letter);
        if (unit > 0) {
            // A star on a numeric letter means one value, not all the remaining ones.
            uint32_t values = field.star ? 1 : field.count;
            for (uint32_t k = 0; k < values; k++) {
                // The first value was already taken above, so only later rounds fetch another.
                if (k > 0 && !takeValue()) {
                    stat = fail(E_BINARYENCODE_FORMAT);
                    break;
                }
                // The order of the tests matters: textToNumber runs only for text, and it converts
                // value in place so that value.number can be used below.
                if (value.format == VF_ARRAY || value.format == VF_UNDEFINED ||
                    (value.format == VF_TEXT && !value.textToNumber())) {
                    stat = fail(E_BINARYENCODE_VALUE, value.format == VF_TEXT ? value.text : LRStringRef());
                    break;
                }
                if (out.size() + size_t(unit) > kMaxOutput) {
                    stat = fail(E_BINARYENCODE_VALUE);
                    break;
                }
                appendNumber(out, field.letter, value.number);
            }
            // The breaks above leave only the inner loop; it is the loop condition on stat that
            // ends the encoding after a failure.
            continue;
        }
        makeText(value);
        std::string_view v = value.text.view();
        uint32_t count = field.star ? uint32_t(v.size()) : field.count;
        // Checked before anything is appended. For bits and digits, count is in characters and so
        // larger than the bytes they fill, which makes the limit stricter there.
        if (out.size() + count > kMaxOutput) {
            stat = fail(E_BINARYENCODE_VALUE);
            break;
        }
        switch (field.letter) {
        case 'a':
        case 'A': {
            // "a5" with the value abc gives abc and two zero bytes, "A5" gives abc and two spaces,
            // and "a2" gives ab.
            size_t used = count < v.size() ? count : v.size();
            out.append(v.substr(0, used));
            out.append(count - used, field.letter == 'a' ? '\0' : ' ');
            break;
        }
        case 'b':
        case 'B':
        case 'h':
        case 'H':
            if (!appendBitsOrDigits(out, field.letter, v, count))
                stat = fail(E_BINARYENCODE_VALUE, value.text);
            break;
        case 'x':
            out.append(count, '\0');
            break;
        default:
            stat = fail(E_BINARYENCODE_VALUE);
            break;
        }
    }
    // Runs after a failure too, leaving in the context the output built up to that point.
    ctxt.copyText(out.data(), uint32_t(out.size()));
    return stat;
}

namespace {

// Reads one unit of a numeric letter.
double readNumber(char letter, const uint8_t *p)
{
    if (letter == 'f') {
        float f;
        // Copied bytewise because a field can begin at any offset, which need not suit the
        // alignment of a float or double.
        memcpy(&f, p, 4);
        return f;
    }
    if (letter == 'd') {
        double d;
        memcpy(&d, p, 8);
        return d;
    }
    int n = unitSize(letter);
    bool bigEndian = letter == 'n' || letter == 'N';
    uint32_t v = 0;
    // Builds the value from its lowest byte up. The bytes 01 02 read as n give 258, and read as s
    // give 513.
    for (int k = 0; k < n; k++)
        v |= uint32_t(p[bigEndian ? n - 1 - k : k]) << (8 * k);
    // The narrowing casts restore the sign: a byte 0xFF is -1 as c but 255 as C, which takes the
    // default branch.
    switch (letter) {
    case 'c':
        return int8_t(v);
    case 's':
    case 'n':
        return int16_t(v);
    case 'i':
    case 'N':
        return int32_t(v);
    default:
        return v;
    }
}

bool knownLetter(char letter)
{
    return unitSize(letter) > 0 || letter == 'a' || letter == 'A' || letter == 'b' ||
           letter == 'B' || letter == 'h' || letter == 'H' || letter == 'x';
}

// Stores a text or a number into a variable.
void storeText(LRVariableRef *ref, LRExecContext &ctxt, std::string_view text)
{
    // Works on a copy of the context, so storing a value does not alter the one the function is
    // running in.
    LRExecContext v(ctxt);
    v.copyText(text.data(), uint32_t(text.size()));
    ref->set(v, false);
}

void storeNumber(LRVariableRef *ref, LRExecContext &ctxt, double x)
{
    LRExecContext v(ctxt);
    v.number = x;
    v.format = VF_NUMBER;
    ref->set(v, false);
}

// Bits (b, B) or lower-case digits (h, H) of the bytes.
std::string bitsOrDigits(char letter, const uint8_t *p, uint32_t count)
{
    static const char digits[] = "0123456789abcdef";
    // The caller must have checked that the bytes hold count bits or digits; there is no bounds
    // check here.
    std::string s(count, '0');
    for (uint32_t i = 0; i < count; i++) {
        switch (letter) {
        case 'b':
            // The byte 0x05 reads as "10100000" with b and as "00000101" with B.
            s[i] = (p[i / 8] >> (i % 8)) & 1 ? '1' : '0';
            break;
        case 'B':
            s[i] = (p[i / 8] << (i % 8)) & 0x80 ? '1' : '0';
            break;
        case 'h':
            // The byte 0x1F reads as "f1" with h and as "1f" in the default branch, matching the
            // order used in encoding.
            s[i] = digits[i % 2 == 0 ? p[i / 2] & 15 : p[i / 2] >> 4];
            break;
        default:
            s[i] = digits[i % 2 == 0 ? p[i / 2] >> 4 : p[i / 2] & 15];
            break;
        }
    }
    return s;
}

} // namespace

LRExecStatus LRBinarydecodeFunction::eval(LRExecContext &ctxt)
{
    if (params->eval(ctxt) != ES_NORMAL)
        return fail(E_BINARYDECODE_NO_VARIABLE);
    std::string tmpl = templateText(ctxt);
    LRParameter *dataParam = params->next;
    if (dataParam == nullptr || dataParam->eval(ctxt) != ES_NORMAL)
        return fail(E_BINARYDECODE_VARIABLE);
    makeText(ctxt);
    // A copy: storing into a variable may change the text being read.
    std::string data(ctxt.text.view());
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(data.data());
    uint64_t length = data.size(), p = 0;
    uint32_t stored = 0;
    LRParameter *next = dataParam->next;
    size_t at = 0;
    Field field;
    // Ends with the data as well as with the template, so empty data stores nothing and every
    // variable is cleared below.
    while (p < length && nextField(tmpl, at, field)) {
        if (!field.star && field.count == 0 && field.letter != '@')
            continue;
        uint64_t r = length - p;
        if (field.letter == 'x') {
            // Skipping stops at the end of the data when the count is larger than what is left.
            // The field also passes over one variable, which keeps its value.
            p = field.star || field.count > r ? length : p + field.count;
            if (next != nullptr)
                next = next->next;
            continue;
        }
        if (!knownLetter(field.letter))
            return fail(E_BINARYDECODE_DATA);
        LRVariableRef *ref = next != nullptr ? next->getVariable() : nullptr;
        if (ref == nullptr)
            return fail(E_BINARYDECODE_FORMAT);
        const uint8_t *here = bytes + p;
        switch (field.letter) {
        case 'a':
        case 'A': {
            uint64_t n = field.star ? r : field.count;
            // When fewer bytes remain than asked for, nothing is stored and p stays put, so the
            // next field reads from the same place.
            if (r >= n) {
                std::string_view t(data.data() + p, size_t(n));
                // Trailing spaces and zero bytes are dropped from the stored text only: "A5" over
                // ab and three spaces stores ab, yet p still moves by 5.
                if (field.letter == 'A')
                    while (!t.empty() && (t.back() == ' ' || t.back() == '\0'))
                        t.remove_suffix(1);
                storeText(ref, ctxt, t);
                stored++;
                p += n;
            }
            break;
        }
        case 'b':
        case 'B':
        case 'h':
        case 'H': {
            uint64_t perByte = field.letter == 'b' || field.letter == 'B' ? 8 : 2;
            // A star takes all that is left: 3 bytes give 24 bits or 6 digits.
            uint64_t n = field.star ? perByte * r : field.count;
            if (perByte * r >= n) {
                storeText(ref, ctxt, bitsOrDigits(field.letter, here, uint32_t(n)));
                stored++;
                // A partly used byte counts as consumed, so 10 bits move p by 2 and the next field
                // starts on a fresh byte.
                p += (n + perByte - 1) / perByte;
            }
            break;
        }
        default: {
            uint64_t unit = uint64_t(unitSize(field.letter));
            uint32_t values = field.star ? 1 : field.count;
            for (uint32_t k = 0; k < values; k++) {
                if (k > 0) {
                    // Each further value of the field goes to its own variable. The last one used
                    // is passed over after the switch, as for the other letters.
                    next = next->next;
                    ref = next != nullptr ? next->getVariable() : nullptr;
                    if (ref == nullptr)
                        return fail(E_BINARYDECODE_VARIABLE);
                }
                // Too few bytes for a whole unit: the variable is cleared, and moving p to the end
                // stops the outer loop, so the leftover bytes are never read.
                if (length - p < unit) {
                    ref->clear();
                    p = length;
                    break;
                }
                storeNumber(ref, ctxt, readNumber(field.letter, bytes + p));
                stored++;
                p += unit;
            }
            break;
        }
        }
        next = next->next;
    }
    // Variables the template or the data did not reach are cleared, so that they do not keep
    // values from an earlier call.
    for (; next != nullptr; next = next->next) {
        LRVariableRef *ref = next->getVariable();
        if (ref == nullptr)
            return fail(E_BINARYDECODE_VARIABLE);
        ref->clear();
    }
    ctxt.setUInt(stored);
    return ES_NORMAL;
}
