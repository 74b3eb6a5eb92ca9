/*
 * Parses and evaluates the operators written with is and there is: equality, type checks,
 * containment, membership among chunks, a point within a rectangle, and the existence of objects,
 * files, folders and processes. Parsing settles the form and tells the caller whether a right
 * operand is still to be read: PS_NORMAL when it is, PS_OPERAND_READ when the operator has taken
 * all it needs. Evaluation then branches on what parsing stored and leaves a boolean in the
 * context. Negated forms share the code of the plain ones and flip the result at the end.
 */
#include "script/LRIsOperators.h"

#include <cmath>
#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "script/LRTextSearch.h"
#include "script/LRCallGate.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRFunctionList.h"
#include "script/LRKeywords.h"
#include "script/LROperators.h"
#include "script/LRVariableRef.h"
#include "script/LRScanner.h"
#include "script/LRValueChecks.h"

namespace {

// These are the numbers that the plural chunk words carry in the KT_MAIN keyword table. parse
// copies such a number into chunkType, so the two must agree.
constexpr int kCharacterChunk = 61;
constexpr int kTokenChunk = 60;
constexpr int kLineChunk = 57;
constexpr int kItemChunk = 58;

// Reads a token and looks a word up in a keyword table: PS_NORMAL with its
// row; PS_NO_MATCH for a word that is not there (word set) or a token that
// is no word; the scanner's status at the end of a line or text.
LRParseStatus nextWord(LRScanner &sp, uint16_t table, const LRKeyword *&keyword, bool &word)
{
    LRCharClass cls;
    word = false;
    LRParseStatus status = sp.next(cls);
    if (status != PS_NORMAL)
        return status;
    // Set before the lookup, so that a caller can try the same word in another table after
    // PS_NO_MATCH.
    word = cls == CC_WORD;
    if (!word || sp.lookup(table, keyword) != PS_NORMAL)
        return PS_NO_MATCH;
    return PS_NORMAL;
}

// The text of a value that has one; an array or no value is empty.
LRStringRef valueText(LRExecContext &ctxt)
{
    // The conversion happens in the context itself, which is why the format is tested afresh on
    // the way out.
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    return ctxt.format == VF_TEXT || ctxt.format == VF_BOTH ? ctxt.text : LRStringRef();
}

// Whether the text is one of the tokens of the whole text, without regard
// to case.
bool isAmongTokens(LRStringRef part, LRStringRef whole)
{
    LRScanner scanner(whole);
    // The text is ordinary data and may not scan as script; a scanning error just ends the search.
    // The call is paired with allowErrors below, so the loop must not return early.
    LRlockstate.suppressErrors();
    bool found = false;
    LRCharClass cls;
    while (!found && scanner.nextSkippingEmptyLines(cls) == PS_NORMAL) {
        LRStringRef token = scanner.getToken();
        found = token.length == part.length && equalNoCase(token, part);
    }
    LRlockstate.allowErrors();
    return found;
}

// Two separators side by side enclose an empty line or item: in "a,,b" the test succeeds at index
// 2. Texts shorter than two characters have no pair.
bool containsPair(LRStringRef text, char c)
{
    for (uint32_t i = 1; i < text.length; i++)
        if (text.ptr[i] == c && text.ptr[i - 1] == c)
            return true;
    return false;
}

} // namespace

