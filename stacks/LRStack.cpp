/*
 * Builds, copies, searches, counts and tears down a stack's rings of cards, controls, clips and
 * substacks, and carries messages from the stack's script onward. A message enters at handle; when
 * the script leaves it unanswered, handleUnanswered tries externals, the dynamic card or the
 * library stacks, and then the owner. Controls are also known to controlIndex, so whatever enters
 * or leaves their ring must be reported there, and lookups by id try the index before the ring.
 * The open count ties a stack to the list of open stacks: open adds it and leaveOpenStacks takes
 * it out once the count is back to 0.
 */
#include "stacks/LRStack.h"
#include "stacks/LRLibraryStacks.h"
#include "stacks/LRExternals.h"

#include "objects/LRGlobalProperties.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <vector>

#include "controls/LRButton.h"
#include "controls/LRControl.h"
#include "display/LRDisplay.h"
#include "media/LRAudioClip.h"
#include "media/LRVideoClip.h"
#include "core/LRAllocationGuard.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "objects/LRDispatch.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRUndoList.h"
#include "script/LRExecContext.h"
#include "script/LRDebugger.h"
#include "script/LRHandlerTable.h"
#include "objects/LRSelection.h"
#include "stacks/LRCard.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStackRings.h"
#include "script/LRCallGate.h"

// Deletes every object of a ring and clears the head.
template <class T> static void deleteRing(T *&head)
{
    // Taking the first object out moves the head on, and the last one leaves it null, which ends
    // the loop.
    while (head != nullptr)
        delete static_cast<T *>(head->removeFrom(&head));
}

LRStack::LRStack()
{
    id = LR_FIRST_STACK_ID;
    flags = F_STACK_DEFAULTS;
    state = 0x100000; // unlocked: a new stack has no password
    ::setRect(rect, 0, 0, uint16_t(32 * LRsizeunit), uint16_t(32 * LRsizeunit));
}

// Controls are copied before the cards that refer to them. Substacks, mnemonics and menu users are
// not taken over, and the copy starts on its first card, whichever card is current in the source.
LRStack::LRStack(const LRStack &other) : LRObject(other), fonts(other.fonts)
{
    // A copy keeps the id counter, so the ids of its objects stay unique.
    id = other.id;
    fonts = other.fonts;
    if (name.empty())
        name = "Stack " + std::to_string(long(time(nullptr)));
    // Controls keep their ids; a control class that cannot be copied yet
    // is left out.
    forEachInRing(other.controls, [this](LRControl *control) {
        if (LRControl *copy = control->clone(false, 0)) {
            copy->setId(control->getId());
            appendControl(copy);
            copy->setOwner(this);
        }
    });
    // Cards refer to the same control ids and take over the contents their
    // controls hold for the source cards.
    forEachInRing(other.cards, [this](LRCard *card) {
        LRCard *copy = new LRCard(*card);
        copy->setId(card->getId());
        appendCard(copy);
        copy->copyCardContents(card);
        copy->restoreCardContents(nullptr);
    });
    currentCard = cards;
    forEachInRing(other.audioClips, [this](LRAudioClip *clip) {
        LRAudioClip *copy = new LRAudioClip(*clip);
        copy->setId(clip->getId());
        copy->appendTo(&audioClips);
        copy->setOwner(this);
    });
    forEachInRing(other.videoClips, [this](LRVideoClip *clip) {
        LRVideoClip *copy = new LRVideoClip(*clip);
        copy->setId(clip->getId());
        copy->appendTo(&videoClips);
        copy->setOwner(this);
    });
}

