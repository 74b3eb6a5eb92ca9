// Moving between the cards of a stack, making and removing cards, and
// finding cards, backgrounds, clips, objects and stacks by selector, id and
// name.

#include <cstdio>

#include "controls/LRControl.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "objects/LRDispatch.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRPendingMessages.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardRefWalk.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRGroup.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRStack.h"

#include <vector>
#include "stacks/LRStackRings.h"
#include "media/LRAudioClip.h"
#include "media/LRVideoClip.h"
#include "media/LRVisualEffect.h"
#include "script/LRCallGate.h"

namespace {


// A copy of the template card, or an empty card before start-up made one.
LRCard *newTemplateCard()
{
    // The copy must not share the template's id, so it starts at 0; callers give the real one, and
    // insertCard does so for a card that still has 0.
    LRCard *card = newFromTemplate<LRCard>();
    card->setId(0);
    return card;
}

// The index-th object of a ring that passes the test, or none.
template <class T, class Test> T *nthInRing(T *head, uint32_t index, Test passes)
{
    // The index counts only nodes that pass, since && skips the decrement for the others. With
    // index 2 and nodes A, C and D passing but B not, A sees 2, C sees 1 and D sees 0, so D is the
    // answer.
    return findInRing(head, [&](T *node) { return passes(node) && index-- == 0; });
}

} // namespace

// ---------------------------------------------------------------------------
// Card changes

bool LRStack::setCurrentCard(LRCard *target, bool record, bool dynamic)
{
    // False reports a change cut short, for example by a failed message or an aborted effect that
    // leaves the stack on the card where it happened. True covers a finished change, one with
    // nothing to do, and one overtaken by a handler that went to another card.
    if (target == nullptr || getStateBit(CS_CLOSING) || isBeingDestroyed())
        return true;
    LRCard *old = currentCard;
    if (openCount == 0 || old == nullptr) {
        currentCard = target;
        return true;
    }
    // Without a window nothing is drawn and no visual effect is played;
    // the messages go out all the same.
    if (target == old)
        return true;
    // The messages below can run handlers that change the card or close the stack, so currentCard
    // and this test are looked at again between the steps.
    auto stillOpen = [this]() { return openCount > 0 && !getStateBit(CS_CLOSING); };
    if (LRmousestack == this)
        old->loseMouse();
    bool hadFocus = getStateBit(CS_KFOCUSED);
    if (hadFocus)
        old->focusOut();

    // Leaving the old card.
    if (old->message("closeCard") == ES_ERROR || currentCard != old || !stillOpen())
        return !(currentCard == old && stillOpen());
    if (!old->sendBackgroundMessage("closeBackground", target) || currentCard != old || !stillOpen())
        return !(currentCard == old && stillOpen());

    // Entering the new one.
    if (dynamic && getFlag(F_DYNAMIC_PATHS))
        setDynamicCard(target);
    // Redraws are held back while the target opens and its preOpen handlers run. Both ways out of
    // this stretch must clear the bit again, or the stack would go on deferring.
    setState(CS_DEFER_REDRAW, true);
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessages(old, LRidlemessage);
    // The pointer moves before open and the preOpen messages, so handlers find the new card
    // current. The old card stays open until one of the two close calls below.
    currentCard = target;
    target->open();
    // The new card's menu bar group may hide another height.
    if (getMenubarOffset() != menubarScroll) {
        applyWindowGeometry();
        updateMenubar();
    }
    // The card is taller than the stack's rect by the strip that the menu bar scroll hides: a
    // height of 300 with a scroll of 22 gives 322.
    target->setSize(rect.width, uint16_t(rect.height + menubarScroll));
    bool entered = target->sendBackgroundMessage("preOpenBackground", old) && currentCard == target &&
                   stillOpen() && target->message("preOpenCard") != ES_ERROR &&
                   currentCard == target && stillOpen();
    // There is no return to the old card from here: it is closed, and the target stays current
    // unless a handler moved on, in which case that inner change has dealt with the target itself.
    if (!entered) {
        setState(CS_DEFER_REDRAW, false);
        old->close();
        return currentCard != target;
    }
    setState(CS_DEFER_REDRAW, false);
    // Recorded only after the preOpen messages succeeded; callers that pass false, such as
    // printCards, leave the recent cards as they were.
    if (record && LRrecentcards != nullptr)
        LRrecentcards->addCard(target);
    old->close();
    bool aborted = showWithEffects();
    updateTitle(); // the title shows the card's number
    if (aborted)
        return currentCard != target || !stillOpen();

    bool opened = target->sendBackgroundMessage("openBackground", old);
    if (opened && currentCard == target)
        opened = target->message("openCard") != ES_ERROR;
    if (currentCard == target && stillOpen()) {
        if (!opened)
            return false;
        if (hadFocus)
            target->focusIn();
    }
    return true;
}

