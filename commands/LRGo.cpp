/*
 * Moves between cards and stacks, and saves cards on a pushed list to return to. For go, parse
 * collects the parts innermost first, with mode, window and visual effect; exec settles them
 * outermost first: stack, background, card, then window. Background and marked limits are set on
 * the stack itself, so they must be in place before the card search and cleared after it. A target
 * that isn't found ends the statement normally with a message in LRresult, while a stack or
 * background part that can't be evaluated fails with an error code. Push and pop share
 * LRpushedcards.
 */
#include "commands/LRGo.h"

#include "commands/LRVisual.h"
#include "core/LRMacRoman.h"

#include <cmath>
#include <cstdio>

#include "controls/LRButton.h"
#include "core/LRCharsets.h"
#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacDisplay.h"
#include "objects/LRDispatch.h"
#include "script/LRPropertyList.h"
#include "script/LRChunk.h"
#include "script/LRDebugger.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRStack.h"
#include "script/LRCallGate.h"

namespace {

// parse compares words of the KT_GO table with CT_RECENT, and findTargetCard switches over GO_ and
// CT_ values together, so the two constants must stay equal.
static_assert(int(GO_RECENT) == int(CT_RECENT), "go's recent is the chunk word recent");

void deleteParts(LRChunkRange *part)
{
    while (part != nullptr) {
        // The link is read before the part is deleted, as it can't be read afterwards.
        LRChunkRange *next = part->next;
        delete part;
        part = next;
    }
}

// Narrows an id to the 16 bits the alt id lookups are given. A larger one becomes 65535 rather
// than wrapping: 70000 would otherwise turn into 4464 and could match a different stack.
uint16_t roundedAltId(LRExecContext &value)
{
    uint32_t n = LRChunk::idValue(value);
    return n > 65535 ? 65535 : uint16_t(n);
}

// Asked before a general message is written, so that a more specific one already left in LRresult
// survives.
bool resultIsEmpty()
{
    return LRresult->getValue().text.length == 0;
}

// The window modes a command word after "as" names.
int modeOfCommand(uint16_t statement)
{
    // 0 stands for a command that names no window mode; parseMode turns it into a parse error.
    switch (statement) {
    case S_TOPLEVEL: return 1;
    case S_MODELESS: return 3;
    case S_PALETTE: return 4;
    case S_MODAL: return 5;
    case S_SHEET: return 6;
    case S_PULLDOWN: return 7;
    case S_POPUP: return 8;
    case S_OPTION: return 9;
    case S_DRAWER: return 13;
    default: return 0;
    }
}

} // namespace

// The statement owns all it parsed. Stack parts form a linked list and are freed one by one;
// background and card hold a single part each, since a later one replaces the earlier.
LRGo::~LRGo()
{
    delete background;
    deleteParts(stacks);
    delete card;
    delete window;
    delete visual;
}

// Reads the mode after "as", either a command word or its number: "as palette" and "as 4" both
// give 4. Numbers outside 1 to 15 are refused, so 16 can't be asked for and exec can take it to
// mean that no mode was given.
LRParseStatus LRGo::parseMode(LRScanner &sp)
{
    LRCharClass cls;
    if (sp.next(cls) != PS_NORMAL)
        return parseFailure(E_GO_BAD_MODE, sp);
    const LRKeyword *kw;
    if (cls == CC_WORD && sp.lookup(KT_COMMANDS, kw) == PS_NORMAL && kw->type == TT_COMMAND) {
        mode = modeOfCommand(kw->which);
        return mode != 0 ? PS_NORMAL : parseFailure(E_GO_BAD_MODE, sp);
    }
    uint16_t n;
    if (!stringToU16(sp.getToken(), n) || n < 1 || n > 15)
        return parseFailure(E_GO_BAD_MODE, sp);
    mode = n;
    return PS_NORMAL;
}

