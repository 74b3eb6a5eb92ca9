#include "script/LRExpression.h"

#include <cctype>
#include <cmath>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRKeywords.h"
#include "script/LROperators.h"
#include "script/LRParameter.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"

LRExpression::~LRExpression()
{
    // Chains hang down the left (1 + 2 + ...) or the right (- - x, nested
    // groups): each link is taken off before it is deleted, so deleting a
    // long chain does not recurse along it.
    while (left != nullptr && left->left != nullptr) {
        LRExpression *link = left;
        left = link->left;
        link->left = nullptr;
        delete link;
    }
    while (right != nullptr && right->right != nullptr) {
        LRExpression *link = right;
        right = link->right;
        link->right = nullptr;
        delete link;
    }
    delete left;
    delete right;
}

LRParseStatus LRExpression::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    return PS_NORMAL;
}

LRExecStatus LRExpression::eval(LRExecContext &)
{
    return ES_ERROR;
}

LRExecStatus LRExpression::evalCondition(LRExecContext &ctxt, bool &value)
{
    LRExecStatus stat = eval(ctxt);
    if (stat == ES_NORMAL)
        value = isTrueValue(ctxt);
    return stat;
}

void LRExpression::setPosition(const LRScanner &sp)
{
    sp.getNodePosition(line, column);
}

LRExecStatus LRExpression::fail(LRErrorCode code, LRStringRef token) const
{
    return execFailure(code, line, column, token);
}

LRParseStatus LRExpression::fail(LRErrorCode code, const LRScanner &sp)
{
    return parseFailure(code, sp);
}

LRParseStatus LRExpression::parseArgumentList(LRScanner &sp, LRExpression **args, uint16_t &count)
{
    setPosition(sp);
    count = 0;
    if (sp.skipToken(KT_MAIN, TT_LPAREN, 0) != PS_NORMAL) {
        return parseFailure(E_ARG_NO_LPAREN, sp);
    }
    if (sp.skipToken(KT_MAIN, TT_RPAREN, 0) == PS_NORMAL)
        return PS_NORMAL;
    while (true) {
        LRExpression *arg = nullptr;
        if (sp.parseExpression(false, false, arg) != PS_NORMAL) {
            delete arg;
            deleteArguments(args, count);
            count = 0;
            return parseFailure(E_ARG_BAD_TERM, sp);
        }
        args[count++] = arg;
        if (sp.skipToken(KT_MAIN, TT_RPAREN, 0) == PS_NORMAL)
            return PS_NORMAL;
        LRCharClass cls;
        if (count == 6 || sp.next(cls) != PS_NORMAL) {
            deleteArguments(args, count);
            count = 0;
            return parseFailure(E_ARG_NO_RPAREN, sp);
        }
        if (cls != CC_COMMA) {
            deleteArguments(args, count);
            count = 0;
            return parseFailure(E_ARG_NO_COMMA, sp);
        }
    }
}

void LRExpression::deleteArguments(LRExpression **args, uint16_t count)
{
    for (uint16_t i = 0; i < count; i++) {
        delete args[i];
        args[i] = nullptr;
    }
}

LRParseStatus LRExpression::parseFixedList(LRScanner &sp, LRExpression **args, uint16_t minCount,
                                           uint16_t maxCount, uint16_t &count)
{
    LRExpression *list[6] = {};
    if (parseArgumentList(sp, list, count) != PS_NORMAL)
        return PS_ERROR;
    if (count < minCount || count > maxCount) {
        deleteArguments(list, count);
        return PS_ERROR;
    }
    for (uint16_t i = 0; i < count; i++)
        args[i] = list[i];
    return PS_NORMAL;
}

LRParseStatus LRExpression::parseNoArguments(LRScanner &sp)
{
    uint16_t count;
    return parseFixedList(sp, nullptr, 0, 0, count);
}

