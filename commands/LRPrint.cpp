/*
 * Prints cards, a part of a card or a page break through the shared printer LRprinter. Parsing
 * settles a mode, an optional object or count and, for the card and count forms, an optional area
 * and destination. A run evaluates the rectangles, turns the object into a stack or card, requires
 * that stack to be open and then does its output between open and close of the printer. Operand
 * errors are thus found before the printer is opened.
 */
#include "commands/LRPrint.h"

#include <cmath>
#include <string>

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "display/mac/LRMacPrintDisplay.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRInterpreterState.h"
#include "stacks/LRStack.h"

namespace {

bool skipCardsWord(LRScanner &sp)
{
    return sp.skipToken(KT_SHOW, TT_PLAIN, TW_CARD) == PS_NORMAL;
}

} // namespace

LRPrint::~LRPrint()
{
    delete object;
    delete count;
    delete from;
    delete to;
    delete into;
}

// Both parts are optional and independent, but "from" demands "to": exec evaluates to whenever
// from is set, without testing it.
LRParseStatus LRPrint::parseArea(LRScanner &sp)
{
    if (sp.skipToken(KT_MAIN, TT_FROM, 0) == PS_NORMAL) {
        if (sp.parseExpression(false, true, from) != PS_NORMAL)
            return fail(E_PRINT_BAD_FROM, sp);
        if (sp.skipToken(KT_MAIN, TT_TO, 0) != PS_NORMAL)
            return fail(E_PRINT_NO_TO, sp);
        if (sp.parseExpression(false, true, to) != PS_NORMAL)
            return fail(E_PRINT_BAD_TO, sp);
    }
    if (sp.skipToken(KT_MAIN, TT_PREP, PT_INTO) == PS_NORMAL) {
        skipWord(sp, "rect") || skipWord(sp, "rectangle");
        if (sp.parseExpression(false, true, into) != PS_NORMAL)
            return fail(E_PRINT_BAD_INTO, sp);
    }
    return PS_NORMAL;
}

LRParseStatus LRPrint::parse(LRScanner &sp)
{
    setPosition(sp);
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    // "print" alone is complete: the mode stays PM_CARD with no object, which means the current
    // card.
    if (stat != PS_NORMAL)
        return stat == PS_ERROR ? PS_ERROR : PS_NORMAL;
    const LRKeyword *kw;
    if (cls == CC_WORD && sp.lookup(KT_SHOW, kw) == PS_NORMAL) {
        switch (kw->which) {
        case TW_ALL:
        case TW_MARKED:
            if (!skipCardsWord(sp))
                return fail(E_PRINT_BAD_CARDS, sp);
            mode = kw->which == TW_ALL ? PM_ALL : PM_MARKED;
            // "of" and the stack whose cards print.
            if (sp.skipToken(KT_MAIN, TT_OF, 0) == PS_NORMAL) {
                object = new LRChunk(false);
                if (object->parse(sp, false) != PS_NORMAL)
                    return fail(E_PRINT_BAD_CARDS, sp);
            }
            return PS_NORMAL;
        case TW_BREAK:
            sp.skipToken(KT_SHOW, TT_PLAIN, TW_BREAK);
            mode = PM_BREAK;
            return PS_NORMAL;
        case TW_CARD: {
            // The copy remembers the place just after "card", before backing up to read the word
            // again as the start of an object. When "print card from 0,0 to 99,99" yields no
            // object, restoring the copy lets parseArea read the rest.
            LRScanner afterWord(sp);
            sp.backup();
            object = new LRChunk(false);
            LRlockstate.suppressErrors();
            stat = object->parse(sp, false);
            LRlockstate.allowErrors();
            if (stat != PS_NORMAL) {
                // "card" alone: the current card.
                delete object;
                object = nullptr;
                sp.restore(afterWord);
            }
            return parseArea(sp);
        }
        default:
            break;
        }
    }
    sp.backup();
    LRScanner start(sp);
    object = new LRChunk(false);
    LRlockstate.suppressErrors();
    stat = object->parse(sp, false);
    LRlockstate.allowErrors();
    // An object followed by the cards word was really a count, as with a variable in "print n
    // cards". The chunk is dropped and the same words are read again from start as an expression.
    if (stat != PS_NORMAL || skipCardsWord(sp)) {
        delete object;
        object = nullptr;
        sp.restore(start);
        if (sp.parseExpression(false, true, count) != PS_NORMAL || !skipCardsWord(sp))
            return fail(E_PRINT_BAD_CARDS, sp);
        mode = PM_COUNT;
    }
    return parseArea(sp);
}