// After "in": "window" and a window expression or "this stack"; else the
// words of "in a new window", which change nothing.
LRParseStatus LRGo::parseWindow(LRScanner &sp)
{
    sp.skipToken(KT_MAIN, TT_THE, 0);
    if (sp.skipToken(KT_MAIN, TT_CHUNK, CT_STACK) == PS_NORMAL) {
        // "of this stack" needs no expression: the flag makes findWindowStack use the default
        // stack at run time. Other text here is parsed as an expression for a window id or a stack
        // name.
        sp.skipToken(KT_MAIN, TT_OF, 0);
        if (sp.skipToken(KT_MAIN, TT_CHUNK, CT_THIS) == PS_NORMAL) {
            sp.skipToken(KT_MAIN, TT_CHUNK, CT_STACK);
            thisWindow = true;
            return PS_NORMAL;
        }
        if (sp.parseExpression(false, false, window) != PS_NORMAL)
            return parseFailure(E_GO_BAD_WINDOW, sp);
        return PS_NORMAL;
    }
    LRCharClass cls;
    // Takes at most one word from each table, in this order. A token the table doesn't know is put
    // back and tried against the next one, so either word may be left out.
    for (uint16_t table : {KT_ISTYPES, KT_MISC}) {
        if (sp.next(cls) != PS_NORMAL)
            return PS_NORMAL;
        const LRKeyword *kw;
        if (cls != CC_WORD || sp.lookup(table, kw) != PS_NORMAL)
            sp.backup();
    }
    sp.skipToken(KT_MAIN, TT_CHUNK, CT_STACK);
    return PS_NORMAL;
}

// "without dialog", which changes nothing, may end the statement.
static LRParseStatus parseTail(LRScanner &sp)
{
    if (sp.skipToken(KT_MISC, TT_PREP, PT_WITHOUT) == PS_NORMAL)
        sp.skipToken(KT_LOCK, TT_PLAIN, LT_ERRORS);
    return PS_NORMAL;
}

// A go word other than "recent": "home" and "help" name a stack, the others
// a move among the cards ("back" and "forth" by an optional count).
LRParseStatus LRGo::parseTarget(LRScanner &sp, int which)
{
    LRChunkRange *part = new LRChunkRange;
    // The GO_ value is kept in the kind field, which is why findTargetStack and findTargetCard
    // switch on int(kind).
    part->kind = LRChunkType(which);
    if (which == GO_HOME || which == GO_HELP) {
        part->type = CT_STACK;
        part->next = stacks;
        stacks = part;
        return parseTail(sp);
    }
    part->type = CT_CARD;
    delete card;
    card = part;
    if (which == GO_BACK || which == GO_FORTH) {
        // The count is optional, so it is tried on the live scanner with errors suppressed. If no
        // expression follows, the scanner returns to the saved position and the next word is still
        // there for parseTail; a null start then means one card.
        LRScanner saved(sp);
        LRlockstate.suppressErrors();
        if (sp.parseExpression(false, false, part->start) != PS_NORMAL) {
            delete part->start;
            part->start = nullptr;
            sp.restore(saved);
        }
        LRlockstate.allowErrors();
    } else {
        sp.skipToken(KT_MAIN, TT_CHUNK, CT_CARD);
    }
    return parseTail(sp);
}

// A stack, background or card part of the given type, after the ordinal
// read before it if any; a text or url chunk names a card. The parts come
// innermost first.
LRParseStatus LRGo::parsePart(LRScanner &sp, int type, int &ordinal, int &lastType)
{
    // Part types may not rise from one part to the next: "card 2 of stack x" passes, "stack x of
    // card 2" fails. Equal types pass, which lets a stack follow a stack to name a substack.
    if (lastType != CT_UNDEFINED && lastType < type)
        return parseFailure(E_GO_PART_ORDER, sp);
    LRChunkRange *part = new LRChunkRange;
    if (ordinal != CT_UNDEFINED) {
        // The ordinal is used up here, so it can't also apply to the next part: in "first card of
        // stack x" the stack is read by its own expression.
        part->kind = LRChunkType(ordinal);
        ordinal = CT_UNDEFINED;
        part->type = LRChunkType(type);
    } else {
        if (type >= CT_FIELD || type == CT_URL || type == CT_URL_HEADER) {
            // The chunk word belongs to the expression, as in "word 2 of x", so it is put back
            // before parsing. The part then counts as a card, and the value is looked up when the
            // statement runs.
            sp.backup();
            part->kind = CT_EXPRESSION;
            type = CT_CARD;
        } else {
            // A property word after the type, as in "card id 5", makes the value an id; without
            // one it is an expression that findCard or findStack interprets.
            part->kind = sp.skipToken(KT_MAIN, TT_PROPERTY, 0) == PS_NORMAL ? CT_ID : CT_EXPRESSION;
        }
        part->type = LRChunkType(type);
        if (sp.parseExpression(true, false, part->start) != PS_NORMAL) {
            delete part;
            return parseFailure(E_GO_BAD_PART, sp);
        }
    }
    // Each stack part goes to the head of the list, so the last one read, the outermost, is
    // resolved first. For stack "a" of stack "b" the head is "b" and its next is "a", the substack
    // to find in it.
    if (type == CT_STACK) {
        part->next = stacks;
        stacks = part;
    } else if (type == CT_BACKGROUND) {
        delete background;
        background = part;
    } else if (type == CT_CARD) {
        delete card;
        card = part;
    } else {
        delete part;
        return parseFailure(E_GO_NOT_STACK_OR_CARD, sp);
    }
    lastType = type;
    return PS_NORMAL;
}

