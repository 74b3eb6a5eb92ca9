/*
 * Keeps a card as a ring of references that name the stack's controls by id, and opens, searches,
 * counts and messages those controls through it. Opening resolves the references and makes the
 * card the owner of the controls; the last close drops what was cached. Searches and counts try
 * the kept indexes first and walk the ring when these cannot answer. Deleting a card detaches it:
 * its references then hold the controls directly and pending keeps their contents for this card,
 * until restoreCardContents gives them back.
 */
#include "stacks/LRCard.h"
#include "stacks/LRTooltip.h"

#include "stacks/LRGroup.h"

#include <optional>
#include <string>
#include <vector>

#include "controls/LRButton.h"
#include "controls/LRControl.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "core/LRObjectEpoch.h"
#include "objects/LRPropertyRows.h"
#include "objects/LRPropertyValues.h"
#include "script/LRExecContext.h"
#include "stacks/LRCardContent.h"
#include "stacks/LRCardRefWalk.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRStack.h"
#include "script/LRCallGate.h"

bool isBackgroundGroup(const LRObject *control)
{
    // Null is accepted, so the result of a lookup can be passed in untested. A group is a
    // background unless its flag says it is not.
    return control != nullptr && control->getType() == CT_GROUP &&
           !control->getFlag(GF_NOT_BACKGROUND);
}


// ---------------------------------------------------------------------------
// Lifecycle

LRCard::LRCard()
{
    flags &= ~F_SHOW_BORDER;
}

LRCard::LRCard(const LRCard &other) : LRObject(other)
{
    // The copy gets references of its own but takes over only the ids, so both cards name the same
    // controls.
    for (LRControlRef *r : cardRefList(other.refs)) {
        LRControlRef *copy = new LRControlRef;
        copy->setCard(this);
        copy->setId(r->getId());
        copy->appendTo(&refs);
    }
}

LRCard::~LRCard()
{
    if (LRtooltip != nullptr)
        LRtooltip->forgetTarget(this);
    // Each round also closes the controls, so a card opened several times takes back as many opens
    // from them.
    while (openCount > 0)
        close();
    // A detached card owns its card controls; its references hold them
    // directly.
    bool detached = getStateBit(CS_CARD_DETACHED);
    // The index points to the references deleted below, so it is emptied first.
    refIndex.forget();
    while (refs != nullptr) {
        LRControlRef *r = static_cast<LRControlRef *>(refs->removeFrom(&refs));
        // Only a detached card's own controls go with it: the others are
        // not looked up (by id, one search of the stack's controls each).
        LRControl *control = detached ? r->getControl() : nullptr;
        if (control != nullptr && !isBackgroundGroup(control))
            delete control;
        delete r;
    }
    deleteCardContents(pending);
    if (LRdynamiccard == this)
        setDynamicCard(nullptr);
}

void LRCard::open()
{
    // References whose control is gone are dropped before anything is opened.
    resolveRefs();
    LRObject::open();
    for (LRControlRef *r : cardRefList(refs))
        if (LRControl *control = r->getControl()) {
            // A background group is shared between cards; from here on its owner is the card that
            // shows it.
            control->setOwner(this);
            control->open();
        }
    mouseFocused = nullptr;
    mousePressed = 0;
    focused = oldFocused = nullptr;
    defaultButton = activeDefault;
}

void LRCard::close()
{
    if (openCount == 0)
        return;
    // The stack's window mode is 6 or lower while the stack has no window;
    // a stack being destroyed takes no more messages.
    LRStack *stack = getStack();
    if (stack == nullptr || !stack->isBeingDestroyed())
        focusOut();
    LRObject::close();
    for (LRControlRef *r : cardRefList(refs))
        if (LRControl *control = r->getControl())
            control->close();
    // LRObject::close has already lowered the count. Caches, indexes and focus slots last until
    // the final close, since an outer open still uses them.
    if (openCount == 0) {
        clearRefCache();
        controlIndex.forget();
        mouseFocused = focused = oldFocused = nullptr;
    }
    defaultButton = activeDefault = nullptr;
}

// ---------------------------------------------------------------------------
// References

void LRCard::resolveRefs()
{
    if (getStateBit(CS_CARD_DETACHED))
        return;
    // Clearing the caches first forces a new lookup of each id, so that a control deleted in the
    // meantime shows up as null here.
    clearRefCache();
    for (LRControlRef *r : cardRefList(refs))
        if (r->getControl() == nullptr) {
            // The focus slots may point to this reference, so they let go of it before it is
            // deleted.
            replaceFocusRef(r, nullptr);
            delete static_cast<LRControlRef *>(r->removeFrom(&refs));
        }
}

