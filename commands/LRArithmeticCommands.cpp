/*
 * Implements the arithmetic commands that change a container in place, and the array commands
 * split, combine, union and intersect. The four arithmetic commands share one class and differ by
 * a constant form that supplies the operator, operand order, joining word and error codes. Parsing
 * leaves the destination either as a variable reference or as a chunk, and running the command
 * first tries a quick path on stored numbers before evaluating everything. Both paths meet in
 * compute, which alone decides on overflow and division by zero. The array commands work directly
 * on the live variables of the current handler.
 */
#include "commands/LRArithmeticCommands.h"

#include <cerrno>
#include <cmath>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRChunk.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRHandler.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"

namespace {

// Per command: operator, joining word, destination first; the parse codes
// (value, joining word, destination); the execution codes (value, array
// element-wise, array value, destination, store, overflow, division by zero).
const LRArithmeticForm kAdd{AO_PLUS, "to", false,
    E_ADD_VALUE, E_ADD_TO, E_ADD_DEST,
    E_ADD_EVAL_VALUE, E_ADD_ELEMENTWISE, E_ADD_ARRAY_INTO_NUMBER,
    E_ADD_EVAL_DEST, E_ADD_STORE, E_NONE, E_NONE};
const LRArithmeticForm kSubtract{AO_MINUS, "from", false,
    E_SUBTRACT_VALUE, E_SUBTRACT_FROM, E_SUBTRACT_DEST,
    E_SUBTRACT_EVAL_VALUE, E_SUBTRACT_ARRAY, E_SUBTRACT_ARRAY_FROM_NUMBER,
    E_SUBTRACT_EVAL_DEST, E_SUBTRACT_STORE, E_NONE, E_NONE};
// The overflow code does more than name an error: a non-zero one switches on the range check in
// compute. Add and subtract leave it at E_NONE.
const LRArithmeticForm kMultiply{AO_TIMES, "by", true,
    E_MULTIPLY_VALUE, E_MULTIPLY_BY, E_MULTIPLY_DEST,
    E_MULTIPLY_EVAL_VALUE, E_MULTIPLY_ELEMENTWISE, E_MULTIPLY_ARRAY_INTO_NUMBER,
    E_MULTIPLY_EVAL_DEST, E_MULTIPLY_STORE, E_MULTIPLY_OVERFLOW, E_NONE};
// Division is the default case in compute, the one place that uses the last code.
const LRArithmeticForm kDivide{AO_OVER, "by", true,
    E_DIVIDE_VALUE, E_DIVIDE_BY, E_DIVIDE_DEST,
    E_DIVIDE_EVAL_VALUE, E_DIVIDE_ELEMENTWISE, E_DIVIDE_ARRAY_INTO_NUMBER,
    E_DIVIDE_EVAL_DEST, E_DIVIDE_STORE, E_DIVIDE_OVERFLOW, E_DIVIDE_BY_ZERO};

// Reads a word that names a variable of the handler being compiled.
bool readVariable(LRScanner &sp, LRVariableRef *&ref)
{
    LRCharClass cls;
    // Variables are looked up in the handler, so this fails when no handler is being compiled. The
    // null test must stand before the lookup.
    if (sp.next(cls) != PS_NORMAL || cls != CC_WORD || sp.getHandler() == nullptr ||
        sp.getHandler()->findVariable(sp.getToken(), ref) != PS_NORMAL) {
        // The caller's member is deleted by its destructor, so it must not keep a value from a
        // failed lookup.
        ref = nullptr;
        LRparseerrors->addAtToken(E_ARITH_NO_VARIABLE, sp);
        return false;
    }
    return true;
}

// Evaluates a delimiter: exactly one character.
bool evalDelimiter(LRExpression *operand, LRExecContext &ctxt, char &delimiter)
{
    // Evaluated in a context of its own, leaving the caller's context as it was.
    LRExecContext value(ctxt);
    if (operand->eval(value) != ES_NORMAL)
        return false;
    // A number can serve as a delimiter when its text is one character long.
    if (value.format == VF_NUMBER)
        value.numberToText();
    if (!(value.format & VF_TEXT) || value.text.length != 1)
        return false;
    delimiter = value.text.ptr[0];
    return true;
}

} // namespace

