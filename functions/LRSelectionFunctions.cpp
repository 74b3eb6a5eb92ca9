/*
 * Answers questions about the selection, the target, the open stacks and the place and size of
 * objects. Functions with a syntax of their own build expression and chunk nodes while parsing,
 * own them, and resolve them again at each evaluation, so the answer follows the current state.
 * That state is global: the selection, the target, the default and top stacks and the stack list.
 * Having nothing selected gives an empty value, while an object that cannot be found is an error.
 */
#include "functions/LRSelectionFunctions.h"

#include <cmath>
#include <string>

#include "controls/LRButton.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRNumbers.h"
#include "core/LRRect.h"
#include "images/LRImage.h"
#include "script/LRPropertyList.h"
#include "script/LRChunk.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "stacks/LRCard.h"
#include "stacks/LROpenStackList.h"
#include "stacks/LRStack.h"
#include "objects/LRSelection.h"
#include "script/LRExecContext.h"

LRExecStatus LRSelectedgraphicFunction::eval(LRExecContext &ctxt)
{
    // Cleared first, so that without a selection the answer is empty and not what the context held
    // before.
    ctxt.clear();
    if (LRselection != nullptr)
        LRselection->getLongIds(ctxt);
    return ES_NORMAL;
}

LRExecStatus LRSelectedimageFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    if (LRselectimage == nullptr)
        return ES_NORMAL;
    // The number is fetched into a scratch context and read there as text; image number 3 gives
    // "image 3".
    LRExecContext number(ctxt);
    setObjectProperty(number, LRselectimage, P_NUMBER);
    std::string name = "image " + std::string(number.text.view());
    ctxt.copyText(name.data(), uint32_t(name.size()));
    return ES_NORMAL;
}

// Both nodes belong to this function. Either may be null when parsing stopped early or no object
// was given, and deleting null does nothing.
LRSelectedbuttonFunction::~LRSelectedbuttonFunction()
{
    delete family;
    delete object;
}

LRParseStatus LRSelectedbuttonFunction::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    if (!expectToken(sp, TT_OF, E_ARG_NO_OF))
        return PS_ERROR;
    // Card is the default, so the word is skipped without being recorded; only background sets the
    // flag.
    if (sp.skipToken(KT_SHOW, TT_PLAIN, TW_BACKGROUND) == PS_NORMAL)
        background = true;
    else
        sp.skipToken(KT_SHOW, TT_PLAIN, TW_CARD);
    if (sp.skipToken(KT_MAIN, TT_PROPERTY, P_FAMILY) != PS_NORMAL) {
        return parseFailure(E_SELECTEDBUTTON_NO_FAMILY, sp);
    }
    if (sp.parseExpression(true, false, family) != PS_NORMAL) {
        return parseFailure(E_ARG_BAD_TERM, sp);
    }
    // The object is optional, but once its "of" has been read a chunk must follow. Without it
    // object stays null and eval falls back on the default stack.
    if (sp.skipToken(KT_MAIN, TT_OF, 0) == PS_NORMAL && !readChunk(sp, object, E_SELECTEDBUTTON_OBJECT))
        return PS_ERROR;
    return PS_NORMAL;
}

LRParseStatus LRTargetFunction::parse(LRScanner &sp, bool the)
{
    setPosition(sp);
    // After "the" the name is wanted and no parenthesis is looked for. Otherwise a missing
    // parenthesis marks the bare word, which asks for the contents, and an opening one must be
    // closed at once.
    if (the)
        return PS_NORMAL;
    if (sp.skipToken(KT_MAIN, TT_LPAREN, 0) != PS_NORMAL) {
        contents = 1;
        return PS_NORMAL;
    }
    return expectToken(sp, TT_RPAREN, E_ARG_NO_RPAREN) ? PS_NORMAL : PS_ERROR;
}

LRWithinFunction::~LRWithinFunction()
{
    delete object;
    delete point;
}

LRParseStatus LRWithinFunction::parse(LRScanner &sp, bool)
{
    setPosition(sp);
    if (!expectToken(sp, TT_LPAREN, E_ARG_NO_LPAREN) || !readChunk(sp, object, E_WITHIN_BAD_OBJECT))
        return PS_ERROR;
    // A missing comma and an unreadable point give the same error. Nodes built before a failure
    // are left to the destructor.
    if (!skipComma(sp) || sp.parseExpression(true, false, point) != PS_NORMAL) {
        return parseFailure(E_WITHIN_BAD_POINT, sp);
    }
    return expectToken(sp, TT_RPAREN, E_ARG_NO_RPAREN) ? PS_NORMAL : PS_ERROR;
}


namespace {

// A number rounded half up, negative numbers giving 0.
uint32_t roundedCount(double n)
{
    // Written as a negation so that NaN gives 0 too.
    if (!(n > 0))
        return 0;
    double r = std::floor(n + 0.5);
    // Converting a double beyond the range of uint32_t is undefined, so larger values are held at
    // the maximum. In range, 2.5 gives 3 and 0.4 gives 0.
    return r > 4294967295.0 ? UINT32_MAX : uint32_t(r);
}

} // namespace

