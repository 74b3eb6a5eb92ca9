/*
 * Gives the statement classes their common parsing tools and the base behaviour for position and
 * errors. A structure's body is read by calling nextLine to classify the first word of a line,
 * then appendStatementAt, which has parseStatementAt build and parse the node and hooks it onto a
 * list linked through next. The helpers look ahead by reading a token and pushing it back when it
 * belongs to someone else, so it matters which of them leave their token consumed.
 */
#include "script/LRStatement.h"

#include <cstdio>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "script/LRCallGate.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRFactories.h"
#include "script/LRFunctionList.h"
#include "script/LRHandler.h"
#include "script/LRHandlerCall.h"
#include "script/LRKeywords.h"
#include "script/LRParameter.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"

LRParseStatus LRStatement::parse(LRScanner &sp)
{
    // Records the place of the last token kept, so this has to run before further tokens are read;
    // fail reports run-time errors there.
    setPosition(sp);
    return PS_NORMAL;
}

LRExecStatus LRStatement::exec(LRExecContext &)
{
    fprintf(stderr, "ERROR: tried to exec a statement\n");
    return ES_ERROR;
}

void LRStatement::setPosition(const LRScanner &sp)
{
    sp.getNodePosition(line, column);
}

LRExecStatus LRStatement::fail(LRErrorCode code, LRStringRef token) const
{
    return execFailure(code, line, column, token);
}

// The shortage is told through the result alone: the status is ES_NORMAL, not an error.
LRExecStatus LRStatement::outOfMemory()
{
    // Memory is back once the failed statement let go of its own; should
    // even the result's few bytes find none, it stays as it was.
    try {
        if (LRresult != nullptr)
            LRresult->setText(LRStringRef("out of memory"));
    } catch (const std::bad_alloc &) {
    }
    return ES_NORMAL;
}

LRParseStatus LRStatement::fail(LRErrorCode code, const LRScanner &sp)
{
    return parseFailure(code, sp);
}

LRParseStatus LRStatement::nextAfterKeyword(LRScanner &sp)
{
    // The TT_THE word is optional, so the answer is ignored. The token read after it stays current
    // for the caller.
    sp.skipToken(KT_MAIN, TT_THE, 0);
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    if (stat != PS_NORMAL)
        return parseFailure(E_NOTHING_AFTER_KEYWORD, sp);
    return PS_NORMAL;
}

void deleteStatementList(LRStatement *first)
{
    while (first != nullptr) {
        // Read before the delete, since the node is gone afterwards.
        LRStatement *next = first->next;
        delete first;
        first = next;
    }
}

// Each parameter is linked as soon as it has parsed, so after an error params may hold the ones
// before it and the caller has to delete them. An empty list is valid, but a comma must be
// followed by a parameter: "a, b" gives two, "a," fails.
LRParseStatus LRStatement::parseParameterList(LRScanner &sp, LRParameter *&params)
{
    params = nullptr;
    LRParameter **tail = &params;
    if (sp.skipToken(KT_COMMANDS, TT_ELSE, 0) == PS_NORMAL) {
        // The else belongs to an enclosing if, so it is pushed back for that parser and ends the
        // list here.
        sp.backup();
        return PS_NORMAL;
    }
    bool afterComma = false;
    while (true) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_ERROR)
            return PS_ERROR;
        if (stat != PS_NORMAL) {
            if (afterComma) {
                return parseFailure(E_BAD_PARAM_LIST, sp);
            }
            return PS_NORMAL;
        }
        sp.backup();
        LRParameter *p = new LRParameter;
        if (p->parse(sp) != PS_NORMAL) {
            delete p;
            return parseFailure(E_BAD_PARAM_LIST, sp);
        }
        *tail = p;
        tail = &p->next;
        if (sp.skipToken(KT_COMMANDS, TT_ELSE, 0) == PS_NORMAL) {
            sp.backup();
            return PS_NORMAL;
        }
        stat = sp.next(cls);
        if (stat == PS_ERROR) {
            return parseFailure(E_LIST_SCANNER, sp);
        }
        if (stat != PS_NORMAL)
            return PS_NORMAL;
        if (cls != CC_COMMA) {
            return parseFailure(E_LIST_NO_COMMA, sp);
        }
        afterComma = true;
    }
}

LRParseStatus LRStatement::getItVariable(LRScanner &sp, LRVariableRef *&ref)
{
    LRHandler *h = sp.getHandler();
    // Outside a handler there is nowhere to declare the variable; PS_ERROR comes back with no
    // error recorded.
    if (h == nullptr)
        return PS_ERROR;
    LRStringRef it("it", 2);
    if (h->findVariable(it, ref) != PS_NORMAL)
        h->newVariable(it, LRStringRef(), ref);
    return PS_NORMAL;
}