// The base class keeps a reference to the form, not a copy, so the forms must outlive the
// commands; as namespace-scope constants they do.
LRAdd::LRAdd() : LRArithmeticCommand(kAdd) {}
LRSubtract::LRSubtract() : LRArithmeticCommand(kSubtract) {}
LRMultiply::LRMultiply() : LRArithmeticCommand(kMultiply) {}
LRDivide::LRDivide() : LRArithmeticCommand(kDivide) {}

// quickVariable is not deleted: it points at variable or at a reference obtained from chunk.
LRArithmeticCommand::~LRArithmeticCommand()
{
    delete value;
    delete chunk;
    delete variable;
}

LRParseStatus LRArithmeticCommand::parseValue(LRScanner &sp)
{
    if (sp.parseExpression(false, true, value) != PS_NORMAL) {
        return parseFailure(form.parseValue, sp);
    }
    return PS_NORMAL;
}

LRParseStatus LRArithmeticCommand::parseJoiningWord(LRScanner &sp)
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR) {
        return parseFailure(form.parseJoin, sp);
    }
    // The joining word is optional. Another token is put back for the next operand, so "add 5 x"
    // parses like "add 5 to x"; only a scanner error fails here.
    if (stat == PS_NORMAL && !(cls == CC_WORD && sp.getTokenBuffer().view() == form.joiningWord))
        sp.backup();
    return PS_NORMAL;
}

LRParseStatus LRArithmeticCommand::parseDestination(LRScanner &sp)
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat != PS_NORMAL) {
        return parseFailure(form.parseDestination, sp);
    }
    // A name the handler already knows becomes a variable reference with an optional index.
    // Everything else is parsed as a chunk. After success exactly one of variable and chunk is
    // set, and execution relies on that when it picks between them.
    if (cls == CC_WORD && sp.getHandler() != nullptr &&
        sp.getHandler()->findVariable(sp.getToken(), variable) == PS_NORMAL) {
        if (variable->parseIndex(sp) != PS_NORMAL) {
            return parseFailure(form.parseDestination, sp);
        }
        return PS_NORMAL;
    }
    // A non-null variable would be taken for the destination, so it is reset before the chunk is
    // tried.
    variable = nullptr;
    sp.backup();
    chunk = new LRChunk(true);
    if (chunk->parse(sp, false) != PS_NORMAL) {
        return parseFailure(form.parseDestination, sp);
    }
    return PS_NORMAL;
}

LRParseStatus LRArithmeticCommand::parse(LRScanner &sp)
{
    setPosition(sp);
    LRParseStatus stat;
    // "multiply x by 2" names the destination first, "add 2 to x" names it last. In both orders
    // the first operand and the joining word must succeed before the second operand is read.
    if (form.destinationFirst) {
        if (parseDestination(sp) != PS_NORMAL || parseJoiningWord(sp) != PS_NORMAL)
            return PS_ERROR;
        stat = parseValue(sp);
    } else {
        if (parseValue(sp) != PS_NORMAL || parseJoiningWord(sp) != PS_NORMAL)
            return PS_ERROR;
        stat = parseDestination(sp);
    }
    // A variable first named here is a chunk of nothing but the variable.
    quickVariable = variable;
    if (chunk != nullptr && !chunk->hasTextParts() && !chunk->hasObjectParts())
        quickVariable = chunk->getDestinationVariable();
    return stat;
}

inline bool LRArithmeticCommand::compute(double left, double right, double &result, LRErrorCode &code) const
{
    // A sum, difference or product of doubles sets no errno; a quotient
    // is checked for it.
    bool quotient = false;
    switch (form.op) {
    case AO_PLUS:
        result = left + right;
        break;
    case AO_MINUS:
        result = left - right;
        break;
    case AO_TIMES:
        result = left * right;
        break;
    default:
        // A value left in errno by earlier code would otherwise look like a failure of this
        // division.
        errno = 0;
        // Catches 0 divided by 0 as well, and negative zero, which compares equal to 0. The result
        // is left untouched.
        if (right == 0) {
            code = form.divideByZero;
            return false;
        }
        result = left / right;
        quotient = true;
        break;
    }
    // An overflow of either sign, or a library error, fails; a sum that
    // leaves the range of doubles is kept as the library gives it.
    if (form.overflow != 0 && (!std::isfinite(result) || (quotient && errno != 0))) {
        errno = 0;
        code = form.overflow;
        return false;
    }
    return true;
}

