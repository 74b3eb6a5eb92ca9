/*
 * Passes changes of the library list on to LRstackstate and walks LRlibrarystacks from its back,
 * which is what puts the latest addition first both in the message path and in the property.
 */
#include "stacks/LRLibraryStacks.h"

#include <algorithm>

#include "script/LRPropertyList.h"
#include "script/LRExecContext.h"
#include "stacks/LRStack.h"

void useLibraryStack(LRStack *stack)
{
    LRstackstate.addLibraryStack(stack);
}

bool releaseLibraryStack(LRStack *stack)
{
    return LRstackstate.removeLibraryStack(stack);
}

LRExecStatus askLibraryStacks(const LRStack *from, LRExecStatus stat, LRHandlerKind kind,
                              LRStringRef msg, LRParameter *params)
{
    // A handler may start or stop using stacks: walk a copy, skipping the
    // stacks released (or deleted) meanwhile.
    std::vector<LRStack *> libraries(LRlibrarystacks);
    for (auto it = libraries.rbegin(); it != libraries.rend(); ++it) {
        // Any other status ends the walk, so a message that arrives already handled reaches no
        // library and its status comes back unchanged.
        if (stat != ES_PASS && stat != ES_NOT_HANDLED)
            break;
        // The live list is searched by address before handle() is called through the pointer,
        // which may be dangling by now.
        if (*it == from ||
            std::find(LRlibrarystacks.begin(), LRlibrarystacks.end(), *it) == LRlibrarystacks.end())
            continue;
        stat = (*it)->handle(kind, msg, params, false, false);
    }
    return stat;
}

LRExecStatus getStacksInUse(LRExecContext &ctxt)
{
    ctxt.clear();
    LRExecContext name(ctxt);
    bool first = true;
    for (auto it = LRlibrarystacks.rbegin(); it != LRlibrarystacks.rend(); ++it) {
        if ((*it)->getProperty(0, P_SHORT_NAME, name, LRStringRef(), true) != ES_NORMAL)
            return ES_ERROR;
        ctxt.appendText(name.text, SEP_LINE, first);
        first = false;
    }
    return ES_NORMAL;
}
