/*
 * Converts values between text, numbers and encodings. An operand is evaluated into the context,
 * brought to the form the conversion needs, and replaced there by the result, so what is still
 * needed of it must be read before the result is stored. Base64 takes most care over where the
 * bytes lie, since input and output may share a buffer. The length function can skip evaluation
 * when parsing has found that its operand is a variable.
 */
#include "functions/LRTextFunctions.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/LRBase64.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "core/LRScramble.h"
#include "script/LRExecContext.h"
#include "script/LRVariableRef.h"
#include "system/LRBinary.h"

LRExecStatus LRBase64encodeFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_BASE64ENCODE_ARG))
        return ES_ERROR;
    makeText(ctxt);
    size_t n = ctxt.text.length;
    size_t needed = base64EncodedLength(n);
    // Text lengths in a context have 32 bits, so an encoding that would not fit is refused before
    // anything is allocated.
    if (needed > UINT32_MAX)
        return fail(E_BASE64ENCODE_ARG);
    // Encoding turns 3 bytes into 4, so writing over the source would overtake the reading. A
    // source in this buffer is encoded into a temporary vector and then copied back.
    if (ctxt.isOwnBuffer() || ctxt.text.ptr == ctxt.buffer) {
        // The source lies in the buffer the encoding goes to.
        std::vector<char> out(needed);
        size_t written = base64EncodeBytes(ctxt.text.ptr, n, out.data());
        ctxt.copyText(out.data(), uint32_t(written));
    } else {
        const char *source = ctxt.text.ptr;
        // The source lies elsewhere, so the encoding can go straight into the buffer. Text and
        // format are set by hand because copyText, which does so in the other branch, is not used.
        char *out = ctxt.getBuffer(uint32_t(needed));
        size_t written = base64EncodeBytes(source, n, out);
        ctxt.text = LRStringRef(out, uint32_t(written));
        ctxt.format = VF_TEXT;
    }
    return ES_NORMAL;
}

LRExecStatus LRBase64decodeFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_BASE64DECODE_ARG))
        return ES_ERROR;
    // Decoding turns 4 characters into at most 3 bytes, so it can run in place once the context
    // owns its text, and only the length changes.
    char *p = ownText(ctxt);
    if (p != nullptr)
        ctxt.text.length = uint32_t(base64DecodeBytes(p, ctxt.text.length));
    return ES_NORMAL;
}

// Evaluates a base operand of baseConvert: 2 to 36, rounded.
static bool evalBase(LRExpression *operand, LRExecContext &ctxt, uint32_t &base)
{
    if (operand->eval(ctxt) != ES_NORMAL)
        return false;
    // A text operand must read as a number; a value that is already a number goes straight to the
    // range test.
    if (ctxt.format == VF_TEXT && !ctxt.textToNumber())
        return false;
    if (ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY)
        return false;
    double x = ctxt.number;
    // The range is tested before rounding, so 15.5 becomes 16 but 1.6 is refused although it would
    // round to 2. The negated form also refuses NaN.
    if (!(x >= 2 && x <= 36))
        return false;
    base = uint32_t(x + 0.5);
    return true;
}

// Both bases are evaluated before the value, so that the context holds the value when its digits
// are read. "FF" from base 16 to base 2 accumulates 15, then 15 * 16 + 15 = 255, and is written as
// "11111111".
LRExecStatus LRBaseconvertFunction::eval(LRExecContext &ctxt)
{
    uint32_t destination, source;
    if (!evalBase(args[2], ctxt, destination))
        return fail(E_BASECONVERT_SOURCE_BASE);
    if (!evalBase(args[1], ctxt, source))
        return fail(E_BASECONVERT_DEST_BASE);
    if (!evalOperand(args[0], ctxt, E_BASECONVERT_VALUE))
        return ES_ERROR;
    makeText(ctxt);
    uint32_t a = 0;
    bool negative = false;
    std::string_view v = ctxt.text.view();
    for (char raw : v) {
        // Folding to upper case makes "ff" and "FF" the same number.
        char c = upperMacRoman(raw);
        a *= source;
        if (c >= '0' && c <= '9') {
            a += uint32_t(c - '0');
        } else if (c >= 'A' && c < char('A' + source - 10)) {
            a += uint32_t(c - 'A' + 10);
        } else if (source == 10) {
            if (c == '-')
                negative = true;
            else if (c != '+')
                return fail(E_BASECONVERT_NOT_IN_BASE, ctxt.text);
        }
    }
    // A 32-bit value needs at most 32 digits, in base 2, and the sign one more, so 40 is enough.
    char digits[40];
    int at = int(sizeof digits);
    // Remainders come out lowest digit first, so the buffer is filled from its end. The body runs
    // at least once, which gives "0" for zero.
    do {
        uint32_t d = a % destination;
        digits[--at] = char(d < 10 ? '0' + d : 'A' + d - 10);
        a /= destination;
    } while (a != 0);
    if (negative)
        digits[--at] = '-';
    ctxt.copyText(digits + at, uint32_t(sizeof digits - at));
    return ES_NORMAL;
}

