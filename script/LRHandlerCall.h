// The two ways a script calls a handler of its own: a statement that starts
// with a word that is no command (a message along the message path), and a
// function call in an expression.
#pragma once

#include <vector>

#include "script/LRArithmeticOperators.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRParameter.h"
#include "script/LRStatement.h"

class LRObject;
class LRParameter;
class LRHandler;
class LRHandlerTable;
class LRHandlerOwner;

// What a call site found in its target's own script (a handler, or none),
// kept while the target's script stays compiled as it was, so that the
// next call from there runs that handler, or goes on past the target's
// level, without looking again.
class LRCallSiteCache {
public:
    // Whether the target's own script comes first on the path, with its
    // handler for the call (null for none); false when the call must walk
    // the whole path.
    bool find(LRObject *callee, LRHandlerKind kind, LRStringRef name, LRHandler *&own);
    // find for a call that found the call gate clear (no front scripts, no
    // dynamic path, the fast paths on).
    bool findOpen(LRObject *callee, LRHandlerKind kind, LRStringRef name, LRHandler *&own);
    // The callee, as the owner of the handler found, once find or findOpen
    // answered true.
    LRHandlerOwner *callee() const { return targetOwner; }

private:
    // Whether what was found for the callee still holds, as far as its
    // script and its card tell.
    bool holdsFor(LRObject *callee) const;
    // Looks along the path again; the handler found is kept.
    bool findAgain(LRObject *callee, LRHandlerKind kind, LRStringRef name);

    LRObject *target = nullptr;
    LRHandlerOwner *targetOwner = nullptr; // the target, as the owner of its handlers
    const LRHandlerTable *table = nullptr;
    uint64_t serial = 0;
    LRHandler *handler = nullptr;
    bool card = false;
};

// The parameter chains of the calls through one site that evaluates some
// parameter: the parsed chain for the outermost call; for a call through
// the site while others through it have not ended (a later argument, or
// the called handler, calls through it again), a chain of its own with
// the same expressions, so that each call caches, binds and passes on its
// own values. The chains of deeper calls are kept for the next ones, up
// to a few once the outermost call ends.
class LRCallChains {
public:
    LRCallChains() = default;
    LRCallChains(const LRCallChains &) = delete;
    LRCallChains &operator=(const LRCallChains &) = delete;
    ~LRCallChains();

    // The site's parsed chain, the outermost call's.
    void start(LRParameter *parsed) { byDepth.assign(1, parsed); }
    // The chain for a call that begins.
    LRParameter *enter()
    {
        uint32_t depth = running++;
        return depth < byDepth.size() ? byDepth[depth] : addChain();
    }
    // The call that began last ends.
    void leave()
    {
        if (--running == 0 && byDepth.size() > kKept)
            trim();
    }

private:
    static constexpr size_t kKept = 16;
    LRParameter *addChain();
    void trim();

    std::vector<LRParameter *> byDepth; // the chain of the call at each depth, the parsed one first
    uint32_t running = 0;               // the calls through the site not yet ended
};

// One call's parameter chain, while the call runs. When it ends, the long
// texts its evaluated parameters copied are freed (also when it ends for
// want of memory).
class LRCallArguments {
public:
    // A site that evaluates no parameter caches nothing: its parsed chain
    // serves every call.
    LRCallArguments(LRParameter *parsed, LRCallChains &chains, bool evaluates)
        : sharing(evaluates ? &chains : nullptr), chain(evaluates ? chains.enter() : parsed)
    {
    }
    ~LRCallArguments()
    {
        if (evaluated)
            releaseLongCopies();
        if (sharing != nullptr)
            sharing->leave();
    }
    LRCallArguments(const LRCallArguments &) = delete;
    LRCallArguments &operator=(const LRCallArguments &) = delete;

    LRParameter *get() const { return chain; }
    bool evaluated = false; // some parameter was evaluated

private:
    void releaseLongCopies();

    LRCallChains *sharing;
    LRParameter *chain;
};

