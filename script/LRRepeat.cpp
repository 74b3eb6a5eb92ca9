/*
 * Parses a "repeat" statement into a control form, its operand expressions and a statement list,
 * and later runs the loop from them. exec picks a run method by form, and tells a count from a
 * for-each walk by whether a loop variable was parsed, so it needs a parse that succeeded. The run
 * methods decide when to go round again; iterate runs the body for them, handles exits, aborts and
 * debugger tracing, and ends the loop through its done flag. Loops with a start and an end keep
 * their counter in the script variable itself, while for-each loops walk a value held for the
 * length of the loop and hand out views of it.
 */
#include "script/LRRepeat.h"

#include <cmath>
#include <cstdio>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRAbortCheck.h"
#include "script/LRBlockParser.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRHandler.h"
#include "script/LRIf.h"
#include "script/LROperators.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "script/LRVariableRef.h"
#include "script/LRStatementLoop.h"

// The loop owns its expressions, its variable reference and its body. Operands the parsed form
// does not use stay null, which delete accepts.
LRRepeat::~LRRepeat()
{
    delete start;
    delete limit;
    delete variable;
    delete stepExpression;
    deleteStatementList(statements);
}

// ---------------------------------------------------------------------------
// Parsing

LRParseStatus LRRepeat::parse(LRScanner &sp)
{
    setPosition(sp);
    if (parseHead(sp) != PS_NORMAL)
        return PS_ERROR;
    // Whatever follows the head ("times" after a count) is skipped.
    sp.skipLine();
    return parseBody(sp);
}

// The loop variable named by the word just read: found in the handler or
// declared there as a new local.
LRParseStatus LRRepeat::parseLoopVariable(LRScanner &sp)
{
    LRExpression *constant = nullptr;
    LRHandler *h = sp.getHandler();
    // A word that names a constant cannot be a loop variable, and without a handler there is
    // nowhere to declare one. The lookup may hand over an expression, which is deleted here
    // because nothing else takes it.
    if (sp.lookupConstant(constant) == PS_NORMAL || h == nullptr) {
        delete constant;
        return parseFailure(E_REPEAT_BAD_VARIABLE, sp);
    }
    LRStringRef name = sp.getToken();
    // An existing variable is reused, so its old value is overwritten by the loop; a new one is
    // declared only when the search fails.
    if (h->findVariable(name, variable) != PS_NORMAL &&
        h->newVariable(name, LRStringRef(), variable) != PS_NORMAL) {
        return parseFailure(E_REPEAT_BAD_VARIABLE, sp);
    }
    return PS_NORMAL;
}

LRParseStatus LRRepeat::parseHead(LRScanner &sp)
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_EOL)
        return PS_NORMAL; // forever
    if (stat != PS_NORMAL) {
        return parseFailure(E_REPEAT_NOTHING, sp);
    }
    const LRKeyword *kw;
    // No control word means a bare count. In "repeat 3 times" the 3 is not a word, so it is put
    // back for parseExpression to read into limit, and "times" is left for parse to skip. The
    // variable stays null, which is how exec knows this is a count.
    if (cls != CC_WORD || sp.lookup(KT_REPEAT, kw) != PS_NORMAL) {
        sp.backup();
        form = RF_FOR;
        if (sp.parseExpression(false, true, limit) != PS_NORMAL) {
            return parseFailure(E_REPEAT_BAD_CONDITION, sp);
        }
        return PS_NORMAL;
    }
    form = kw->which;
    switch (form) {
    case RF_FOREVER:
        return PS_NORMAL;
    case RF_UNTIL:
    case RF_WHILE:
        if (sp.parseExpression(false, true, limit) != PS_NORMAL) {
            return parseFailure(E_REPEAT_BAD_CONDITION, sp);
        }
        return PS_NORMAL;
    case RF_FOR:
        // Without "each" nothing more is read here, and the expression below is the count. With
        // it, the unit, the variable and "in" come first, and the same limit member then holds the
        // value to walk.
        if (sp.skipToken(KT_REPEAT, TT_PLAIN, RF_EACH) == PS_NORMAL) {
            const LRKeyword *unitWord;
            if (sp.next(cls) != PS_NORMAL || sp.lookup(KT_UNITS, unitWord) != PS_NORMAL) {
                return parseFailure(E_REPEAT_BAD_CONDITION, sp);
            }
            unit = unitWord->which;
            if (sp.next(cls) != PS_NORMAL || cls != CC_WORD) {
                return parseFailure(E_REPEAT_BAD_VARIABLE, sp);
            }
            if (parseLoopVariable(sp) != PS_NORMAL)
                return PS_ERROR;
            if (sp.skipToken(KT_MAIN, TT_IN, 0) != PS_NORMAL) {
                return parseFailure(E_REPEAT_NO_IN, sp);
            }
        }
        if (sp.parseExpression(false, true, limit) != PS_NORMAL) {
            return parseFailure(E_REPEAT_BAD_CONDITION, sp);
        }
        return PS_NORMAL;
    case RF_WITH:
        return parseWith(sp);
    default:
        // "each" or "step" right after "repeat".
        fprintf(stderr, "Repeat: ERROR bad control form\n");
        return PS_ERROR;
    }
}