bool LRArithmeticCommand::quickExec(LRExecStatus &stat)
{
    double right;
    // An index or a value that needs evaluating goes to the general path. So does a destination
    // that is not a lone variable.
    if (quickVariable == nullptr || quickVariable->hasIndex() || !value->knownNumber(right))
        return false;
    LRVariable *live = quickVariable->getLiveVariable();
    if (live == nullptr)
        return false;
    const LRValueCell &cell = live->getValue();
    // Text that merely looks like a number, such as "12", is left to the general path, which
    // converts it.
    if (cell.type != VF_NUMBER && cell.type != VF_BOTH)
        return false;
    double result;
    LRErrorCode code = E_NONE;
    // The variable is written only after this succeeds, so an overflow or a division by zero
    // leaves its old number in place.
    if (!compute(cell.number, right, result, code)) {
        stat = fail(code);
        return true;
    }
    // On refusal the general path starts again from the unchanged variable. With 5 in it and 3 to
    // add, the 8 computed here is dropped and worked out once more, so nothing is added twice.
    if (!live->overwriteNumber(result))
        return false;
    stat = ES_NORMAL;
    return true;
}

LRExecStatus LRArithmeticCommand::exec(LRExecContext &ctxt)
{
    // Numbers in plain variables or a literal: no value to evaluate.
    LRExecStatus quick;
    // The quick path is skipped while the debugger watches or the general path is asked for. A
    // true return from quickExec includes failures, whose status is in quick.
    if (!debugWatching() && !generalPath() && quickExec(quick))
        return quick;
    return execEvaluated(ctxt);
}

LRExecStatus LRArithmeticCommand::execEvaluated(LRExecContext &ctxt)
{
    LRExecContext operand(ctxt);
    if (value->eval(operand) != ES_NORMAL)
        return fail(form.value);
    // An undefined value counts as 0, as does an undefined destination further down. Adding 5 to a
    // fresh variable therefore gives 5.
    if (operand.format == VF_UNDEFINED)
        operand.setUInt(0);
    // Text must convert to a number. An array passes, because it may be applied to an array
    // destination.
    if (operand.format == VF_TEXT && !operand.textToNumber())
        return fail(form.value);

    // A whole variable holding an array changes element by element.
    LRVariableRef *ref = variable;
    // chunk can be used without a null test here, since a null variable means that parsing made a
    // chunk.
    if (ref == nullptr && !chunk->hasTextParts() && !chunk->hasObjectParts())
        ref = chunk->getDestinationVariable();
    if (ref != nullptr && !ref->hasIndex()) {
        LRVariable *live = ref->getLiveVariable();
        if (live != nullptr && live->isArray()) {
            // Worked on a copy, so that a failure part way leaves the
            // array as it was.
            LRVariable result(*live);
            int ok = result.arithmetic(operand, form.op);
            // A library error raised while working on the elements must not be left for later code
            // to find.
            errno = 0;
            if (!ok)
                return fail(form.array);
            live->takeArray(result);
            return ES_NORMAL;
        }
    }
    // Reached only when the destination is not a whole array variable, and an array cannot be
    // applied to a single number.
    if (operand.format == VF_ARRAY)
        return fail(form.arrayValue);

    double left = 0, right = operand.number, result = 0;
    // The destination is evaluated only if its number is not already known.
    if (variable == nullptr || !variable->knownNumber(left)) {
        LRExecContext target(ctxt);
        LRExecStatus stat = variable != nullptr ? variable->eval(target) : chunk->eval(target);
        if (stat != ES_NORMAL)
            return fail(form.destination);
        if (target.format == VF_UNDEFINED)
            target.setUInt(0);
        if (target.format == VF_ARRAY || (target.format == VF_TEXT && !target.textToNumber()))
            return fail(form.destination);
        left = target.number;
    }
    LRErrorCode code = E_NONE;
    // The destination is the left operand: subtracting 3 from a container holding 10 computes 10 -
    // 3 and stores 7.
    if (!compute(left, right, result, code))
        return fail(code);
    // The operand's context, holding only the result, carries it to the
    // destination.
    operand.clear();
    operand.number = result;
    operand.format = VF_NUMBER;
    LRExecStatus stat = variable != nullptr ? variable->set(operand, false) : chunk->set(operand, PT_INTO);
    return stat == ES_NORMAL ? ES_NORMAL : fail(form.store);
}