// Reads what follows "is". A word that belongs to none of the special forms is handed back to the
// scanner as the start of the right operand, leaving a plain comparison.
LRParseStatus LRIsOperator::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    // The "not" is read first, so each form recognised below can pick its negated twin.
    bool negated = sp.skipToken(KT_MAIN, TT_UNOP, OP_NOT) == PS_NORMAL;
    if (negated)
        form = IF_IS_NOT;
    const LRKeyword *kw = nullptr;
    bool word;
    LRParseStatus status = nextWord(sp, KT_MAIN, kw, word);
    if (status == PS_ERROR)
        return PS_ERROR;
    if (status == PS_EOL || status == PS_EOF)
        return parseFailure(E_IS_BAD_OPERAND, sp);
    if (status == PS_NORMAL) {
        if (kw->type == TT_IN) {
            form = negated ? IF_NOT_IN : IF_IN;
            // Plain "is" keeps the precedence it was created with; only "is in" changes it here.
            precedence = PR_COMPARISON;
        } else if (kw->type == TT_FUNCTION && kw->which == F_WITHIN) {
            form = negated ? IF_NOT_WITHIN : IF_WITHIN;
        } else {
            sp.backup();
        }
        return PS_NORMAL;
    }
    // Not a main-table word: perhaps a word of the type-word table.
    if (!word || sp.lookup(KT_ISTYPES, kw) != PS_NORMAL) {
        sp.backup();
        return PS_NORMAL;
    }
    switch (kw->which) {
    case IT_ARTICLE:
        status = nextWord(sp, KT_ISTYPES, kw, word);
        if (status == PS_ERROR)
            return PS_ERROR;
        if (status == PS_EOL || status == PS_EOF)
            return parseFailure(E_IS_A_NOTHING, sp);
        // Relies on the enum order: the article and "among" come before IT_COLOR, the types from
        // it on. A new type word has to be numbered after IT_COLOR to be accepted.
        if (status != PS_NORMAL || kw->which < IT_COLOR)
            return parseFailure(E_IS_TYPE_NOT_FOUND, sp);
        typeCheck = kw->which;
        // The type word stands in place of a right operand, so the caller must not look for one.
        return PS_OPERAND_READ;
    case IT_AMONG:
        sp.skipToken(KT_MAIN, TT_THE);
        status = nextWord(sp, KT_MAIN, kw, word);
        if (status == PS_ERROR)
            return PS_ERROR;
        if (status == PS_EOL || status == PS_EOF)
            return parseFailure(E_IS_A_NOTHING, sp);
        if (status != PS_NORMAL || kw->type != TT_PLURAL)
            return parseFailure(E_IS_BAD_CHUNK_WORD, sp);
        chunkType = kw->which;
        // Membership among characters becomes a plain text search, so isAmong does not see this
        // chunk type.
        if (chunkType == kCharacterChunk)
            form = negated ? IF_NOT_IN : IF_IN;
        else
            form = negated ? IF_NOT_AMONG : IF_AMONG;
        sp.skipToken(KT_MAIN, TT_OF, PT_OF);
        return PS_NORMAL;
    default:
        // A type word needs a or an before it.
        return parseFailure(E_IS_A_NOTHING, sp);
    }
}

// The value to be tested is expected in right, not left, since the type word is kept in typeCheck
// and takes up no operand.
LRExecStatus LRIsOperator::evalTypeCheck(LRExecContext &ctxt)
{
    if (right == nullptr || right->eval(ctxt) != ES_NORMAL)
        return operatorError(*this, E_IS_LEFT);
    // An empty text or an array has no type at all, so "is a" gives false and "is not a" gives
    // true for it, whichever type is asked for.
    bool present = ctxt.format == VF_NUMBER ||
                   ((ctxt.format == VF_TEXT || ctxt.format == VF_BOTH) && ctxt.text.length != 0);
    bool typed = false;
    if (present) {
        switch (typeCheck) {
        case IT_DATE:
            typed = valueIsDate(ctxt);
            break;
        case IT_COLOR:
            typed = textIsColor(valueText(ctxt));
            break;
        case IT_INTEGER:
            // A text must convert to a number before the number is looked at. 3 equals its floor
            // and passes; 3.5 has the floor 3 and does not.
            typed = (ctxt.format != VF_TEXT || ctxt.textToNumber()) && ctxt.number == std::floor(ctxt.number);
            break;
        case IT_BOOLEAN: {
            bool value;
            typed = ctxt.format != VF_NUMBER && stringToBoolean(ctxt.text, value);
            break;
        }
        case IT_NUMBER:
            typed = ctxt.format != VF_TEXT || ctxt.textToNumber();
            break;
        case IT_POINT: {
            int16_t x, y;
            typed = stringToPoint(valueText(ctxt), x, y) != 0;
            break;
        }
        case IT_RECT: {
            int16_t l, t, r, b;
            typed = stringToRect(valueText(ctxt), l, t, r, b) != 0;
            break;
        }
        default:
            break;
        }
    }
    // Comparing with the negated flag flips the answer: typed true with IF_IS_NOT gives false.
    setBooleanValue(ctxt, typed != (form == IF_IS_NOT));
    return ES_NORMAL;
}