LRStack::~LRStack()
{
    // Undo records may hold controls taken from this stack.
    if (LRundolist != nullptr)
        LRundolist->clear();
    setFlag(F_DESTROY_STACK, false);
    // Set before the closing below, so that code run by a close can tell that the stack is going
    // away.
    state |= CS_BEING_DESTROYED;
    LRstackstate.unfocusStack(this);
    LRdisplaystate.forgetClickStack(this);
    // A stack can be open more than once, and its rings are freed only after the last close.
    while (openCount > 0)
        close();
    // The buttons whose menu this stack is forget it.
    while (!menuUsers.empty()) {
        // Taken off the list before the call, so that the loop moves on without relying on
        // menuStackDeleted to shorten it.
        LRButton *user = menuUsers.back();
        menuUsers.pop_back();
        user->menuStackDeleted(this);
    }
    forgetUngroupedGroups(this);
    // The card lists ask each card for its stack, so they must let go of this stack's cards before
    // the cards are deleted.
    if (LRrecentcards != nullptr)
        LRrecentcards->removeStack(this);
    releaseLibraryStack(this);
    if (LRpushedcards != nullptr)
        LRpushedcards->removeStack(this);
    if (LRstackstodestroy != nullptr)
        LRstackstodestroy->remove(this);
    releaseStackExternals(this);
    destroyBuffer();
    if (window != nullptr && LRdisplay != nullptr)
        LRdisplay->destroyWindow(window);
    deleteRing(substacks);
    // The cards go before the controls they refer to, so that an open card
    // can still close its controls.
    deleteRing(cards);
    currentCard = nullptr;
    deleteRing(controls);
    deleteRing(audioClips);
    deleteRing(videoClips);
    if (LRmessageboxstack == this)
        LRmessageboxstack = nullptr;
    // A stack whose close was cut short still leaves the lists.
    if (LRstacks != nullptr)
        LRstacks->remove(this);
    if (LRstackstodestroy != nullptr)
        LRstackstodestroy->remove(this);
    // LRtopstack was chosen again when the stack left LRstacks. The base default stack is replaced
    // before the default stack falls back on it; the other order could leave LRdefaultstack
    // pointing at this stack.
    if (LRbasedefaultstack == this)
        LRmainloop.setBaseDefaultStack(LRtopstack);
    if (LRdefaultstack == this)
        LRmainloop.setDefaultStack(LRbasedefaultstack);
}

// Takes the stack out of use without freeing it; true means that it has left its place. A stack
// without an owner, one whose nesting count is not 0 and the home stack are refused before
// anything changes.
bool LRStack::deleteObject()
{
    if (owner == nullptr || getNesting() != 0 || (LRdispatcher != nullptr && LRdispatcher->isHomeStack(this)))
        return false;
    if (openCount > 0)
        close();
    // The message goes out after the close but before the stack leaves its ring, so a handler runs
    // while the stack is still in its place. Without a current card the first card hears it.
    if (LRCard *card = currentCard != nullptr ? currentCard : cards)
        card->message(LRStringRef("deleteStack"));
    // A main stack is taken out by the dispatcher, a substack from the ring of the stack that owns
    // it.
    if (LRdispatcher != nullptr && LRdispatcher->isMainStack(this))
        LRdispatcher->removeStack(this);
    else if (owner->getType() == CT_STACK)
        removeFrom(&static_cast<LRStack *>(owner)->substacks);
    if (LRbasedefaultstack == this)
        LRmainloop.setBaseDefaultStack(LRdispatcher != nullptr ? LRdispatcher->getHomeStack() : nullptr);
    if (LRdefaultstack == this)
        LRmainloop.setDefaultStack(LRbasedefaultstack);
    if (LRstackstodestroy != nullptr)
        LRstackstodestroy->remove(this);
    // A deleted message box is not written to while it waits to be freed.
    if (LRmessageboxstack == this)
        LRmessageboxstack = nullptr;
    return true;
}

LRCard *LRStack::findCardById(uint32_t cardId) const
{
    return static_cast<LRCard *>(
        findInRing(cards, [cardId](const LRCard *card) { return card->getId() == cardId; }));
}

void LRStack::appendCard(LRCard *card)
{
    card->appendTo(&cards);
    card->setOwner(this);
    // A stack without a current card takes the one just added, so the first card becomes current.
    if (currentCard == nullptr)
        currentCard = card;
}