// Reads a variable, "=", a start, "to" or "down to", an end and an optional step, in that order.
// Each missing part has its own error code.
LRParseStatus LRRepeat::parseWith(LRScanner &sp)
{
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL || cls != CC_WORD) {
        return parseFailure(E_REPEAT_NO_VARIABLE, sp);
    }
    if (parseLoopVariable(sp) != PS_NORMAL)
        return PS_ERROR;
    if (sp.next(cls) != PS_NORMAL) {
        return parseFailure(E_REPEAT_NO_EQUALS, sp);
    }
    if (sp.getTokenBuffer().view() != "=") {
        return parseFailure(E_REPEAT_NOT_EQUALS, sp);
    }
    if (sp.parseExpression(false, true, start) != PS_NORMAL) {
        return parseFailure(E_REPEAT_BAD_START, sp);
    }
    if (sp.next(cls) != PS_NORMAL) {
        return parseFailure(E_REPEAT_NO_TO, sp);
    }
    const LRKeyword *kw;
    // "down" is matched by its text before the keyword lookup, and must be followed by "to".
    if (cls == CC_WORD && sp.getTokenBuffer().view() == "down") {
        if (sp.skipToken(KT_MAIN, TT_TO, PT_TO) != PS_NORMAL) {
            return parseFailure(E_REPEAT_DOWN_NO_TO, sp);
        }
        step = -1.0;
    } else if (sp.lookup(KT_MAIN, kw) == PS_NORMAL) {
        if (kw->type != TT_TO || kw->which != PT_TO) {
            return parseFailure(E_REPEAT_BAD_TO, sp);
        }
        step = 1.0;
    } else {
        return parseFailure(E_REPEAT_NO_TO, sp);
    }
    if (sp.parseExpression(false, true, limit) != PS_NORMAL) {
        return parseFailure(E_REPEAT_BAD_END_VALUE, sp);
    }
    // The step is optional: when the word is absent the second test is not made, stepExpression
    // stays null and execWith uses the 1 or -1 set above.
    if (sp.skipToken(KT_REPEAT, TT_PLAIN, RF_STEP) == PS_NORMAL &&
        sp.parseExpression(false, true, stepExpression) != PS_NORMAL) {
        return parseFailure(E_REPEAT_BAD_START, sp);
    }
    return PS_NORMAL;
}

LRParseStatus LRRepeat::parseBody(LRScanner &sp)
{
    return LRBlockParser(S_REPEAT, statements).parse(sp);
}

// ---------------------------------------------------------------------------
// Running

// The context's value as a number: empty text is 0; an array or a text
// that is no number fails.
static bool valueAsNumber(LRExecContext &ctxt, double &out)
{
    switch (ctxt.format) {
    case VF_UNDEFINED:
        out = 0.0;
        return true;
    case VF_ARRAY:
        return false;
    case VF_TEXT:
        if (!ctxt.textToNumber())
            return false;
        break;
    // The remaining formats already carry a number.
    default:
        break;
    }
    out = ctxt.number;
    return true;
}

// Evaluates an operand as a number; code is recorded on failure.
static bool evalNumber(LRExpression *e, LRExecContext &ctxt, double &out, LRErrorCode code, uint32_t line,
                       uint32_t column)
{
    // Evaluation must come first, since valueAsNumber reads what it left in ctxt. NaN is refused
    // because comparisons with it are false: as an end value in execWith it would never stop the
    // loop.
    if (evalWithDebugRetry(*e, ctxt, ctxt, line, column, code) != ES_NORMAL || !valueAsNumber(ctxt, out) ||
        std::isnan(out)) {
        LRexecerrors->addAt(code, line, column);
        return false;
    }
    return true;
}