// The argument of a function used with "the": "of" (or "on") and an
// expression. Without "of", a required argument is E_ARG_NO_OF and an
// optional one is simply absent.
static LRParseStatus parseOfArgument(LRScanner &sp, LRExpression *&arg, bool required, bool singleTerm)
{
    arg = nullptr;
    if (sp.skipToken(KT_MAIN, TT_OF, 0) != PS_NORMAL) {
        if (!required)
            return PS_NORMAL;
        return parseFailure(E_ARG_NO_OF, sp);
    }
    if (sp.parseExpression(singleTerm, false, arg) != PS_NORMAL) {
        delete arg;
        arg = nullptr;
        return parseFailure(E_ARG_BAD_TERM, sp);
    }
    return PS_NORMAL;
}

LRParseStatus LRExpression::parseOptionalArgument(LRScanner &sp, LRExpression *&arg, bool the)
{
    arg = nullptr;
    if (the) {
        setPosition(sp);
        return parseOfArgument(sp, arg, false, false);
    }
    uint16_t count;
    return parseFixedList(sp, &arg, 0, 1, count);
}

LRParseStatus LRExpression::parseOneArgument(LRScanner &sp, LRExpression *&arg, bool the)
{
    arg = nullptr;
    if (the) {
        setPosition(sp);
        return parseOfArgument(sp, arg, true, true);
    }
    uint16_t count;
    return parseFixedList(sp, &arg, 1, 1, count);
}

LRParseStatus LRExpression::parseOneOrTwoArguments(LRScanner &sp, LRExpression *&a, LRExpression *&b,
                                                   bool the)
{
    b = nullptr;
    if (the)
        return parseOneArgument(sp, a, true);
    LRExpression *args[2] = {};
    uint16_t count;
    if (parseFixedList(sp, args, 1, 2, count) != PS_NORMAL)
        return PS_ERROR;
    a = args[0];
    b = args[1];
    return PS_NORMAL;
}

LRParseStatus LRExpression::parseTwoArguments(LRScanner &sp, LRExpression *&a, LRExpression *&b)
{
    LRExpression *args[2] = {};
    uint16_t count;
    if (parseFixedList(sp, args, 2, 2, count) != PS_NORMAL)
        return PS_ERROR;
    a = args[0];
    b = args[1];
    return PS_NORMAL;
}

LRParseStatus LRExpression::parseTwoOrThreeArguments(LRScanner &sp, LRExpression *&a,
                                                     LRExpression *&b, LRExpression *&c)
{
    LRExpression *args[3] = {};
    uint16_t count;
    if (parseFixedList(sp, args, 2, 3, count) != PS_NORMAL)
        return PS_ERROR;
    a = args[0];
    b = args[1];
    c = args[2];
    return PS_NORMAL;
}

LRParseStatus LRExpression::parseThreeArguments(LRScanner &sp, LRExpression *&a, LRExpression *&b,
                                                LRExpression *&c)
{
    LRExpression *args[3] = {};
    uint16_t count;
    if (parseFixedList(sp, args, 3, 3, count) != PS_NORMAL)
        return PS_ERROR;
    a = args[0];
    b = args[1];
    c = args[2];
    return PS_NORMAL;
}

LRParseStatus LRExpression::parseFourOrFiveArguments(LRScanner &sp, LRExpression *args[5],
                                                     uint16_t &count)
{
    return parseFixedList(sp, args, 4, 5, count);
}

LRParseStatus LRExpression::parseSixArguments(LRScanner &sp, LRExpression *args[6])
{
    uint16_t count;
    return parseFixedList(sp, args, 6, 6, count);
}