void LRStack::appendControl(LRControl *control)
{
    control->appendTo(&controls);
    controlIndex.add(control);
}

void LRStack::removeControl(LRControl *control)
{
    control->removeFrom(&controls);
    controlIndex.remove(control);
}

void forgetUngroupedGroups(LRStack *stack)
{
    LRObject *kept = LRungroupedgroups;
    if (kept == nullptr)
        return;
    // The groups are collected first, because forgetting and deleting one during the walk would
    // break the ring under the loop and lose its next link.
    std::vector<LRObject *> doomed;
    do {
        if (kept->getStack() == stack)
            doomed.push_back(kept);
        kept = static_cast<LRObject *>(kept->getNext());
    } while (kept != LRungroupedgroups);
    for (LRObject *group : doomed) {
        LRmainloop.forgetUngrouped(group);
        delete group;
    }
}

// Makes the group's children controls of the stack, places them on the current card and selects
// them, then hands the emptied group to the main loop. If the card does not give the group up, the
// method stops with false and the children stay in the group.
bool LRStack::ungroup(LRGroup *group)
{
    LRCard *card = getCurrentCard();
    if (LRselection != nullptr)
        LRselection->clear(true);
    group->rememberLayer();
    if (card == nullptr || !card->removeControl(group, false, true))
        return false;
    // Other cards showing the group let go of it, so that its id, kept
    // with the group, revives none of their references when it is reused.
    forgetControlOnCards(group->getId());
    LRControl *ring = group->detachChildren();
    group->computeRect(false);
    while (ring != nullptr) {
        LRControl *child = ring;
        child->removeFrom(&ring);
        // A child whose id the stack already answers to gets a new one before it joins the ring,
        // because cards and the index find controls by id.
        if (findControlById(child->getType(), child->getId()) != nullptr) {
            fprintf(stderr, "ERROR: found duplicate id %u\n", unsigned(child->getId()));
            child->setId(newId());
        }
        child->setOwner(this);
        // Each child goes right before the group, so A, B and C end up as A, B, C, group and keep
        // their order. appendControl would put them at the end of the ring instead, which is why
        // the index is told separately.
        group->spliceBefore(child);
        controlIndex.add(child);
        card->addControl(child, true);
        if (LRselection != nullptr)
            LRselection->add(child);
    }
    removeControl(group);
    // The stack stays the owner of the kept group, so that forgetUngroupedGroups can find and
    // delete it when the stack is destroyed.
    group->setOwner(this);
    LRmainloop.keepUngrouped(group);
    return true;
}

void LRStack::forgetControlOnCards(uint32_t controlId)
{
    if (cards == nullptr)
        return;
    LRCard *card = cards;
    do {
        card->forgetControlId(controlId);
        card = static_cast<LRCard *>(card->getNext());
    } while (card != cards);
}

LRControl *LRStack::findIndexedControl(uint32_t controlId) const
{
    // On the general path the index is left out, and findControlById searches the ring.
    if (generalPath())
        return nullptr;
    LRControl *kept = controlIndex.find(controlId, controls);
    // The id is compared again, so an indexed control that carries another id by now counts as a
    // miss.
    return kept != nullptr && kept->getId() == controlId ? kept : nullptr;
}

// True spares findControlById the ring search. False does not mean that the control exists, only
// that the search has to be made, as it is on the general path and while a background is edited.
bool LRStack::lacksControl(uint32_t controlId) const
{
    return !generalPath() && !isEditingBackground() && controlIndex.lacks(controlId, controls);
}

