/*
 * Reads the arguments of function calls into nodes and turns their values into the number or text
 * an evaluation needs. A parse stores expressions, a parameter chain or a chunk in the node, whose
 * destructor frees them; an eval later runs them through evalOperand and its relatives. The value
 * travels in the one LRExecContext passed along, so evaluating a second operand into it replaces
 * the first. Parse errors go to the global LRparseerrors, evaluation errors through fail.
 */
#include "functions/LRFunction.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRKeywords.h"
#include "script/LRParameter.h"
#include "script/LRScanner.h"

LRParseStatus LRFunction::parse(LRScanner &sp, bool the)
{
    return parseParameterless(sp, the);
}

LRExecStatus LRFunction::eval(LRExecContext &)
{
    return ES_ERROR;
}

LRParseStatus LRFunction::parseParameterless(LRScanner &sp, bool the)
{
    setPosition(sp);
    if (the)
        return PS_NORMAL;
    if (parseNoArguments(sp) != PS_NORMAL) {
        return parseFailure(E_ARGS_NOT_EXPECTED, sp);
    }
    return PS_NORMAL;
}

bool LRFunction::readChunk(LRScanner &sp, LRChunk *&chunk, LRErrorCode code)
{
    chunk = new LRChunk(false);
    if (chunk->parse(sp, false) != PS_NORMAL) {
        delete chunk;
        // The caller's pointer may be the node's own member, which ~LRChunkFunction deletes, so it
        // must not keep the freed address.
        chunk = nullptr;
        LRparseerrors->addAtToken(code, sp);
        return false;
    }
    return true;
}

bool LRFunction::expectToken(LRScanner &sp, LRTokenType type, LRErrorCode code)
{
    if (sp.skipToken(KT_MAIN, type, 0) == PS_NORMAL)
        return true;
    LRparseerrors->addAtToken(code, sp);
    return false;
}

bool LRFunction::skipComma(LRScanner &sp)
{
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return false;
    if (cls == CC_COMMA)
        return true;
    // Puts the token back so that the caller can read it as something else, such as a closing
    // parenthesis.
    sp.backup();
    return false;
}

LRParseStatus LRFunction::parseChunkArgument(LRScanner &sp, LRChunk *&chunk, bool the, bool required)
{
    setPosition(sp);
    chunk = nullptr;
    if (sp.skipToken(KT_MAIN, TT_OF, 0) == PS_NORMAL)
        return readChunk(sp, chunk, E_ARG_BAD_CHUNK) ? PS_NORMAL : PS_ERROR;
    if (sp.skipToken(KT_MAIN, TT_LPAREN, 0) != PS_NORMAL) {
        // Neither "of" nor "(" follows: after "the" an optional chunk is simply absent and stays
        // null, while a required one, or a call without "the", is an error.
        if (the && !required)
            return PS_NORMAL;
        return parseFailure(E_ARG_NO_LPAREN, sp);
    }
    // Only an optional chunk may be "()"; for a required one the ")" is left to readChunk, which
    // reports E_ARG_BAD_CHUNK.
    if (!required && sp.skipToken(KT_MAIN, TT_RPAREN, 0) == PS_NORMAL)
        return PS_NORMAL;
    if (!readChunk(sp, chunk, E_ARG_BAD_CHUNK))
        return PS_ERROR;
    // The chunk already read stays in the caller's pointer when ")" is missing, and is still the
    // caller's to delete.
    if (sp.skipToken(KT_MAIN, TT_RPAREN, 0) != PS_NORMAL) {
        return parseFailure(E_ARG_NO_RPAREN, sp);
    }
    return PS_NORMAL;
}

bool LRFunction::evalOperand(LRExpression *operand, LRExecContext &ctxt, LRErrorCode code)
{
    // A null operand, an argument that was not given, fails just like one whose evaluation fails.
    if (operand == nullptr || operand->eval(ctxt) != ES_NORMAL) {
        fail(code);
        return false;
    }
    return true;
}

bool LRFunction::evalNumber(LRExpression *operand, LRExecContext &ctxt, LRErrorCode code, double &out)
{
    if (!evalOperand(operand, ctxt, code))
        return false;
    // No value counts as 0. This comes before the test below, which would let an undefined value
    // through with whatever number the context held.
    if (ctxt.format == VF_UNDEFINED)
        ctxt.setUInt(0);
    if (ctxt.format == VF_ARRAY || (ctxt.format == VF_TEXT && !ctxt.textToNumber())) {
        fail(code);
        return false;
    }
    // Written only on success; after a failure the caller's variable keeps its old content.
    out = ctxt.number;
    return true;
}

void LRFunction::makeText(LRExecContext &ctxt)
{
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    else if (ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY)
        ctxt.clear();
}