// Runs the body once. The caller must stop when done is set and return the status it got; done is
// never reset here, so callers start it at false.
LRExecStatus LRRepeat::iterate(LRExecContext &ctxt, bool &done)
{
    LRExecStatus stat = execList(statements, ctxt, E_REPEAT_BODY_FAILED);
    switch (stat) {
    case ES_NORMAL:
    // "Next repeat" has already cut the body short, so it counts as a normal pass.
    case ES_NEXT_REPEAT:
        break;
    // The exit is used up by this loop: the status becomes normal so that the statements after the
    // loop still run.
    case ES_EXIT_REPEAT:
        done = true;
        return ES_NORMAL;
    // Other statuses, errors among them, end the loop and go up unchanged to whatever encloses it.
    default:
        done = true;
        return stat;
    }
    if (LRdisplay != nullptr && abortRequested()) {
        LRexecerrors->addAt(E_REPEAT_ABORTED, line, column);
        done = true;
        return ES_ERROR;
    }
    if (debuggerActive())
        debugTraceLine(ctxt, line, column);
    // Exit to top stops the loop too: nothing else would end a forever loop.
    if (LRexittop)
        done = true;
    return ES_NORMAL;
}

LRExecStatus LRRepeat::exec(LRExecContext &ctxt)
{
    switch (form) {
    case RF_FOR:
        return variable != nullptr ? execEach(ctxt) : execCount(ctxt);
    case RF_UNTIL:
        return execCondition(ctxt, true);
    case RF_WHILE:
        return execCondition(ctxt, false);
    case RF_WITH:
        return execWith(ctxt);
    // No condition is tested here; only iterate setting done ends the loop.
    default: {
        bool done = false;
        LRExecStatus stat = ES_NORMAL;
        while (!done)
            stat = iterate(ctxt, done);
        return stat;
    }
    }
}

LRExecStatus LRRepeat::execCount(LRExecContext &ctxt)
{
    double count;
    if (!evalNumber(limit, ctxt, count, E_REPEAT_BAD_COUNT, line, column))
        return ES_ERROR;
    // Halves round away from zero, so 2.5 runs three times and 2.4 twice. Zero or a negative count
    // runs nothing.
    count = std::round(count);
    bool done = false;
    LRExecStatus stat = ES_NORMAL;
    for (double i = 0; i < count && !done; i++)
        stat = iterate(ctxt, done);
    return stat;
}

LRExecStatus LRRepeat::execCondition(LRExecContext &ctxt, bool until)
{
    bool done = false;
    LRExecStatus stat = ES_NORMAL;
    while (!done) {
        LRErrorCode code = until ? E_REPEAT_UNTIL_FAILED : E_REPEAT_WHILE_FAILED;
        bool holds = false;
        if (evalConditionWithDebugRetry(*limit, ctxt, line, column, code, holds) != ES_NORMAL) {
            return fail(code);
        }
        // One test serves both forms: "until" stops when the condition is true, "while" when it is
        // false. It comes before the body, so either form may run zero times.
        if (holds == until)
            break;
        stat = iterate(ctxt, done);
    }
    return stat;
}

// The for-each chunk becomes the loop variable's value: a view of the
// walked text, or a full store while watches must see it.
static void setLoopText(LRVariableRef *variable, LRExecContext &ctxt, LRStringRef chunk)
{
    // The view is stored without copying, so the caller must keep the walked text alive until
    // keepLastChunk has run.
    if (!debugWatching()) {
        variable->setText(chunk);
        return;
    }
    LRExecContext value(ctxt);
    value.copyText(chunk.ptr, chunk.length);
    variable->set(value, false);
}

// Stores a number into the loop variable; "$" variables and msg go the
// whole way so that the environment and the message box see the value.
static void storeLoopNumber(LRVariable *v, double x, const LRExecContext &running)
{
    LRStringRef name = v->getName();
    if (v != LRmsgvariable && !(name.length > 0 && name.ptr[0] == '$') && !debugWatching()) {
        v->setReal(x);
        return;
    }
    LRExecContext value(running);
    value.clear();
    value.number = x;
    value.format = VF_NUMBER;
    v->set(value, LRStringRef(), false, true, false);
}

