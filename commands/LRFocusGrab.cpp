/*
 * Gives a control the keyboard focus or starts a mouse grab on it, and breaks into the debugger.
 * Parsing stores the object's chunk in the statement; exec resolves it anew on each run, checks
 * its kind and calls the stack or the control.
 */
#include "commands/LRFocusGrab.h"

#include "controls/LRControl.h"
#include "core/LRErrorCodes.h"
#include "core/LRGlobals.h"
#include "objects/LRObjectKinds.h"
#include "script/LRChunk.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRScanner.h"
#include "stacks/LRStack.h"

namespace {

LRParseStatus parseObject(LRScanner &sp, LRChunk *&object)
{
    // The chunk is stored before it is parsed, so after a failed parse the statement still owns it
    // and its destructor frees it.
    object = new LRChunk(false);
    return object->parse(sp, false);
}

} // namespace

LRFocus::~LRFocus()
{
    delete object;
}

LRParseStatus LRFocus::parse(LRScanner &sp)
{
    setPosition(sp);
    skipWord(sp, "on");
    if (parseObject(sp, object) != PS_NORMAL)
        return fail(E_FOCUS_BAD_OBJECT, sp);
    return PS_NORMAL;
}

LRExecStatus LRFocus::exec(LRExecContext &ctxt)
{
    LRObject *found = object->getObjectQuietly(ctxt);
    // The type test comes first because the cast below is valid only for a control; one without
    // F_TRAVERSAL_ON is refused with the same code.
    if (found == nullptr || found->getType() < CT_BUTTON || !found->getFlag(F_TRAVERSAL_ON))
        return fail(E_FOCUS_NOT_CONTROL);
    if (LRStack *stack = found->getStack())
        stack->setFocus(static_cast<LRControl *>(found));
    return ES_NORMAL;
}

LRGrab::~LRGrab()
{
    delete object;
}

LRParseStatus LRGrab::parse(LRScanner &sp)
{
    setPosition(sp);
    if (parseObject(sp, object) != PS_NORMAL)
        return fail(E_GRAB_NO_OBJECT, sp);
    return PS_NORMAL;
}

LRExecStatus LRGrab::exec(LRExecContext &ctxt)
{
    LRObject *found = object->getObjectQuietly(ctxt);
    if (found == nullptr || !isControlKind(found->getType()))
        return fail(E_GRAB_NOT_CONTROL);
    static_cast<LRControl *>(found)->startGrab();
    return ES_NORMAL;
}

LRExecStatus LRBreakpoint::exec(LRExecContext &ctxt)
{
    debugTraceBreak(ctxt, line, column);
    return ES_NORMAL;
}