// A word that starts no part: an expression naming a stack (a name, a
// number or a variable) or, after a keyword, the card.
LRParseStatus LRGo::parseNamedPart(LRScanner &sp, bool keyword)
{
    // Such a word is accepted only as the very first part; after another part it would be unclear
    // what it names.
    if (card != nullptr || background != nullptr || stacks != nullptr)
        return parseFailure(E_GO_UNEXPECTED_WORD, sp);
    sp.backup();
    LRChunkRange *part = new LRChunkRange;
    part->kind = CT_EXPRESSION;
    if (sp.parseExpression(false, false, part->start) != PS_NORMAL) {
        delete part;
        return parseFailure(E_GO_BAD_PART, sp);
    }
    if (keyword) {
        part->type = CT_CARD;
        card = part;
    } else {
        part->type = CT_STACK;
        stacks = part;
    }
    return PS_NORMAL;
}

// Reads tokens until the statement ends. expectPart is true at the start and after "of", when a
// part must follow; ordinal holds a word such as "first" until its part type arrives; lastType
// lets parsePart check the order. A mode, a window, a home or recent-list move, or a word that
// starts no part finishes the parse at once.
LRParseStatus LRGo::parse(LRScanner &sp)
{
    setPosition(sp);
    if (sp.skipToken(KT_MAIN, TT_PROPERTY, P_INVISIBLE) == PS_NORMAL)
        visible = false;
    bool expectPart = true;
    int ordinal = CT_UNDEFINED;
    int lastType = CT_UNDEFINED;
    for (;;) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_ERROR)
            return PS_ERROR;
        if (stat != PS_NORMAL) {
            // The end is fine after a complete part. After a bare "go", or an "of" with nothing
            // behind it, there is no ordinal to fall back on and the parse fails.
            if (!expectPart)
                return PS_NORMAL;
            if (ordinal == CT_UNDEFINED)
                return parseFailure(E_GO_NOTHING, sp);
            // A lone ordinal at the end ("go cd 3 of this") names the card
            // in place of any read before it.
            delete card;
            card = new LRChunkRange;
            card->kind = LRChunkType(ordinal);
            card->type = CT_CARD;
            return PS_NORMAL;
        }
        // "with visual effect ...": the effect to show the card with.
        if (cls == CC_WORD && visual == nullptr && equalNoCase(sp.getToken(), LRStringRef("with"))) {
            // The position just after "with" is saved, because the word is claimed only when
            // "visual" follows. Otherwise the scanner goes back there and "with" is handled below
            // like other words. A second effect isn't taken, since visual is set by then.
            LRScanner afterWith(sp);
            if (skipWord(sp, "visual")) {
                visual = new LRVisual;
                if (visual->parse(sp) != PS_NORMAL)
                    return parseFailure(E_GO_BAD_VISUAL, sp);
                // expectPart is left as it was, so the effect may stand before the parts as well
                // as after them.
                continue;
            }
            sp.restore(afterWith);
        }
        const LRKeyword *kw = nullptr;
        bool keyword = cls == CC_WORD && sp.lookup(KT_MAIN, kw) == PS_NORMAL;
        const LRKeyword *target = nullptr;
        // A word found in both tables is read as a chunk word, except "recent", which must be
        // handled here. Other go words finish the statement through parseTarget.
        if (cls == CC_WORD && sp.lookup(KT_GO, target) == PS_NORMAL &&
            (!keyword || kw->type != TT_CHUNK || target->which == CT_RECENT)) {
            if (target->which != CT_RECENT)
                return parseTarget(sp, target->which);
            // "recent" is held like an ordinal: "go recent card" passes it to the card part, and a
            // plain "go recent" reaches the lone ordinal case at the end. Both give a card part of
            // kind CT_RECENT.
            ordinal = CT_RECENT;
            continue;
        }
        if (keyword) {
            switch (kw->type) {
            case TT_THE:
            case TT_TO:
                continue;
            case TT_CHUNK:
                if (chunkTypeClass(LRChunkType(kw->which)) == CT_ORDINAL) {
                    ordinal = kw->which;
                    continue;
                }
                if (parsePart(sp, kw->which, ordinal, lastType) != PS_NORMAL)
                    return PS_ERROR;
                expectPart = false;
                continue;
            case TT_OF:
                expectPart = true;
                continue;
            case TT_PLURAL:
                // "marked" only sets a flag; findTargetCard later limits its search to marked
                // cards.
                if (kw->which != CT_MARKED)
                    return parseFailure(E_GO_UNEXPECTED_WORD, sp);
                marked = true;
                continue;
            case TT_PREP:
                if (expectPart)
                    return parseFailure(E_GO_PREPOSITION, sp);
                if (kw->which == PT_AS)
                    return parseMode(sp);
                sp.backup();
                return parseTail(sp);
            case TT_IN:
                return parseWindow(sp) == PS_NORMAL ? parseTail(sp) : PS_ERROR;
            default:
                break;
            }
        }
        // With a complete part read, an unknown word can't be a name, so it is put back and only
        // an optional "without" clause is tried.
        if (!expectPart) {
            sp.backup();
            return parseTail(sp);
        }
        if (parseNamedPart(sp, keyword) != PS_NORMAL)
            return PS_ERROR;
        // An expression that began with a keyword ends the statement. A plain name may still be
        // followed by "of", a mode or a window, so the loop goes on with the name counted as a
        // stack part.
        if (keyword)
            return PS_NORMAL;
        lastType = CT_STACK;
        expectPart = false;
    }
}