// Puts a card into the ring after the current one and goes there, or appends it when there is no
// current card. The result is that of newCard, which is sent even if the card change was cut
// short.
LRExecStatus LRStack::insertCard(LRCard *card)
{
    card->setOwner(this);
    if (card->getId() == 0)
        card->setId(newId());
    if (cards != nullptr && currentCard != nullptr) {
        currentCard->spliceAfter(card);
        setCurrentCard(card, true, false);
    } else {
        card->appendTo(&cards);
        currentCard = card;
        if (openCount > 0)
            card->open();
    }
    return card->message("newCard");
}

LRCard *LRStack::cloneCard(LRCard *source)
{
    if (source == nullptr || source->getStack() == nullptr)
        return nullptr;
    LRStack *from = source->getStack();
    bool foreign = from != this;
    // Editing a background keeps the stack's groups in savedControls, apart from the ring in use,
    // so it ends before new controls are appended.
    stopEditingBackground();
    // The copy's references are made anew in the source's order, so that an
    // id of the other stack never stands for a copy's id.
    LRCard *copy = new LRCard(*source);
    for (uint32_t oldId : source->getControlIds())
        copy->forgetControlId(oldId);
    copy->setOwner(this);
    copy->setId(newId());
    bool complete = true;
    std::vector<LRControl *> twins;
    {
        LRCardRefWalk walk(source);
        for (LRControlRef *r : cardRefList(source->getRefs())) {
            LRControl *control = r->getControl();
            if (control == nullptr)
                continue;
            // Within one stack the copy refers to the same background group by its id. A card from
            // another stack has no such group here, so its background is cloned like the other
            // controls.
            if (!foreign && isBackgroundGroup(control)) {
                copy->addControlId(control->getId()); // shared
                continue;
            }
            LRControl *twin = control->clone(false, 0);
            if (twin == nullptr) {
                complete = false; // a control that cannot be copied is left off
                continue;
            }
            // The clone's old id may already mean something else in this stack, so it and, for a
            // group, its children get numbers from this stack before the card refers to it.
            twin->setId(newId());
            if (twin->getType() == CT_GROUP)
                static_cast<LRGroup *>(twin)->renumberChildren(this);
            appendControl(twin);
            twin->setOwner(this);
            copy->addControlId(twin->getId());
            twins.push_back(twin);
        }
    }
    if (complete) {
        // Contents are copied only when no clone failed, and after all references are in place. If
        // one did fail, the twins of a foreign card are just told which stack they came from.
        copy->copyCardContents(source);
        copy->restoreCardContents(foreign ? from : nullptr);
    } else if (foreign) {
        for (LRControl *twin : twins)
            twin->relocate(from);
    }
    // The copy is complete before this call, which makes it current and sends newCard. The purge
    // below must follow it, since the copy counts among the cards of this stack only from here on.
    insertCard(copy);
    // Copied backgrounds keep only what they hold for cards of this stack.
    if (foreign)
        for (LRControl *twin : twins)
            twin->purgeCardData(this);
    return copy;
}

// Takes the card out of the ring and out of the lists that refer to it, but does not free it. A
// stack that loses its last card gets a fresh copy of the template in its place.
void LRStack::deleteCard(LRCard *card)
{
    auto replacement = [this]() {
        LRCard *fresh = newTemplateCard();
        fresh->setOwner(this);
        fresh->setId(newId());
        fresh->appendTo(&cards);
        return fresh;
    };
    // A closed or closing stack sends no messages, so the pointer is moved by hand. That comes
    // before the unlinking, because the next card is read from the ring.
    if (getStateBit(CS_CLOSING) || openCount == 0) {
        if (card == currentCard)
            currentCard = card->isAlone() ? nullptr : static_cast<LRCard *>(card->getNext());
        card->removeFrom(&cards);
        if (cards == nullptr)
            currentCard = replacement();
    } else {
        // In a ring of one card getNext is the card itself, and setCurrentCard then returns
        // without a change. The second test catches that, and also a handler that held the stack
        // on the card, by going to a fresh card.
        if (card == currentCard)
            setCurrentCard(static_cast<LRCard *>(card->getNext()), true, false);
        if (card == currentCard)
            setCurrentCard(replacement(), true, false);
        card->removeFrom(&cards);
        if (card == currentCard) // a handler kept it current to the end
            currentCard = cards;
        card->close();
        // The title counts the cards without the one that went.
        updateTitle();
    }
    if (LRrecentcards != nullptr)
        LRrecentcards->removeCard(card);
    if (LRpushedcards != nullptr)
        LRpushedcards->removeCard(card);
    if (LRdynamiccard == card)
        setDynamicCard(nullptr);
}