void LRCard::clearRefCache()
{
    // A detached card's own controls have left the stack: once its references forgot them, no
    // lookup by id could bring them back.
    if (getStateBit(CS_CARD_DETACHED))
        return;
    for (LRControlRef *r : cardRefList(refs))
        r->clearCache();
}

void LRCard::cacheRefs()
{
    for (LRControlRef *r : cardRefList(refs))
        r->getControl();
}

LRCardRefIndex *LRCard::keptRefIndex() const
{
    // Null tells the caller to walk the ring. Only an open card that is still in its stack keeps
    // an index, and the rebuild itself may also decline.
    if (generalPath() || openCount == 0 || getStateBit(CS_CARD_DETACHED))
        return nullptr;
    if (!refIndex.isKept() && !refIndex.rebuild(refs))
        return nullptr;
    return &refIndex;
}

LRControlRef *LRCard::findRef(const LRControl *control) const
{
    bool sure = false;
    // The index goes by id, so a control without one is left to the walk. When sure is set the
    // answer is final, even if it is null.
    if (LRCardRefIndex *index = control->getId() != 0 ? keptRefIndex() : nullptr) {
        LRControlRef *r = index->find(control->getId(), sure);
        if (sure)
            return r;
    }
    // An id of 0 would match any other reference without an id, so such a control is compared by
    // its address instead.
    for (LRControlRef *r : cardRefList(refs))
        if (control->getId() != 0 ? r->getId() == control->getId() : r->getControl() == control)
            return r;
    return nullptr;
}

LRControlRef *LRCard::addControl(LRControl *control, bool)
{
    // A reference names its control by id: a control that has none yet
    // takes its id now.
    if (control->getId() == 0)
        if (LRStack *stack = getStack())
            control->setId(stack->newId());
    // The card is already open, so the new control gets the owner and the open that LRCard::open
    // gave the others.
    if (openCount > 0) {
        control->setOwner(this);
        control->open();
    }
    LRControlRef *r = new LRControlRef;
    r->setControl(control);
    r->setCard(this);
    r->appendTo(&refs);
    refIndex.added(r, control);
    // While the card is closed its reference keeps the id alone, as the control may be deleted
    // before the card opens. A detached card must keep the control itself.
    if (openCount == 0 && !getStateBit(CS_CARD_DETACHED))
        r->clearCache();
    // Redrawing waits for stack windows.
    return r;
}

LRControlRef *LRCard::addControlAt(LRControl *control, uint32_t position)
{
    LRControlRef *r = addControl(control, false);
    // addControl has entered the reference as the last of the ring. Moving it changes the order,
    // so the index is dropped and made again when next needed.
    forgetRefIndex();
    r->removeFrom(&refs);
    r->insertAt(&refs, position);
    return r;
}

bool LRCard::removeControl(LRControl *control, bool, bool)
{
    LRControlRef *r = findRef(control);
    if (r == nullptr)
        return false;
    // No reference may outlive the record it points to, so the focus slots
    // let go of it whether or not the caller asked.
    replaceFocusRef(r, nullptr);
    refIndex.removed(r);
    delete static_cast<LRControlRef *>(r->removeFrom(&refs));
    // The control is not deleted: it is closed and goes back to the stack. On a closed card there
    // is nothing to close, and the owner stays as it is.
    if (openCount > 0) {
        control->close();
        control->setOwner(getStack());
    }
    return true;
}

bool LRCard::hasControlId(uint32_t controlId) const
{
    bool sure = false;
    // An answer the index is sure of settles the question both ways; otherwise the ids in the ring
    // are compared without looking up a control.
    if (LRCardRefIndex *index = keptRefIndex()) {
        LRControlRef *r = index->find(controlId, sure);
        if (sure)
            return r != nullptr;
    }
    for (LRControlRef *r : cardRefList(refs))
        if (r->getId() == controlId)
            return true;
    return false;
}