// Reads one or more keys parted by commas and joins their bits: command and shift give 2 | 1 = 3.
// A key named twice changes nothing. After a comma the loop demands another key, so a line ending
// there fails.
LRParseStatus LRStatement::parseModifierKeys(LRScanner &sp, uint16_t &mask)
{
    mask = 0;
    while (true) {
        LRCharClass cls;
        if (sp.next(cls) != PS_NORMAL) {
            return parseFailure(E_MODIFIER_KEYS_NOTHING, sp);
        }
        const LRKeyword *kw;
        uint16_t bit = 0;
        if (cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL && kw->type == TT_FUNCTION) {
            switch (kw->which) {
            case F_COMMAND_KEY:
                bit = 2;
                break;
            case F_OPTION_KEY:
                bit = 4;
                break;
            case F_SHIFT_KEY:
                bit = 1;
                break;
            case F_CONTROL_KEY:
                bit = 8;
                break;
            default:
                break;
            }
        }
        if (bit == 0) {
            return parseFailure(E_BAD_MODIFIER_KEY, sp);
        }
        mask |= bit;
        if (sp.skipToken(KT_COMMANDS, TT_ELSE, 0) == PS_NORMAL) {
            sp.backup();
            return PS_NORMAL;
        }
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_EOL || stat == PS_EOF)
            return PS_NORMAL;
        if (stat != PS_NORMAL || cls != CC_COMMA) {
            return parseFailure(E_LIST_NO_COMMA, sp);
        }
    }
}

// Without a TT_IN word this succeeds with a null delay and ticks as the unit.
LRParseStatus LRStatement::parseDelay(LRScanner &sp, LRExpression *&delay, uint16_t &unit)
{
    delay = nullptr;
    unit = F_TICK;
    if (sp.skipToken(KT_MAIN, TT_IN, 0) != PS_NORMAL)
        return PS_NORMAL;
    if (sp.parseExpression(false, true, delay) != PS_NORMAL) {
        return parseFailure(E_BAD_DELAY, sp);
    }
    unit = parseTimeUnit(sp);
    return PS_NORMAL;
}

uint16_t LRStatement::parseTimeUnit(LRScanner &sp)
{
    // A failed skipToken pushes its token back, so each attempt tests the same word. The seconds
    // take two attempts because they are accepted under two token types.
    if (sp.skipToken(KT_MAIN, TT_FUNCTION, F_MILLISEC) == PS_NORMAL)
        return F_MILLISEC;
    if (sp.skipToken(KT_MAIN, TT_FUNCTION, F_SEC) == PS_NORMAL ||
        sp.skipToken(KT_MAIN, TT_CHUNK, 11) == PS_NORMAL)
        return F_SEC;
    // The answer is ignored because ticks are also the unit when no unit word follows.
    sp.skipToken(KT_MAIN, TT_FUNCTION, F_TICK);
    return F_TICK;
}

// The buffer is lower-cased, so word must be given in lower case to match.
bool LRStatement::skipWord(LRScanner &sp, std::string_view word)
{
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_NORMAL && cls == CC_WORD && sp.getTokenBuffer().view() == word)
        return true;
    // At a line end nothing was read, and a backup would push back the token before it.
    if (stat == PS_NORMAL)
        sp.backup();
    return false;
}

// Leaves the first token of the line consumed and current, as parseStatementAt expects. LS_WORD
// comes with a row for a command and with null for an unknown word, which then becomes a handler
// call. An error code of 0 records nothing here.
LRLineStart LRStatement::nextLine(LRScanner &sp, const LRKeyword *&kw, LRErrorCode errorCode,
                                  LRErrorCode notWordCode)
{
    kw = nullptr;
    while (true) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_EOL) {
            sp.skipLine();
            continue;
        }
        if (stat == PS_EOF)
            return LS_EOF;
        if (stat == PS_ERROR) {
            if (errorCode != 0)
                LRparseerrors->addAtToken(errorCode, sp);
            return LS_ERROR;
        }
        if (cls != CC_WORD) {
            if (notWordCode != 0)
                LRparseerrors->addAtToken(notWordCode, sp);
            return LS_NOT_WORD;
        }
        if (sp.lookup(KT_COMMANDS, kw) != PS_NORMAL) {
            kw = nullptr;
            return LS_WORD;
        }
        return kw->type == TT_COMMAND ? LS_WORD : LS_KEYWORD;
    }
}

LRStatement *LRStatement::parseStatementAt(LRScanner &sp, const LRKeyword *kw)
{
    if (!sp.enterNesting()) {
        // enterNesting counts the level even when it refuses, so it is left on this path too.
        sp.leaveNesting();
        return nullptr;
    }
    LRStatement *statement =
        kw != nullptr ? newStatement(kw->which) : new LRHandlerCall(sp.getToken());
    if (statement->parse(sp) != PS_NORMAL) {
        delete statement;
        statement = nullptr;
    }
    sp.leaveNesting();
    return statement;
}

bool LRStatement::appendStatementAt(LRScanner &sp, const LRKeyword *kw, LRStatement **&tail, LRErrorCode code)
{
    LRStatement *s = parseStatementAt(sp, kw);
    if (s == nullptr) {
        LRparseerrors->addAtToken(code, sp);
        return false;
    }
    // The slot may already be filled; walking to the empty end keeps the new statement from
    // overwriting linked ones.
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = s;
    tail = &s->next;
    return true;
}

// The token read is not pushed back, whether it matches or not.
bool LRStatement::endsStructure(LRScanner &sp, uint16_t which)
{
    LRCharClass cls;
    const LRKeyword *kw;
    return sp.next(cls) == PS_NORMAL && cls == CC_WORD && sp.lookup(KT_COMMANDS, kw) == PS_NORMAL &&
           kw->type == TT_COMMAND && kw->which == which;
}