LRControl *LRStack::findControlById(int type, uint32_t controlId) const
{
    // The qualified call tests the indexed control by the base class's rule and not by an
    // override. Its answer is final: when the type does not fit, the ring is not searched.
    if (LRControl *kept = findIndexedControl(controlId))
        return kept->LRControl::findById(type, controlId, false);
    if (lacksControl(controlId))
        return nullptr;
    LRControl *found = findInControlRing(controls, [type, controlId](LRControl *control) {
        return control->findById(type, controlId, false);
    });
    // What the ring search found is given to the index, so that the next lookup of the id can skip
    // the search.
    if (found != nullptr && !generalPath())
        controlIndex.learn(controlId, found);
    return found;
}

LRControl *LRStack::findControlByName(int type, LRStringRef controlName) const
{
    return findInControlRing(controls, [type, controlName](LRControl *control) {
        return control->findByName(type, controlName);
    });
}

// The engine's current tool (the tool property).
static int engineTool()
{
    return LRtool;
}

int LRStack::getMode() const
{
    if (openCount == 0)
        return 0;
    // An iconified stack answers 12 whatever its mode is, so getTool, which looks for mode 1,
    // treats it like a closed one.
    return getStateBit(CS_ICONIFIED) ? 12 : mode;
}

int LRStack::getTool(const LRObject *object) const
{
    int tool = engineTool();
    // Outside mode 1, or for an object that cannot be selected, an editing tool such as T_POINTER
    // turns into T_BROWSE; only T_HELP comes through unchanged.
    if ((object != nullptr && (object->getExtraFlags() & EF_CANT_SELECT)) || getMode() != 1)
        return tool == T_HELP ? T_HELP : T_BROWSE;
    return tool;
}

uint16_t LRStack::chooseCursor(const LRObject *) const
{
    // With a magnifier as the first control, the engine's tool decides the cursor even where
    // getTool would answer T_BROWSE.
    int tool = (controls != nullptr && controls->getType() == CT_MAGNIFIER) ? engineTool()
                                                                          : getTool(this);
    switch (tool) {
    case T_BRUSH: return 2;
    case T_BUCKET: return 5;
    case T_DROPPER: return 12;
    case T_ERASER: return 4;
    case T_HELP: return 15;
    case T_PENCIL: return 11;
    case T_POINTER: return 1;
    case T_SPRAY: return 3;
    case T_UNDEFINED:
    case T_BROWSE:
    case T_BROWSER:
        break;
    // Tools without a case of their own share cursor 13, while a value above T_LAST_TOOL gets the
    // browse cursor.
    default:
        if (tool <= T_LAST_TOOL)
            return 13;
        break;
    }
    // The browse cursor. The modifier keys of a drag are not known without
    // an interface, and the defaultCursor setting is not kept yet.
    if (LRdisplay != nullptr && LRdisplay->dragPending)
        return LRdisplay->dropAccepted ? 24 : 26;
    return LRibeamcount > 0 ? 9 : 8;
}

// An LRcursor of 0 leaves the choice to the caller's cursor. Both numbers are checked against
// LR_CURSOR_COUNT before they index LRcursors, and a caller's cursor beyond it changes nothing.
void LRStack::setCursor(uint16_t cursor, bool)
{
    if (getWindow() == nullptr || LRdisplay == nullptr)
        return;
    // The cursor the cursor property set comes before the one asked for.
    if (LRcursor == LR_IMAGE_CURSOR && LRimagecursor != nullptr)
        LRdisplay->setCursor(window, LRimagecursor);
    else if (LRcursor == LR_NO_CURSOR)
        LRdisplay->setCursor(window, LRcursors[0]);
    else if (LRcursor != 0 && LRcursor < LR_CURSOR_COUNT)
        LRdisplay->setCursor(window, LRcursors[LRcursor]);
    else if (cursor < LR_CURSOR_COUNT)
        LRdisplay->setCursor(window, LRcursors[cursor]);
}

void LRStack::beginIBeam()
{
    if (openCount == 0)
        return;
    LRstackstate.enterIBeam();
    resetCursor(true);
}

void LRStack::endIBeam()
{
    if (openCount == 0)
        return;
    LRstackstate.leaveIBeam();
    resetCursor(true);
}