// Finds a stack from a value, trying in turn stack data held in the value, an alt id or a name,
// and an object designation. If the designation is a card, its stack is returned and the card goes
// into found. CT_STACK as kind stops after the first step, which findTargetCard uses once its card
// search has failed.
LRStack *LRGo::findStack(LRExecContext &ctxt, int kind, LRCard *&found)
{
    found = nullptr;
    LRresult->clear(false);
    bool header;
    // header tells whether the value was stack data at all. If so, the answer is final even when
    // it is null, and the value isn't tried as a name.
    if (LRStack *stack = LRChunk::stackFromData(ctxt, header); header) {
        if (stack == nullptr && resultIsEmpty())
            LRresult->setText(LRStringRef("can't build stack from string"));
        return stack;
    }
    if (kind == CT_STACK)
        return nullptr;
    LRStack *from = LRdefaultstack;
    LRStack *stack = nullptr;
    if (kind == CT_ID)
        stack = from != nullptr ? from->findStackByAltId(roundedAltId(ctxt))
                                : LRdispatcher->findStackByAltId(roundedAltId(ctxt));
    else
        stack = from != nullptr ? from->findStackByName(ctxt.text) : LRdispatcher->findStackByName(ctxt.text);
    if (stack != nullptr)
        return stack;
    // The value may be an object designation: a stack or a card.
    ctxt.grabText();
    LRScanner sp(ctxt.text);
    LRChunk designation(false);
    LRObject *object = nullptr;
    uint32_t cardId;
    LRlockstate.suppressErrors();
    LRCharClass cls;
    // The designation must use up the whole text, hence the test for PS_EOF; a name that merely
    // begins like one is not resolved. Errors stay suppressed because failing here is an ordinary
    // outcome.
    bool resolved = designation.parse(sp, false) == PS_NORMAL && sp.next(cls) == PS_EOF &&
                    designation.getObject(ctxt, object, cardId, false) == ES_NORMAL;
    LRlockstate.allowErrors();
    if (resolved && object != nullptr) {
        if (object->getType() == CT_STACK)
            return static_cast<LRStack *>(object);
        if (object->getType() == CT_CARD) {
            found = static_cast<LRCard *>(object);
            return object->getStack();
        }
        // The text names an object that is neither a stack nor a card. No message is set here; the
        // caller's noSuchCard supplies one.
        return nullptr;
    }
    if (resultIsEmpty())
        LRresult->setText(LRStringRef("no such card"));
    return nullptr;
}

// Returns ES_NORMAL on purpose: the script keeps running and learns from LRresult that nothing was
// found.
LRExecStatus LRGo::noSuchCard()
{
    if (resultIsEmpty())
        LRresult->setText(LRStringRef("No such card"));
    return ES_NORMAL;
}