LRParseStatus LRExpression::parseCallParameters(LRScanner &sp, LRParameter *&params)
{
    setPosition(sp);
    params = nullptr;
    if (sp.skipToken(KT_MAIN, TT_LPAREN, 0) != PS_NORMAL) {
        return parseFailure(E_ARG_NO_LPAREN, sp);
    }
    if (sp.skipToken(KT_MAIN, TT_RPAREN, 0) == PS_NORMAL)
        return PS_NORMAL;
    LRParameter **tail = &params;
    while (true) {
        LRParameter *p = new LRParameter;
        *tail = p;
        tail = &p->next;
        if (p->parse(sp) != PS_NORMAL) {
            return parseFailure(E_ARG_BAD_TERM, sp);
        }
        if (sp.skipToken(KT_MAIN, TT_RPAREN, 0) == PS_NORMAL)
            return PS_NORMAL;
        LRCharClass cls;
        if (sp.next(cls) != PS_NORMAL) {
            return parseFailure(E_ARG_NO_RPAREN, sp);
        }
        if (cls != CC_COMMA) {
            return parseFailure(E_ARG_NO_COMMA, sp);
        }
        // A ")" right after a comma makes one more, empty parameter.
        if (sp.skipToken(KT_MAIN, TT_RPAREN, 0) == PS_NORMAL) {
            *tail = new LRParameter;
            return PS_NORMAL;
        }
    }
}

// Whether a text may be read as a number in a comparison: after blanks, a
// digit, a point or a sign (empty text never is).
static bool startsLikeNumber(std::string_view t)
{
    size_t i = 0;
    while (i < t.size() && isspace((unsigned char)t[i]))
        i++;
    if (i == t.size())
        return false;
    char c = t[i];
    return isdigit((unsigned char)c) || c == '.' || c == '+' || c == '-';
}

// Whether a value takes part in a comparison as a number.
static bool comparesAsNumber(LRExecContext &ctxt)
{
    if (ctxt.format != VF_TEXT)
        return ctxt.format != VF_UNDEFINED && ctxt.format != VF_ARRAY;
    return startsLikeNumber(ctxt.text.view()) && ctxt.textToNumber();
}

// Two texts, byte by byte, in any case unless caseSensitive.
static int16_t compareTexts(std::string_view a, std::string_view b, bool caseSensitive)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x == y)
            continue;
        if (!caseSensitive) {
            x = lowerMacRoman(x);
            y = lowerMacRoman(y);
            if (x == y)
                continue;
        }
        return int16_t(int(x) - int(y));
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

LRExecStatus LRExpression::compareEvaluated(LRExecContext &ctxt, int16_t &result)
{
    if (operandTooDeep(*this) || left->eval(ctxt) != ES_NORMAL) {
        return fail(E_COMPARE_LEFT);
    }
    // A right operand whose number is known needs no context of its own
    // when the left is a number too.
    double known;
    if (right->knownNumber(known) && comparesAsNumber(ctxt)) {
        result = compareNumbers(ctxt.number, known);
        return ES_NORMAL;
    }
    // A quoted text that cannot be a number compares as text, with no
    // context of its own.
    const LRStringRef *quoted = right->knownText();
    if (quoted != nullptr && !startsLikeNumber(quoted->view())) {
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        result = compareTexts(ctxt.text.view(), quoted->view(), ctxt.caseSensitive);
        return ES_NORMAL;
    }
    // The left text may be a view of a variable's value, which the right
    // operand's calls can change or free (the result, a global): it is
    // the context's own first.
    if (ctxt.format != VF_NUMBER)
        ctxt.grabText();
    LRExecContext other(ctxt);
    if (right->eval(other) != ES_NORMAL) {
        return fail(E_COMPARE_RIGHT);
    }
    if (comparesAsNumber(ctxt) && comparesAsNumber(other)) {
        result = compareNumbers(ctxt.number, other.number);
        return ES_NORMAL;
    }
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    if (other.format == VF_NUMBER)
        other.numberToText();
    result = compareTexts(ctxt.text.view(), other.text.view(), ctxt.caseSensitive);
    return ES_NORMAL;
}

LRExecStatus LRLiteral::eval(LRExecContext &ctxt)
{
    ctxt.text = text;
    if (number == LRnonumber) {
        ctxt.format = VF_TEXT;
    } else {
        ctxt.number = number;
        ctxt.format = VF_BOTH;
    }
    return ES_NORMAL;
}