bool LRStack::cardPassesFilters(const LRCard *card) const
{
    return card->isControlOnCard(backgroundFilter, getStateBit(CS_MARKED_ONLY));
}

// Counts the ring's objects that pass the test, up to and including the
// target.
template <class T, class Test>
static void countInRing(T *head, const LRObject *target, uint32_t &count, Test passes)
{
    if (head == nullptr)
        return;
    T *node = head;
    do {
        // Counting comes before the comparison with the target, which gives the target's number
        // from 1: with A, B and C all passing and B as target, the count is 2. With no target, or
        // one outside the ring, the whole ring is counted.
        if (passes(node))
            count++;
        if (node == target)
            return;
        node = static_cast<T *>(node->getNext());
    } while (node != head);
}

// The result comes back through count, which starts at 0; the return value is 1 for every type.
// Clips are counted as a whole even when a target is given, and controls need a current card,
// without which the count stays 0.
int LRStack::countObjects(int type, int scope, LRObject *target, uint32_t &count)
{
    count = 0;
    auto all = [](const LRObject *) { return true; };
    switch (type) {
    case CT_STACK:
        countInRing(substacks, target, count, all);
        break;
    case CT_AUDIO_CLIP:
        countInRing(audioClips, nullptr, count, all);
        break;
    case CT_VIDEO_CLIP:
        countInRing(videoClips, nullptr, count, all);
        break;
    case CT_CARD:
        countInRing(cards, target, count, [this](const LRCard *card) { return cardPassesFilters(card); });
        break;
    case CT_BACKGROUND:
        // The index is asked only for the total; the number of one group takes a walk up to that
        // group.
        if (target == nullptr && backgroundIndex.count(controls, count))
            break;
        countInRing(controls, target, count,
                    [](const LRControl *control) { return control->getType() == CT_GROUP; });
        break;
    default:
        if (controls != nullptr && currentCard != nullptr)
            currentCard->countControls(type, scope, static_cast<LRControl *>(target), count, true);
        break;
    }
    return 1;
}

void LRStack::moveCardTo(LRCard *card, int32_t n)
{
    card->removeFrom(&cards);
    // The place n counts from 1 in the finished ring, and the card is already out. Moving A to 3
    // in A, B, C, D leaves B, C, D; the loop steps once to C, and A goes after it, giving B, C, A,
    // D. A larger n stops at the last card, and 1 or less takes the branch for the head.
    if (cards != nullptr && n > 1) {
        LRListNode *after = cards;
        for (int32_t i = 1; i < n - 1 && after->getNext() != cards; i++)
            after = after->getNext();
        after->spliceAfter(card);
    } else {
        card->insertTo(&cards);
    }
    // The window title is updated here once stacks have windows.
}

void LRStack::open()
{
    // Read before the base class counts this opening, so that only the step from closed to open
    // lists the stack.
    bool first = openCount == 0;
    LRObject::open();
    if (first && LRstacks != nullptr)
        LRstacks->add(this);
}

void LRStack::leaveOpenStacks()
{
    // A stack opened twice and closed once still has a count of 1 and stays listed.
    if (openCount == 0 && LRstacks != nullptr)
        LRstacks->remove(this);
}

void LRStack::bringToFront()
{
    if (LRstacks != nullptr)
        LRstacks->setTop(this);
}

void LRStack::appendSubstack(LRStack *stack)
{
    stack->appendTo(&substacks);
    stack->setOwner(this);
}

void LRStack::addAudioClip(LRAudioClip *clip)
{
    clip->appendTo(&audioClips);
    clip->setOwner(this);
    // The new id replaces the one the clip came with. The copy constructor links clips itself for
    // this reason, since there they keep their ids.
    clip->setId(newId());
}

void LRStack::addVideoClip(LRVideoClip *clip)
{
    clip->appendTo(&videoClips);
    clip->setOwner(this);
    clip->setId(newId());
}