// Returns true when exec should go on with target, and false when the statement is over with its
// answer in stat. Without a card part, target keeps the card the stack's value designated, if any.
// stack is a reference and may be switched to another stack here.
bool LRGo::findTargetCard(LRExecContext &ctxt, LRStack *&stack, LRCard *&target, LRExecStatus &stat)
{
    stat = ES_NORMAL;
    if (card == nullptr)
        return true;
    switch (int(card->kind)) {
    case GO_START:
    case GO_FINISH:
        stack->clearBackgroundFilter();
        // The recent list makes the move itself, so false with a normal stat ends exec before it
        // would open a card. The same holds for back, forth and recent.
        LRrecentcards->goEnd(int(card->kind) == GO_START);
        return false;
    case GO_BACK:
    case GO_FORTH: {
        stack->clearBackgroundFilter();
        int32_t n = 1;
        if (card->start != nullptr) {
            LRExecContext value(ctxt);
            if (card->start->eval(value) != ES_NORMAL ||
                (value.format != VF_NUMBER && value.format != VF_BOTH && !value.textToNumber())) {
                stat = noSuchCard();
                return false;
            }
            // The number is limited to the 32-bit range before the cast, as converting an
            // out-of-range double to an integer is undefined. The fraction is dropped: 2.9 moves
            // two cards.
            n = int16_t(int32_t(std::trunc(std::fmax(-2147483648.0, std::fmin(2147483647.0, value.number)))));
        }
        LRrecentcards->goRelative(int(card->kind) == GO_BACK ? -n : n);
        return false;
    }
    case CT_RECENT:
        LRrecentcards->goRelative(-1);
        return false;
    case CT_ID:
    case CT_EXPRESSION: {
        LRExecContext value(ctxt);
        if (!LRChunk::evalText(card->start, value)) {
            stack->clearBackgroundFilter();
            stat = noSuchCard();
            return false;
        }
        if (marked)
            stack->setMarkedOnly(true);
        // The background limit set by filterBackground and the marked limit both have to be on the
        // stack by now, since the search depends on them.
        target = stack->findCard(card->kind, value.text, CT_CARD);
        if (target == nullptr) {
            LRCard *unused;
            // No card matches, but the value may hold a stack as data. In that case the limits are
            // taken off the old stack before the reference is switched, and the new stack's
            // current card becomes the target.
            LRStack *other = findStack(value, CT_STACK, unused);
            if (other == nullptr) {
                stack->clearMarkedOnly();
                stack->clearBackgroundFilter();
                stat = noSuchCard();
                return false;
            }
            stack->clearMarkedOnly();
            stack->clearBackgroundFilter();
            stack = other;
            target = stack->findCard(CT_THIS, LRStringRef(), CT_CARD);
        }
        return true;
    }
    default:
        if (card->kind >= CT_THIS && card->kind <= CT_ANY) {
            if (marked)
                stack->setMarkedOnly(true);
            // target may be null here, for instance when no card is marked; exec reports that
            // after clearing the limits.
            target = stack->findCard(card->kind, LRStringRef(), CT_CARD);
            return true;
        }
        fprintf(stderr, "Go: ERROR no card type %d\n", int(card->kind));
        stat = ES_ERROR;
        return false;
    }
}

// The stack of the stack parts ("home", "help", this one, or a stack and
// a substack by name or id); false to end the statement (answer in stat).
bool LRGo::findTargetStack(LRExecContext &ctxt, LRStack *&stack, LRCard *&stackCard, LRExecStatus &stat)
{
    switch (int(stacks->kind)) {
    case GO_HOME:
        stack = LRdispatcher->getHomeStack();
        // The stack being left is closed first, unless it is the home stack itself, which would
        // otherwise be closed just before being shown.
        if (stack != LRdefaultstack && LRdefaultstack != nullptr)
            LRdefaultstack->close();
        break;
    case GO_HELP:
        stack = LRdefaultstack != nullptr ? LRdefaultstack->findStackByName(LRStringRef("Help"))
                                          : nullptr;
        break;
    // stack still holds the default stack exec passed in.
    case CT_THIS:
        break;
    case CT_ID:
    case CT_EXPRESSION: {
        LRExecContext value(ctxt);
        if (!LRChunk::evalText(stacks->start, value)) {
            stat = fail(E_GO_BAD_STACK);
            return false;
        }
        stack = findStack(value, stacks->kind, stackCard);
        // A further part names a substack, looked up only within the stack just found. An ordinal
        // is refused there, as a substack is found by id or name alone.
        if (const LRChunkRange *sub = stacks->next; sub != nullptr && stack != nullptr) {
            LRExecContext name(ctxt);
            if ((sub->kind != CT_ID && sub->kind != CT_EXPRESSION) || !LRChunk::evalText(sub->start, name)) {
                stat = fail(E_BAD_STACK_PART);
                return false;
            }
            stack = sub->kind == CT_ID ? stack->findSubstackByAltId(roundedAltId(name))
                                       : stack->findSubstackByName(name.text);
            // A card designated by the outer stack's value doesn't belong to the substack, so it
            // is dropped and the substack's current card is used.
            stackCard = nullptr;
        }
        break;
    }
    default:
        stat = ES_ERROR;
        return false;
    }
    if (stack == nullptr) {
        stat = noSuchCard();
        return false;
    }
    // A menu mode opens the stack as the menu of the button running the
    // handler, which must not be tracking a menu already.
    LRButton *button = menuButton(ctxt);
    if (isMenuMode(mode) && (button == nullptr || LRmenuobject != nullptr || stack == button->getStack())) {
        stat = fail(E_GO_MENU_MODE);
        return false;
    }
    return true;
}

