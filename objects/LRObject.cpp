/*
 * Gives objects their base behaviour: lifetime, name and id texts, script compilation and the path
 * a message takes. A send enters message(), which saves and restores the shared target and dynamic
 * path, tries the front scripts and then calls handle(). That runs the object's own handler and
 * lets continuePath() carry an unhandled or passed message to the owner. Failures collect in
 * LRparseerrors and LRexecerrors, with the object at fault in LRerrorobject, until reportError()
 * delivers them. Calls of open() and close() must balance, since colours and patterns are held
 * between them.
 */
#include "objects/LRObject.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRSystemSettings.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRStackDepth.h"
#include "display/LRDisplay.h"
#include "images/LRPatternCache.h"
#include "objects/LRScriptList.h"
#include "objects/LRUndoList.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRHandlerRun.h"
#include "script/LRHandlerTable.h"
#include "script/LRParameter.h"
#include "script/LRStatement.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"
#include "system/LRSocket.h"
#include "script/LRCallGate.h"

const char *const LRinknames[LR_INK_COUNT] = {
    "clear",     "srcAnd",  "srcAndReverse",    "srcCopy",   "notSrcAnd",    "noop",
    "srcXor",    "srcOr",   "notSrcAndReverse", "notSrcXor", "reverse",      "srcOrReverse",
    "notSrcCopy", "notSrcOr", "notSrcOrReverse", "set",       "srcBic",       "notSrcBic",
    "blend",     "addpin",  "addOver",          "subPin",    "transparent",  "addMax",
    "subOver",   "adMin",
};

// Indexed by LRHandlerKind in sendMessageNotice, so the order must follow that enumeration.
static const char *const kHandlerKindNames[] = {"", "message", "function", "getprop", "setprop"};

// Script ids up to 135 move up by 136 and higher ones stay: 5 is stored as 141, while 200 stays
// 200.
uint32_t storedPatternId(uint32_t scriptId)
{
    return scriptId <= 135 ? scriptId + 136 : scriptId;
}

// Turns a stored id back into the number a script uses: 141 reads as 5. Ids outside 137 to 299 are
// reported as they are stored.
uint32_t reportedPatternId(uint32_t storedId)
{
    return (storedId >= 137 && storedId <= 299) ? storedId - 136 : storedId;
}

// ---------------------------------------------------------------------------
// Lifecycle

LRObject::LRObject(const LRObject &other)
    : LRHandlerOwner(other), id(0), owner(other.owner), name(other.name), flags(other.flags),
      rect(other.rect), colors(other.colors), colorNames(other.colorNames),
      patternIds(other.patternIds), patternPixmaps(other.patternIds.size(), nullptr),
      script(other.script), state(other.state & ~CS_SELECTED), fontIndex(other.fontIndex),
      textHeight(other.textHeight), presence(other.presence), altId(other.altId),
      borderWidth(other.borderWidth), shadowOffset(other.shadowOffset), ink(other.ink),
      extraFlags(other.extraFlags), tooltip(other.tooltip)
{
    // The copy also starts with id 0 and null pixmaps; its first open() asks the stack for an id
    // and acquires the patterns.
    if (owner == nullptr)
        owner = LRdefaultstack;
    // Copies the property sets one by one, so that neither object frees the other's. tail points
    // at the link to fill next, which keeps the order of the original list.
    LRVariable **tail = &propertySets;
    for (LRVariable *set = other.propertySets; set != nullptr; set = set->getNext()) {
        *tail = new LRVariable(*set);
        tail = &(*tail)->nextLink();
    }
}

// Gives back what open() acquired, then removes the object from the places that may still point to
// it: queued messages, the error object, the debugger, the target, sockets, the undo list and the
// script lists. A new place that keeps object pointers needs a line here, or it is left with a
// dangling one.
LRObject::~LRObject()
{
    while (openCount > 0)
        LRObject::close();
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessages(this, nullptr);
    if (LRerrorobject == this)
        LRlockstate.setErrorObject(nullptr);
    forgetDebuggedObject(this);
    LRmessagestate.forgetTarget(this);
    closeSocketsOfObject(this);
    if (LRundolist != nullptr)
        LRundolist->forgetObject(this);
    markScriptListEntryRemoved(this, LRfrontscripts);
    markScriptListEntryRemoved(this, LRbackscripts);
    delete hlist;
    while (propertySets != nullptr) {
        LRVariable *set = propertySets;
        propertySets = set->getNext();
        delete set;
    }
}