LRObject *LRStack::addClipCopy(LRObject *clip)
{
    // Anything that is not an audio clip is cast to a video clip, so callers must pass one of
    // these two types. The copy belongs to the stack, and the source stays where it is.
    if (clip->getType() == CT_AUDIO_CLIP) {
        auto *copy = new LRAudioClip(*static_cast<LRAudioClip *>(clip));
        addAudioClip(copy);
        return copy;
    }
    auto *copy = new LRVideoClip(*static_cast<LRVideoClip *>(clip));
    addVideoClip(copy);
    return copy;
}

void LRStack::removeAudioClip(LRAudioClip *clip)
{
    // This only unlinks the clip; freeing it or placing it elsewhere is left to the caller.
    clip->removeFrom(&audioClips);
}

void LRStack::removeVideoClip(LRVideoClip *clip)
{
    clip->removeFrom(&videoClips);
}

LRObject *LRStack::findClipById(int type, uint32_t clipId) const
{
    auto test = [clipId](const LRObject *clip) { return clip->getId() == clipId; };
    if (type == CT_AUDIO_CLIP)
        return findInRing(audioClips, test);
    return findInRing(videoClips, test);
}

LRObject *LRStack::findClipByName(int type, LRStringRef clipName) const
{
    auto test = [type, clipName](const LRObject *clip) {
        return matchObjectName(clipName, uint16_t(type), LRStringRef(clip->getName()));
    };
    if (type == CT_AUDIO_CLIP)
        return findInRing(audioClips, test);
    return findInRing(videoClips, test);
}

LRStack *LRStack::matchName(int type, LRStringRef stackName)
{
    if (type != CT_STACK)
        return nullptr;
    // Either the name or the file name is enough for a match.
    if (matchObjectName(stackName, CT_STACK, LRStringRef(name)) ||
        matchObjectName(stackName, CT_STACK, LRStringRef(fileName)))
        return this;
    return nullptr;
}

bool LRStack::isMainStack() const
{
    if (LRdispatcher != nullptr)
        return LRdispatcher->isMainStack(this);
    // Without a dispatcher to ask, the owner decides: a stack owned by another stack counts as a
    // substack.
    return owner == nullptr || owner->getType() != CT_STACK;
}

LRExecStatus LRStack::handle(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                             bool cardLevel)
{
    // A stack without a window would get one here; windows are not built.
    parseScript(true);
    if (recursionLimitReached(this))
        return ES_ERROR;
    // The script has been parsed above, so its handlers are ready here. When the own script is
    // skipped, the message goes on as not handled and still reaches the later stages.
    LRExecStatus stat = ownScriptFirst() ? runOwnHandler(kind, msg, params) : ES_NOT_HANDLED;
    return LRStack::continuePath(kind, msg, params, pass, cardLevel, stat);
}

bool LRStack::ownScriptFirst() const
{
    // With the dynamic path on, the dynamic card's own stack hears the
    // message through that card.
    return !(LRdynamicpath && LRdynamiccard != nullptr && LRdynamiccard->getOwner() == this);
}

LRExecStatus LRStack::continuePath(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                                   bool cardLevel, LRExecStatus stat)
{
    // Every other status settles the message, errors included. The error object is set only while
    // there is none, so the object that reported first stays named as the message returns up the
    // path.
    if (stat != ES_NOT_HANDLED && stat != ES_PASS) {
        if (stat == ES_ERROR && LRerrorobject == nullptr)
            LRlockstate.setErrorObject(this);
        return stat;
    }
    return handleUnanswered(kind, msg, params, pass, cardLevel, stat);
}

