/*
 * Converts one text between cases, character sets or URL forms. Each function evaluates its
 * operand into the context, makes it text and leaves the result there. The Unicode pair shares
 * convertText, which takes the direction as a function pointer and tells its caller which operand
 * failed. The URL pair shares transformText, which works on a string copy.
 */
#include "functions/LRConversionFunctions.h"

#include <string>

#include "core/LRBase64.h"
#include "core/LRCharsets.h"
#include "script/LRExecContext.h"

LRExecStatus LRLowerFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_LOWER_ARG))
        return ES_ERROR;
    makeText(ctxt);
    ctxt.lowerCase();
    ctxt.format = VF_TEXT;
    return ES_NORMAL;
}

LRExecStatus LRToupperFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_UPPER_ARG))
        return ES_ERROR;
    makeText(ctxt);
    ctxt.upperCase();
    ctxt.format = VF_TEXT;
    return ES_NORMAL;
}

// The character set the optional language operand names; 0 without one.
static bool evalLanguage(LRExpression *language, LRExecContext &ctxt, int &charset)
{
    charset = 0;
    if (language == nullptr)
        return true;
    if (language->eval(ctxt) != ES_NORMAL)
        return false;
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    // An array given as the language counts as no language at all, not as an error.
    charset = ctxt.format == VF_ARRAY ? 0 : charsetFromName(ctxt.text);
    return true;
}

using LRUnicodeConverter = void (*)(const char *, uint32_t, char *, uint32_t, uint32_t &, int);

// Evaluates the language and then the text, and converts the text into a
// buffer of the size the conversion asks for, at least twice the text.
static LRExecStatus convertText(LRExpression *text, LRExpression *language, LRExecContext &ctxt,
                                LRUnicodeConverter convert, bool &languageFailed)
{
    int charset;
    // The language has to come first: both operands are evaluated in the same context, and the
    // text must be the value left there for the conversion.
    languageFailed = !evalLanguage(language, ctxt, charset);
    if (languageFailed || text->eval(ctxt) != ES_NORMAL)
        return ES_ERROR;
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    // A copy, so that asking the same context for an output buffer cannot disturb the input. An
    // array converts as empty text.
    std::string source(ctxt.format == VF_ARRAY ? std::string_view() : ctxt.text.view());
    uint32_t needed = 0;
    // This first run has no output room and serves only to learn the size needed; the second run
    // below writes the text and sets its real length.
    convert(source.data(), uint32_t(source.size()), nullptr, 0, needed, charset);
    // For a 5-byte text the buffer has 10 bytes, or more if the converter asks for more.
    uint32_t size = needed > 2 * source.size() ? needed : uint32_t(2 * source.size());
    char *out = ctxt.getBuffer(size);
    uint32_t length = 0;
    convert(source.data(), uint32_t(source.size()), out, size, length, charset);
    ctxt.text = LRStringRef(out, length);
    ctxt.format = VF_TEXT;
    return ES_NORMAL;
}

LRExecStatus LRUniencodeFunction::eval(LRExecContext &ctxt)
{
    bool languageFailed;
    // args[1] is null when no language was given, which evalLanguage accepts.
    if (convertText(args[0], args[1], ctxt, convertToUnicode, languageFailed) != ES_NORMAL)
        return fail(languageFailed ? E_UNIENCODE_LANGUAGE : E_UNIENCODE_TEXT);
    return ES_NORMAL;
}

LRExecStatus LRUnidecodeFunction::eval(LRExecContext &ctxt)
{
    bool languageFailed;
    if (convertText(args[0], args[1], ctxt, convertFromUnicode, languageFailed) != ES_NORMAL)
        return fail(languageFailed ? E_UNIDECODE_LANGUAGE : E_UNIDECODE_TEXT);
    return ES_NORMAL;
}

// Runs a text transformation of the URL helpers on the context's text.
static void transformText(LRExecContext &ctxt, void (*transform)(std::string &))
{
    // The transformation changes its string in place, so it gets a copy, and the result is then
    // copied back over the context's text.
    std::string text(ctxt.text.view());
    transform(text);
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

LRExecStatus LRUrlencodeFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_URLENCODE_ARG))
        return ES_ERROR;
    makeText(ctxt);
    transformText(ctxt, urlEncode);
    return ES_NORMAL;
}

LRExecStatus LRUrldecodeFunction::eval(LRExecContext &ctxt)
{
    if (!evalOperand(args[0], ctxt, E_URLDECODE_ARG))
        return ES_ERROR;
    makeText(ctxt);
    transformText(ctxt, urlDecode);
    return ES_NORMAL;
}