bool LRIsOperator::isAmong(LRExecContext &ctxt, LRStringRef whole)
{
    LRStringRef part = ctxt.text;
    if (chunkType == kTokenChunk)
        return isAmongTokens(part, whole);
    if (part.length == 0 && whole.length != 0 && (chunkType == kLineChunk || chunkType == kItemChunk)) {
        // The empty text is among the lines (items) when one of them is
        // empty.
        char c = chunkType == kLineChunk ? '\n' : ',';
        // A separator at either end counts as an empty line or item too, so the empty text is
        // among the items of ",a" and of "a,".
        if (whole.ptr[0] == c || whole.ptr[whole.length - 1] == c)
            return true;
        return containsPair(whole, c);
    }
    // The answer comes back in ctxt.number, replacing the part's value there; zero means the part
    // was not found.
    chunkOffset(ctxt, whole, true, chunkType);
    return ctxt.number != 0.0;
}

// Gives a plain "is" or "is not" its outcome directly, without a boolean value passing through the
// context. Type checks, the other forms and whatever generalPath() claims go to the base class.
LRExecStatus LRIsOperator::evalCondition(LRExecContext &ctxt, bool &value)
{
    if (typeCheck != IT_NONE || (form != IF_IS && form != IF_IS_NOT) || generalPath())
        return LRExpression::evalCondition(ctxt, value);
    return compareCondition(ctxt, value);
}

LRExecStatus LRIsOperator::compareCondition(LRExecContext &ctxt, bool &value)
{
    int16_t result = 0;
    if (left == nullptr || right == nullptr || compare(ctxt, result) != ES_NORMAL)
        return operatorError(*this, E_IS_TYPE_OPERAND);
    // compare gives 0 for equal values. With 0 the left side is true, so IF_IS yields true and
    // IF_IS_NOT yields false; any other result yields the opposite.
    value = (result == 0) == (form == IF_IS);
    return ES_NORMAL;
}

LRExecStatus LRIsOperator::eval(LRExecContext &ctxt)
{
    if (typeCheck != IT_NONE)
        return evalTypeCheck(ctxt);
    if (form == IF_IS || form == IF_IS_NOT) {
        bool value;
        if (compareCondition(ctxt, value) != ES_NORMAL)
            return ES_ERROR;
        setBooleanValue(ctxt, value);
        return ES_NORMAL;
    }
    if (!evalTextOperand(left, ctxt))
        return operatorError(*this, E_IS_LEFT);
    // An array on the left counts as empty text in all the forms below.
    if (ctxt.format == VF_ARRAY)
        ctxt.clear();
    // The left text is used again in the switch, so it has to last through the evaluation of the
    // right operand.
    ctxt.grabText();
    // The right operand gets a context of its own, as it would otherwise overwrite the left value.
    LRExecContext other(ctxt);
    if (!evalTextOperand(right, other))
        return operatorError(*this, E_IS_RIGHT);
    LRStringRef whole = valueText(other);
    bool result = false;
    switch (form) {
    case IF_AMONG:
    case IF_NOT_AMONG:
        result = isAmong(ctxt, whole) != (form == IF_NOT_AMONG);
        break;
    case IF_IN:
    case IF_NOT_IN: {
        uint32_t offset;
        result = (findText(ctxt.text, whole, offset, ctxt.caseSensitive) != 0) != (form == IF_NOT_IN);
        break;
    }
    case IF_WITHIN:
    case IF_NOT_WITHIN: {
        int16_t x, y, l, t, r, b;
        if (!stringToPoint(ctxt.text, x, y)) {
            return fail(E_IS_NOT_POINT, ctxt.text);
        }
        if (!stringToRect(whole, l, t, r, b)) {
            return fail(E_IS_NOT_RECT, whole);
        }
        // All four edges belong to the rectangle: 10,10 is within 0,0,10,10, while 11,10 is not.
        result = (x >= l && x <= r && y >= t && y <= b) != (form == IF_NOT_WITHIN);
        break;
    }
    default:
        break;
    }
    setBooleanValue(ctxt, result);
    return ES_NORMAL;
}