bool LRStack::showWithEffects()
{
    if (LRpendingeffects == nullptr || getWindow() == nullptr || LRlockscreen > 0) {
        // Effects need a window; locked, they wait for the unlock.
        if (getWindow() == nullptr)
            freeVisualEffects();
        redrawDirty(true);
        return false;
    }
    bool aborted = false;
    // The effects are played over the whole window area, so the rectangle waiting to be redrawn is
    // dropped.
    hasDirtyRect = false;
    playVisualEffects(this, LRRect{0, 0, rect.width, rect.height}, aborted);
    return aborted;
}

void LRStack::advanceCards(int n)
{
    if (cards == nullptr)
        return;
    if (n == 0) {
        // The current card again, with the queued effects.
        if (LRpendingeffects != nullptr || getWindow() != nullptr)
            showWithEffects();
        return;
    }
    // The marked-only filter is off while stepping and is put back after the loop, which is why an
    // abort breaks out instead of returning.
    bool markedOnly = getStateBit(CS_MARKED_ONLY);
    setMarkedOnly(false);
    for (int i = 0; i < n; i++) {
        // Read anew for each step, as a handler may have gone elsewhere. The ring wraps: seven
        // steps from the first of five cards end on the third.
        LRCard *from = currentCard != nullptr ? currentCard : cards;
        setCurrentCard(static_cast<LRCard *>(from->getNext()), true, false);
        if (LRdisplay != nullptr && LRdisplay->checkAbortKey()) {
            LRexecerrors->addAt(E_REPEAT_ABORTED, 0, 0);
            break;
        }
    }
    setMarkedOnly(markedOnly);
}

// ---------------------------------------------------------------------------
// Lookups inside the stack

LRCard *LRStack::findCard(int selector, LRStringRef text, int type)
{
    if (type != CT_CARD)
        return nullptr;
    // Even a lookup gives an empty stack its first card, so the searches below have a ring to
    // walk.
    if (cards == nullptr) {
        LRCard *fresh = newTemplateCard();
        fresh->setOwner(this);
        fresh->setId(newId());
        fresh->appendTo(&cards);
        currentCard = fresh;
    }
    if (selector == CT_EXPRESSION && equalNoCase(text, LRStringRef("window")))
        selector = CT_THIS;
    auto passes = [this](const LRCard *card) { return cardPassesFilters(card); };
    auto passingCount = [this]() {
        uint32_t n = 0;
        countObjects(CT_CARD, 0, nullptr, n);
        return n;
    };
    switch (selector) {
    case CT_THIS:
        return currentCard != nullptr ? currentCard : cards;
    case CT_LAST:
    case CT_MIDDLE:
    case CT_ANY: {
        // The count and the walk must apply the same filters, or the index could point past the
        // last passing card. With 4 or 5 passing cards the middle is index 2, the third.
        uint32_t n = passingCount();
        if (n == 0)
            return nullptr;
        uint32_t index = selector == CT_LAST ? n - 1u : selector == CT_MIDDLE ? n / 2u : randomInteger(n);
        return nthInRing(cards, index, passes);
    }
    case CT_NEXT:
    case CT_PREV: {
        LRCard *from = currentCard != nullptr ? currentCard : cards;
        LRCard *card = from;
        // The neighbour is tested first and the starting card last, so a lone passing card is its
        // own next and previous, and the loop ends after one round if none passes.
        do {
            card = static_cast<LRCard *>(selector == CT_NEXT ? card->getNext() : card->getPrevious());
            if (passes(card))
                return card;
        } while (card != from);
        return nullptr;
    }
    case CT_ID: {
        uint32_t wanted;
        if (!stringToU32(text, wanted))
            return nullptr;
        // The current card answers to its id even when the filters would leave it out; the others
        // must pass them.
        if (currentCard != nullptr && currentCard->matchId(CT_CARD, wanted, true))
            return currentCard;
        return findInRing(cards, [&](LRCard *card) {
            return card->matchId(CT_CARD, wanted, true) != nullptr && passes(card);
        });
    }
    case CT_EXPRESSION: {
        uint32_t n;
        // A number is a position counted from 1 among the passing cards: 3 becomes index 2, and 0
        // finds nothing. Such a text is not tried as a name.
        if (stringToU32(text, n)) {
            if (n == 0)
                return nullptr;
            return nthInRing(cards, n - 1u, passes);
        }
        return findInRing(cards, [&](LRCard *card) {
            return card->matchName(CT_CARD, text) != nullptr && passes(card);
        });
    }
    default:
        if (selector >= CT_FIRST && selector < CT_FIRST + 10)
            return nthInRing(cards, uint32_t(selector - CT_FIRST), passes);
        return nullptr;
    }
}