// The status so far travels in stat, and each later stage runs only while it is ES_PASS or
// ES_NOT_HANDLED. With pass false, externals still get a message that no handler took, but not one
// that a handler passed, and the owner is not asked.
LRExecStatus LRStack::handleUnanswered(LRHandlerKind kind, LRStringRef msg, LRParameter *params, bool pass,
                                       bool cardLevel, LRExecStatus stat)
{
    // A command or function no script took goes to the external modules.
    if ((LRnoui || window != nullptr) && (stat == ES_NOT_HANDLED || (stat == ES_PASS && pass))) {
        LRExecStatus external = dispatchExternal(this, kind, msg, params);
        if (external != ES_NOT_HANDLED)
            stat = external;
    }

    if (pass && owner != nullptr && (stat == ES_PASS || stat == ES_NOT_HANDLED)) {
        LRStack *home = LRdispatcher != nullptr ? LRdispatcher->getHomeStack() : nullptr;
        bool homeLoaded = LRdispatcher != nullptr && LRdispatcher->getFlag(F_HOME_LOADED);
        bool mainLevel = owner == home;
        // With home loaded, a message that came up from another stack has had its turn with the
        // library stacks there, so home asks them only when the target is its own.
        if (this == home)
            mainLevel = !homeLoaded || (LRtarget != nullptr && LRtarget->getStack() == home);
        bool answered = false;
        if (mainLevel && LRdynamicpath) {
            // Cleared before the dynamic card is asked, so that the message does not turn off here
            // again on its way up from that card, and so that the card's own stack runs its script
            // this time.
            setDynamicPath(0);
            if (LRdynamiccard != nullptr) {
                stat = LRdynamiccard->handle(kind, msg, params, true, true);
                // The dynamic card's path takes the place of the library stacks and the owner,
                // whatever status it returns.
                answered = true;
            }
        }
        if (!answered && mainLevel)
            stat = askLibraryStacks(this, stat, kind, msg, params);
        if (!answered && (stat == ES_PASS || stat == ES_NOT_HANDLED)) {
            // A main stack under the first main stack skips it when no home
            // stack is loaded.
            LRObject *next = owner;
            if (owner == home && !homeLoaded && isMainStack())
                next = owner->getOwner();
            if (next != nullptr)
                stat = afterPassing(stat, next->handle(kind, msg, params, true, cardLevel));
        }
    }
    if (stat == ES_ERROR && LRerrorobject == nullptr)
        LRlockstate.setErrorObject(this);
    return stat;
}

bool LRStack::setScriptFromText(std::string text)
{
    // Compile without the report so that the first error's position is
    // still in the list when it is printed.
    bool compiled = false;
    // The result of runGuarded tells only whether memory sufficed, so the outcome of the compile
    // is carried out through compiled.
    if (!runGuarded([&] {
            setScript(std::move(text));
            compiled = parseScript(false);
        })) {
        fprintf(stderr, "%s: Script parsing error: out of memory\n", LRcommandname);
        LRparseerrors->clear();
        return false;
    }
    if (!compiled) {
        uint32_t line, column;
        LRparseerrors->getFirstPosition(line, column);
        fprintf(stderr, "%s: Script parsing error at line %d, column %d\n", LRcommandname, int(line),
                int(column));
        LRparseerrors->clear();
        return false;
    }
    // A text that compiles but defines no handler, such as one holding only comments, is refused
    // as well.
    if (hlist == nullptr || !hlist->hasHandlers()) {
        fprintf(stderr, "%s: Script has no handlers\n", LRcommandname);
        return false;
    }
    return true;
}

void LRStack::addMnemonic(LRButton *button, uint8_t key)
{
    // The key is folded here and again in findMnemonic, so one added as F is found by f and by F.
    mnemonics.emplace_back(uint8_t(std::tolower(key)), button);
}

void LRStack::removeMnemonic(LRButton *button)
{
    // All records of the button go, whatever their keys.
    std::erase_if(mnemonics, [button](const auto &m) { return m.second == button; });
}

LRButton *LRStack::findMnemonic(uint8_t key) const
{
    uint8_t folded = uint8_t(std::tolower(key));
    // When two buttons share a key, the one added first answers; once it is removed, the later one
    // takes over.
    for (const auto &m : mnemonics)
        if (m.first == folded)
            return m.second;
    return nullptr;
}