// Limits the cards searched to the background part's; false to end the
// statement (answer in stat).
bool LRGo::filterBackground(LRExecContext &ctxt, LRStack *stack, LRExecStatus &stat)
{
    LRGroup *bg = nullptr;
    if (background->kind == CT_ID || background->kind == CT_EXPRESSION) {
        LRExecContext value(ctxt);
        if (!LRChunk::evalText(background->start, value)) {
            stat = fail(E_GO_BAD_BACKGROUND);
            return false;
        }
        bg = stack->findBackground(background->kind, value.text, CT_GROUP);
    } else {
        bg = stack->findBackground(background->kind, LRStringRef(), CT_GROUP);
    }
    if (bg == nullptr) {
        stat = noSuchCard();
        return false;
    }
    // The limit stays on the stack after this returns; exec or findTargetCard has to clear it, or
    // later searches would still see it.
    stack->setBackgroundFilter(bg->getId());
    return true;
}

bool LRGo::isMenuMode(int m)
{
    return m == WM_PULLDOWN || m == WM_POPUP || m == WM_OPTION;
}

// The button whose handler runs the statement, else none.
LRButton *LRGo::menuButton(const LRExecContext &ctxt)
{
    return ctxt.object != nullptr && ctxt.object->getType() == CT_BUTTON ? static_cast<LRButton *>(ctxt.object)
                                                                         : nullptr;
}

// Goes to the card, opening its stack in the mode given or in the window
// of the other stack (none: its own).
bool LRGo::openCard(LRExecContext &ctxt, LRStack *stack, LRCard *target, LRStack *other,
                    int openMode, bool explicitMode)
{
    // The size is read before the card changes, because resizeStack below reports it next to the
    // new one.
    int32_t oldWidth = stack->getRect().width, oldHeight = stack->getRect().height;
    uint8_t tracing = LRtracing;
    // Tracing is off until it is restored at the end; an early return added in between would leave
    // it off.
    setTracing(0);
    if (!visible)
        stack->setFlag(F_VISIBLE, false);
    // Whether the context was pushed is remembered, so that a list already at its limit isn't
    // popped below.
    bool pushed = LRexecutioncontexts.size() < LR_MAX_LISTED_CONTEXTS;
    if (pushed)
        LRexecutioncontexts.push_back(&ctxt);
    bool changed = stack->setCurrentCard(target, true, true);
    // The window step runs only if the card change succeeded. A menu mode tracks the button's menu
    // instead of opening a window, and a window taken over from another stack is opened with 16
    // unless the statement gave a mode.
    if (changed && isMenuMode(openMode) && menuButton(ctxt) != nullptr)
        changed = menuButton(ctxt)->startMenuTracking(stack, openMode);
    else if (changed)
        changed = stack->openWindow(other != nullptr && !explicitMode ? 16 : openMode);
    if (changed && other != nullptr) {
        if (LRCard *current = stack->getCurrentCard()) {
            // Redrawing is deferred while resizeStack is sent, so layout changes a handler makes
            // are not drawn one at a time.
            stack->setState(CS_DEFER_REDRAW, true);
            current->messageWithFourNumbers("resizeStack", current->getRect().width,
                                            current->getRect().height, oldWidth, oldHeight);
            stack->setState(CS_DEFER_REDRAW, false);
        }
        stack->focusIn();
    }
    if (pushed)
        LRexecutioncontexts.pop_back();
    setTracing(tracing);
    return changed;
}

