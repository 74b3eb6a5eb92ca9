#include "functions/LRFieldFunctions.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "objects/LRDispatch.h"
#include "objects/LRPropertyList.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

namespace {

void setText(LRExecContext &ctxt, const std::string &text)
{
    ctxt.clear();
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

// "field n", or (unless plain) "card field n" for a field lying right on a
// card of a stack with HyperCard addressing.
std::string fieldName(LRField *field, LRExecContext &ctxt, bool plain = false)
{
    LRExecContext number(ctxt);
    LRFunction::setObjectProperty(number, field, P_NUMBER);
    LRStack *stack = field->getStack();
    bool cardField = !plain && stack != nullptr && stack->isHCAddressing() && field->getOwner() != nullptr &&
                     field->getOwner()->getType() == CT_CARD;
    return std::string(cardField ? "card field " : "field ") + std::string(number.text.ptr, number.text.length);
}

// "char a to b of field n" of the characters from a to b (from 1).
std::string describeCharChunk(LRField *field, LRExecContext &ctxt, uint32_t from, uint32_t to)
{
    char range[48];
    snprintf(range, sizeof range, "char %u to %u of ", from, to);
    return range + fieldName(field, ctxt);
}

// The field's text on the card into the context, and the line (from 1)
// that holds the byte offset.
uint32_t lineOfOffset(LRField *field, uint32_t cardId, uint32_t offset, LRExecContext &text)
{
    field->getText(cardId, text);
    uint32_t end = std::min(offset, text.text.length);
    return 1 + uint32_t(std::count(text.text.ptr, text.text.ptr + end, '\n'));
}

// The range of the text that lies under a point of the field. The field
// does not lay out its text for hit tests yet, so none is known.
bool textRangeAtPoint(LRField *, int16_t, int16_t, bool, uint32_t &, uint32_t &)
{
    return false;
}

} // namespace

LRExecStatus LRFieldPointFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    LRField *field = LRclickfield;
    int16_t x = LRclickx, y = LRclicky;
    if (!click) {
        field = nullptr;
        LRCard *card = LRmousestack != nullptr ? LRmousestack->getCurrentCard() : nullptr;
        LRControl *control = card != nullptr ? card->getMouseFocusedControl() : nullptr;
        if (control != nullptr && control->getType() == CT_FIELD)
            field = static_cast<LRField *>(control);
        x = LRmousex;
        y = LRmousey;
    }
    if (field == nullptr)
        return ES_NORMAL;
    uint32_t start, end;
    bool word = what == PT_WORD_CHUNK || what == PT_WORD;
    if (!textRangeAtPoint(field, x, y, word, start, end))
        return LRFunction::eval(ctxt);
    LRExecContext text(ctxt);
    uint32_t line = lineOfOffset(field, 0, start, text);
    end = std::min(end, text.text.length);
    switch (what) {
    case PT_CHAR:
    case PT_WORD:
        setText(ctxt, std::string(text.text.ptr + start, end - start));
        break;
    case PT_CHAR_CHUNK:
    case PT_WORD_CHUNK:
        setText(ctxt, describeCharChunk(field, ctxt, start + 1, end));
        break;
    case PT_LINE_CHUNK:
        setText(ctxt, "line " + std::to_string(line) + " of " + fieldName(field, ctxt));
        break;
    }
    return ES_NORMAL;
}

LRExecStatus LRClickfieldFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    if (LRclickfield != nullptr)
        setText(ctxt, fieldName(LRclickfield, ctxt));
    return ES_NORMAL;
}

LRExecStatus LRDropchunkFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    if (LRdropfield != nullptr)
        setText(ctxt, describeCharChunk(LRdropfield, ctxt, LRdropchar, LRdropchar));
    return ES_NORMAL;
}

LRExecStatus LRFoundchunkFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    if (LRField *f = LRfoundfield)
        setText(ctxt, describeCharChunk(f, ctxt, f->getFoundOffset() + 1, f->getFoundOffset() + f->getFoundLength()));
    return ES_NORMAL;
}

LRExecStatus LRFoundfieldFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    if (LRfoundfield != nullptr)
        setText(ctxt, fieldName(LRfoundfield, ctxt, true));
    return ES_NORMAL;
}

LRExecStatus LRFoundlineFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    LRField *f = LRfoundfield;
    if (f == nullptr)
        return ES_NORMAL;
    LRExecContext text(ctxt);
    uint32_t line = lineOfOffset(f, f->getFoundCard(), f->getFoundOffset(), text);
    setText(ctxt, "line " + std::to_string(line) + " of " + fieldName(f, ctxt));
    return ES_NORMAL;
}

// Where the found text lies in the window is the field's layout, which
// does not place text yet.
LRExecStatus LRFoundlocFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    return LRfoundfield == nullptr ? ES_NORMAL : LRFunction::eval(ctxt);
}

LRExecStatus LRFoundtextFunction::eval(LRExecContext &ctxt)
{
    ctxt.clear();
    LRField *f = LRfoundfield;
    if (f == nullptr)
        return ES_NORMAL;
    LRExecContext text(ctxt);
    f->getText(f->getFoundCard(), text);
    uint32_t start = std::min(f->getFoundOffset(), text.text.length);
    uint32_t length = std::min(f->getFoundLength(), text.text.length - start);
    setText(ctxt, std::string(text.text.ptr + start, length));
    return ES_NORMAL;
}
