/*
 * Answers script functions about fields: the text under the last click or the pointer, the drop
 * point, the found text and the selection. Each eval picks its field from a global or from a
 * parsed chunk, lets the field describe itself into a local string, and passes that to setText.
 * The context is cleared at the start, so having no such field gives an empty answer and not an
 * error. Only a chunk given to LRSelectedFunction that names no field or button fails.
 */
#include "functions/LRFieldFunctions.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "controls/LRButton.h"
#include "core/LRErrorCodes.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "objects/LRDispatch.h"
#include "script/LRPropertyList.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

// Replaces the context's value, so the string must not be a view of the context's own text.
void setText(LRExecContext &ctxt, const std::string &text)
{
    ctxt.clear();
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

// "field n", or (unless plain) "card field n" for a field lying right on a
// card of a stack with HyperCard addressing.
std::string fieldName(LRField *field, LRExecContext &ctxt, bool plain = false)
{
    // The number is fetched into a copy of the context, which leaves the caller's value alone
    // while the name is put together.
    LRExecContext number(ctxt);
    LRFunction::setObjectProperty(number, field, P_NUMBER);
    LRStack *stack = field->getStack();
    // All the conditions must hold for the longer name: a field in a group on such a card has
    // another owner type and is still called "field 3", while one directly on the card becomes
    // "card field 3".
    bool cardField = !plain && stack != nullptr && stack->isHCAddressing() && field->getOwner() != nullptr &&
                     field->getOwner()->getType() == CT_CARD;
    return std::string(cardField ? "card field " : "field ") + std::string(number.text.ptr, number.text.length);
}

// The found field's description of its found text, or empty.
LRExecStatus answerFound(LRExecContext &ctxt, void (LRField::*describe)(std::string &))
{
    // The member pointer lets the four found functions share the null test; they differ just in
    // which LRField description they pass in.
    ctxt.clear();
    if (LRfoundfield != nullptr) {
        std::string out;
        (LRfoundfield->*describe)(out);
        setText(ctxt, out);
    }
    return ES_NORMAL;
}

} // namespace

LRExecStatus LRFieldPointFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    LRField *field = LRclickfield;
    // For a click the field was recorded beforehand, while for the pointer it is looked up now
    // through the mouse stack's current card.
    if (!click) {
        field = nullptr;
        LRCard *card = LRmousestack != nullptr ? LRmousestack->getCurrentCard() : nullptr;
        LRControl *control = card != nullptr ? card->getMouseFocusedControl() : nullptr;
        // The type is tested before the cast, since the control under the pointer can be of
        // another kind; then field stays null and the answer is empty.
        if (control != nullptr && control->getType() == CT_FIELD)
            field = static_cast<LRField *>(control);
    }
    if (field == nullptr)
        return ES_NORMAL;
    std::string out;
    // click is passed on, so the field knows whether to use the click's point or the pointer's.
    switch (what) {
    case PT_CHAR: field->getCharAtPoint(out, click); break;
    case PT_CHAR_CHUNK: field->getCharChunkAtPoint(out, click); break;
    case PT_WORD_CHUNK: field->getWordChunkAtPoint(out, click); break;
    case PT_LINE_CHUNK: field->getLineAtPoint(out, click); break;
    case PT_WORD: field->getWordAtPoint(out, click); break;
    }
    setText(ctxt, out);
    return ES_NORMAL;
}

LRExecStatus LRClickfieldFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    // Unlike the selected and found fields, the clicked field is named without the plain flag, so
    // it can come out as "card field n".
    if (LRclickfield != nullptr)
        setText(ctxt, fieldName(LRclickfield, ctxt));
    return ES_NORMAL;
}

LRExecStatus LRSelectedfieldFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    if (LRactivefield != nullptr)
        setText(ctxt, fieldName(LRactivefield, ctxt, true));
    return ES_NORMAL;
}

LRExecStatus LRDropchunkFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    if (LRdropfield != nullptr) {
        // A drop position of 5 is passed as the pair 4 and 5.
        std::string out;
        // Both ends are the insertion point.
        LRdropfield->describeCharChunk(out, LRdropchar - 1, LRdropchar);
        setText(ctxt, out);
    }
    return ES_NORMAL;
}

LRExecStatus LRFoundchunkFunction::eval(LRExecContext &ctxt)
{
    return answerFound(ctxt, &LRField::getFoundChunk);
}

LRExecStatus LRFoundfieldFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    // The plain flag keeps this to "field n", even on a stack with HyperCard addressing.
    if (LRfoundfield != nullptr)
        setText(ctxt, fieldName(LRfoundfield, ctxt, true));
    return ES_NORMAL;
}

LRExecStatus LRFoundlineFunction::eval(LRExecContext &ctxt)
{
    return answerFound(ctxt, &LRField::getFoundLine);
}

LRExecStatus LRFoundlocFunction::eval(LRExecContext &ctxt)
{
    return answerFound(ctxt, &LRField::getFoundLoc);
}

LRExecStatus LRFoundtextFunction::eval(LRExecContext &ctxt)
{
    return answerFound(ctxt, &LRField::getFoundText);
}

LRExecStatus LRSelectedFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    // The active field is the default; a chunk, when present, replaces it entirely and does not
    // fall back to it.
    LRObject *object = LRactivefield;
    if (chunk != nullptr) {
        uint32_t cardId = 0;
        object = nullptr;
        // This check also guards the casts below: past it, an object that is not a button must be
        // a field. The lookup may use ctxt freely, because setText replaces its value at the end.
        if (chunk->getObject(ctxt, object, cardId, false) != ES_NORMAL || object == nullptr ||
            (object->getType() != CT_FIELD && object->getType() != CT_BUTTON)) {
            fail(E_SELECTED_OBJECT);
            return ES_ERROR;
        }
    }
    if (object == nullptr)
        return ES_NORMAL;
    std::string out;
    if (object->getType() == CT_BUTTON) {
        LRButton *button = static_cast<LRButton *>(object);
        switch (shape) {
        case SS_CHUNK: out = button->getSelectedChunk(); break;
        case SS_LINE: out = button->getSelectedLineChunk(); break;
        // A button has no location to report for its selection, so out stays empty.
        case SS_LOC: break;
        case SS_TEXT: out = button->getSelectedText(); break;
        }
    } else {
        LRField *field = static_cast<LRField *>(object);
        switch (shape) {
        case SS_CHUNK: field->getSelectedChunk(out); break;
        case SS_LINE: field->getSelectedLine(out); break;
        case SS_LOC: field->getSelectedLoc(out); break;
        case SS_TEXT: out = field->getSelectedText(); break;
        }
    }
    // Reached for both kinds of object, and an empty description gives an empty answer.
    setText(ctxt, out);
    return ES_NORMAL;
}