LRExecStatus LRChartonumFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_CHARTONUM_ARG))
        return ES_ERROR;
    makeText(ctxt);
    const uint8_t *p = reinterpret_cast<const uint8_t *>(ctxt.text.ptr);
    uint32_t n = ctxt.text.length;
    // There is no code to give for empty text, nor for a single byte when a Unicode unit takes
    // two; the result is then empty.
    if (n == 0 || (ctxt.useUnicode && n < 2)) {
        ctxt.clear();
        return ES_NORMAL;
    }
    if (ctxt.useUnicode) {
        uint16_t unit;
        // Copied rather than read through a cast pointer, as the text need not be aligned for a
        // 16-bit read.
        memcpy(&unit, p, 2); // host order
        ctxt.setUInt(unit);
    } else {
        ctxt.setUInt(p[0]);
    }
    return ES_NORMAL;
}

LRExecStatus LRNumtocharFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_NUMTOCHAR_ARG))
        return ES_ERROR;
    if ((ctxt.format == VF_TEXT && !ctxt.textToNumber()) || ctxt.format == VF_UNDEFINED ||
        ctxt.format == VF_ARRAY)
        return fail(E_NUMTOCHAR_ARG);
    double x = ctxt.number;
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
    double r = x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5);
    // The remainder keeps the value within what int64_t can hold, and infinities and NaN become 0.
    double wrapped = std::isfinite(r) ? std::fmod(r, 4294967296.0) : 0.0;
    // Passes through int64_t because converting a negative double straight to an unsigned type is
    // undefined. -1 becomes 4294967295 and so byte 255; 321 gives byte 65, "A".
    uint32_t code = uint32_t(int64_t(wrapped));
    if (ctxt.useUnicode) {
        uint16_t unit = uint16_t(code);
        char bytes[2];
        memcpy(bytes, &unit, 2); // host order
        ctxt.copyText(bytes, 2);
    } else {
        char byte = char(code & 0xFF);
        ctxt.copyText(&byte, 1);
    }
    return ES_NORMAL;
}

// This and its counterpart below differ only in the converter and the error code they hand to
// translateText.
LRExecStatus LRIsotomacFunction::eval(LRExecContext &ctxt)
{
    return translateText(ctxt, E_ISOTOMAC_ARG, isoToMacInPlace);
}

LRExecStatus LRMactoisoFunction::eval(LRExecContext &ctxt)
{
    return translateText(ctxt, E_MACTOISO_ARG, macToIsoInPlace);
}

LRParseStatus LRLenFunction::parse(LRScanner &sp, bool the)
{
    // The operand must be parsed first, since its knownValue tells whether it is a variable.
    LRParseStatus stat = LRArgumentsFunction::parse(sp, the);
    if (stat != PS_ERROR && args[0] != nullptr && isVariableKind(args[0]->knownValue))
        knownValue = KV_LENGTH;
    return stat;
}

// The cast holds only because parse sets KV_LENGTH for variable operands alone. False means the
// variable's text could not be had, and eval then takes the ordinary path.
bool LRLenFunction::variableLength(double &out) const
{
    LRStringRef text;
    if (!static_cast<const LRVariableRef *>(args[0])->variableText(text))
        return false;
    out = text.length;
    return true;
}

// The cast is unchecked, so callers must first see that knownValue is KV_LENGTH.
bool LRExpression::knownLength(double &out) const
{
    return static_cast<const LRLenFunction *>(this)->variableLength(out);
}

LRExecStatus LRLenFunction::eval(LRExecContext &ctxt)
{
    double known;
    // The order of the test matters: knownLength may be called only once the kind is confirmed.
    if (knownValue == KV_LENGTH && knownLength(known)) {
        ctxt.setUInt(uint32_t(known));
        return ES_NORMAL;
    }
    if (!evalOperand(args[0], ctxt, E_LEN_ARG))
        return ES_ERROR;
    makeText(ctxt);
    ctxt.setUInt(ctxt.text.length);
    return ES_NORMAL;
}

LRExecStatus LRIsnumberFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_ISNUMBER_ARG))
        return ES_ERROR;
    makeText(ctxt);
    double x;
    // Only the success of the conversion counts; the number itself is dropped.
    setTruth(ctxt, stringToReal(ctxt.text, x, false) != 0);
    return ES_NORMAL;
}

LRExecStatus LRLrencryptFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_LRENCRYPT_ARG))
        return ES_ERROR;
    makeText(ctxt);
    // The text up to its first zero byte, scrambled.
    std::string_view text = ctxt.text.view();
    // Without a zero byte find gives npos, and substr then keeps the whole text.
    text = text.substr(0, text.find('\0'));
    char *scrambled = scrambleText(LRStringRef(text));
    // The scrambled text is a separate zero-terminated array owned here, so it is copied into the
    // context before being freed.
    ctxt.copyText(scrambled, uint32_t(strlen(scrambled)));
    delete[] scrambled;
    return ES_NORMAL;
}