// Resolves the parts from the outside in, each step relying on the one before. A helper that
// returns false has settled the statement, and its stat is the answer.
LRExecStatus LRGo::exec(LRExecContext &ctxt)
{
    LRresult->clear(false);
    if (stacks == nullptr && background == nullptr && card == nullptr) {
        return fail(E_GO_NO_PART);
    }
    // The effect runs before anything is looked up, so it is in force when the card is shown; if
    // it fails, nothing has moved.
    if (visual != nullptr && visual->exec(ctxt) != ES_NORMAL)
        return ES_ERROR;
    LRStack *stack = LRdefaultstack;
    LRCard *stackCard = nullptr; // a card the stack's value designated
    LRExecStatus stat;
    if (stacks != nullptr && !findTargetStack(ctxt, stack, stackCard, stat))
        return stat;
    if (stack == nullptr)
        return noSuchCard();
    stack->stopEditingBackground();
    if (background != nullptr && !filterBackground(ctxt, stack, stat))
        return stat;

    LRCard *target = stackCard;
    if (!findTargetCard(ctxt, stack, target, stat))
        return stat;
    // A stack or background alone goes to the current card. The search happens before the limits
    // are cleared, so a background part still counts.
    if (card == nullptr && target == nullptr)
        target = stack->findCard(CT_THIS, LRStringRef(), CT_CARD);
    stack->clearMarkedOnly();
    stack->clearBackgroundFilter();
    if (target == nullptr)
        return noSuchCard();

    // A stack that shows in its style's mode unless the statement asks
    // for one or puts it into another stack's window.
    bool explicitMode = mode != 16;
    int openMode = mode;
    // A style outranks the default only when neither a mode nor a window was given. Mode numbers
    // lie two above style numbers: style 1 opens in mode 3.
    if (!explicitMode && stack->getStyle() != 0 && window == nullptr && !thisWindow)
        openMode = stack->getStyle() + 2;
    if (explicitMode && openMode > 2)
        LRlockstate.clearScreenLock();

    LRStack *other = nullptr;
    if (window != nullptr || thisWindow) {
        bool found = findWindowStack(ctxt, stack, other);
        // The order matters: the old stack gives up focus while it still has its window, and the
        // target is closed before it takes that window over.
        if (found && other != stack) {
            other->focusOut();
            stack->close();
            found = stack->takeWindowFrom(other);
        }
        if (!found) {
            return fail(E_GO_BAD_WINDOW_TARGET);
        }
        // The target is already in the window asked for, so openCard treats this as an ordinary
        // go, without resizeStack or a focus change.
        if (other == stack)
            other = nullptr;
    }
    bool changed = openCard(ctxt, stack, target, other, openMode, explicitMode);
    // Only stacks in mode 1 or 2 become the default; going to a palette, mode 4, leaves it
    // unchanged.
    if (changed && (stack->getMode() == 1 || stack->getMode() == 2))
        LRmainloop.setDefaultStack(stack);
    if (LRmousestack != nullptr)
        LRmousestack->resetCursor(false);
    // An interrupt makes the statement fail even when the card was changed, which stops the
    // script.
    return (changed && !LRinterrupt) ? ES_NORMAL : ES_ERROR;
}

// The stack whose window the statement names: this stack's (the default
// stack) or the stack of a window id or a name; it must be open and not
// modal or a sheet unless it is the target itself.
bool LRGo::findWindowStack(LRExecContext &ctxt, const LRStack *target, LRStack *&other)
{
    other = LRdefaultstack;
    if (window != nullptr) {
        LRExecContext value(ctxt);
        other = nullptr;
        if (!LRChunk::evalText(window, value))
            return false;
        // A number the display knows as one of its windows names that
        // window's stack; anything else is a stack name.
        uint32_t id = 0;
        LRDrawable *shown = nullptr;
        // An id must be a nonzero number that the display recognises. A stack called "12" is
        // therefore still found by name when no window has that id. Names are looked up from the
        // running object's stack, and from the default stack only when there is no such object.
        if (LRdisplay != nullptr && LRdispatcher != nullptr && stringToU32(value.text, id) && id != 0 &&
            hasStackWindows() && LRdisplay->windowFromId(id, shown))
            other = LRdispatcher->findStackByWindow(shown);
        else if (LRStack *running = ctxt.object != nullptr ? ctxt.object->getStack() : nullptr)
            other = running->findStackByName(value.text);
        else if (LRdefaultstack != nullptr)
            other = LRdefaultstack->findStackByName(value.text);
    }
    if (other == nullptr || other->getOpenCount() == 0)
        return false;
    return other == target || (other->getMode() != 5 && other->getMode() != 6);
}

// ---------------------------------------------------------------------------
// push and pop

LRPush::~LRPush()
{
    delete object;
}