LRParseStatus LRStringLiteral::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    return PS_NORMAL;
}

LRExecStatus LRStringLiteral::eval(LRExecContext &ctxt)
{
    ctxt.text = text;
    ctxt.format = VF_TEXT;
    return ES_NORMAL;
}

LRExecStatus LRChainOperator::eval(LRExecContext &ctxt)
{
    // Down to the lowest link, then up again along the parent links.
    LRChainOperator *link = this;
    while (link->left != nullptr && link->left->parent == link) {
        LRChainOperator *lower = link->left->asChain();
        if (lower == nullptr)
            break;
        link = lower;
    }
    LRExecStatus stat;
    double known;
    if (link->left == nullptr) {
        stat = link->combine(ctxt, false);
    } else if (link->takesNumbers() && link->left->knownNumber(known)) {
        // A literal or a variable holding a number is not fetched.
        setNumberValue(ctxt, known);
        stat = link->combine(ctxt, true);
    } else if (operandTooDeep(*link) || link->left->eval(ctxt) != ES_NORMAL) {
        link->leftFailed();
        stat = ES_ERROR;
    } else {
        stat = link->combine(ctxt, true);
    }
    while (link != this) {
        link = static_cast<LRChainOperator *>(link->parent);
        if (stat == ES_NORMAL)
            stat = link->combine(ctxt, true);
        else
            link->leftFailed();
    }
    return stat;
}

void LRConcatenation::leftFailed()
{
    fail(leftCode);
}

LRExecStatus LRConcatenation::combine(LRExecContext &ctxt, bool hasLeft)
{
    if (!hasLeft)
        return fail(leftCode);
    // An array counts as the empty text.
    if (ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY)
        ctxt.clear();
    ctxt.grabText();
    // A quoted text, or the text a variable holds, is appended as it
    // stands.
    const LRStringRef *quoted = right != nullptr ? right->knownText() : nullptr;
    LRStringRef held;
    if (quoted != nullptr ||
        (right != nullptr && isVariableKind(right->knownValue) &&
         static_cast<const LRVariableRef *>(right)->variableText(held))) {
        if (!ctxt.appendText(quoted != nullptr ? *quoted : held, separator, false))
            return fail(rightCode);
        return ES_NORMAL;
    }
    // A variable holding a number alone: its text in the number format,
    // made in a buffer kept for it rather than in a context of its own.
    double number;
    if (right != nullptr && isVariableKind(right->knownValue) &&
        static_cast<const LRVariableRef *>(right)->variableNumberAlone(number) && number != LRnonumber) {
        static char *digits = nullptr;
        static uint32_t digitsSize = 0;
        uint32_t n = formatReal(digits, digitsSize, number, ctxt.numberWidth, ctxt.maxDecimals, ctxt.minDecimals);
        if (!ctxt.appendText(LRStringRef(digits, n), separator, false))
            return fail(rightCode);
        return ES_NORMAL;
    }
    LRExecContext other(ctxt);
    other.text = LRStringRef();
    other.format = VF_TEXT;
    if (right != nullptr) {
        if (right->eval(other) != ES_NORMAL) {
            return fail(rightCode);
        }
        if (other.format == VF_NUMBER)
            other.numberToText();
        else if (other.format == VF_UNDEFINED || other.format == VF_ARRAY)
            other.text = LRStringRef();
    }
    // A result too long to hold, or no memory for it, fails as the right
    // operand.
    if (!ctxt.appendText(other.text, separator, false))
        return fail(rightCode);
    return ES_NORMAL;
}

LRComma::LRComma() : LRConcatenation(SEP_COMMA, E_CONCAT_NO_LEFT, E_CONCAT_NO_RIGHT) {}

bool evalTextCopy(LRExpression *e, LRExecContext &ctxt, std::string &out)
{
    if (!LRChunk::evalText(e, ctxt))
        return false;
    out.assign(ctxt.text.view());
    return true;
}