void LRCard::forgetControlId(uint32_t controlId)
{
    LRControlRef *r = refs;
    while (r != nullptr) {
        // The next reference and the end of the walk are settled before r may be deleted. In a
        // ring of 1, 2, 3 that loses 1, refs moves on to 2 and the walk ends at 3, whose next is
        // then 2. The walk does not stop at the first match, so repeated references to the id go
        // too.
        LRControlRef *next = static_cast<LRControlRef *>(r->getNext());
        bool last = next == refs;
        if (r->getId() == controlId) {
            replaceFocusRef(r, nullptr);
            refIndex.removed(r);
            delete static_cast<LRControlRef *>(r->removeFrom(&refs));
        }
        if (last || refs == nullptr)
            break;
        r = next;
    }
}

void LRCard::changeControlId(uint32_t oldId, uint32_t newId)
{
    for (LRControlRef *r : cardRefList(refs))
        if (r->getId() == oldId) {
            r->setId(newId);
            return;
        }
}

bool LRCard::isControlOnCard(uint32_t backgroundId, bool onlyMarked) const
{
    if (onlyMarked && !getFlag(F_CARD_MARKED))
        return false;
    // An id of 0 asks for no background in particular, so the mark alone decides.
    return backgroundId == 0 || hasControlId(backgroundId);
}

void LRCard::setSize(uint16_t width, uint16_t height)
{
    ::setRect(rect, 0, 0, width, height);
}

LRCard *LRCard::matchName(int type, LRStringRef cardName)
{
    if (type != CT_CARD)
        return nullptr;
    return matchObjectName(cardName, CT_CARD, LRStringRef(name)) ? this : nullptr;
}

LRCard *LRCard::matchId(int type, uint32_t cardId, bool alsoAltId)
{
    if (type != CT_CARD)
        return nullptr;
    // An altId of 0 means that none was set; without the test for it, a search for 0 would match a
    // card that has none.
    return (cardId == id || (alsoAltId && altId != 0 && cardId == altId)) ? this : nullptr;
}

// Takes the card out of its stack but does not destroy it: on success it lives on detached, with
// its controls and their contents. On refusal it reports an error and nothing has changed.
bool LRCard::deleteObject()
{
    LRStack *stack = owner != nullptr && owner->getType() == CT_STACK ? static_cast<LRStack *>(owner)
                                                                      : nullptr;
    bool controlRunning = false;
    {
        // The walk has a block of its own so that it ends before messages are sent and the stack
        // changes. Every control is asked whether one of its handlers is running, because the
        // card's controls leave the stack with it.
        LRCardRefWalk walk(this);
        for (LRControlRef *r : cardRefList(refs))
            if (LRControl *control = r->getControl())
                controlRunning = controlRunning || control->getNesting() > 0;
    }
    if (stack == nullptr || nesting > 0 || stack->isCantModify() || stack->isEditingBackground() ||
        getFlag(F_CARD_CANT_DELETE) || controlRunning) {
        LRexecerrors->addAt(E_CANT_DELETE_CONTROL, 0, 0);
        return false;
    }
    // Both messages go out while the card is still in its stack, so their handlers find it in
    // place.
    message("closeCard");
    message("deleteCard");
    // The card's own messages are off while the stack moves off it.
    setState(CS_NO_MESSAGES, true);
    stack->deleteCard(this);
    setState(CS_NO_MESSAGES, false);
    // The card keeps its controls and their contents for this card: card
    // controls leave the stack, background groups stay in it.
    resolveRefs();
    // The controls are taken out while the card is not yet marked as detached. The mark is set
    // after the loop, since resolveRefs does nothing on a detached card.
    for (LRControlRef *r : cardRefList(refs)) {
        LRControl *control = r->getControl();
        if (control == nullptr)
            continue;
        if (!isBackgroundGroup(control))
            stack->removeControl(control);
        else if (control->getOpenCount() == 0)
            control->setOwner(stack);
        // What the control keeps under this card's id moves into pending, where
        // restoreCardContents finds it.
        if (LRCardContent *c = control->getCardData(id, false))
            c->appendTo(&pending);
    }
    // The references hold their controls from now on.
    setState(CS_CARD_DETACHED, true);
    return true;
}

// ---------------------------------------------------------------------------
// Per-card contents

void LRCard::copyCardContents(LRCard *source)
{
    // Contents already gathered in the source are copied record by record, so that the source
    // keeps its own ring. Otherwise they come from the controls, which keep them under the
    // source's id.
    if (source->pending != nullptr) {
        LRCardContent *c = source->pending;
        do {
            (new LRCardContent(*c))->appendTo(&pending);
            c = c->next();
        } while (c != source->pending);
        return;
    }
    LRCardRefWalk walk(source);
    for (LRControlRef *r : cardRefList(source->refs))
        if (LRControl *control = r->getControl())
            if (LRCardContent *c = control->getCardData(source->getId(), true))
                c->appendTo(&pending);
}