// split and combine.

LRSplitCombine::~LRSplitCombine()
{
    delete variable;
    delete delimiter;
    delete keyDelimiter;
}

LRParseStatus LRSplitCombine::parse(LRScanner &sp)
{
    setPosition(sp);
    if (!readVariable(sp, variable))
        return PS_ERROR;
    // Unlike the arithmetic joining words, one of "with", "by" or "using" is required here.
    if (!skipWord(sp, "with") && sp.skipToken(KT_MAIN, TT_PREP, PT_BY) != PS_NORMAL &&
        !skipWord(sp, "using")) {
        return parseFailure(E_SPLIT_BAD_VARIABLE, sp);
    }
    if (sp.parseExpression(true, false, delimiter) != PS_NORMAL) {
        return parseFailure(E_SPLIT_BAD_DELIMITER, sp);
    }
    // The key delimiter is read only after "and"; without it keyDelimiter stays null, which exec
    // tests for.
    if (skipWord(sp, "and") && sp.parseExpression(true, false, keyDelimiter) != PS_NORMAL) {
        return parseFailure(E_SPLIT_BAD_DELIMITER, sp);
    }
    return PS_NORMAL;
}

LRExecStatus LRSplitCombine::exec(LRExecContext &ctxt)
{
    char itemDelimiter, key = 0;
    // Delimiters are checked before the variable is looked at, so a bad one is an error even when
    // there is no live variable to change.
    if (!evalDelimiter(delimiter, ctxt, itemDelimiter) ||
        (keyDelimiter != nullptr && !evalDelimiter(keyDelimiter, ctxt, key))) {
        return fail(E_SPLIT_EVAL);
    }
    // Going through uint8_t keeps the key in the range 0 to 255: byte 0xE9 is passed as 233, not
    // as -23 where char is signed.
    int keyArgument = keyDelimiter != nullptr ? int(uint8_t(key)) : LRnokeydelimiter;
    LRVariable *live = variable->getLiveVariable();
    if (live == nullptr)
        return ES_NORMAL;
    if (combine)
        live->combine(itemDelimiter, keyArgument, ctxt);
    else
        live->split(itemDelimiter, keyArgument);
    return ES_NORMAL;
}

// union and intersect.

LRUnionIntersect::~LRUnionIntersect()
{
    delete first;
    delete second;
}

LRParseStatus LRUnionIntersect::parse(LRScanner &sp)
{
    setPosition(sp);
    if (!readVariable(sp, first))
        return PS_ERROR;
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR) {
        return parseFailure(E_SPLIT_BAD_VARIABLE, sp);
    }
    if (stat == PS_NORMAL) {
        const LRKeyword *kw;
        // kw is read only after a successful lookup has set it.
        bool joining = cls == CC_WORD &&
                       (sp.getTokenBuffer().view() == "with" ||
                        (sp.lookup(KT_MAIN, kw) == PS_NORMAL && kw->type == TT_PREP && kw->which == PT_BY));
        // The joining word may be left out: the token is put back and read as the second variable.
        // If the statement has ended instead, readVariable reports the missing name.
        if (!joining)
            sp.backup();
    }
    return readVariable(sp, second) ? PS_NORMAL : PS_ERROR;
}

LRExecStatus LRUnionIntersect::exec(LRExecContext &)
{
    LRVariable *a = first->getLiveVariable();
    LRVariable *b = second->getLiveVariable();
    // If either variable is not live, the command does nothing and still succeeds.
    if (a == nullptr || b == nullptr)
        return ES_NORMAL;
    if (intersect)
        a->intersect(*b);
    else
        a->unite(*b);
    return ES_NORMAL;
}