// Opens nest: the first one acquires the resources and later ones only raise the count, so an
// object shown twice holds its colours and patterns once.
void LRObject::open()
{
    if (openCount++ != 0)
        return;
    if (id == 0)
        if (LRStack *stack = getStack())
            setId(stack->newId());
    // The colours get their pixels in the display, the patterns their
    // pixmaps from the pattern cache while the object is open.
    if (LRdisplay != nullptr)
        for (LRColor &color : colors)
            LRdisplay->allocColor(color, false);
    // patternPixmaps runs parallel to patternIds and must have the same length.
    if (LRpatterncache != nullptr)
        for (size_t i = 0; i < patternIds.size(); i++)
            patternPixmaps[i] = LRpatterncache->acquire(patternIds[i], this);
}

// The close that brings the count to 0 releases what the first open() acquired; a close without an
// open does nothing.
void LRObject::close()
{
    if (openCount == 0)
        return;
    if (--openCount != 0)
        return;
    closeMenu(false, true);
    if (LRdisplay != nullptr)
        for (LRColor &color : colors)
            LRdisplay->freeColor(color);
    for (LRDrawable *&pixmap : patternPixmaps)
        if (LRpatterncache != nullptr)
            LRpatterncache->release(pixmap);
    // The compiled script is dropped to save memory, as compileScript can build it again from the
    // text. A running handler still needs its table, and script locals would lose their values, so
    // either one keeps it.
    if (LRfreescripts && nesting == 0 && hlist != nullptr && !hlist->hasScriptLocals()) {
        delete hlist;
        hlist = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Base behaviour of the virtual operations

bool LRObject::focusNext(bool)
{
    // The object can take the focus when it is traversable, enabled, visible (or invisible objects
    // are being shown) and does not have the focus already.
    return (flags & F_TRAVERSAL_ON) && !(state & CS_KFOCUSED) &&
           ((flags & F_VISIBLE) || LRshowinvisibles) && !(flags & F_DISABLED);
}

bool LRObject::focusPrevious(bool restart)
{
    // The qualified call makes the base test run even where a subclass overrides focusNext.
    return LRObject::focusNext(restart);
}

// The base mouse operations act only while the object tracks an open popup
// menu; menus cannot open yet.
bool LRObject::mouseMove(int16_t, int16_t)
{
    return false;
}

bool LRObject::mouseDown(uint16_t)
{
    return false;
}

bool LRObject::mouseUp(uint16_t)
{
    return false;
}

void LRObject::setMouseFocus(LRControl *child)
{
    // Climbs the owners until an override takes the child; without an owner the request is
    // dropped.
    if (owner != nullptr)
        owner->setMouseFocus(child);
}

bool LRObject::isUnobscured(LRObject *, const LRRect &area)
{
    // The owner is asked with this object as the child, and so on upwards; the top of the chain
    // answers true.
    return owner == nullptr || owner->isUnobscured(this, area);
}

// Reached when a type without its own redraw is asked to draw. Like the base cut, copy,
// deleteObject, paste and undo below, it only names the object on standard error and changes
// nothing; those that return a bool answer false.
void LRObject::redraw(const LRRect &, bool)
{
    fprintf(stderr, "Object: ERROR tried to redraw object %s\n", name.c_str());
}

bool LRObject::cut(bool)
{
    fprintf(stderr, "Object: ERROR tried to cut %s\n", name.c_str());
    return false;
}

bool LRObject::copy(bool)
{
    fprintf(stderr, "Object: ERROR tried to copy %s\n", name.c_str());
    return false;
}

bool LRObject::deleteObject()
{
    fprintf(stderr, "Object: ERROR tried to delete %s\n", name.c_str());
    return false;
}

bool LRObject::paste()
{
    fprintf(stderr, "Object: ERROR tried to paste %s\n", name.c_str());
    return false;
}

void LRObject::undo(LRUndoRecord *)
{
    fprintf(stderr, "Object: ERROR tried to undo %s\n", name.c_str());
}

LRStack *LRObject::getStack()
{
    // Without an owner the default stack stands in, and that can be null, which is why callers
    // test the result.
    return owner != nullptr ? owner->getStack() : LRdefaultstack;
}

void LRObject::closeMenu(bool, bool)
{
    // Nothing else to undo: popup menus are not shown yet.
    state &= ~CS_MENU_OPEN;
}

// ---------------------------------------------------------------------------
// Properties: the name and id forms and setting from a text; reading and
// setting are in LRObjectProperties.cpp and LRCustomProperties.cpp.

LRExecStatus LRObject::setPropertyText(int which, LRStringRef text)
{
    LRExecContext ctxt(this);
    ctxt.text = text;
    ctxt.format = VF_TEXT;
    return setProperty(0, which, ctxt, LRStringRef(), LRStringRef(), false);
}

// The text a property read left in a context.
static std::string contextText(LRExecContext &ctxt)
{
    // A number is turned into text first; undefined and array values give an empty string. The
    // result is a copy, so it outlives the context.
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    return ctxt.format == VF_UNDEFINED || ctxt.format == VF_ARRAY ? std::string()
                                                                   : std::string(ctxt.text.view());
}

// One name or id form of another object, read with the caller's settings.
static std::string propertyOf(LRObject *object, int which, LRExecContext &caller)
{
    // The read goes into a copy of the context, so the caller's value stays as it was. A failed
    // read gives an empty string.
    LRExecContext nested(caller);
    if (object->getProperty(0, which, nested, LRStringRef(), false) != ES_NORMAL)
        return std::string();
    return contextText(nested);
}

// Builds the long forms by recursion through the owners, for example button "OK" of card "Home" of
// stack "Demo". The range test and the forms rely on the property numbers from P_NAME to P_LONG_ID
// being contiguous. Other numbers answer false with the context untouched.
bool LRObject::getNameProperty(int which, LRExecContext &ctxt)
{
    if (which < P_NAME || which > P_LONG_ID)
        return false;
    std::string word = getTypeName();
    // The prefix tells where the object lies: in a stack with this addressing, a button owned by a
    // group reads bkgnd button and others card button.
    if (getType() > CT_LAYER && owner != nullptr) {
        LRStack *stack = getStack();
        if (stack != nullptr && stack->isHCAddressing())
            word = std::string(owner->getType() == CT_GROUP ? "bkgnd " : "card ") + word;
    }
    // The long forms call a group that lies directly on a stack a background.
    bool longForm = which == P_LONG_NAME || which == P_LONG_ID;
    if (longForm && getType() == CT_GROUP && owner != nullptr && owner->getType() == CT_STACK)
        word = "bkgnd";
    // Composed only now, since the word may have changed twice above.
    std::string quoted = word + " \"" + name + "\"";
    std::string abbreviatedId = word + " id " + std::to_string(id);

    std::string text;
    switch (which) {
    case P_NAME:
    case P_ABBREVIATED_NAME:
        // An unnamed object is known by its id, so the name forms are not empty. The id form goes
        // through getProperty, where a subclass may answer differently.
        text = name.empty() ? propertyOf(this, P_ABBREVIATED_ID, ctxt) : quoted;
        break;
    case P_SHORT_NAME:
        text = name.empty() ? propertyOf(this, P_ABBREVIATED_ID, ctxt) : name;
        break;
    case P_LONG_NAME:
        if (name.empty())
            text = propertyOf(this, P_LONG_ID, ctxt);
        else if (owner == nullptr)
            text = quoted;
        else
            text = quoted + " of " + propertyOf(owner, P_LONG_NAME, ctxt);
        break;
    case P_ID:
    case P_SHORT_ID:
        // Ids are set as a number rather than text, so this case returns before the copy at the
        // end.
        ctxt.setUInt(id);
        return true;
    case P_ABBREVIATED_ID:
        text = abbreviatedId;
        break;
    default: // P_LONG_ID
        if (owner != nullptr) {
            text = abbreviatedId + " of " + propertyOf(owner, P_LONG_ID, ctxt);
        } else {
            text = std::string("the template") + getTypeName();
            // "the template" has 12 characters, so index 12 is the first letter of the type name:
            // button gives "the templateButton".
            char &first = text[12];
            if (first >= 'a' && first <= 'z')
                first = char(first - 'a' + 'A');
        }
        break;
    }
    // Copied into the context because text ends with this function.
    ctxt.copyText(text.data(), uint32_t(text.size()));
    return true;
}

std::string LRObject::getLongId()
{
    LRExecContext ctxt(this);
    return getProperty(0, P_LONG_ID, ctxt, LRStringRef(), false) == ES_NORMAL ? contextText(ctxt)
                                                                                : std::string();
}

// ---------------------------------------------------------------------------
// Helpers

void LRObject::setScript(std::string text)
{
    // The table belongs to the old text and must go with it. Clearing scriptInfo also clears
    // SI_FAILED; otherwise compileScript would refuse the new text because the old one did not
    // parse.
    delete hlist;
    hlist = nullptr;
    script = std::move(text);
    scriptInfo = 0;
    setFlag(F_SCRIPT, !script.empty());
}

LRCard *LRObject::getCard(uint32_t cardId)
{
    LRStack *stack = getStack();
    if (stack == nullptr)
        return nullptr;
    // Id 0 stands for the current card, so a lookup by id never searches for it.
    return cardId == 0 ? stack->getCurrentCard() : stack->findCardById(cardId);
}

bool LRObject::isShown() const
{
    // Visibility is inherited through groups: one hidden group on the way up hides the object. The
    // climb stops at the first owner that is not a group, whose own flag is not looked at.
    const LRObject *object = this;
    while (true) {
        if (!(object->flags & F_VISIBLE))
            return false;
        object = object->owner;
        if (object == nullptr || object->getType() != CT_GROUP)
            return true;
    }
}

bool LRObject::updateGroupBounds()
{
    if (owner == nullptr || owner->getType() != CT_GROUP)
        return false;
    return static_cast<LRGroup *>(owner)->computeRect((state & CS_EDITING) != 0);
}

// One axis of a placement: mode 1 before the other span, 2 start edges
// together, 3 centred (the half rounded down), 4 end edges together, 5 after
// it; any other mode keeps the position.
static int placeOnAxis(int mode, int position, int size, int otherStart, int otherSize)
{
    // With size 20 against a span from 100 of size 50, modes 1 to 5 give 80, 100, 115, 130 and
    // 150. The shift in mode 3 rounds towards the lower number for negative differences too: size
    // 21 gives -29, halved to -15, and so again 115.
    switch (mode) {
    case 1: return otherStart - size;
    case 2: return otherStart;
    case 3: return otherStart - ((size - otherSize) >> 1);
    case 4: return otherStart + otherSize - size;
    case 5: return otherStart + otherSize;
    default: return position;
    }
}

void LRObject::positionRelativeTo(const LRRect &other, int horizontal, int vertical)
{
    // Horizontal modes run from 1 to 5 and vertical ones from 6 to 10, so vertical 8 means
    // centred. A mode of 0 leaves its axis alone, and a call can thus move the object along one
    // axis only.
    rect.x = int16_t(placeOnAxis(horizontal, rect.x, rect.width, other.x, other.width));
    rect.y = int16_t(placeOnAxis(vertical - 5, rect.y, rect.height, other.y, other.height));
}

// The index of a set slot in a compact array: the set slots below it.
static bool slotIndex(unsigned presenceBits, int slot, uint16_t &index)
{
    // With bits 1011 and slot 3, the mask 0111 leaves two set bits, so the value is at index 2. A
    // slot that is not set answers false and leaves index unwritten.
    if (slot < 0 || slot >= SLOT_COUNT || !(presenceBits & (1u << slot)))
        return false;
    index = uint16_t(std::popcount(presenceBits & ((1u << slot) - 1)));
    return true;
}

bool LRObject::getColorIndex(int slot, uint16_t &index) const
{
    // The low byte of presence marks the colours that are set and the bits above it the patterns.
    // Adding or removing an array entry has to change its bit too, or later slots find the wrong
    // entry.
    return slotIndex(presence & 0xFF, slot, index);
}

bool LRObject::getPatternIndex(int slot, uint16_t &index) const
{
    return slotIndex(presence >> 8, slot, index);
}

// ---------------------------------------------------------------------------
// The message path

void LRObject::setMessagesEnabled(bool on)
{
    state = on ? (state & ~CS_NO_MESSAGES) : (state | CS_NO_MESSAGES);
}

// Queues "errorDialog" to the object with the two error texts.
static void postErrorDialog(LRObject *target, const std::string &execText, const std::string &parseText)
{
    // The queue gets arrays made with new[], the final null included, and they are not freed here.
    auto copy = [](const std::string &t) {
        char *c = new char[t.size() + 1];
        memcpy(c, t.c_str(), t.size() + 1);
        return c;
    };
    LRpendingmessages.postMessage(target, copy("errorDialog"), copy(execText), copy(parseText));
}

// Makes hlist from the script text unless it is there already. True means nothing is wrong, not
// that there is a table: an empty script or an object without an owner has none.
bool LRObject::compileScript(bool report)
{
    // A script that did not parse is not tried or reported again until setScript gives a new text.
    if (scriptInfo & SI_FAILED)
        return false;
    if (script.empty() || owner == nullptr) {
        scriptInfo = 0;
        return true;
    }
    if (hlist != nullptr)
        return true;
    // An idle timer of an earlier compilation may have no handler in the new table; it is set
    // again below if there is one.
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessages(this, LRidlemessage);
    scriptInfo = 0;
    // A script that cannot get the memory to compile leaves nothing of its
    // table; the failure goes on to the statement or message compiling it.
    std::unique_ptr<LRHandlerTable> made(new LRHandlerTable);
    LRHandlerTable *table = made.get();
    if (table->parse(this, script.c_str()) != PS_NORMAL) {
        made.reset();
        // Set before the message is sent, so that a compilation asked for while it travels returns
        // at once instead of failing and reporting again.
        scriptInfo |= SI_FAILED;
        if (report) {
            std::string longId = getLongId();
            LRparseerrors->add(E_SCRIPT_NOT_COMPILED, 0, 0, LRStringRef(longId));
            std::string errors(LRparseerrors->getText().view());
            // Cleared so that the test after the send sees a pass of this message and not of an
            // earlier one.
            LRmessagestate.setMessagePassed(0);
            LRExecStatus stat = messageWithText("scriptParsingError", LRStringRef(errors));
            LRparseerrors->clear();
            // In windows an error nothing took goes on as "errorDialog".
            if ((stat == ES_NOT_HANDLED || LRmessagepassed) && !LRnoui && LRdisplay != nullptr)
                postErrorDialog(this, std::string(), errors);
        }
        return false;
    }
    hlist = made.release();
    // These flags let the engine know about frequent messages without searching the table each
    // time.
    LRHandler *h;
    if (hlist->findHandler(HK_MESSAGE, LRStringRef("idle"), h) == ES_NORMAL)
        scriptInfo |= SI_IDLE;
    if (hlist->findHandler(HK_MESSAGE, LRStringRef("mouseWithin"), h) == ES_NORMAL)
        scriptInfo |= SI_MOUSE_WITHIN;
    if (hlist->findHandler(HK_MESSAGE, LRStringRef("mouseStillDown"), h) == ES_NORMAL)
        scriptInfo |= SI_MOUSE_STILL_DOWN;
    // Needs an open object, as a closed one gets no idle messages from here.
    if ((scriptInfo & SI_IDLE) && openCount > 0 && LRdisplay != nullptr)
        LRpendingmessages.addTimer(this, LRidlemessage, int32_t(LRidlerate));
    return true;
}

bool LRHandlerOwner::reportRecursionLimit(LRObject *errorObject)
{
    LRexecerrors->addAt(E_RECURSION_LIMIT, 0, 0);
    LRlockstate.setErrorObject(errorObject);
    return true;
}

LRExecStatus LRHandlerOwner::runWatchedHandler(LRHandler *handler, LRHandlerKind kind, LRStringRef msg,
                                               LRParameter *params)
{
    LRObject *self = static_cast<LRObject *>(this);
    // The notice goes out before the handler runs, so the watcher sees calls in the order they
    // begin.
    if (LRmessagemessages)
        self->sendMessageNotice(kind, msg, true);
    // The handlers of the stack that traceStack names run traced once the
    // debugger let the script go on.
    return runCounted(self, handler, params, LRtracestack != nullptr && tracesHandlerOf(self), false);
}

LRExecStatus LRObject::runOwnHandler(LRHandlerKind kind, LRStringRef msg, LRParameter *params)
{
    // A missing table and a missing handler both answer ES_NOT_HANDLED, which continuePath takes
    // as leave to try the owner.
    LRHandler *handler = nullptr;
    if (hlist == nullptr || hlist->findHandler(kind, msg, handler) != ES_NORMAL)
        return ES_NOT_HANDLED;
    return runHandler(this, handler, kind, msg, params);
}

void LRHandlerOwner::addHandlerFailure()
{
    // Each object whose handler failed adds its long id, so nested failures leave a trail from the
    // innermost outwards.
    std::string longId = static_cast<LRObject *>(this)->getLongId();
    LRexecerrors->add(E_HANDLER_OF_OBJECT_FAILED, 0, 0, LRStringRef(longId));
}

LRExecStatus LRObject::handle(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                              bool cardLevel)
{
    parseScript(true);
    if (recursionLimitReached(this))
        return ES_ERROR;
    // The argument is evaluated first, so the object's own handler has finished before the owner
    // is asked.
    return LRObject::continuePath(kind, msg, params, pass, cardLevel, runOwnHandler(kind, msg, params));
}

LRExecStatus LRObject::continuePath(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                                    bool cardLevel, LRExecStatus stat)
{
    // Other statuses end the walk here: a handler that took the message, one that exited to the
    // top, or an error.
    if (pass && owner != nullptr && (stat == ES_PASS || stat == ES_NOT_HANDLED))
        stat = afterPassing(stat, owner->handle(kind, msg, params, pass, cardLevel));
    // The walk unwinds from the deepest object, so the one where the error arose is recorded first
    // and the callers leave it in place.
    if (stat == ES_ERROR && LRerrorobject == nullptr)
        LRlockstate.setErrorObject(this);
    return stat;
}

LRHandler *LRObject::firstOnPath(LRHandlerKind kind, LRStringRef msg)
{
    // Null does not mean that nobody handles the message: with front scripts, or where another
    // script comes before the object's own, the caller has to take the full path.
    if (LRfrontscripts != nullptr || !ownScriptFirst())
        return nullptr;
    parseScript(true);
    LRHandler *handler = nullptr;
    if (hlist == nullptr || hlist->findHandler(kind, msg, handler) != ES_NORMAL)
        return nullptr;
    return handler;
}

LRExecStatus LRHandlerOwner::passOn(LRHandlerKind kind, LRStringRef msg, LRParameter *params, LRExecStatus stat)
{
    LRObject *self = static_cast<LRObject *>(this);
    // The own handler has already run, so the walk resumes behind it with the status it gave.
    return self->continuePath(kind, msg, params, true, self->isCardLevel(), stat);
}

LRPathStart findPathStart(LRObject *object, LRHandlerKind kind, LRStringRef message)
{
    LRHandler *handler = object->firstOnPath(kind, message);
    return {object, handler, object->ownScriptFirst(), object->getType() == CT_CARD};
}

LRExecStatus handleAlongPath(LRObject *object, LRHandlerKind kind, LRStringRef message, LRParameter *params)
{
    return object->handle(kind, message, params, true, object->isCardLevel());
}

LRExecStatus LRObject::message(LRStringRef msg, LRParameter *params, bool setTarget, bool scriptSend)
{
    // Fetched before any handler runs, and compared at the end to see whether the default stack
    // was changed.
    LRStack *stack = getStack();
    if (LRlockmessages || LRexittop || (state & CS_NO_MESSAGES) || owner == nullptr)
        return ES_NOT_HANDLED;
    // An engine send passes a disabled object by in the browse tool; a
    // script send reaches it.
    if (getFlag(F_DISABLED) && !scriptSend && stack != nullptr &&
        stack->getTool(this) == T_BROWSE)
        return ES_NOT_HANDLED;
    // "mouseDown" to an object with a "mouseStillDown" handler would queue
    // its idle timer, and the stack's window would be flushed, once the
    // display has timers and windows.

    LRStack *oldDefault = LRdefaultstack;
    // Sends nest, so the target, default stack and dynamic path are saved here and put back after
    // the handlers, whether they succeed or fail.
    LRObject *oldTarget = LRtarget;
    if (setTarget) {
        if (stack != nullptr)
            LRmainloop.setDefaultStack(stack);
        LRmessagestate.setTarget(this);
    }
    uint8_t oldDynamic = LRdynamicpath;
    setDynamicPath(0);

    LRExecStatus stat;
    // An abort key ends the send as an error before any script is reached.
    if (LRdisplay != nullptr && LRdisplay->checkAbortKey()) {
        LRlockstate.setErrorObject(this);
        stat = ES_ERROR;
    } else {
        LRmessagestate.setDebugContext(-1);
        // Statements that cannot get their memory end by themselves; a
        // message whose handlers cannot (a script too large to compile)
        // ends here with "out of memory" in the result, and the engine
        // goes on.
        try {
            stat = sendToFrontScripts(HK_MESSAGE, msg, params);
            // While the debugger holds a script, the objects of its window
            // hear only the front scripts.
            if ((stat == ES_NOT_HANDLED || stat == ES_PASS) && !heldByDebugger(stack)) {
                stat = handle(HK_MESSAGE, msg, params, true, isCardLevel());
            }
        } catch (const std::bad_alloc &) {
            stat = LRStatement::outOfMemory();
        }
    }

    LRmessagestate.setTarget(oldTarget);
    setDynamicPath(oldDynamic);
    // A script send that set the target keeps a default stack its handler
    // changed.
    if (!(scriptSend && setTarget && LRdefaultstack != stack))
        LRmainloop.setDefaultStack(oldDefault);

    // An error that is suppressed or inside a try belongs to the script that is running, so it is
    // returned without a report. For engine sends the result is cleared, or a handler's return
    // value would be seen by later scripts.
    if (stat != ES_ERROR || LRsuppresserrors > 0 || LRtrydepth > 0) {
        if (!scriptSend && LRresult != nullptr)
            LRresult->clear(false);
        return stat;
    }
    // Errors of script sends stay in the list for the sending statement.
    if (!scriptSend)
        reportError();
    return ES_ERROR;
}

// Sends a message with a list of constant parameters.
static LRExecStatus sendWithParams(LRObject *target, const char *msg, LRParameter *params, int n)
{
    // The records lie in the caller's array and are linked just for the send; message() gets the
    // first, or null when n is 0.
    for (int i = 0; i + 1 < n; i++)
        params[i].next = &params[i + 1];
    LRExecStatus stat = target->message(LRStringRef(msg), n > 0 ? &params[0] : nullptr, true, false);
    for (int i = 0; i < n; i++)
        params[i].next = nullptr; // the array owns the records, not the chain
    return stat;
}

LRExecStatus LRObject::messageWithText(const char *msg, LRStringRef text)
{
    LRParameter params[1];
    params[0].setText(text);
    return sendWithParams(this, msg, params, 1);
}

LRExecStatus LRObject::messageWithTwoTexts(const char *msg, LRStringRef a, LRStringRef b)
{
    LRParameter params[2];
    params[0].setText(a);
    params[1].setText(b);
    return sendWithParams(this, msg, params, 2);
}

static LRExecStatus sendWithNumbers(LRObject *target, const char *msg, const int32_t *numbers, int n)
{
    // Room for four numbers: a larger n needs a larger array.
    LRParameter params[4];
    for (int i = 0; i < n; i++)
        params[i].setNumber(numbers[i]);
    return sendWithParams(target, msg, params, n);
}

LRExecStatus LRObject::messageWithNumber(const char *msg, int32_t n)
{
    return sendWithNumbers(this, msg, &n, 1);
}

LRExecStatus LRObject::messageWithTwoNumbers(const char *msg, int32_t a, int32_t b)
{
    int32_t numbers[2] = {a, b};
    return sendWithNumbers(this, msg, numbers, 2);
}

LRExecStatus LRObject::messageWithFourNumbers(const char *msg, int32_t a, int32_t b, int32_t c,
                                              int32_t d)
{
    int32_t numbers[4] = {a, b, c, d};
    return sendWithNumbers(this, msg, numbers, 4);
}

// Without an interface errors are reported on standard error, with the
// position of the first execution error; the report clears the lists, so
// the next failure reports its own position.
static void printExecutionError()
{
    uint32_t line, column;
    LRexecerrors->getFirstPosition(line, column);
    fprintf(stderr, "%s: Script execution error at line %d, column %d\n", LRcommandname, int(line),
            int(column));
    LRparseerrors->clear();
    LRexecerrors->clear();
}

void LRObject::reportError()
{
    if (LRnoui) {
        printExecutionError();
        return;
    }
    // The long id is added after the parse errors, so the text ends with the object whose script
    // failed.
    if (!LRparseerrors->isEmpty()) {
        std::string longId = (LRerrorobject != nullptr ? LRerrorobject : this)->getLongId();
        LRparseerrors->add(E_SCRIPT_NOT_COMPILED, 0, 0, LRStringRef(longId));
    }
    if (LRerrorobject == nullptr)
        LRlockstate.setErrorObject(this);
    std::string parseText(LRparseerrors->getText().view());
    LRparseerrors->clear();
    std::string execText(LRexecerrors->getText().view());
    // A set LRerrordialogtarget takes precedence over the object where the error arose.
    LRObject *target = LRerrordialogtarget != nullptr ? LRerrordialogtarget : LRerrorobject;
    postErrorDialog(target, execText, parseText);
    LRexecerrors->clear();
    // Cleared because continuePath records an object only when none is set; a leftover would be
    // blamed for the next error.
    LRlockstate.setErrorObject(nullptr);
}

void LRObject::sendMessageNotice(LRHandlerKind kind, LRStringRef msg, bool handled)
{
    // Turned off while the notice is sent: its own handlers would otherwise be watched too and
    // send notices without end.
    setMessageMessages(0);
    // The send clears LRresult, so the value is kept here and put back, and the watched script
    // does not notice the message in between.
    LRExecContext saved(nullptr, nullptr, nullptr);
    LRresult->fetch(saved, false);
    saved.grabText();
    messageWithTwoTexts(handled ? "messageHandled" : "messageNotHandled",
                        LRStringRef(kHandlerKindNames[kind]), msg);
    LRresult->set(saved, LRStringRef(), false, false, false);
    setMessageMessages(1);
}

// Runs text as the body of a temporary handler with a table of its own, so the object's compiled
// script is untouched. Parse errors are suppressed and execution errors cleared, which leaves the
// caller just true or false.
bool LRObject::runScriptText(LRStringRef text)
{
    std::string wrapped = "on message\n" + std::string(text.view()) + "\nend message\n";
    LRHandlerTable table;
    LRlockstate.suppressErrors();
    LRParseStatus parsed = table.parse(this, wrapped.c_str());
    LRlockstate.allowErrors();
    if (parsed != PS_NORMAL)
        return false;
    LRObject *oldTarget = LRtarget;
    LRmessagestate.setTarget(this);
    LRHandler *handler = nullptr;
    LRExecStatus stat = ES_ERROR;
    if (table.findHandler(HK_MESSAGE, LRStringRef("message"), handler) == ES_NORMAL) {
        LRExecContext ctxt(this, &table, handler);
        uint8_t oldLock = LRlockerrors;
        LRlockstate.lockErrors();
        stat = handler->exec(ctxt, nullptr);
        LRlockstate.lockErrors(oldLock);
    }
    LRmessagestate.setTarget(oldTarget);
    if (stat == ES_NORMAL)
        return true;
    LRexecerrors->clear();
    return false;
}

bool LRObject::evaluate(LRStringRef expression, LRExecContext &ctxt)
{
    static const char kFailure[] = "Error parsing expression\n";
    // For 2 + 3 the handler body is "return 2 + 3"; the value arrives in LRresult, from which it
    // is fetched after the run.
    std::string wrapped = "on eval\nreturn " + std::string(expression.view()) + "\nend eval\n";
    LRHandlerTable table;
    LRHandler *handler = nullptr;
    if (table.parse(this, wrapped.c_str()) != PS_NORMAL ||
        table.findHandler(HK_MESSAGE, LRStringRef("eval"), handler) != ES_NORMAL) {
        // Nothing shared has been changed yet, so this return has nothing to put back. A failure
        // while running gives the same text.
        ctxt.copyText(kFailure, sizeof kFailure - 1);
        return false;
    }
    LRObject *oldTarget = LRtarget;
    // The handler runs in the caller's context, which must get its table and handler back, since
    // the temporary table ends with this function.
    LRHandlerTable *oldTable = ctxt.handlerTable;
    LRHandler *oldHandler = ctxt.handler;
    uint8_t oldLock = LRlockerrors;
    LRmessagestate.setTarget(this);
    ctxt.handlerTable = &table;
    ctxt.handler = handler;
    LRlockstate.lockErrors();
    LRExecStatus stat = handler->exec(ctxt, nullptr);
    bool ok = stat == ES_NORMAL;
    if (ok) {
        LRresult->fetch(ctxt, false);
        ctxt.grabText();
    } else {
        ctxt.copyText(kFailure, sizeof kFailure - 1);
    }
    LRlockstate.lockErrors(oldLock);
    LRmessagestate.setTarget(oldTarget);
    ctxt.handlerTable = oldTable;
    ctxt.handler = oldHandler;
    return ok;
}

bool LRObject::editScript()
{
    LRCard *card = getCard(0);
    if (card == nullptr)
        return false;
    std::string longId = getLongId();
    LRExecStatus stat = card->messageWithText("editScript", LRStringRef(longId));
    // True means that some script took the message, and an error in it counts as taken. The card,
    // not this object, is the target; the object is named by the long id in the parameter.
    return stat != ES_NOT_HANDLED && stat != ES_PASS && stat != ES_PASS_ALL && stat != ES_NOT_FOUND;
}