LRGroup *LRStack::findBackground(int selector, LRStringRef text, int type)
{
    if (type != CT_GROUP)
        return nullptr;
    // While a background is edited its group and the other groups lie in
    // the saved control ring.
    LRControl *list = editedBackground != nullptr ? savedControls : controls;
    if (list == nullptr)
        return nullptr;
    if (selector == CT_THIS && editedBackground != nullptr)
        return editedBackground;
    LRCard *card = currentCard != nullptr ? currentCard : cards;
    auto firstOnCard = [card]() {
        return card != nullptr ? card->findControl(CT_GROUP, CT_FIRST, LRStringRef(), CT_BACKGROUND)
                               : nullptr;
    };
    auto byIndex = [this, list](uint32_t index) -> LRControl * {
        // The prepared index serves the ring in use only. While a background is edited, or when
        // there is no index, the controls are walked instead.
        if (list == controls)
            if (const std::vector<LRControl *> *groups = backgroundIndex.groups(list))
                return index < groups->size() ? (*groups)[index] : nullptr;
        return findInControlRing(list, [&](LRControl *c) { return c->findByNumber(CT_GROUP, index); });
    };
    LRControl *found = nullptr;
    if (selector == CT_THIS) {
        found = firstOnCard();
    } else if (selector >= CT_FIRST && selector < CT_FIRST + 10) {
        found = byIndex(uint32_t(selector - CT_FIRST));
    } else if (selector == CT_LAST || selector == CT_MIDDLE || selector == CT_ANY) {
        uint32_t n = 0;
        if (card != nullptr)
            card->countControls(CT_GROUP, 0, nullptr, n, false);
        if (n == 0)
            return nullptr;
        found = byIndex(selector == CT_LAST ? n - 1 : selector == CT_MIDDLE ? n / 2 : randomInteger(n));
    } else if (selector == CT_NEXT || selector == CT_PREV) {
        LRControl *from = firstOnCard();
        if (from == nullptr)
            return nullptr;
        LRControl *c = from;
        do {
            c = static_cast<LRControl *>(selector == CT_NEXT ? c->getNext() : c->getPrevious());
        } while (c != from && c->getType() != CT_GROUP);
        found = c;
    } else if (selector == CT_ID) {
        uint32_t wanted;
        if (!stringToU32(text, wanted))
            return nullptr;
        found = findInControlRing(list, [&](LRControl *c) { return c->findById(CT_GROUP, wanted, true); });
    } else if (selector == CT_EXPRESSION) {
        uint32_t n;
        if (stringToU32(text, n)) {
            if (n == 0)
                return nullptr;
            found = byIndex(n - 1);
        } else {
            found = findInControlRing(list, [&](LRControl *c) { return c->findByName(CT_GROUP, text); });
        }
    }
    return found != nullptr && found->getType() == CT_GROUP ? static_cast<LRGroup *>(found) : nullptr;
}

