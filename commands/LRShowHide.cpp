/*
 * Shows and hides objects, steps through cards and switches parts of the interface on and off.
 * Both commands begin with parseTarget, which either settles the kind from target words or leaves
 * an object chunk for the caller to parse. exec then branches on the kind: objects go through
 * setVisible, with or without a visual effect, and interface parts through execTarget.
 */
#include "commands/LRShowHide.h"

#include <cmath>
#include <string>

#include "commands/LRVisual.h"
#include "controls/LRControl.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "media/LRVisualEffect.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRObjectKinds.h"
#include "script/LRPropertyList.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "stacks/LRCard.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"

namespace {

// The target word at the scanner's next token, read; 0 (nothing read)
// when the next token is none.
uint16_t nextTargetWord(LRScanner &sp)
{
    // The copy allows the token to be put back when it is no target word, so a caller can go on to
    // parse it as something else.
    LRScanner before(sp);
    LRCharClass cls;
    const LRKeyword *kw = nullptr;
    if (sp.next(cls) == PS_NORMAL && cls == CC_WORD && sp.lookup(KT_SHOW, kw) == PS_NORMAL)
        return kw->which;
    sp.restore(before);
    return 0;
}

// The stack the running handler's object belongs to, else the default one.
LRStack *runningStack(LRExecContext &ctxt)
{
    LRStack *s = ctxt.object != nullptr ? ctxt.object->getStack() : nullptr;
    return s != nullptr ? s : LRdefaultstack;
}

} // namespace

LRShowHide::~LRShowHide()
{
    delete object;
    delete position;
    delete visual;
}

// Reads target words and sets kind. When done comes back true the target is complete; when false
// the caller must parse an object chunk from where the scanner now stands.
LRParseStatus LRShowHide::parseTarget(LRScanner &sp, bool show, bool &done)
{
    done = true;
    LRScanner before(sp);
    uint16_t word = nextTargetWord(sp);
    switch (word) {
    case 0: done = false; return PS_NORMAL;
    case TW_ALL:
    case TW_MARKED:
        // For hide these words leave the switch and are taken as a plain kind below.
        if (!show)
            break;
        if (nextTargetWord(sp) != TW_CARD)
            return fail(E_SHOW_BAD_OBJECT, sp);
        kind = word == TW_ALL ? SK_ALL_CARDS : SK_MARKED_CARDS;
        return PS_NORMAL;
    case TW_BACKGROUND:
    case TW_CARD: {
        // "card picture", "card window" (and for hide "card cards"); else
        // the words begin an object.
        LRScanner afterWord(sp);
        // A second word decides. "card picture" is a target of its own, while in "card field 3"
        // the scanner returns to before "card", so that the chunk parser sees the whole object.
        uint16_t second = nextTargetWord(sp);
        if (second == TW_PICTURE || second == TW_WINDOW || (!show && second == TW_CARD)) {
            kind = second == TW_WINDOW ? SK_WINDOW : SK_PICTURE;
            cardFlag = word == TW_CARD;
            return PS_NORMAL;
        }
        sp.restore(before);
        done = false;
        return PS_NORMAL;
    }
    case TW_GROUPS: kind = SK_GROUPS; return PS_NORMAL;
    case TW_PICTURE:
        // The picture of an object.
        sp.skipToken(KT_MAIN, TT_OF, PT_OF);
        // The kind is set although an object still follows: the chunk is parsed, but exec goes by
        // the kind and doesn't treat it as an object to show or hide.
        kind = SK_PICTURE;
        done = false;
        return PS_NORMAL;
    case TW_WINDOW:
        // "window" is put back because it begins the object's own description.
        sp.restore(before);
        done = false;
        return PS_NORMAL;
    default: break;
    }
    // The other targets: menu bar, message box, task bar, title bar, tool,
    // pattern, break; the words after them are read over.
    kind = word;
    // Ends at the first token that is no target word, which nextTargetWord puts back for the "at"
    // test or the caller.
    while (nextTargetWord(sp) != 0) {
    }
    if (show && sp.skipToken(KT_MAIN, TT_PREP, PT_AT) == PS_NORMAL &&
        sp.parseExpression(false, true, position) != PS_NORMAL)
        return fail(E_SHOW_BAD_POSITION, sp);
    return PS_NORMAL;
}

LRParseStatus LRShowHide::parseVisual(LRScanner &sp, LRErrorCode code)
{
    LRScanner before(sp);
    if (!skipWord(sp, "with"))
        return PS_NORMAL;
    if (!skipWord(sp, "visual")) {
        // A "with" that isn't followed by "visual" is not part of this statement, so it is put
        // back.
        sp.restore(before);
        return PS_NORMAL;
    }
    visual = new LRVisual;
    if (visual->parse(sp) != PS_NORMAL)
        return fail(code, sp);
    return PS_NORMAL;
}