// Records its own error, so the caller just returns ES_ERROR; x and y are to be used only after
// true.
bool LRPrint::evalPoint(LRExecContext &ctxt, LRExpression *e, int16_t &x, int16_t &y) const
{
    std::string text;
    if (!LRChunk::evalText(e, ctxt, text)) {
        fail(E_PRINT_POINT);
        return false;
    }
    if (!stringToPoint(LRStringRef(std::string_view(text)), x, y)) {
        fail(E_PRINT_NOT_A_POINT, LRStringRef(std::string_view(text)));
        return false;
    }
    return true;
}

LRExecStatus LRPrint::exec(LRExecContext &ctxt)
{
    LRStack *stack = LRdefaultstack;
    setBusyCursor(stack, false);
    LRresult->clear(false);
    LRRect area, destination;
    bool hasArea = false, hasDestination = false;
    if (from != nullptr) {
        int16_t x1, y1, x2, y2;
        if (!evalPoint(ctxt, from, x1, y1) || !evalPoint(ctxt, to, x2, y2))
            return ES_ERROR;
        // Both corners belong to the area, hence the added 1: 10,20 to 109,69 is 100 wide and 50
        // high. A second point left of or above the first gives a size of 1, since a negative one
        // would wrap when made unsigned.
        area = LRRect{x1, y1, uint16_t(std::max(x2 - x1 + 1, 1)), uint16_t(std::max(y2 - y1 + 1, 1))};
        hasArea = true;
    }
    if (into != nullptr) {
        std::string text;
        if (!LRChunk::evalText(into, ctxt, text))
            return fail(E_PRINT_RECT);
        int16_t l, t, r, b;
        if (!stringToRect(LRStringRef(std::string_view(text)), l, t, r, b))
            return fail(E_PRINT_NOT_A_RECT, LRStringRef(std::string_view(text)));
        // Here right and bottom lie just outside the rectangle, so nothing is added: 10,20,110,70
        // is also 100 by 50.
        destination = LRRect{l, t, uint16_t(std::max(r - l, 1)), uint16_t(std::max(b - t, 1))};
        if (destination.width < 2)
            destination.width = 1;
        if (destination.height < 2)
            destination.height = 1;
        hasDestination = true;
    }
    LRObject *found = nullptr;
    uint32_t cardId = 0;
    if (object != nullptr) {
        LRlockstate.suppressErrors();
        LRExecStatus stat = object->getObject(ctxt, found, cardId, false);
        LRlockstate.allowErrors();
        if (stat != ES_NORMAL)
            found = nullptr;
    }
    uint32_t n = 1;
    // A copy, because a stack named in the card form switches this run to PM_ALL, while the parsed
    // mode must stay as it was for the next run.
    uint32_t printMode = mode;
    LRCard *card = nullptr;
    switch (mode) {
    case PM_ALL:
    case PM_MARKED:
        if (object != nullptr) {
            if (found == nullptr || found->getType() != CT_STACK)
                return fail(E_PRINT_NO_SUCH_OBJECT);
            stack = static_cast<LRStack *>(found);
        }
        break;
    case PM_CARD:
        if (object != nullptr) {
            if (found == nullptr)
                return fail(E_PRINT_NO_SUCH_OBJECT);
            if (found->getType() == CT_CARD) {
                card = static_cast<LRCard *>(found);
                stack = card->getStack();
            } else if (found->getType() == CT_STACK) {
                stack = static_cast<LRStack *>(found);
                printMode = PM_ALL;
            } else {
                return fail(E_PRINT_NOT_CARD_OR_STACK);
            }
        }
        break;
    case PM_COUNT: {
        LRExecContext value(ctxt);
        double d;
        if (count->eval(value) != ES_NORMAL)
            return fail(E_PRINT_COUNT);
        if (!value.getReal(d, line, column, E_PRINT_COUNT))
            return ES_ERROR;
        // Rounds to the nearest whole number, halves upward: 2.5 gives 3. Negative counts become 0
        // and large ones stop at a billion, which keeps the conversion to uint32_t in range.
        d = std::floor(d + 0.5);
        n = d < 0 ? 0 : d > 1e9 ? 1000000000u : uint32_t(d);
        break;
    }
    default:
        break;
    }
    if (stack == nullptr || stack->getOpenCount() == 0)
        return fail(E_PRINT_STACK_NOT_OPEN);
    stack->createBuffer();
    if (LRprinter == nullptr || !LRprinter->open())
        return ES_NORMAL; // cancelled, or no printer: the result says why
    if (mode == PM_BREAK) {
        LRprinter->newPage();
    } else if (stack->printCards(int(printMode), n, card, hasArea ? &area : nullptr,
                                 hasDestination ? &destination : nullptr) != 0) {
        // A failed print closes the printer with true and the normal path with false, so both ways
        // out match the open above.
        LRprinter->close(true);
        return fail(E_PRINT_FAILED);
    }
    if (!LRprinter->close(false))
        return fail(E_PRINT_FAILED);
    return ES_NORMAL;
}