static inline void setLoopNumber(LRVariable *v, double x, const LRExecContext &running)
{
    // The number the variable holds changes in place, when nothing else
    // must learn of it.
    if (!debugWatching() && !generalPath() && v->overwriteNumber(x))
        return;
    storeLoopNumber(v, x, running);
}

// The loop variable's current value as a number.
static bool loopNumber(LRVariable *v, LRExecContext &ctxt, double &out)
{
    const LRValueCell &cell = v->getValue();
    if (cell.type == VF_NUMBER || cell.type == VF_BOTH) {
        out = cell.number;
        return true;
    }
    // The body may have left text in the variable. It is converted in a separate context, so the
    // variable itself keeps its text.
    LRExecContext value(ctxt);
    v->fetch(value, false);
    return valueAsNumber(value, out);
}

LRExecStatus LRRepeat::execWith(LRExecContext &ctxt)
{
    // An explicit step replaces the 1 or -1 entirely, sign included, and the sign of the result
    // decides which way the end is tested.
    double by = step;
    if (stepExpression != nullptr) {
        if (!evalNumber(stepExpression, ctxt, by, E_REPEAT_BAD_STEP, line, column))
            return ES_ERROR;
        // A zero step would never move the variable towards the end.
        if (by == 0.0) {
            return fail(E_REPEAT_BAD_STEP);
        }
    }
    double first, last;
    if (!evalNumber(start, ctxt, first, E_REPEAT_START_NOT_NUMBER, line, column))
        return ES_ERROR;
    LRVariable *v = variable->getLiveVariable();
    // The loop adds the step before each test, so the variable starts one step early: for 1 to 3
    // it holds 0, then the body sees 1, 2 and 3, and 4 ends the loop unstored. The end expression
    // is evaluated after this store and sees the early value if it reads the variable.
    setLoopNumber(v, first - by, ctxt);
    if (!evalNumber(limit, ctxt, last, E_REPEAT_END_NOT_NUMBER, line, column))
        return ES_ERROR;
    bool done = false;
    LRExecStatus stat = ES_NORMAL;
    // The body never runs with the variable past the end; a step that
    // lands on the end within rounding still runs.
    double slack = std::fabs(by) * 1e-9;
    while (!done) {
        // The body may have changed the variable.
        double current;
        if (!loopNumber(v, ctxt, current)) {
            return fail(E_REPEAT_VARIABLE_NOT_NUMBER);
        }
        double next = current + by;
        // The slack matters for 0 to 0.3 by 0.1, where the sum reaches 0.30000000000000004; the
        // allowance of 1e-10 lets that last pass run.
        if (by >= 0 ? next > last + slack : next < last - slack)
            break;
        setLoopNumber(v, next, ctxt);
        stat = iterate(ctxt, done);
    }
    return stat;
}