void LRCard::restoreCardContents(LRStack *stack)
{
    LRCardRefWalk walk(this);
    for (LRControlRef *r : cardRefList(refs))
        if (LRControl *control = r->getControl()) {
            // Each control takes its own records out of pending, so only those without a taker are
            // left after the loop.
            control->setCardData(pending, id);
            if (stack != nullptr)
                control->relocate(stack);
        }
    deleteCardContents(pending); // records no control took
}

// ---------------------------------------------------------------------------
// The message path

LRExecStatus LRCard::handle(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                            bool cardLevel)
{
    // A closed card that knows its groups by id need not resolve its
    // references for the message.
    std::optional<LRCardRefWalk> walk;
    if (!knowsClosedGroups())
        walk.emplace(this);
    // The script must be parsed before a handler can be looked for in it.
    parseScript(true);
    if (recursionLimitReached(this))
        return ES_ERROR;
    // The card's own handler runs first, while the arguments are worked out; its status then
    // decides whether continuePath takes the message any further.
    return LRCard::continuePath(kind, msg, params, pass, cardLevel, runOwnHandler(kind, msg, params));
}

bool LRCard::namesGroupsById() const
{
    return openCount == 0 && !generalPath() && !getStateBit(CS_CARD_DETACHED);
}

bool LRCard::knowsClosedGroups()
{
    // An epoch of 0 means that no list was made yet. Renaming leaves ids alone, so a list survives
    // it and the epoch is moved on for the next test.
    if (!namesGroupsById() || groupIdsEpoch == 0 || !onlyRenamedSince(groupIdsEpoch))
        return false;
    groupIdsEpoch = LRobjectepoch;
    return true;
}

LRExecStatus LRCard::passToClosedGroups(LRHandlerKind kind, LRStringRef msg, LRParameter *params,
                                        LRExecStatus stat)
{
    if (!knowsClosedGroups()) {
        groupIds.clear();
        {
            LRCardRefWalk walk(this);
            // Groups of both sorts are listed; whether one is a background is tested at delivery,
            // when its flag is current.
            for (LRControlRef *r : cardRefList(refs))
                if (LRControl *control = r->getControl(); control != nullptr && control->getType() == CT_GROUP)
                    groupIds.push_back(r->getId());
        }
        groupIdsEpoch = LRobjectepoch;
    }
    // A handler may change the card: the groups are looked up one by one.
    std::vector<uint32_t> ids = groupIds;
    // The loop runs over a copy because a handler may send this card another message, which can
    // fill groupIds anew.
    LRStack *stack = getStack();
    // The ring runs from the bottom layer up, so the list is read backwards. A group that an
    // earlier handler deleted is no longer found and is passed over.
    for (auto it = ids.rbegin(); it != ids.rend() && stack != nullptr; ++it) {
        LRControl *control = stack->findControlById(CT_LAYER, *it);
        if (!isBackgroundGroup(control))
            continue;
        stat = control->handle(kind, msg, params, false, false);
        // A group that handles the message, or fails, ends the round, and its status also keeps
        // the message from the owner.
        if (stat != ES_PASS && stat != ES_NOT_HANDLED)
            break;
    }
    return stat;
}

LRExecStatus LRCard::continuePath(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                                  bool cardLevel, LRExecStatus stat)
{
    // Groups are asked only if the message may pass, the call is for the card level and the card's
    // own script let it through. A closed card goes by group ids; an open or detached one goes by
    // its references.
    if (pass && cardLevel && (stat == ES_PASS || stat == ES_NOT_HANDLED) && refs != nullptr &&
        namesGroupsById()) {
        stat = passToClosedGroups(kind, msg, params, stat);
    } else if (pass && cardLevel && (stat == ES_PASS || stat == ES_NOT_HANDLED) && refs != nullptr) {
        // The background groups from the top layer down, each with its own
        // script only (a card without them makes no list).
        std::vector<LRControlRef *> list;
        // The index has the groups at hand, which spares looking at each control of the card.
        if (LRCardRefIndex *index = keptRefIndex()) {
            for (LRControlRef *r : index->groupRefs())
                if (isBackgroundGroup(r->getControl()))
                    list.push_back(r);
        } else {
            LRControlRef *r = refs;
            do {
                if (isBackgroundGroup(r->getControl()))
                    list.push_back(r);
                r = r->next();
            } while (r != refs);
        }
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            LRControl *control = (*it)->getControl();
            if (!isBackgroundGroup(control))
                continue;
            stat = control->handle(kind, msg, params, false, false);
            if (stat != ES_PASS && stat != ES_NOT_HANDLED)
                break;
        }
    }
    // The owner comes last, and only when neither the card nor a group has stopped the message.
    if (pass && owner != nullptr && (stat == ES_PASS || stat == ES_NOT_HANDLED))
        stat = afterPassing(stat, owner->handle(kind, msg, params, true, false));
    // The object nearest to the failure is the one to report: one that was set further down the
    // path is kept.
    if (stat == ES_ERROR && LRerrorobject == nullptr)
        LRlockstate.setErrorObject(this);
    return stat;
}