LRThereIsOperator::~LRThereIsOperator()
{
    delete chunk;
}

// Reads the rest of the operator from "is" on. A word of the KT_CREATE table is followed by an
// expression naming the thing; anything else is parsed again as an object.
LRParseStatus LRThereIsOperator::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    if (sp.skipToken(KT_MAIN, TT_BINOP, OP_IS) != PS_NORMAL)
        return parseFailure(E_THERE_NO_IS, sp);
    if (sp.skipToken(KT_MAIN, TT_UNOP, OP_NOT) == PS_NORMAL)
        form = IF_IS_NOT;
    // One optional a or an.
    const LRKeyword *kw = nullptr;
    bool word;
    LRParseStatus status = nextWord(sp, KT_ISTYPES, kw, word);
    // After an article the next word is looked up; without one, the word already read is looked up
    // again in the other table. A token that is no word keeps PS_NO_MATCH and falls through to the
    // object case.
    if (status == PS_NORMAL && kw->which == IT_ARTICLE)
        status = nextWord(sp, KT_CREATE, kw, word);
    else if (word)
        status = sp.lookup(KT_CREATE, kw);
    if (status == PS_ERROR)
        return PS_ERROR;
    if (status == PS_EOL || status == PS_EOF)
        return parseFailure(E_THERE_IS_NOTHING, sp);
    if (status == PS_NORMAL) {
        kind = kw->which;
        if (sp.parseExpression(true, false, right) != PS_NORMAL) {
            delete right;
            // Cleared after the delete so that nothing later frees or evaluates the failed
            // operand.
            right = nullptr;
            return parseFailure(E_THERE_IS_BAD_OBJECT, sp);
        }
        right->parent = this;
        return PS_OPERAND_READ;
    }
    // An object.
    sp.backup();
    chunk = new LRChunk(false);
    if (chunk->parse(sp, false) != PS_NORMAL)
        return parseFailure(E_THERE_IS_NOTHING, sp);
    // An empty expression fills the operand's place. eval tests chunk first and never evaluates
    // it.
    right = new LRExpression;
    right->parent = this;
    return PS_OPERAND_READ;
}

LRExecStatus LRThereIsOperator::eval(LRExecContext &ctxt)
{
    if (chunk != nullptr) {
        // The object is looked up quietly: a missing one is an answer, not
        // an error.
        LRObject *found = nullptr;
        uint32_t cardId = 0;
        LRlockstate.suppressErrors();
        // The lookup works on a copy, so that whatever it leaves behind does not touch the
        // caller's context.
        LRExecContext lookup(ctxt);
        bool exists = chunk->getObject(lookup, found, cardId, false) == ES_NORMAL && found != nullptr;
        LRlockstate.allowErrors();
        setBooleanValue(ctxt, exists != (form == IF_IS_NOT));
        return ES_NORMAL;
    }
    // Unlike the left side of "is in", an array here is an error and not an empty text.
    if (!evalTextOperand(right, ctxt) || ctxt.format == VF_ARRAY)
        return operatorError(*this, E_THERE_IS_EVAL);
    std::string path(ctxt.text.view());
    bool exists = false;
    switch (kind) {
    case TK_PROCESS:
        // A process a script opened that has not been done with.
        exists = processIsThere(path.c_str());
        break;
    case TK_FILE:
        exists = fileIsThere(path, true);
        break;
    default:
        // Folders; a url is tested like a folder path.
        exists = fileIsThere(path, false);
        break;
    }
    setBooleanValue(ctxt, exists != (form == IF_IS_NOT));
    return ES_NORMAL;
}