static bool isBlank(char c)
{
    // Plain comparisons keep the result independent of the locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Gives the chunk at pos and moves pos to the next one. Start with pos at 0 and pass it back
// unchanged. At the end it answers false and leaves chunk as it was, which execEach relies on
// after its loop.
bool nextTextChunk(LRStringRef text, uint32_t &pos, int32_t unit, char itemDelimiter,
                   char lineDelimiter, LRStringRef &chunk)
{
    const char *p = text.ptr;
    uint32_t n = text.length;
    // Leading blanks are skipped on the first call only; later calls find pos on a word already,
    // because each word also swallows the blanks after it.
    if (unit == RU_WORD && pos == 0)
        while (pos < n && isBlank(p[pos]))
            pos++;
    if (pos >= n)
        return false;
    uint32_t begin = pos;
    switch (unit) {
    case RU_ITEM:
    case RU_LINE: {
        char delimiter = unit == RU_ITEM ? itemDelimiter : lineDelimiter;
        while (pos < n && p[pos] != delimiter)
            pos++;
        chunk = LRStringRef(p + begin, pos - begin);
        // A closing delimiter adds no empty chunk: "a,b," gives "a" and "b", while "a,,b" gives
        // "a", an empty chunk and "b".
        if (pos < n)
            pos++; // the delimiter
        return true;
    }
    case RU_WORD:
        // The quotes stay in the chunk, so "a b" in quotes is a single word of five characters.
        if (p[pos] == '"') {
            // A quoted word runs to its closing quote, or through a line
            // feed or to the end when unclosed.
            pos++;
            while (pos < n && p[pos] != '"' && p[pos] != '\n')
                pos++;
            if (pos < n)
                pos++;
        } else {
            while (pos < n && !isBlank(p[pos]))
                pos++;
        }
        chunk = LRStringRef(p + begin, pos - begin);
        while (pos < n && isBlank(p[pos]))
            pos++;
        return true;
    default:
        chunk = LRStringRef(p + pos, 1);
        pos++;
        return true;
    }
}

// Hands the last chunk a view held by the loop its own copy, since the held
// value goes when the loop ends.
static void keepLastChunk(LRVariableRef *variable, LRStringRef last)
{
    LRVariable *v = variable->getLiveVariable();
    // Nothing is done if the body has since put another value in the variable, or if the chunk was
    // stored in full.
    if (last.length != 0 && v->isTextView(last))
        v->setText(last);
}

LRExecStatus LRRepeat::execEach(LRExecContext &ctxt)
{
    // The loop walks the value as it is now, held in a context of its own.
    LRExecContext held(ctxt);
    if (evalWithDebugRetry(*limit, held, ctxt, line, column, E_REPEAT_BAD_COUNT) != ES_NORMAL) {
        return fail(E_REPEAT_BAD_COUNT);
    }
    if (unit == RU_ELEMENT)
        return execElements(ctxt, held);
    // An array has no text to split, so the loop runs zero times without an error.
    if (held.format == VF_ARRAY)
        return ES_NORMAL;
    if (held.format == VF_UNDEFINED)
        held.clear();
    held.grabText();
    if (unit == RU_TOKEN)
        return execTokens(ctxt, held.text);

    bool done = false;
    LRExecStatus stat = ES_NORMAL;
    uint32_t pos = 0;
    LRStringRef chunk;
    // The delimiters are read from the context on each pass, so a change made there by the body
    // applies from the next chunk on.
    while (!done && nextTextChunk(held.text, pos, unit, ctxt.itemDelimiter, ctxt.lineDelimiter, chunk)) {
        setLoopText(variable, ctxt, chunk);
        stat = iterate(ctxt, done);
    }
    keepLastChunk(variable, chunk);
    return stat;
}

LRExecStatus LRRepeat::execTokens(LRExecContext &ctxt, LRStringRef text)
{
    LRScanner tokens(text);
    LRCharClass cls;
    // Reading tokens must not leave parse errors behind.
    LRlockstate.suppressErrors();
    bool more = tokens.nextSkippingEmptyLines(cls) == PS_NORMAL;
    LRlockstate.allowErrors();
    bool done = false;
    LRExecStatus stat = ES_NORMAL;
    LRStringRef chunk;
    while (more && !done) {
        // The token must be taken before the scanner reads ahead, as getToken would then give the
        // one after it.
        chunk = tokens.getToken();
        LRlockstate.suppressErrors();
        more = tokens.nextSkippingEmptyLines(cls) == PS_NORMAL;
        // Errors are allowed again before the body runs, so that only the scanner's own are
        // suppressed.
        LRlockstate.allowErrors();
        setLoopText(variable, ctxt, chunk);
        stat = iterate(ctxt, done);
    }
    keepLastChunk(variable, chunk);
    return stat;
}

LRExecStatus LRRepeat::execElements(LRExecContext &ctxt, LRExecContext &held)
{
    if (held.format != VF_ARRAY || held.arrayValue == nullptr || held.arrayValue->getElementCount() == 0)
        return ES_NORMAL;
    // A copy of its own, so that the body may change the array freely.
    held.grabArray();
    LRVariable *array = held.arrayValue;
    bool matrix = array->isMatrix();
    uint32_t iterator = 0;
    LRArrayElement *e = array->nextElement(iterator, nullptr, matrix, held);
    // When the walk in matrix order finds nothing, it starts over in the plain order with a fresh
    // iterator.
    if (e == nullptr && matrix) {
        matrix = false;
        iterator = 0;
        e = array->nextElement(iterator, nullptr, false, held);
    }
    bool done = false;
    LRExecStatus stat = ES_NORMAL;
    LRStringRef chunk;
    while (e != nullptr && !done) {
        uint32_t type = e->value.type;
        chunk = type == VF_TEXT || type == VF_BOTH ? e->value.text : LRStringRef();
        setLoopText(variable, ctxt, chunk);
        stat = iterate(ctxt, done);
        // The next element is found from the current one, which belongs to the held array and so
        // outlasts the body.
        e = array->nextElement(iterator, e, matrix, held);
    }
    keepLastChunk(variable, chunk);
    return stat;
}