bool LRCard::sendBackgroundMessage(const char *msg, LRCard *other)
{
    // Groups that the other card also has are left out: going from a card with groups 5 and 8 to
    // one with group 8, only 5 gets the message. A null other leaves none out.
    std::vector<uint32_t> groupIds;
    {
        LRCardRefWalk walk(this);
        for (LRControlRef *r : cardRefList(refs))
            if (isBackgroundGroup(r->getControl()) &&
                (other == nullptr || !other->hasControlId(r->getId())))
                groupIds.push_back(r->getId());
    }
    // The ids were collected first and the walk has ended, because a handler may change the
    // references. The first error stops the remaining messages.
    for (uint32_t groupId : groupIds)
        if (messageWithNumber(msg, int32_t(groupId)) == ES_ERROR)
            return false;
    return true;
}

void LRCard::installAccelerators(LRStack *stack)
{
    LRCardRefWalk walk(this);
    for (LRControlRef *r : cardRefList(refs))
        if (LRControl *control = r->getControl())
            control->installAccelerators(stack);
}

void LRCard::removeAccelerators(LRStack *stack)
{
    LRCardRefWalk walk(this);
    for (LRControlRef *r : cardRefList(refs))
        if (LRControl *control = r->getControl())
            control->removeAccelerators(stack);
}

void LRCard::relayout()
{
    LRCardRefWalk walk(this);
    for (LRControlRef *r : cardRefList(refs))
        if (LRControl *control = r->getControl())
            control->relayout();
}

// ---------------------------------------------------------------------------
// Finding and counting controls

int LRCard::effectiveScope(int type, int scope)
{
    // A scope that was given stands, and layers and menus are never narrowed.
    if (scope != 0 || type == CT_LAYER || type == CT_MENU)
        return scope;
    LRStack *stack = getStack();
    if (stack == nullptr || !stack->isHCAddressing())
        return scope;
    // With this addressing a field without a scope means a background field, and any other type
    // means one of the card's own.
    return type == CT_FIELD ? CT_BACKGROUND : CT_CARD;
}

bool LRCard::passesScope(LRControl *control, int type, int scope)
{
    // When groups are asked for, a group passes in either scope.
    if (scope == 0 || (type == CT_GROUP && control->getType() == CT_GROUP))
        return true;
    // Only controls of the card's own ring are tested here, and what a group holds shares its
    // result: with scope CT_CARD, a button inside a background group is left out along with the
    // group.
    return isBackgroundGroup(control) == (scope == CT_BACKGROUND);
}

LRCardControlIndex::Kind *LRCard::indexedKind(int type, int scope)
{
    if (generalPath() || getStateBit(CS_CARD_DETACHED) || !LRCardControlIndex::keeps(type))
        return nullptr;
    if (openCount > 0)
        return controlIndex.find(this, refs, type, scope, passesScope, false);
    // A list made earlier is tried first, as it saves resolving the references of a closed card.
    if (LRCardControlIndex::Kind *kind = controlIndex.kept(type, scope))
        return kind;
    // A closed card's walk costs what making the list costs.
    LRCardRefWalk walk(this);
    return controlIndex.find(this, refs, type, scope, passesScope, true);
}