// Changes the visibility of found, through the property when there is no effect, else by setting
// the flag and playing the effect over the area. Apart from the object lookup done by the callers,
// failures here are recorded as errors but the status stays ES_NORMAL.
LRExecStatus LRShowHide::setVisible(LRExecContext &ctxt, LRObject *found, bool on, LRErrorCode effectFailed)
{
    if (visual == nullptr) {
        found->setPropertyText(P_VISIBLE, LRStringRef(on ? "true" : "false"));
        return ES_NORMAL;
    }
    // The effect is run before the flag changes, so when it fails the object keeps its old
    // visibility.
    if (visual->exec(ctxt) != ES_NORMAL) {
        LRexecerrors->addAt(effectFailed, line, column);
        return ES_NORMAL;
    }
    found->setFlag(F_VISIBLE, on);
    LRStack *stack = found->getStack();
    if (stack == nullptr) {
        // With no stack to play on, the pending effects are freed, or they would be left over for
        // a later one.
        freeVisualEffects();
        return ES_NORMAL;
    }
    // A stack or card shows its whole card; a control its rectangle.
    LRRect area = isControlKind(found->getType()) ? found->getRect() : LRRect{0, 0, stack->getRect().width,
                                                                             stack->getRect().height};
    stack->createBuffer(true);
    bool aborted = false;
    playVisualEffects(stack, area, aborted);
    // A hidden control may still hold the mouse focus. Sending a move to the unchanged mouse
    // position makes the card work out the focus again.
    if (!on && LRmousestack != nullptr && LRmousestack->getCurrentCard() != nullptr &&
        LRmousestack->getCurrentCard()->getMouseFocusedControl() == found)
        LRmousestack->getCurrentCard()->mouseMove(LRmousex, LRmousey);
    // An interrupted effect doesn't undo the change: the flag was set before playing began.
    if (aborted)
        LRexecerrors->addAt(E_CALL_INTERRUPTED, 0, 0);
    return ES_NORMAL;
}

// Handles the targets that are not objects or cards. It has no status to return: a missing
// display, stack list or message box makes the command do nothing.
void LRShowHide::execTarget(LRExecContext &ctxt, bool show)
{
    switch (kind) {
    case SK_GROUPS:
        // The underline setting is shared by all stacks, hence the redraw of the whole stack list.
        LRlinkcolors.underline = show ? 1 : 0;
        if (LRstacks != nullptr)
            LRstacks->redrawAll(true);
        break;
    case SK_MENUBAR:
        if (LRdisplay != nullptr)
            show ? LRdisplay->showMenuBar() : LRdisplay->hideMenuBar();
        break;
    case SK_TASKBAR:
        if (LRdisplay != nullptr)
            show ? LRdisplay->showTaskBar() : LRdisplay->hideTaskBar();
        break;
    case SK_MESSAGE_BOX: {
        // The message box is looked up by name starting from the handler's own stack, or from the
        // default stack when the handler's object has none.
        LRStack *from = runningStack(ctxt);
        LRStack *box = from != nullptr ? from->findStackByName(LRStringRef("Message Box")) : nullptr;
        if (box == nullptr)
            break;
        if (show)
            box->openWindow(WM_MODELESS);
        else
            box->close();
        break;
    }
    default: break; // pictures, windows, tools, title bars and breaks
    }
}

// ---------------------------------------------------------------------------
// show

// "show" (target words | object ["at" position] | count "cards")
// ["with" "visual" effect]
LRParseStatus LRShow::parse(LRScanner &sp)
{
    setPosition(sp);
    bool done;
    if (parseTarget(sp, true, done) != PS_NORMAL)
        return PS_ERROR;
    // When parseTarget has finished the target, just the optional visual effect is left to read.
    if (!done) {
        object = new LRChunk(false);
        if (object->parse(sp, false) != PS_NORMAL)
            return fail(E_SHOW_BAD_OBJECT, sp);
        if (kind == SK_PICTURE)
            ;
        else if (sp.skipToken(KT_MAIN, TT_PREP, PT_AT) == PS_NORMAL) {
            if (sp.parseExpression(false, true, position) != PS_NORMAL)
                return fail(E_SHOW_BAD_POSITION, sp);
        } else if (sp.skipToken(KT_SHOW, TT_PLAIN, TW_CARD) == PS_NORMAL) {
            // In "show 5 cards" the chunk parser has already taken the 5 into object. The word
            // after it changes the kind, and showCards evaluates object as a count.
            kind = SK_CARDS;
        }
    }
    return parseVisual(sp, E_SHOW_BAD_VISUAL);
}