char *LRFunction::ownText(LRExecContext &ctxt)
{
    makeText(ctxt);
    ctxt.grabText();
    // Set after makeText, so that an array or missing value it cleared counts as text too.
    ctxt.format = VF_TEXT;
    return ctxt.text.length == 0 ? nullptr : ctxt.buffer;
}

void LRFunction::setConstant(LRExecContext &ctxt, LRStringRef text)
{
    ctxt.clear();
    // Assigned without grabText, so the characters must outlive the value; a caller that wants to
    // change them needs ownText first.
    ctxt.text = text;
    ctxt.format = VF_TEXT;
}

void LRFunction::setTruth(LRExecContext &ctxt, bool truth)
{
    setConstant(ctxt, truth ? LRtruestring : LRfalsestring);
}

void LRFunction::setObjectProperty(LRExecContext &ctxt, LRObject *object, int which)
{
    ctxt.clear();
    if (object == nullptr)
        return;
    // A failed property read is not passed on: whatever it left is cleared, and the caller sees
    // the same empty text as for a null object.
    if (object->getProperty(0, which, ctxt, LRStringRef(), false) != ES_NORMAL)
        ctxt.clear();
    else
        makeText(ctxt);
}

LRArgumentsFunction::~LRArgumentsFunction()
{
    deleteArguments(args, argCount);
}

LRParseStatus LRArgumentsFunction::parse(LRScanner &sp, bool the)
{
    LRParseStatus stat = PS_ERROR;
    switch (form) {
    case AF_ONE:
        stat = parseOneArgument(sp, args[0], the);
        break;
    case AF_OPTIONAL:
        // After "the" the keyword takes no argument, not even "of".
        if (the) {
            setPosition(sp);
            stat = PS_NORMAL;
        } else {
            stat = parseOptionalArgument(sp, args[0], false);
        }
        break;
    case AF_OPTIONAL_OF:
        stat = parseOptionalArgument(sp, args[0], the);
        break;
    case AF_ONE_OR_TWO:
        stat = parseOneOrTwoArguments(sp, args[0], args[1], the);
        break;
    case AF_TWO:
        stat = parseTwoArguments(sp, args[0], args[1]);
        break;
    case AF_TWO_OR_THREE:
        stat = parseTwoOrThreeArguments(sp, args[0], args[1], args[2]);
        break;
    case AF_THREE:
        stat = parseThreeArguments(sp, args[0], args[1], args[2]);
        break;
    case AF_FOUR_OR_FIVE: {
        uint16_t n = 0;
        stat = parseFourOrFiveArguments(sp, args, n);
        break;
    }
    case AF_SIX:
        stat = parseSixArguments(sp, args);
        break;
    }
    // One past the last filled slot, not the number of arguments given: with args[0] and args[2]
    // set and args[1] null it is 3. It is worked out before the status is tested, so that the
    // destructor also frees what a failed parse had read.
    argCount = 0;
    for (uint16_t i = 0; i < 6; i++)
        if (args[i] != nullptr)
            argCount = uint16_t(i + 1);
    if (stat != PS_NORMAL) {
        if (place == PE_AT_NODE)
            LRparseerrors->addAt(parseError, line, column);
        else
            return parseFailure(parseError, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRArgumentsFunction::translateText(LRExecContext &ctxt, LRErrorCode code,
                                               void (*translate)(char *, uint32_t))
{
    if (!evalOperand(args[0], ctxt, code))
        return ES_ERROR;
    // Empty text gives null and skips the translation, yet still succeeds. The length is fixed
    // beforehand, so translate can change bytes but not add or remove them.
    if (char *p = ownText(ctxt))
        translate(p, ctxt.text.length);
    return ES_NORMAL;
}

LRListFunction::~LRListFunction()
{
    LRParameter::deleteChain(params);
}

LRParseStatus LRListFunction::parse(LRScanner &sp, bool)
{
    bool saved = sp.getEscapes();
    sp.setEscapes(escapes);
    LRParseStatus stat = parseCallParameters(sp, params);
    // Restored before any return, because the same scanner goes on to read the script after this
    // call.
    sp.setEscapes(saved);
    uint16_t count = 0;
    for (LRParameter *p = params; p != nullptr; p = p->next)
        count++;
    // Too few values and a malformed list give the same error: with a minimum of 1, "()" counts 0
    // and fails here.
    if (stat != PS_NORMAL || count < minCount) {
        LRparseerrors->addAt(parseError, line, column);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

LRChunkFunction::~LRChunkFunction()
{
    delete chunk;
}

LRParseStatus LRChunkFunction::parse(LRScanner &sp, bool the)
{
    return parseChunkArgument(sp, chunk, the, required);
}
