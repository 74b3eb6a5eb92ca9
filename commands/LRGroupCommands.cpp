/*
 * Changes which group or card holds a control, for three script commands. Operands are kept as
 * chunks by the parsers and resolved to objects only at exec, where their kinds and places are
 * checked before a group, stack or card object is asked to do the work. A statement that fails in
 * those checks has therefore regrouped or placed nothing. Group and ungroup fall back on the
 * selection when no chunk was kept; place needs both of its operands.
 */
#include "commands/LRGroupCommands.h"

#include <algorithm>
#include <vector>

#include "commands/LRCloneCopy.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRSelection.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"

namespace {

// The card of the stack that holds the control directly (not inside a
// group), looked for on the card found or else the current card.
LRCard *cardHolding(LRControl *control, uint32_t cardId)
{
    LRStack *stack = control->getStack();
    // A control owned by a group is refused even when that group lies on the card, so the caller
    // gathers only controls the card holds itself.
    if (stack == nullptr || (control->getOwner() != nullptr && control->getOwner()->getType() == CT_GROUP))
        return nullptr;
    // Zero means that resolving the chunk reported no card, and the stack's current card is tried
    // instead. The id test that follows still has to find the control on it.
    LRCard *card = cardId != 0 ? stack->findCardById(cardId) : stack->getCurrentCard();
    return card != nullptr && card->hasControlId(control->getId()) ? card : nullptr;
}

// Consumes at most one token for each call and answers true only if it did, so the loop in
// LRPlace::parse ends at the first word that is no preposition.
bool skipPreposition(LRScanner &sp)
{
    for (LRTokenType type : {TT_PREP, TT_OF, TT_IN, TT_TO})
        if (sp.skipToken(KT_MAIN, type) == PS_NORMAL)
            return true;
    return false;
}

} // namespace

LRExecStatus LRGroupStatement::exec(LRExecContext &ctxt)
{
    if (objects == nullptr) {
        if (LRselection != nullptr)
            LRselection->group();
        return ES_NORMAL;
    }
    LRresult->clear(false);
    std::vector<LRControl *> gathered;
    LRCard *card = nullptr;
    for (LRChunk *chunk = objects; chunk != nullptr; chunk = chunk->next) {
        // Starts at zero again for each chunk, so that a card reported for one control is not used
        // for the next.
        uint32_t cardId = 0;
        LRObject *found = resolveObject(chunk, ctxt, cardId);
        if (found == nullptr || !isControlKind(found->getType()))
            return fail(E_GROUP_NOT_CONTROL);
        LRControl *control = static_cast<LRControl *>(found);
        LRCard *on = cardHolding(control, cardId);
        // The first control fixes the card and the others must lie on the same one: with a button
        // on card 1 and a field on card 2, the field ends the statement.
        if (on == nullptr || (card != nullptr && on != card))
            return fail(E_GROUP_NOT_CONTROL);
        card = on;
        // A control named twice is gathered once, and the list keeps the order in which the script
        // named them.
        if (std::find(gathered.begin(), gathered.end(), control) == gathered.end())
            gathered.push_back(control);
    }
    LRGroup::groupControls(gathered, card);
    return ES_NORMAL;
}

LRUngroup::~LRUngroup()
{
    delete group;
}

LRParseStatus LRUngroup::parse(LRScanner &sp)
{
    setPosition(sp);
    // Kept so that a chunk that does not parse can be given back whole.
    LRScanner start(sp);
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return PS_NORMAL;
    sp.backup();
    group = new LRChunk(false);
    // The chunk is optional, so its failure must leave no parse error. Errors are allowed again
    // before the outcome is looked at, which covers both paths.
    LRlockstate.suppressErrors();
    LRParseStatus stat = group->parse(sp, false);
    LRlockstate.allowErrors();
    if (stat != PS_NORMAL) {
        delete group;
        group = nullptr;
        sp.restore(start);
    }
    return PS_NORMAL;
}

LRExecStatus LRUngroup::exec(LRExecContext &ctxt)
{
    LRObject *found = nullptr;
    if (group != nullptr) {
        uint32_t cardId = 0;
        found = resolveObject(group, ctxt, cardId);
        if (found == nullptr)
            return fail(E_UNGROUP_NOT_FOUND);
    }
    else if (LRselection != nullptr)
        found = LRselection->first();
    // Also catches an empty selection, for which found is still null.
    if (found == nullptr || found->getType() != CT_GROUP)
        return fail(E_UNGROUP_NOT_GROUP);
    LRGroup *emptied = static_cast<LRGroup *>(found);
    if (LRStack *stack = emptied->getStack())
        stack->ungroup(emptied);
    return ES_NORMAL;
}

LRPlace::~LRPlace()
{
    delete group;
    delete card;
}

LRParseStatus LRPlace::parse(LRScanner &sp)
{
    setPosition(sp);
    group = new LRChunk(false);
    if (group->parse(sp, false) != PS_NORMAL)
        return fail(E_PLACE_BAD_GROUP, sp);
    // Any prepositions: "onto", "on", "to", "in"...
    while (skipPreposition(sp)) {
    }
    card = new LRChunk(false);
    if (card->parse(sp, false) != PS_NORMAL)
        return fail(E_PLACE_BAD_CARD, sp);
    return PS_NORMAL;
}

LRExecStatus LRPlace::exec(LRExecContext &ctxt)
{
    // resolveObject needs somewhere to put a card id; neither call's id is read here.
    uint32_t cardId = 0;
    LRObject *found = resolveObject(group, ctxt, cardId);
    if (found == nullptr)
        return fail(E_PLACE_NO_GROUP);
    if (found->getType() != CT_GROUP)
        return fail(E_PLACE_NOT_GROUP);
    LRGroup *placed = static_cast<LRGroup *>(found);
    LRObject *onto = resolveObject(card, ctxt, cardId);
    if (onto == nullptr)
        return fail(E_PLACE_NO_CARD);
    if (onto->getType() != CT_CARD)
        return fail(E_PLACE_NOT_CARD);
    LRCard *target = static_cast<LRCard *>(onto);
    // A group inside another group lies on no card of its own.
    LRObject *owner = placed->getOwner();
    // The card must belong to the group's own stack and must not hold the group already; placing a
    // group a second time on the same card ends here.
    if (target->getStack() != placed->getStack() || target->hasControlId(placed->getId()) ||
        (owner != nullptr && owner->getType() == CT_GROUP))
        return fail(E_PLACE_CANT_PLACE);
    // The flag goes off before the card takes the group, so the group no longer counts as "not
    // background" when addControl runs.
    placed->setFlag(GF_NOT_BACKGROUND, false);
    target->addControl(placed, true);
    return ES_NORMAL;
}