LRExecStatus LRShow::exec(LRExecContext &ctxt)
{
    switch (kind) {
    case SK_ALL_CARDS:
    case SK_MARKED_CARDS:
    case SK_CARDS: return showCards(ctxt);
    case SK_OBJECT: return showObject(ctxt);
    default: execTarget(ctxt, true); return ES_NORMAL;
    }
}

LRExecStatus LRShow::showObject(LRExecContext &ctxt)
{
    LRObject *found = object->getObjectQuietly(ctxt);
    if (found == nullptr)
        return fail(E_SHOW_NO_OBJECT);
    // The object is moved before it becomes visible, so it doesn't appear at its old place first.
    // A location that is refused ends the command with the visibility unchanged.
    if (position != nullptr) {
        std::string where;
        if (!LRChunk::evalText(position, ctxt, where))
            return fail(E_SHOW_BAD_POSITION_EVAL);
        if (found->setPropertyText(P_LOC, LRStringRef(where)) != ES_NORMAL)
            return fail(E_SHOW_BAD_LOCATION, LRStringRef(where));
    }
    return setVisible(ctxt, found, true, E_SHOW_EFFECT_FAILED);
}

// Steps through all cards, the marked cards or a number of cards of the
// default stack.
LRExecStatus LRShow::showCards(LRExecContext &ctxt)
{
    LRStack *stack = LRdefaultstack;
    if (stack == nullptr)
        return ES_NORMAL;
    int count = 0;
    if (kind == SK_CARDS) {
        double n;
        LRExecContext value(ctxt);
        if (object->eval(value) != ES_NORMAL || !value.getReal(n, line, column, E_SHOW_BAD_COUNT))
            return fail(E_SHOW_BAD_COUNT);
        n = std::round(n);
        // The limits are applied before the conversion, since a double outside the range of int
        // can't be converted. 2.6 was rounded to 3, -4 gives 0, infinity gives 0 and 5000000 gives
        // 1000000.
        count = n < 0 || !std::isfinite(n) ? 0 : n > 1e6 ? 1000000 : int(n);
        stack->advanceCards(count);
        return ES_NORMAL;
    }
    uint32_t cards = 0;
    bool marked = kind == SK_MARKED_CARDS;
    // The marked-only state is switched on before the count and must be switched off again, so the
    // loop below leaves by break and not by return.
    if (marked)
        stack->setMarkedOnly(true);
    stack->countObjects(CT_CARD, CT_STACK, nullptr, cards);
    if (!marked) {
        stack->advanceCards(cards);
        return ES_NORMAL;
    }
    // Only the marked cards, each in turn from the current one on.
    for (uint32_t i = 0; i < cards && stack->getCurrentCard() != nullptr; i++) {
        LRCard *from = stack->getCurrentCard();
        LRCard *next = static_cast<LRCard *>(from->getNext());
        // The search ends at the next marked card or back at the start. With cards 1 and 3 of 4
        // marked, a step from 3 passes 4 and lands on 1.
        while (next != from && !next->getFlag(F_CARD_MARKED))
            next = static_cast<LRCard *>(next->getNext());
        // Back at the start and still unmarked: the stack has no marked card, so there is nothing
        // to show.
        if (!next->getFlag(F_CARD_MARKED))
            break;
        stack->setCurrentCard(next, true, false);
        // Checked after each card, so a long run can be stopped by the user; the card reached
        // stays current.
        if (LRdisplay != nullptr && LRdisplay->checkAbortKey()) {
            LRexecerrors->addAt(E_REPEAT_ABORTED, 0, 0);
            break;
        }
    }
    stack->clearMarkedOnly();
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// hide

// "hide" (target words | object ["with" "visual" effect])
LRParseStatus LRHide::parse(LRScanner &sp)
{
    setPosition(sp);
    bool done;
    if (parseTarget(sp, false, done) != PS_NORMAL)
        return PS_ERROR;
    // Targets settled by words alone take no visual effect in hide, unlike in show.
    if (done)
        return PS_NORMAL;
    object = new LRChunk(false);
    if (object->parse(sp, false) != PS_NORMAL)
        return fail(E_HIDE_BAD_OBJECT, sp);
    return parseVisual(sp, E_HIDE_BAD_VISUAL);
}

LRExecStatus LRHide::exec(LRExecContext &ctxt)
{
    // Whatever isn't a plain object goes to execTarget, including "picture of" an object, whose
    // chunk is not evaluated.
    if (kind != SK_OBJECT) {
        execTarget(ctxt, false);
        return ES_NORMAL;
    }
    LRObject *found = object->getObjectQuietly(ctxt);
    if (found == nullptr)
        return fail(E_HIDE_NO_OBJECT);
    return setVisible(ctxt, found, false, E_HIDE_EFFECT_FAILED);
}