class LRHandlerCall : public LRStatement {
public:
    explicit LRHandlerCall(LRStringRef handlerName) : name(handlerName) {}
    ~LRHandlerCall() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    // The call when the call gate was not clear: the abort check, the
    // dynamic path, front scripts, the general path.
    LRExecStatus execGated(LRExecContext &ctxt);
    // The call from the handler's search on, the gated way; the status
    // the statement ends with.
    LRExecStatus callGated(LRObject *object, LRParameter *args);
    // The statement's status from the handler's.
    LRExecStatus finish(LRExecStatus stat);
    // Evaluates the arguments in a scratch context; false when one fails.
    bool evalArguments(LRCallArguments &arguments, LRExecContext &ctxt);

    LRStringRef name;
    LRParameter *parameters = nullptr;
    LRCallSiteCache reached;
    LRCallChains chains;
    bool evaluates = false; // some parameter is more than a variable
};

class LRUserFunction : public LRExpression {
public:
    explicit LRUserFunction(LRStringRef functionName) : name(functionName) {}
    ~LRUserFunction() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;

private:
    // The call when the call gate was not clear (eval's way otherwise):
    // the abort check, an exit to top forgotten, the dynamic path, front
    // scripts, the general path.
    LRExecStatus evalGated(LRExecContext &ctxt);
    // The call from the handler's search on, the gated way: the handler
    // the site knows, else front scripts, then the whole message path.
    LRExecStatus callGated(LRObject *target, LRParameter *args);
    // The call's value from the handler's status and the result variable;
    // numberAlone when a number goes without its text (not on the general
    // path).
    LRExecStatus finish(LRExecContext &ctxt, LRExecStatus stat, bool numberAlone);
    // The result variable's value, any but a number alone, made the
    // context's own.
    LRExecStatus takeResult(LRExecContext &ctxt);

    LRObject *object = nullptr;
    LRStringRef name;
    LRParameter *parameters = nullptr;
    LRCallSiteCache reached;
    LRCallChains chains;
    bool evaluates = false; // some parameter is more than a variable
};

// Whether some parameter of the list designates no variable (and so is
// evaluated at each call).
bool evaluatesParameters(LRParameter *params);
// Evaluates (in the scratch context) and caches one parameter; answers
// false (after recording the code) when it fails.
bool evalCallParameter(LRParameter &p, LRExecContext &ctxt, LRExecContext &scratch, uint32_t line, uint32_t column,
                       LRErrorCode code);
// Evaluates (in the scratch context) and caches every parameter that
// designates no variable; answers false (after recording the code) when
// one fails. A literal's text is cached as a view of it (a number
// literal's with its number), and the sum or
// difference of literals and variables holding numbers as a number,
// without evaluating them; once a parameter is evaluated, evaluated is
// set (the call must free the list's long texts when it ends). Left to
// the compiler to inline: forced into a call site, it costs the call's
// own path more instructions than it saves.
inline bool evalCallParameters(LRParameter *params, LRExecContext &ctxt, LRExecContext &scratch, uint32_t line,
                               uint32_t column, LRErrorCode code, bool &evaluated)
{
    for (LRParameter *p = params; p != nullptr; p = p->next) {
        if (p->getVariable() != nullptr)
            continue;
        if (const LRExpression *e = p->expression) {
            double known;
            if (e->knownValue >= KV_SUM && knownSumInline(*e, known)) {
                p->setNumber(known);
                continue;
            }
            // A quoted text or a word standing for itself is its own
            // value; a number literal keeps its text beside its number.
            if (const LRStringRef *literal = e->knownText()) {
                p->setLiteral(*literal);
                continue;
            }
            if (e->knownValue == KV_NUMBER) {
                p->setNumberLiteral(*static_cast<const LRLiteral *>(e));
                continue;
            }
        }
        evaluated = true;
        if (!evalCallParameter(*p, ctxt, scratch, line, column, code))
            return false;
    }
    return true;
}