LRObject *LRStack::findClip(int selector, LRStringRef text, int type)
{
    LRObject *ring = type == CT_AUDIO_CLIP ? static_cast<LRObject *>(audioClips)
                                           : static_cast<LRObject *>(videoClips);
    auto all = [](LRObject *) { return true; };
    auto count = [ring]() {
        uint32_t n = 0;
        forEachInRing(ring, [&n](LRObject *) { n++; });
        return n;
    };
    if (selector >= CT_FIRST && selector < CT_FIRST + 10)
        return nthInRing(ring, uint32_t(selector - CT_FIRST), all);
    switch (selector) {
    case CT_LAST:
    case CT_MIDDLE:
    case CT_ANY: {
        uint32_t n = count();
        if (n == 0)
            return nullptr;
        return nthInRing(ring, selector == CT_LAST ? n - 1 : selector == CT_MIDDLE ? n / 2 : randomInteger(n), all);
    }
    case CT_ID: {
        uint32_t wanted;
        return stringToU32(text, wanted) ? findClipById(type, wanted) : nullptr;
    }
    case CT_EXPRESSION: {
        uint32_t n;
        if (!stringToU32(text, n))
            return findClipByName(type, text);
        return n == 0 ? nullptr : nthInRing(ring, n - 1u, all);
    }
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------------------
// Lookups across stacks

LRStack *LRStack::getMainStack()
{
    // The main stack test comes first because a main stack can itself be owned by a stack:
    // setMainStack gives it the home stack as owner, which is not its main stack.
    if (isMainStack() || owner == nullptr || owner->getType() != CT_STACK)
        return this;
    return static_cast<LRStack *>(owner);
}

// Searches one stack of a family for an object by id: clips, cards, else
// controls.
static LRObject *findByIdIn(LRStack *stack, int type, uint32_t objectId)
{
    switch (kindPlace(type)) {
    case KP_CARD:
        return stack->findCardById(objectId);
    case KP_CLIP:
        return stack->findClipById(type, objectId);
    default:
        return stack->findControlById(type, objectId);
    }
}

static LRObject *findByNameIn(LRStack *stack, int type, LRStringRef objectName)
{
    if (isClipKind(type))
        return stack->findClipByName(type, objectName);
    return stack->findControlByName(type, objectName);
}

// The first answer of the search over the main stack, then its substacks.
template <class Search> static LRObject *searchFamily(LRStack *main, Search search)
{
    if (LRObject *found = search(main))
        return found;
    LRObject *found = nullptr;
    // The walk does not stop at a hit, so the null test is what keeps the first answer and spares
    // the remaining substacks the search.
    forEachInRing(main->getSubstacks(), [&](LRStack *sub) {
        if (found == nullptr)
            found = search(sub);
    });
    return found;
}

LRObject *LRStack::findObjectByIdInFamily(int type, uint32_t objectId)
{
    if (objectId == 0)
        return nullptr;
    return searchFamily(getMainStack(), [&](LRStack *s) { return findByIdIn(s, type, objectId); });
}

LRObject *LRStack::findObjectByNameInFamily(int type, LRStringRef objectName)
{
    return searchFamily(getMainStack(), [&](LRStack *s) { return findByNameIn(s, type, objectName); });
}

LRObject *LRStack::findObjectById(int type, uint32_t objectId)
{
    if (objectId == 0)
        return nullptr;
    // The search widens from this stack to its family and then to the dispatcher, so with equal
    // ids the nearest object wins.
    if (LRObject *found = findByIdIn(this, type, objectId))
        return found;
    if (LRObject *found = findObjectByIdInFamily(type, objectId))
        return found;
    return LRdispatcher != nullptr ? LRdispatcher->findObjectById(type, objectId) : nullptr;
}

LRObject *LRStack::findObjectByName(int type, LRStringRef objectName)
{
    uint32_t number;
    // A name that reads as a number is tried as an id first: 1005 finds the object with that id
    // before one named 1005, and names are searched only if no such id exists.
    if (stringToU32(objectName, number))
        if (LRObject *found = findObjectById(type, number))
            return found;
    if (LRObject *found = findByNameIn(this, type, objectName))
        return found;
    if (LRObject *found = findObjectByNameInFamily(type, objectName))
        return found;
    return LRdispatcher != nullptr ? LRdispatcher->findImage(type, objectName) : nullptr;
}

LRStack *LRStack::findSubstackByName(LRStringRef stackName)
{
    if (matchName(CT_STACK, stackName) != nullptr)
        return this;
    uint32_t n;
    bool number = stringToU32(stackName, n) != 0;
    LRStack *main = getMainStack();
    // Positions count from the main stack alone; asked of a substack, a number finds nothing
    // unless it is that stack's own name.
    if (main != this && number)
        return nullptr;
    if (main != this && main->matchName(CT_STACK, stackName) != nullptr)
        return main;
    if (number)
        return n == 0 ? nullptr : nthInRing(main->substacks, n - 1u, [](LRStack *) { return true; });
    return findInRing(main->substacks,
                      [&](LRStack *sub) { return sub->matchName(CT_STACK, stackName) != nullptr; });
}

LRStack *LRStack::findSubstackByAltId(uint16_t wanted)
{
    if (wanted == 0)
        return nullptr;
    if (altId == wanted)
        return this;
    return findInRing(getMainStack()->substacks, [wanted](LRStack *sub) { return sub->altId == wanted; });
}

LRStack *LRStack::findStackByName(LRStringRef stackName)
{
    if (LRStack *found = findSubstackByName(stackName))
        return found;
    return LRdispatcher != nullptr ? LRdispatcher->findStackByName(stackName) : nullptr;
}

LRStack *LRStack::findStackByAltId(uint16_t wanted)
{
    if (wanted == 0)
        return nullptr;
    if (LRStack *found = findSubstackByAltId(wanted))
        return found;
    return LRdispatcher != nullptr ? LRdispatcher->findStackByAltId(wanted) : nullptr;
}