// Returns true when target was met, with count telling how far the counting had come. With a null
// target the result is false and count is the total.
bool LRCard::countControls(int type, int scope, LRControl *target, uint32_t &count,
                           bool useDefaultScope)
{
    count = 0;
    if (useDefaultScope)
        scope = effectiveScope(type, scope);
    if (LRCardControlIndex::Kind *kind = indexedKind(type, scope)) {
        if (target == nullptr) {
            count = uint32_t(kind->controls.size());
            return false;
        }
        // The references are needed only if the list has not been counted yet; a counted one
        // answers by itself.
        std::optional<LRCardRefWalk> walk;
        if (!kind->counted)
            walk.emplace(this);
        return LRCardControlIndex::countUpTo(*kind, refs, type, scope, passesScope, target, count);
    }
    LRCardRefWalk walk(this);
    if (refs == nullptr)
        return false;
    LRControlRef *r = refs;
    // Each control adds the matches it holds to the same count, so a button followed by a group of
    // three buttons comes to 4.
    do {
        LRControl *control = r->getControl();
        if (control != nullptr && passesScope(control, type, scope) &&
            control->countUpTo(type, target, count))
            return true;
        r = r->next();
    } while (r != refs);
    return false;
}

// Null has two meanings here: with sure set there is no such control, and with sure unset the
// caller has to search the ring.
LRControl *LRCard::findIndexedById(int type, uint32_t wantedId, int scope, bool &sure) const
{
    LRStack *stack = const_cast<LRCard *>(this)->getStack();
    // The references name controls of the stack, which has none of the id.
    sure = stack != nullptr && !getStateBit(CS_CARD_DETACHED) && stack->lacksControl(wantedId);
    if (sure)
        return nullptr;
    LRCardRefIndex *index = keptRefIndex();
    LRControl *control = index != nullptr && stack != nullptr ? stack->findIndexedControl(wantedId) : nullptr;
    if (control == nullptr || control->getOpenCount() == 0)
        return nullptr;
    // The card refers only to the controls of its own ring. For a button inside nested groups, it
    // is the outermost group that must be on this card and pass the scope.
    LRControl *top = outermost(control);
    bool held = false;
    LRControlRef *r = index->find(top->getId(), held);
    if (!held || r == nullptr || r->getControl() != top || !passesScope(top, type, scope))
        return nullptr;
    // The id is held by this control alone, so the walk would answer it
    // when its type is the one asked.
    sure = control->LRControl::findById(type, wantedId, false) != nullptr;
    return sure ? control : nullptr;
}

LRControl *LRCard::findControl(int type, int selector, LRStringRef text, int scope)
{
    // Types up to CT_CARD are not controls, and an empty ring has nothing to find.
    if (type <= CT_CARD || refs == nullptr)
        return nullptr;
    scope = effectiveScope(type, scope);
    enum { BY_INDEX, BY_ID, BY_NAME } how = BY_INDEX;
    uint32_t index = 0;
    uint32_t wantedId = 0;
    // Selectors 10 to 19 stand for positions 0 to 9, so 12 is the third control.
    if (selector >= 10 && selector <= 19) {
        index = uint32_t(selector - 10);
    } else if (selector == 20 || selector == 23 || selector == 24) {
        uint32_t count = 0;
        countControls(type, scope, nullptr, count, false);
        // This must come before the arithmetic: with a count of 0, count - 1 would wrap round to
        // the largest position.
        if (count == 0)
            return nullptr;
        // With 5 controls, selector 20 gives position 4 and 23 gives position 2; 24 picks one at
        // random.
        index = selector == 20 ? count - 1 : selector == 23 ? count / 2 : randomInteger(count);
    } else if (selector == 26) {
        if (!stringToU32(text, wantedId))
            return nullptr;
        how = BY_ID;
    } else if (selector == 27) {
        uint32_t n;
        // Text that reads as a number is a position counted from 1: "3" becomes index 2 and "0"
        // finds nothing. Other text is a name, so a control named "3" is not found by its name
        // here.
        if (stringToU32(text, n)) {
            if (n == 0)
                return nullptr;
            index = n - 1;
        } else {
            how = BY_NAME;
        }
    } else {
        return nullptr;
    }
    bool sure = false;
    LRControl *found = nullptr;
    if (how == BY_ID) {
        found = findIndexedById(type, wantedId, scope, sure);
    } else if (LRCardControlIndex::Kind *kind = indexedKind(type, scope)) {
        // A position past the end of the list is a final answer too, and saves the walk. For a
        // name, the list may withdraw sure and leave the search to the ring.
        sure = true;
        if (how == BY_NAME)
            found = LRCardControlIndex::named(*kind, text, sure);
        else if (index < kind->controls.size())
            found = kind->controls[index];
    }
    std::optional<LRCardRefWalk> walk;
    if (!sure)
        walk.emplace(this);
    // No handler runs in the search: the ring is walked as it is.
    if (refs == nullptr)
        return nullptr;
    LRControlRef *r = refs;
    while (!sure) {
        LRControl *control = r->getControl();
        if (control != nullptr && passesScope(control, type, scope)) {
            if (control->getOpenCount() == 0)
                control->setOwner(this);
            // For a position, index runs on from one control to the next, each taking up the count
            // where the one before left it.
            found = how == BY_ID     ? control->findById(type, wantedId, false)
                    : how == BY_NAME ? control->findByName(type, text)
                                     : control->findByNumber(type, index);
        }
        r = r->next();
        if (found != nullptr || r == refs)
            break;
    }
    // An answer from an index skipped the loop, so the owner is put right here as well. A control
    // inside a group has the group as its owner and keeps it.
    if (found != nullptr && found->getOwner() != nullptr && found->getOwner()->getType() == CT_STACK)
        found->setOwner(this);
    return found;
}