// Tries the buttons of the card or background by number and answers with the first one that is in
// the family and hilited. If buttons 1 and 4 are in family 2 and only 4 is hilited, the answer is
// "card button 4".
LRExecStatus LRSelectedbuttonFunction::eval(LRExecContext &ctxt)
{
    double number;
    if (!evalNumber(family, ctxt, E_SELECTEDBUTTON_FAMILY, number))
        return ES_ERROR;
    uint32_t wanted = roundedCount(number);
    LRCard *card = LRdefaultstack != nullptr ? LRdefaultstack->getCurrentCard() : nullptr;
    // A given object replaces the default card: a stack stands for its current card, a card for
    // itself, and other types are refused.
    if (object != nullptr) {
        LRObject *found = object->getObjectQuietly(ctxt);
        if (found != nullptr && found->getType() == CT_STACK)
            card = static_cast<LRStack *>(found)->getCurrentCard();
        else if (found != nullptr && found->getType() == CT_CARD)
            card = static_cast<LRCard *>(found);
        else
            return fail(E_SELECTEDBUTTON_NOT_CARD);
    }
    ctxt.clear();
    if (card == nullptr)
        return ES_NORMAL;
    int scope = background ? CT_BACKGROUND : CT_CARD;
    // Button numbers start at 1, and the first number without a button ends the search with the
    // context still empty.
    for (uint32_t n = 1;; n++) {
        std::string number = std::to_string(n);
        LRControl *control = card->findControl(CT_BUTTON, 27, LRStringRef(number), scope);
        if (control == nullptr)
            break;
        auto *button = static_cast<LRButton *>(control);
        // The sign is tested before the cast, since a family of -1 would otherwise turn into
        // 4294967295. The hilite is asked for with the id of the card being searched.
        if (button->getFamily() >= 0 && uint32_t(button->getFamily()) == wanted && button->getHilite(card->getId()) != 0) {
            std::string answer = (background ? "bkgnd button " : "card button ") + number;
            ctxt.copyText(answer.data(), uint32_t(answer.size()));
            break;
        }
    }
    return ES_NORMAL;
}

LRExecStatus LRTargetFunction::eval(LRExecContext &ctxt)
{
    // Contents are given only for a field; the bare word on a button target still gives its name.
    bool text = contents != 0 && LRtarget != nullptr && LRtarget->getType() == CT_FIELD;
    setObjectProperty(ctxt, LRtarget, text ? P_TEXT : P_NAME);
    return ES_NORMAL;
}

LRExecStatus LRWithinFunction::eval(LRExecContext &ctxt)
{
    LRObject *found = object->getObjectQuietly(ctxt);
    if (found == nullptr)
        return fail(E_WITHIN_NO_OBJECT);
    // The point is kept as text so that the error can quote it when it does not parse.
    std::string text;
    if (!LRChunk::evalText(point, ctxt, text))
        return fail(E_WITHIN_NOT_POINT);
    int16_t x, y;
    if (!stringToPoint(LRStringRef(text), x, y))
        return fail(E_WITHIN_NOT_POINT, LRStringRef(text));
    // The cast relies on the order of the type constants: every type above CT_MARKED must be a
    // control. A control is asked through its own intersectsRect with a 1 by 1 rectangle at the
    // point, other objects by their plain rectangle.
    bool inside = found->getType() > CT_MARKED
                      ? static_cast<LRControl *>(found)->intersectsRect(LRRect{x, y, 1, 1})
                      : pointInRect(found->getRect(), x, y);
    setTruth(ctxt, inside);
    return ES_NORMAL;
}

LRExecStatus LRStacksFunction::eval(LRExecContext &ctxt)
{
    // Cleared first because there may be no stack list, which gives an empty answer.
    ctxt.clear();
    if (LRstacks != nullptr)
        LRstacks->listProperty(ctxt, P_FILENAME);
    return ES_NORMAL;
}

LRExecStatus LRTextheightsumFunction::eval(LRExecContext &ctxt)
{
    // The chunk is resolved at each evaluation, so the height is that of the object it names at
    // this moment.
    LRObject *found = chunk->getObjectQuietly(ctxt);
    if (found == nullptr)
        return fail(E_TEXTHEIGHTSUM_OBJECT);
    setObjectProperty(ctxt, found, P_FORMATTED_HEIGHT);
    return ES_NORMAL;
}

LRExecStatus LRCurrentwindowFunction::eval(LRExecContext &ctxt)
{
    LRStack *stack = LRtopstack;
    if (argCount > 0) {
        double n;
        if (!evalNumber(args[0], ctxt, E_CURRENTWINDOW_ARG, n))
            return ES_ERROR;
        // The argument is rounded before the lookup, so 1.5 asks for stack 2, and negative numbers
        // ask for 0.
        stack = LRstacks != nullptr ? LRstacks->getStackAt(roundedCount(n)) : nullptr;
    }
    setObjectProperty(ctxt, stack, P_LONG_NAME);
    return ES_NORMAL;
}