LRParseStatus LRPush::parse(LRScanner &sp)
{
    setPosition(sp);
    // Leaves one of three forms for exec: recent set, object set, or neither, which "push card"
    // alone gives and which means the default stack's current card.
    if (sp.skipToken(KT_GO, TT_CHUNK, CT_RECENT) == PS_NORMAL) {
        recent = true;
        sp.skipToken(KT_MAIN, TT_CHUNK, CT_CARD);
        return PS_NORMAL;
    }
    if (sp.skipToken(KT_MAIN, TT_CHUNK, CT_CARD) == PS_NORMAL) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat != PS_NORMAL)
            return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
        // Two steps back, one for the token just read and one for "card", so the chunk parser sees
        // all of "card 3".
        sp.backup();
        sp.backup();
    }
    object = new LRChunk(false);
    if (object->parse(sp, false) != PS_NORMAL)
        return parseFailure(E_PUSH_BAD_OBJECT, sp);
    return PS_NORMAL;
}

LRExecStatus LRPush::exec(LRExecContext &ctxt)
{
    LRCard *pushed = nullptr;
    if (object != nullptr) {
        LRObject *found;
        uint32_t cardId;
        // Lookup errors are suppressed so that the script gets this statement's own code instead.
        LRlockstate.suppressErrors();
        LRExecStatus stat = object->getObject(ctxt, found, cardId, true);
        LRlockstate.allowErrors();
        if (stat != ES_NORMAL || found == nullptr) {
            return fail(E_PUSH_NO_OBJECT);
        }
        if (found->getType() != CT_CARD) {
            return fail(E_PUSH_NOT_CARD);
        }
        pushed = static_cast<LRCard *>(found);
    } else if (recent) {
        pushed = LRrecentcards->cardAt(0);
    } else if (LRdefaultstack != nullptr) {
        pushed = LRdefaultstack->getCurrentCard();
    }
    LRpushedcards->push(pushed);
    return ES_NORMAL;
}

LRPop::~LRPop()
{
    delete dest;
}

LRParseStatus LRPop::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    const LRKeyword *kw;
    // The chunk word is required but not stored, since exec pops the latest card whatever the word
    // was.
    if (sp.next(cls) != PS_NORMAL || cls != CC_WORD || sp.lookup(KT_MAIN, kw) != PS_NORMAL ||
        kw->type != TT_CHUNK || kw->which < CT_STACK)
        return parseFailure(E_POP_NO_CHUNK, sp);
    LRParseStatus stat = sp.next(cls);
    if (stat != PS_NORMAL)
        return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
    // A word that is no preposition isn't part of this statement and is put back. A preposition
    // other than into, after or before is an error.
    if (cls != CC_WORD || sp.lookup(KT_MAIN, kw) != PS_NORMAL || kw->type < TT_PREP || kw->type > TT_FROM) {
        sp.backup();
        return PS_NORMAL;
    }
    if (kw->which != PT_INTO && kw->which != PT_AFTER && kw->which != PT_BEFORE)
        return parseFailure(E_POP_BAD_PREPOSITION, sp);
    preposition = kw->which;
    dest = new LRChunk(true);
    if (dest->parse(sp, false) != PS_NORMAL)
        return parseFailure(E_POP_BAD_DEST, sp);
    return PS_NORMAL;
}

// The card leaves the list first, whichever form follows. With a destination its long id is stored
// there and no card is shown; otherwise the statement goes to the card. An empty list does nothing
// and leaves the destination as it was.
LRExecStatus LRPop::exec(LRExecContext &ctxt)
{
    LRCard *popped = LRpushedcards->pop();
    if (popped == nullptr)
        return ES_NORMAL;
    if (dest != nullptr) {
        LRExecContext value(ctxt);
        if (popped->getProperty(0, P_LONG_ID, value, LRStringRef(), false) != ES_NORMAL ||
            dest->set(value, preposition) != ES_NORMAL) {
            return fail(E_GO_CANT_PUT_LONG_ID);
        }
        return ES_NORMAL;
    }
    LRStack *stack = popped->getStack();
    if (stack == nullptr)
        return ES_NORMAL;
    // The default stack is switched before the card is shown, unlike in go, which does so only
    // after a successful change.
    LRmainloop.setDefaultStack(stack);
    uint8_t tracing = LRtracing;
    setTracing(0);
    // The window is opened only if the card could be set, and tracing is restored on either
    // outcome.
    bool changed = stack->setCurrentCard(popped, true, false) && stack->openWindow(16);
    setTracing(tracing);
    return changed ? ES_NORMAL : ES_ERROR;
}