LRRect LRCard::getContentRect()
{
    LRCardRefWalk walk(this);
    bool any = false;
    LRRect content{};
    for (LRControlRef *r : cardRefList(refs)) {
        LRControl *control = r->getControl();
        if (control == nullptr || !control->isShown())
            continue;
        // The first rectangle is copied, not joined: a union with the zeroed one could stretch the
        // result to the card's corner.
        if (any)
            rectUnion(content, content, control->getRect());
        else
            content = control->getRect();
        any = true;
    }
    // Without a shown control the answer is an empty rectangle in the middle of the card: for 640
    // by 480 it lies at 320, 240.
    if (!any)
        ::setRect(content, int16_t(rect.width >> 1), int16_t(rect.height >> 1), 0, 0);
    return content;
}

// ---------------------------------------------------------------------------
// Properties

void LRCard::listGroups(LRExecContext &ctxt, bool backgroundsOnly, int which)
{
    LRCardRefWalk walk(this);
    ctxt.clear();
    bool first = true;
    for (LRControlRef *r : cardRefList(refs)) {
        LRControl *control = r->getControl();
        if (control == nullptr || control->getType() != CT_GROUP ||
            (backgroundsOnly && !isBackgroundGroup(control)))
            continue;
        // Each group answers into a context of its own, as writing to ctxt would destroy the list
        // built so far. A group that fails to answer is left out.
        LRExecContext piece(ctxt);
        if (control->getProperty(0, which, piece, LRStringRef(), false) != ES_NORMAL)
            continue;
        if (piece.format == VF_NUMBER)
            piece.numberToText();
        // The separator depends on first, which changes only after a group was really added, so a
        // skipped group leaves no blank line.
        ctxt.appendText(piece.text, SEP_LINE, first);
        first = false;
    }
}

// The properties of controls that a card neither reads nor sets.
static bool isControlOnlyProperty(int which)
{
    switch (which) {
    case P_LOCK_LOCATION:
    case P_DISABLED:
    case P_ENABLED:
    case P_OPAQUE:
    case P_SHADOW:
    case P_INVISIBLE:
    case P_VISIBLE:
    case P_TOOLTIP:
    case P_TRAVERSAL_ON:
        return true;
    default:
        return false;
    }
}

