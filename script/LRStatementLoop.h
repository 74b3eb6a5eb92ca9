// The one loop that runs a list of statements: a handler's body, a part of
// an if, a repeat's body, a switch's cases. While
// the call gate is clear, a statement follows the one before with no test
// but its status and the gate; once the gate is set (at the start or after
// any statement) the list goes on the gated way: the debugger's hooks
// before each statement and the exit to top after it.
//
// The owner of the list says what a statement's failure is and records
// it: an Owner has
//   static bool fails(LRExecStatus)  the statuses that are failures
//   LRErrorCode retryCode() const     the code the debugger's retry shows
//   LRExecStatus failed(const LRStatement &) const
//                                     records a failure that stays
//   void atStart(LRExecContext &), atEnd(LRExecContext &) const
//                                     the debugger's hooks at the list's
//                                     start and end (gated way only).
// Any other status that is not normal ends the list with that status.
#pragma once

#include "core/LRGlobals.h"
#include "script/LRCallGate.h"
#include "script/LRDebugger.h"
#include "script/LRStatement.h"

namespace statementloop {

// After a statement that failed: run again while the debugger says so;
// goOn when the statement then ended normally, else the status the list
// ends with.
template <class Owner>
[[gnu::noinline]] LRExecStatus afterFailure(LRStatement &s, LRExecContext &ctxt, const Owner &owner,
                                            LRExecStatus stat, bool &goOn)
{
    while (Owner::fails(stat) && debugRetryAfterError(ctxt, s.line, s.column, owner.retryCode())) {
        ctxt.line = s.line;
        stat = s.run(ctxt);
    }
    goOn = stat == ES_NORMAL;
    if (goOn || !Owner::fails(stat))
        return stat;
    return owner.failed(s);
}

// One statement of the list: goOn cleared when the list ends with the
// status answered.
template <class Owner>
[[gnu::always_inline]] inline LRExecStatus runOne(LRStatement &s, LRExecContext &ctxt, const Owner &owner, bool &goOn)
{
    ctxt.line = s.line;
    LRExecStatus stat = s.run(ctxt);
    if (stat == ES_NORMAL)
        return stat;
    if (!Owner::fails(stat)) {
        goOn = false;
        return stat;
    }
    return afterFailure(s, ctxt, owner, stat, goOn);
}

// The rest of the list from s, the gated way; afterOne when a statement
// of the list ran before s.
template <class Owner>
[[gnu::noinline]] LRExecStatus runGated(LRStatement *s, LRExecContext &ctxt, const Owner &owner, bool afterOne)
{
    if (afterOne) {
        if (LRexittop)
            return ES_NORMAL;
    } else {
        owner.atStart(ctxt);
    }
    for (; s != nullptr; s = s->next) {
        if (debuggerActive()) {
            debugTraceLine(ctxt, s->line, s->column);
            if (LRexittop)
                return ES_NORMAL;
        }
        bool goOn = true;
        LRExecStatus stat = runOne(*s, ctxt, owner, goOn);
        if (!goOn)
            return stat;
        if (LRexittop)
            return ES_NORMAL;
    }
    owner.atEnd(ctxt);
    return ES_NORMAL;
}

} // namespace statementloop

template <class Owner>
inline LRExecStatus runStatementList(LRStatement *s, LRExecContext &ctxt, const Owner &owner)
{
    if (callGate() != 0)
        return statementloop::runGated(s, ctxt, owner, false);
    while (s != nullptr) {
        bool goOn = true;
        LRExecStatus stat = statementloop::runOne(*s, ctxt, owner, goOn);
        if (!goOn)
            return stat;
        s = s->next;
        if (callGate() != 0)
            return statementloop::runGated(s, ctxt, owner, true);
    }
    return ES_NORMAL;
}

// The owner of a control structure's list: a failure is an error, which
// the structure records at its own place with its code.
struct LRListOwner {
    const LRStatement &structure;
    LRErrorCode code;

    static bool fails(LRExecStatus stat) { return stat == ES_ERROR; }
    LRErrorCode retryCode() const { return code; }
    LRExecStatus failed(const LRStatement &) const
    {
        if (LRexittop)
            return ES_NORMAL;
        return structure.fail(code);
    }
    void atStart(LRExecContext &) const {}
    void atEnd(LRExecContext &) const {}
};

inline LRExecStatus LRStatement::execList(LRStatement *first, LRExecContext &ctxt, LRErrorCode errorCode)
{
    return runStatementList(first, ctxt, LRListOwner{*this, errorCode});
}