// The last two numbers are the right and bottom edges, not the size: a rectangle at 10, 20 of 100
// by 50 gives "10,20,110,70".
static void setFormattedRect(LRExecContext &ctxt, const LRRect &r)
{
    std::string text = std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                       std::to_string(r.x + r.width) + "," + std::to_string(r.y + r.height);
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

namespace {

// The boolean properties a card keeps in its flags.
constexpr LRFlagRow<> kCardFlagRows[] = {
    {P_CANT_DELETE, F_CARD_CANT_DELETE},
    {P_MARK, F_CARD_MARKED},
    {P_DONT_SEARCH, F_CARD_DONT_SEARCH},
};
// Reading and setting both look here first, so one new row makes a flag available to both.
constexpr LRFlagTable<> kCardFlags(kCardFlagRows);

} // namespace

LRExecStatus LRCard::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef key,
                                 bool effective)
{
    if (const LRFlagRow<> *f = kCardFlags.find(which)) {
        answerBool(ctxt, getFlag(f->bit));
        return ES_NORMAL;
    }
    switch (which) {
    case P_NUMBER:
    case P_LAYER: {
        uint32_t count = 0;
        // Counting the stack's cards up to this one gives its number; a card without a stack
        // answers 0.
        if (LRStack *stack = getStack())
            stack->countObjects(CT_CARD, 0, this, count);
        ctxt.setUInt(count);
        return ES_NORMAL;
    }
    case P_SHOW_PICT:
        ctxt.copyText("true", 4);
        return ES_NORMAL;
    case P_DEFAULT_BUTTON: {
        // The active default button comes before the one merely set as default.
        LRButton *button = activeDefault != nullptr ? activeDefault : defaultButton;
        if (button == nullptr) {
            ctxt.clear();
            return ES_NORMAL;
        }
        return button->getProperty(0, P_LONG_ID, ctxt, LRStringRef(), false);
    }
    case P_BACKGROUND_IDS:
    case P_BACKGROUND_NAMES:
    case P_GROUP_IDS:
    case P_GROUP_NAMES: {
        bool ids = which == P_BACKGROUND_IDS || which == P_GROUP_IDS;
        listGroups(ctxt, which == P_BACKGROUND_IDS || which == P_BACKGROUND_NAMES,
                   ids ? P_SHORT_ID : P_SHORT_NAME);
        return ES_NORMAL;
    }
    case P_FORMATTED_LEFT:
    case P_FORMATTED_TOP:
    case P_FORMATTED_WIDTH:
    case P_FORMATTED_HEIGHT: {
        LRRect content = getContentRect();
        int values[] = {content.x, content.y, content.width, content.height};
        // The four properties must stay consecutive and in the order of the array, because the
        // difference from P_FORMATTED_LEFT is the index into it.
        ctxt.setInt(values[which - P_FORMATTED_LEFT]);
        return ES_NORMAL;
    }
    case P_FORMATTED_RECT:
        setFormattedRect(ctxt, getContentRect());
        return ES_NORMAL;
    default:
        // These are refused here so that LRObject does not answer for a property a card does not
        // have.
        if (isControlOnlyProperty(which)) {
            return execFailure(E_PROP_NOT_SETTABLE, 0, 0);
        }
        return LRObject::getProperty(cardId, which, ctxt, key, effective);
    }
}

LRExecStatus LRCard::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                 LRStringRef key, bool effective)
{
    if (const LRFlagRow<> *f = kCardFlags.find(which)) {
        bool on;
        // Text that is not a boolean reports the error and leaves the flag as it was.
        if (!ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN))
            return ES_ERROR;
        setFlag(f->bit, on);
        return ES_NORMAL;
    }
    switch (which) {
    case P_NUMBER:
    case P_LAYER: {
        LRStack *stack = owner != nullptr && owner->getType() == CT_STACK
                             ? static_cast<LRStack *>(owner) : nullptr;
        // The value is compared with words below, so a number needs its text form first.
        if (ctxt.format == VF_NUMBER)
            ctxt.numberToText();
        // The start value serves "bottom", which needs no further work. In a stack of 12 cards
        // "top" gives 12, "bottom" 1 and "7" gives 7.
        int32_t position = 1;
        if (equalNoCase(ctxt.text, LRStringRef("top"))) {
            uint32_t count = 0;
            if (stack != nullptr)
                stack->countObjects(CT_CARD, 0, nullptr, count);
            position = int32_t(count);
        } else if (!equalNoCase(ctxt.text, LRStringRef("bottom")) &&
                   !ctxt.getInt(position, 0, 0, E_NOT_AN_INTEGER)) {
            return ES_ERROR;
        }
        if (stack != nullptr)
            stack->moveCardTo(this, position);
        return ES_NORMAL;
    }
    // Setting this is accepted without effect, and reading it still gives true.
    case P_SHOW_PICT:
        return ES_NORMAL;
    case P_BOTTOM:
    case P_BOT_LEFT:
    case P_BOT_RIGHT:
    case P_HEIGHT:
    case P_LEFT:
    case P_LOC:
    case P_RECT:
    case P_RIGHT:
    case P_TOP:
    case P_TOP_LEFT:
    case P_TOP_RIGHT:
    case P_WIDTH:
        // A card's place and size cannot be set through its properties; its rectangle starts at 0,
        // 0 and gets its size from setSize.
        return execFailure(E_PROP_NOT_SETTABLE, 0, 0);
    default:
        if (isControlOnlyProperty(which)) {
            return execFailure(E_PROP_NOT_SETTABLE, 0, 0);
        }
        return LRObject::setProperty(cardId, which, ctxt, name, key, effective);
    }
}
