// The object side of chunks: resolving the designated object, and the
// property operations, which hand the property to it.
#include <cstdio>
#include <memory>
#include <string>

#include "controls/LRControl.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "core/LRNumbers.h"
#include "fields/LRField.h"
#include "objects/LRDispatch.h"
#include "objects/LRObject.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRPendingMessages.h"
#include "objects/LRPropertyValues.h"
#include "script/LRChunk.h"

#include "objects/LRGlobalProperties.h"
#include "script/LRChunkText.h"
#include "script/LRExecContext.h"
#include "script/LRFactories.h"
#include "script/LRScanner.h"
#include "script/LRVariableRef.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRStack.h"
#include "system/LRStream.h"

// Resolves the object on a scratch context, so that the value (or the
// custom property's name) in the caller's context stays as it is. Text
// ranges name properties of field runs, which only fields have.
static LRExecStatus resolve(LRChunk &chunk, LRExecContext &ctxt, LRObject *&found, uint32_t &cardId)
{
    LRExecContext scratch(ctxt);
    if (chunk.getObject(scratch, found, cardId, true) != ES_NORMAL || found == nullptr) {
        return execFailure(E_CHUNK_NO_OBJECT, chunk.line, chunk.column);
    }
    if (chunk.hasTextParts()) {
        // Text ranges are only those of fields.
        return execFailure(E_CHUNK_NOT_TEXT_OBJECT, chunk.line, chunk.column);
    }
    return ES_NORMAL;
}

// The field and the range of its text a chunk with text parts designates.
static LRExecStatus resolveRange(LRChunk &chunk, LRExecContext &ctxt, LRField *&field,
                                 uint32_t &cardId, uint32_t &start, uint32_t &end)
{
    LRExecContext scratch(ctxt);
    LRObject *found = nullptr;
    if (chunk.getObject(scratch, found, cardId, true) != ES_NORMAL || found == nullptr)
        return execFailure(E_CHUNK_NO_OBJECT, chunk.line, chunk.column);
    if (found->getType() != CT_FIELD)
        return execFailure(E_CHUNK_NOT_TEXT_OBJECT, chunk.line, chunk.column);
    field = static_cast<LRField *>(found);
    return chunk.markFieldRange(scratch, field, cardId, start, end, false, false);
}

namespace {

// The text a field keeps (just viewed) as the origin of chunk positions.
LRTextOrigin fieldOrigin(const LRField *field)
{
    return LRTextOrigin{field, field->getTextStamp(), field->getLineStarts()};
}

// Replaces a range of the field's text, the positions known of the text
// following the edit (on the general path they are made afresh).
void editField(LRField *field, uint32_t cardId, uint32_t start, uint32_t end, LRStringRef text)
{
    if (generalPath()) {
        field->replaceRange(cardId, start, end, text);
        return;
    }
    LRTextOrigin before = fieldOrigin(field);
    noteTextEdit(before, field->viewText(cardId), start, end, text);
    field->replaceRange(cardId, start, end, text);
    keepPositions(before, fieldOrigin(field), field->viewText(cardId), start);
}

LRObject *functionObject(uint32_t function);
uint32_t currentCardId(LRObject *object);

// The function answering the chunk of what a range function names: the
// line forms answer their line, the others the characters.
std::unique_ptr<LRExpression> rangeChunkFunction(uint32_t function)
{
    uint16_t chunkOf;
    switch (function) {
    case F_SELECTED_CHUNK: case F_SELECTED_TEXT: chunkOf = F_SELECTED_CHUNK; break;
    case F_SELECTED_LINE: chunkOf = F_SELECTED_LINE; break;
    case F_FOUND_CHUNK: case F_FOUND_TEXT: chunkOf = F_FOUND_CHUNK; break;
    case F_FOUND_LINE: chunkOf = F_FOUND_LINE; break;
    case F_CLICK_CHAR_CHUNK: chunkOf = F_CLICK_CHAR_CHUNK; break;
    case F_CLICK_CHUNK: case F_CLICK_TEXT: chunkOf = F_CLICK_CHUNK; break;
    case F_CLICK_LINE: chunkOf = F_CLICK_LINE; break;
    case F_MOUSE_CHAR_CHUNK: chunkOf = F_MOUSE_CHAR_CHUNK; break;
    case F_MOUSE_CHUNK: case F_MOUSE_TEXT: chunkOf = F_MOUSE_CHUNK; break;
    default: return nullptr;
    }
    return std::unique_ptr<LRExpression>(newFunction(chunkOf));
}

// The value as the text of a chunk phrase; false for an array.
bool phraseText(LRExecContext &value)
{
    if (value.format == VF_NUMBER)
        value.numberToText();
    if (value.format == VF_ARRAY || value.format == VF_UNDEFINED)
        return false;
    value.grabText();
    return true;
}

// Reads the scanner's text as a whole chunk phrase of parts, with errors
// suppressed: false when it is no such phrase. The phrase refers to the
// scanner's text, which stays while it is used.
bool parsePhrase(LRScanner &sp, LRChunk &phrase)
{
    LRCharClass cls;
    LRlockstate.suppressErrors();
    bool parsed = phrase.parse(sp, false) == PS_NORMAL && sp.next(cls) == PS_EOF;
    LRlockstate.allowErrors();
    return parsed && phrase.getSource() == CS_PARTS;
}

LRExecStatus rangeProperty(LRField *field, uint32_t cardId, int which, LRExecContext &ctxt,
                           bool setting, bool effective, uint32_t start, uint32_t end)
{
    bool done = setting ? field->setChunkProperty(cardId, which, ctxt, start, end)
                        : field->getChunkProperty(cardId, which, ctxt, effective, start, end);
    return done ? ES_NORMAL : ES_ERROR;
}

} // namespace

bool LRChunk::namedRangeProperty(int which, LRExecContext &ctxt, bool setting, bool effective,
                                 LRExecStatus &stat)
{
    if (hasObjectParts() || hasTextParts())
        return false;
    LRExecContext value(ctxt);
    LRChunk phrase(false);
    if (source == CS_FUNCTION) {
        // The field the function names, and the range its chunk answers.
        std::unique_ptr<LRExpression> chunkOf = rangeChunkFunction(function);
        LRObject *found = functionObject(function);
        if (chunkOf == nullptr || found == nullptr || found->getType() != CT_FIELD)
            return false;
        if (chunkOf->eval(value) != ES_NORMAL || !phraseText(value))
            return false;
        LRScanner sp(value.text);
        if (!parsePhrase(sp, phrase) || !phrase.hasTextParts())
            return false;
        auto *field = static_cast<LRField *>(found);
        uint32_t cardId = currentCardId(field), start, end;
        stat = phrase.markFieldRange(value, field, cardId, start, end, false, false);
        if (stat == ES_NORMAL)
            stat = rangeProperty(field, cardId, which, ctxt, setting, effective, start, end);
        if (stat != ES_NORMAL)
            fail(E_CHUNK_OBJECT_REFUSED);
        return true;
    }
    LRExpression *holder = container != nullptr ? container : variable;
    if ((source != CS_VARIABLE && source != CS_EXPRESSION) || holder == nullptr)
        return false;
    // The value is read once: a phrase naming an object or a range of
    // text stands for the chunk.
    if (holder->eval(value) != ES_NORMAL || !phraseText(value)) {
        stat = fail(E_CHUNK_NOT_OBJECT);
        return true;
    }
    LRScanner sp(value.text);
    if (!parsePhrase(sp, phrase)) {
        stat = fail(E_CHUNK_NOT_OBJECT, value.text);
        return true;
    }
    stat = setting ? phrase.setProperty(which, ctxt, LRStringRef(), LRStringRef(), effective)
                   : phrase.getProperty(which, ctxt, LRStringRef(), effective);
    return true;
}

LRExecStatus LRChunk::getProperty(int which, LRExecContext &ctxt, LRStringRef index, bool effective)
{
    LRObject *found;
    uint32_t cardId;
    if (LRExecStatus stat; index.empty() && namedRangeProperty(which, ctxt, false, effective, stat))
        return stat;
    if (hasTextParts()) {
        LRField *field;
        uint32_t start, end;
        if (resolveRange(*this, ctxt, field, cardId, start, end) != ES_NORMAL)
            return ES_ERROR;
        if (!field->getChunkProperty(cardId, which, ctxt, effective, start, end))
            return fail(E_CHUNK_OBJECT_REFUSED);
        return ES_NORMAL;
    }
    if (resolve(*this, ctxt, found, cardId) != ES_NORMAL)
        return ES_ERROR;
    if (found->getProperty(cardId, which, ctxt, index, effective) != ES_NORMAL) {
        return fail(E_CHUNK_OBJECT_REFUSED);
    }
    return ES_NORMAL;
}

LRExecStatus LRChunk::setProperty(int which, LRExecContext &ctxt, LRStringRef index,
                                  LRStringRef name, bool effective)
{
    LRObject *found;
    uint32_t cardId;
    if (LRExecStatus stat;
        index.empty() && name.empty() && namedRangeProperty(which, ctxt, true, effective, stat))
        return stat;
    if (hasTextParts()) {
        LRField *field;
        uint32_t start, end;
        if (resolveRange(*this, ctxt, field, cardId, start, end) != ES_NORMAL)
            return ES_ERROR;
        if (!field->setChunkProperty(cardId, which, ctxt, start, end))
            return fail(E_CHUNK_OBJECT_REFUSED);
        return ES_NORMAL;
    }
    if (resolve(*this, ctxt, found, cardId) != ES_NORMAL)
        return ES_ERROR;
    if (found->setProperty(cardId, which, ctxt, name, index, effective) != ES_NORMAL) {
        return fail(E_CHUNK_OBJECT_REFUSED);
    }
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// Resolving the object part

namespace {


bool isOrdinal(int kind)
{
    return kind >= CT_RECENT && kind <= CT_ANY;
}

// The text of a part's expression; false when it fails.
bool partText(const LRChunkRange *part, LRExecContext &value)
{
    value.clear();
    return LRChunk::evalText(part->start, value);
}

// The kinds whose templates the template functions name.
#define LR_TEMPLATE_KIND(type, Class, tag, place, templ, function, reset) LRKindWord{function, type},
constexpr LRKindWord kTemplateKinds[] = {LR_OBJECT_KINDS(LR_TEMPLATE_KIND)};
#undef LR_TEMPLATE_KIND
static_assert(everyWordNamesAKind(kTemplateKinds, F_TEMPLATE_BUTTON, F_TEMPLATE_STACK));

// The template object of a template source.
LRObject *templateObject(LRChunkSource source)
{
    if (source < CS_TEMPLATE_BUTTON || source > CS_TEMPLATE_STACK)
        return nullptr;
    return templateOfKind(kindOfWord(kTemplateKinds, source - CS_TEMPLATE_BUTTON + F_TEMPLATE_BUTTON));
}

// The object a field or control function names.
LRObject *functionObject(uint32_t function)
{
    switch (function) {
    case F_CLICK_CHAR_CHUNK: case F_CLICK_CHUNK: case F_CLICK_FIELD: case F_CLICK_LINE:
    case F_CLICK_TEXT:
        return LRclickfield;
    case F_FOUND_CHUNK: case F_FOUND_FIELD: case F_FOUND_LINE: case F_FOUND_TEXT:
        return LRfoundfield;
    case F_SELECTED_CHUNK: case F_SELECTED_FIELD: case F_SELECTED_LINE: case F_SELECTED_TEXT:
        return LRactivefield;
    case F_FOCUSED_OBJECT: {
        LRCard *card = LRdefaultstack != nullptr ? LRdefaultstack->getCurrentCard() : nullptr;
        if (card == nullptr)
            return nullptr;
        LRObject *focused = card->getKeyboardFocusedControl();
        return focused != nullptr ? focused : card;
    }
    case F_MOUSE_CHAR_CHUNK: case F_MOUSE_CHUNK: case F_MOUSE_CONTROL: case F_MOUSE_TEXT: {
        LRCard *card = LRmousestack != nullptr ? LRmousestack->getCurrentCard() : nullptr;
        return card != nullptr ? card->getMouseFocusedControl() : nullptr;
    }
    default:
        // The image being edited is not tracked yet.
        return nullptr;
    }
}

// The id of the current card of an object's stack.
uint32_t currentCardId(LRObject *object)
{
    LRStack *stack = object->getStack();
    LRCard *card = stack != nullptr ? stack->getCurrentCard() : nullptr;
    return card != nullptr ? card->getId() : 0;
}

} // namespace

// The object a source other than the parts names, or false when empty.
bool LRChunk::resolveSource(LRObject *&found)
{
    switch (source) {
    case CS_ME: found = meObject; break;
    case CS_TARGET: found = LRtarget; break;
    case CS_MOUSE_STACK: found = LRmousestack; break;
    case CS_FUNCTION: found = functionObject(function); break;
    default:
        // Menus, the selection and the top and click stacks are not
        // tracked yet: such a source is empty.
        found = templateObject(source);
        break;
    }
    return found != nullptr;
}

// The value of the container or variable read as a chunk phrase.
LRExecStatus LRChunk::expandContainer(LRExecContext &ctxt, LRObject *&found, uint32_t &cardId)
{
    LRExecContext value(ctxt);
    LRExpression *holder = container != nullptr ? container : variable;
    if (holder == nullptr || holder->eval(value) != ES_NORMAL) {
        return fail(E_CHUNK_NOT_OBJECT);
    }
    if (value.format == VF_NUMBER)
        value.numberToText();
    if (value.format == VF_ARRAY || value.format == VF_UNDEFINED)
        value.clear();
    value.grabText();
    LRScanner sp(value.text);
    LRChunk designation(false);
    LRlockstate.suppressErrors();
    LRCharClass cls;
    bool parsed = designation.parse(sp, false) == PS_NORMAL && sp.next(cls) == PS_EOF;
    bool resolved = parsed && designation.getObject(value, found, cardId, false) == ES_NORMAL;
    LRlockstate.allowErrors();
    if (resolved) {
        takeTextRanges(designation);
        return ES_NORMAL;
    }
    found = nullptr;
    return fail(E_CHUNK_NOT_OBJECT, value.text);
}

bool LRChunk::evalText(LRExpression *e, LRExecContext &value)
{
    if (e == nullptr || e->eval(value) != ES_NORMAL || value.format == VF_ARRAY)
        return false;
    if (value.format == VF_NUMBER)
        value.numberToText();
    else if (value.format == VF_UNDEFINED)
        value.clear();
    return true;
}

bool LRChunk::evalText(LRExpression *e, LRExecContext &ctxt, std::string &out)
{
    LRExecContext value(ctxt);
    if (!evalText(e, value))
        return false;
    out.assign(value.text.view());
    return true;
}

uint32_t LRChunk::idValue(LRExecContext &value)
{
    if (value.format != VF_NUMBER && value.format != VF_BOTH && !value.textToNumber())
        return 0;
    double x = value.number;
    if (!(x > 0))
        return 0;
    if (x >= 4294967295.0)
        return 4294967295u;
    return uint32_t(x + 0.5);
}

LRStack *LRChunk::stackFromData(LRExecContext &ctxt, bool &header)
{
    header = false;
    makeChunkText(ctxt);
    uint32_t offset;
    if (!findText(LRStringRef("# Lumorand "), ctxt.text, offset, false) || LRdispatcher == nullptr)
        return nullptr;
    header = true;
    LRStream *stream = openMemoryStream(ctxt.text.ptr, ctxt.text.length);
    if (stream == nullptr)
        return nullptr;
    LRStack *stack = nullptr;
    if (LRdispatcher->readStackFile(stream, std::string(), nullptr, stack) != 0)
        stack = nullptr;
    closeStream(stream);
    return stack;
}

// What getObject has found so far on its way from the source down to the
// control.
struct LRChunk::LRObjectSearch {
    LRObject *&found;
    uint32_t &cardId;
    LRStack *stack = nullptr;
    LRCard *card = nullptr;
    LRObject *group = nullptr;        // the group found so far
    LRObject *sourceGroup = nullptr;  // a group the source gave
    LRObject *bg = nullptr;
    bool implied = false;             // the card is the current one, unnamed
};

// Where the search starts: the object the source names (done when it is
// the answer), a container's object, or the stack from a URL or the
// default stack.
LRExecStatus LRChunk::findStart(LRExecContext &ctxt, LRObjectSearch &s, bool expand, bool &done)
{
    done = true;
    if (source >= CS_ME && source <= CS_FUNCTION) {
        LRObject *start;
        if (!resolveSource(start))
            return fail(E_CHUNK_EMPTY_SOURCE);
        if (!hasObjectParts() || (source >= CS_TEMPLATE_BUTTON && source <= CS_TEMPLATE_STACK)) {
            s.found = start;
            if ((kindPlace(start->getType()) & (KP_CONTROL | KP_CLIP)) != 0)
                s.cardId = currentCardId(start);
            else if (start->getType() == CT_CARD)
                s.cardId = start->getId();
            return ES_NORMAL;
        }
        switch (start->getType()) {
        case CT_STACK:
            s.stack = static_cast<LRStack *>(start);
            break;
        case CT_CARD:
            s.card = static_cast<LRCard *>(start);
            s.stack = start->getStack();
            break;
        case CT_GROUP:
            s.sourceGroup = s.group = start;
            s.card = start->getCard(0);
            s.stack = start->getStack();
            break;
        default:
            s.found = start;
            s.cardId = currentCardId(start);
            return ES_NORMAL;
        }
    } else if (source == CS_VARIABLE || source == CS_EXPRESSION) {
        if (!expand)
            return fail(E_CHUNK_NOT_OBJECT);
        return expandContainer(ctxt, s.found, s.cardId);
    } else {
        if (!hasObjectParts())
            return ES_ERROR; // a pure text chunk: no object and no error
        if (url != nullptr) {
            bool header;
            s.stack = stackFromData(ctxt, header);
            if (s.stack == nullptr)
                return ES_ERROR;
        } else {
            s.stack = LRdefaultstack;
        }
    }
    done = false;
    return ES_NORMAL;
}

// The stack parts, the outermost first.
LRExecStatus LRChunk::findStack(LRObjectSearch &s, LRExecContext &value)
{
    const LRChunkRange *outer = stacks;
    if (outer->kind != CT_THIS) {
        if ((outer->kind != CT_ID && outer->kind != CT_EXPRESSION) || !partText(outer, value))
            return fail(E_BAD_STACK_PART);
        if (outer->kind == CT_ID)
            s.stack = s.stack != nullptr ? s.stack->findStackByAltId(uint16_t(idValue(value)))
                                         : LRdispatcher->findStackByAltId(uint16_t(idValue(value)));
        else
            s.stack = s.stack != nullptr ? s.stack->findStackByName(value.text)
                                         : LRdispatcher->findStackByName(value.text);
    }
    if (const LRChunkRange *inner = outer->next;
        inner != nullptr && s.stack != nullptr && inner->kind != CT_THIS) {
        if ((inner->kind != CT_ID && inner->kind != CT_EXPRESSION) || !partText(inner, value))
            return fail(E_BAD_STACK_PART);
        s.stack = inner->kind == CT_ID ? s.stack->findSubstackByAltId(uint16_t(idValue(value)))
                                       : s.stack->findSubstackByName(value.text);
    }
    // The stack in hand: a card or group from the source no longer
    // applies.
    s.card = nullptr;
    s.group = s.sourceGroup = nullptr;
    return ES_NORMAL;
}

LRExecStatus LRChunk::findClip(LRObjectSearch &s, LRExecContext &value)
{
    LRObject *clip = nullptr;
    value.clear();
    if (isOrdinal(object->kind)) {
        clip = s.stack->findClip(object->kind, LRStringRef(), object->type);
    } else if (object->kind == CT_ID || object->kind == CT_EXPRESSION) {
        if (!partText(object, value))
            return fail(E_CHUNK_NOT_OBJECT);
        clip = s.stack->findClip(object->kind, value.text, object->type);
        if (clip == nullptr)
            clip = s.stack->findObjectByName(object->type, value.text);
    }
    // Players with open movies and the clip being played are not tracked
    // yet.
    if (clip == nullptr)
        return fail(E_CHUNK_NO_SUCH_OBJECT, value.text);
    s.found = clip;
    s.cardId = currentCardId(s.stack);
    return ES_NORMAL;
}

// The background part, else the group the source gave.
LRExecStatus LRChunk::findBackground(LRObjectSearch &s, LRExecContext &value)
{
    if (background == nullptr) {
        s.bg = s.sourceGroup;
        return ES_NORMAL;
    }
    if (isOrdinal(background->kind)) {
        s.bg = s.stack->findBackground(background->kind, LRStringRef(), CT_GROUP);
    } else if ((background->kind == CT_ID || background->kind == CT_EXPRESSION) &&
               partText(background, value)) {
        s.bg = s.stack->findBackground(background->kind, value.text, CT_GROUP);
    } else {
        return fail(E_CHUNK_BAD_GROUP);
    }
    if (s.bg == nullptr)
        return fail(E_CHUNK_NO_BACKGROUND);
    return ES_NORMAL;
}

// The card part, or the current card where something on a card follows
// and neither the source nor a background gave one.
LRExecStatus LRChunk::findCard(LRObjectSearch &s, LRExecContext &value)
{
    if (card != nullptr || (s.card == nullptr && s.bg == nullptr)) {
        LRStack *stack = s.stack;
        if (s.bg != nullptr)
            stack->setBackgroundFilter(s.bg->getId());
        if (markedOnly)
            stack->setMarkedOnly(true);
        bool failed = false;
        if (card == nullptr) {
            s.card = stack->findCard(CT_THIS, LRStringRef(), CT_CARD);
            s.implied = true;
        } else if (card->kind == CT_RECENT) {
            s.card = LRrecentcards != nullptr ? LRrecentcards->cardAt(-1) : nullptr;
        } else if (isOrdinal(card->kind)) {
            s.card = stack->findCard(card->kind, LRStringRef(), card->type);
        } else if ((card->kind == CT_ID || card->kind == CT_EXPRESSION) && partText(card, value)) {
            s.card = stack->findCard(card->kind, value.text, card->type);
        } else {
            failed = true;
        }
        stack->clearBackgroundFilter();
        stack->clearMarkedOnly();
        if (failed)
            return fail(E_CHUNK_BAD_CARD);
    }
    if (s.card != nullptr)
        s.cardId = s.card->getId();
    else if (s.bg == nullptr || (groups == nullptr && object == nullptr))
        return fail(E_CHUNK_NO_CARD);
    return ES_NORMAL;
}

// The group parts, the outermost first.
LRExecStatus LRChunk::findGroups(LRObjectSearch &s, LRExecContext &value)
{
    for (const LRChunkRange *part = groups; part != nullptr; part = part->next) {
        LRStringRef text;
        if (!isOrdinal(part->kind)) {
            if ((part->kind != CT_ID && part->kind != CT_EXPRESSION) || !partText(part, value))
                return fail(E_CHUNK_BAD_GROUP);
            text = value.text;
        }
        LRObject *inside = s.group != nullptr ? s.group : s.bg;
        LRControl *g = nullptr;
        if (s.card != nullptr && s.group == nullptr)
            g = s.card->findControl(CT_GROUP, part->kind, text, part->scope);
        else if (inside != nullptr)
            g = static_cast<LRGroup *>(inside)->findChild(part->kind, text, CT_GROUP, true);
        if (g == nullptr)
            return fail(E_CHUNK_NO_BACKGROUND);
        s.group = g;
    }
    return ES_NORMAL;
}

// The control part, in the group, the background or on the card found.
LRExecStatus LRChunk::findControl(LRExecContext &ctxt, LRObjectSearch &s, LRExecContext &value)
{
    LRStringRef text;
    if (!isOrdinal(object->kind)) {
        if ((object->kind != CT_ID && object->kind != CT_EXPRESSION) || !partText(object, value))
            return fail(E_CHUNK_NOT_OBJECT);
        text = value.text;
    }
    LRControl *control = nullptr;
    LRObject *inside = s.group != nullptr ? s.group : s.card == nullptr ? s.bg : nullptr;
    // A menu is a button of the menu bar group.
    if (object->type == CT_MENU) {
        inside = dynamic_cast<LRGroup *>(LRmenubar != nullptr ? LRmenubar : LRdefaultmenubar);
        if (inside == nullptr)
            return fail(E_CHUNK_NO_SUCH_OBJECT, text);
    }
    if (inside != nullptr)
        control = static_cast<LRGroup *>(inside)->findChild(object->kind, text, object->type, true);
    else
        control = s.card->findControl(object->type, object->kind, text, object->scope);
    if (control == nullptr && s.implied && object->kind == CT_ID) {
        LRExecContext number(ctxt);
        number.copyText(text.ptr, text.length);
        control = s.stack->findControlById(object->type, idValue(number));
    }
    if (control == nullptr)
        return fail(E_CHUNK_NO_SUCH_OBJECT, text);
    s.found = control;
    if (s.cardId == 0)
        s.cardId = currentCardId(s.stack);
    return ES_NORMAL;
}

LRObject *LRChunk::getObjectQuietly(LRExecContext &ctxt)
{
    LRObject *found = nullptr;
    uint32_t cardId = 0;
    LRlockstate.suppressErrors();
    LRExecStatus stat = getObject(ctxt, found, cardId, false);
    LRlockstate.allowErrors();
    return stat == ES_NORMAL ? found : nullptr;
}

namespace {

// A part that designates the same object for as long as the objects stay
// as they are: a literal name, number or id, or an ordinal other than
// any and recent, written without a scope.
bool isFixedPart(const LRChunkRange *part)
{
    if (part->scope != 0)
        return false;
    if (part->kind == CT_ID || part->kind == CT_EXPRESSION)
        return part->start != nullptr &&
               (part->start->knownText() != nullptr || part->start->knownValue == KV_NUMBER);
    return isOrdinal(part->kind) && part->kind != CT_RECENT && part->kind != CT_ANY;
}

} // namespace

bool LRChunk::mayKeepObject() const
{
    if (source != CS_PARTS && source != CS_DESTINATION && source != CS_ME)
        return false;
    if (url != nullptr || stacks != nullptr || background != nullptr || markedOnly || !hasObjectParts())
        return false;
    if (card != nullptr && !isFixedPart(card))
        return false;
    for (const LRChunkRange *part = groups; part != nullptr; part = part->next)
        if (!isFixedPart(part))
            return false;
    return object == nullptr ||
           (!isClipKind(object->type) && object->type != CT_MENU && isFixedPart(object));
}

bool LRChunk::findKeptObject(LRObject *&found, uint32_t &cardId) const
{
    if (kept.epoch != LRobjectepoch || (source != CS_ME && kept.stack != LRdefaultstack))
        return false;
    if (kept.stack->getCurrentCard() != kept.current || kept.stack->isHCAddressing())
        return false;
    found = kept.found;
    cardId = kept.cardId;
    return true;
}

void LRChunk::keepObject(const LRObjectSearch &s)
{
    kept.epoch = 0;
    if (s.stack == nullptr || s.found == nullptr || s.stack->isHCAddressing())
        return;
    kept.stack = s.stack;
    kept.current = s.stack->getCurrentCard();
    kept.found = s.found;
    kept.cardId = s.cardId;
    kept.epoch = LRobjectepoch;
}

LRExecStatus LRChunk::getObject(LRExecContext &ctxt, LRObject *&found, uint32_t &cardId, bool expand)
{
    bool keeping = keeps != 0 && !generalPath();
    if (keeping) {
        if (keeps < 0)
            keeps = mayKeepObject() ? 1 : 0;
        if (keeps == 1 && findKeptObject(found, cardId))
            return ES_NORMAL;
        keeping = keeps == 1;
    }
    LRObjectSearch s{found, cardId};
    LRExecStatus stat = searchObject(ctxt, s, expand);
    if (keeping && stat == ES_NORMAL)
        keepObject(s);
    return stat;
}

LRExecStatus LRChunk::searchObject(LRExecContext &ctxt, LRObjectSearch &s, bool expand)
{
    LRObject *&found = s.found;
    found = nullptr;
    s.cardId = 0;
    bool done;
    if (LRExecStatus stat = findStart(ctxt, s, expand, done); stat != ES_NORMAL || done)
        return stat;
    LRExecContext value(ctxt);
    if (stacks != nullptr) {
        if (LRExecStatus stat = findStack(s, value); stat != ES_NORMAL)
            return stat;
    }
    if (s.stack == nullptr)
        return fail(E_CHUNK_NO_STACK);
    if (object != nullptr && isClipKind(object->type))
        return findClip(s, value);
    if (LRExecStatus stat = findBackground(s, value); stat != ES_NORMAL)
        return stat;
    if (card != nullptr || groups != nullptr || object != nullptr) {
        if (LRExecStatus stat = findCard(s, value); stat != ES_NORMAL)
            return stat;
    }
    if (LRExecStatus stat = findGroups(s, value); stat != ES_NORMAL)
        return stat;
    if (object != nullptr)
        return findControl(ctxt, s, value);
    if (s.group != nullptr)
        found = s.group;
    else if (s.card != nullptr)
        found = s.card;
    else if (s.bg != nullptr)
        found = s.bg;
    else
        found = s.stack;
    return ES_NORMAL;
}

// ---------------------------------------------------------------------------
// Objects as text containers

namespace {


// Objects whose text is their text property.
bool hasTextProperty(int type)
{
    return type == CT_BUTTON || type == CT_AUDIO_CLIP || type == CT_VIDEO_CLIP || type == CT_IMAGE;
}

// Functions that designate a range of a field's text.
bool isRangeFunction(uint32_t f)
{
    switch (f) {
    case F_CLICK_CHAR_CHUNK: case F_CLICK_CHUNK: case F_CLICK_LINE: case F_CLICK_TEXT:
    case F_FOUND_CHUNK: case F_FOUND_LINE: case F_FOUND_TEXT: case F_MOUSE_CHAR_CHUNK:
    case F_MOUSE_CHUNK: case F_MOUSE_TEXT: case F_SELECTED_CHUNK: case F_SELECTED_LINE:
    case F_SELECTED_TEXT:
        return true;
    default:
        return false;
    }
}

} // namespace

// Resolves the object on a scratch context, leaving the caller's value.
LRExecStatus LRChunk::resolveQuietly(LRExecContext &ctxt, LRObject *&found, uint32_t &cardId)
{
    LRExecContext scratch(ctxt);
    if (getObject(scratch, found, cardId, true) != ES_NORMAL || found == nullptr) {
        found = nullptr;
        return ES_ERROR;
    }
    return ES_NORMAL;
}

bool LRChunk::designatesRange() const
{
    return hasTextParts() || (source == CS_FUNCTION && isRangeFunction(function));
}

LRExecStatus LRChunk::objectText(LRExecContext &ctxt, LRTextOrigin *kept)
{
    LRObject *found;
    uint32_t cardId;
    if (getObject(ctxt, found, cardId, true) != ES_NORMAL || found == nullptr) {
        return fail(E_CHUNK_NO_OBJECT);
    }
    // The text ranges the field functions designate are not tracked yet:
    // they stand for the field's whole text.
    if (found->getType() == CT_FIELD) {
        // A view of the text the field keeps: what takes the value copies it.
        auto *field = static_cast<LRField *>(found);
        if (kept != nullptr && kept->lengthOnly) {
            ctxt.clear();
            kept->sized = true;
            kept->length = field->textLength(cardId);
            return ES_NORMAL;
        }
        LRStringRef text = field->viewText(cardId);
        ctxt.clear();
        ctxt.text = text;
        ctxt.format = VF_TEXT;
        if (kept != nullptr)
            *kept = fieldOrigin(field);
        return ES_NORMAL;
    }
    if (hasTextProperty(found->getType()) &&
        found->getProperty(cardId, P_TEXT, ctxt, LRStringRef(), false) == ES_NORMAL)
        return ES_NORMAL;
    return fail(E_CHUNK_HOLDS_NO_TEXT);
}

LRExecStatus LRChunk::markFieldRange(LRExecContext &ctxt, LRField *field, uint32_t cardId,
                                     uint32_t &start, uint32_t &end, bool forDelete, bool fill)
{
    // The numbers first: a part that runs a handler may change the field.
    LRPartBounds bounds[kTextParts];
    if (evalBounds(ctxt, bounds) != ES_NORMAL)
        return fail(E_CHUNK_FIELD_RANGE);
    // The text the field keeps is marked where it lies; filling in works on
    // a copy.
    LRExecContext text(ctxt);
    LRStringRef before = field->viewText(cardId);
    text.clear();
    text.text = before;
    text.format = VF_TEXT;
    if (markWith(text, bounds, fieldOrigin(field), start, end, fill, forDelete) != ES_NORMAL) {
        return fail(E_CHUNK_FIELD_RANGE);
    }
    if (text.text.length > before.length) {
        // Marking filled in delimiters: they go into the field as well.
        uint32_t at = 0;
        while (at < before.length && before.ptr[at] == text.text.ptr[at])
            at++;
        uint32_t added = text.text.length - before.length;
        field->replaceRange(cardId, at, at, LRStringRef(text.text.ptr + at, added));
    }
    return ES_NORMAL;
}

LRExecStatus LRChunk::putIntoObject(LRExecContext &ctxt, int preposition)
{
    LRObject *found;
    uint32_t cardId;
    if (resolveQuietly(ctxt, found, cardId) != ES_NORMAL) {
        return fail(E_CHUNK_PUT_NO_OBJECT);
    }
    bool isField = found->getType() == CT_FIELD;
    if (!isField && !hasTextProperty(found->getType())) {
        return fail(E_CHUNK_PUT_NO_TEXT);
    }
    if (ctxt.format == VF_ARRAY) {
        return fail(E_CHUNK_NOT_TEXT);
    }
    makeChunkText(ctxt);
    if (!hasTextParts() && source != CS_FUNCTION && preposition == PT_INTO) {
        if (found->setProperty(cardId, P_TEXT, ctxt, LRStringRef(), LRStringRef(), false) != ES_NORMAL) {
            return fail(E_CHUNK_NOT_TEXT);
        }
        return ES_NORMAL;
    }
    ctxt.grabText();
    uint32_t start, end;
    if (isField) {
        LRField *field = static_cast<LRField *>(found);
        if (markFieldRange(ctxt, field, cardId, start, end, false, true) != ES_NORMAL)
            return ES_ERROR;
        if (prepositionRange(preposition, start, end))
            editField(field, cardId, start, end, ctxt.text);
        return ES_NORMAL;
    }
    LRExecContext target(ctxt);
    found->getProperty(cardId, P_TEXT, target, LRStringRef(), false);
    if (mark(target, start, end, true, false) != ES_NORMAL) {
        return fail(E_CHUNK_CANT_MARK);
    }
    if (!prepositionRange(preposition, start, end))
        return ES_NORMAL;
    target.replaceRange(ctxt.text, start, end);
    if (found->setProperty(cardId, P_TEXT, target, LRStringRef(), LRStringRef(), false) != ES_NORMAL) {
        return fail(E_CHUNK_NOT_TEXT);
    }
    return ES_NORMAL;
}

LRExecStatus LRChunk::deleteFromObject(LRExecContext &ctxt)
{
    LRObject *found;
    uint32_t cardId;
    if (resolveQuietly(ctxt, found, cardId) != ES_NORMAL) {
        return fail(E_CHUNK_NO_OBJECT);
    }
    if (designatesRange()) {
        uint32_t start, end;
        if (found->getType() == CT_FIELD) {
            LRField *field = static_cast<LRField *>(found);
            if (markFieldRange(ctxt, field, cardId, start, end, true, false) != ES_NORMAL)
                return ES_ERROR;
            editField(field, cardId, start, end, LRStringRef());
            return ES_NORMAL;
        }
        if (found->getType() != CT_BUTTON) {
            return fail(E_CHUNK_NOT_TEXT_OBJECT);
        }
        LRExecContext target(ctxt);
        found->getProperty(cardId, P_TEXT, target, LRStringRef(), false);
        if (mark(target, start, end, true, true) != ES_NORMAL) {
            return fail(E_CHUNK_CANT_MARK);
        }
        target.replaceRange(LRStringRef(), start, end);
        found->setProperty(cardId, P_TEXT, target, LRStringRef(), LRStringRef(), false);
        return ES_NORMAL;
    }
    if (!found->deleteObject()) {
        return fail(E_CHUNK_REFUSES_DELETE);
    }
    // Its queued messages go at once; stacks are taken out of the list to
    // destroy once that list is kept; the main loop deletes the object
    // after the event.
    if (LRdisplay != nullptr)
        LRpendingmessages.cancelMessagesWithin(found);
    LRmainloop.deleteLater(found);
    return ES_NORMAL;
}

LRExecStatus LRChunk::countObjects(LRChunkType type, LRChunkType scope, LRExecContext &ctxt)
{
    LRObject *found = nullptr;
    uint32_t cardId;
    if (stacks != nullptr) {
        if (resolveQuietly(ctxt, found, cardId) != ES_NORMAL)
            return ES_ERROR;
    } else {
        // Anything else that does not resolve counts in the default stack.
        LRlockstate.suppressErrors();
        resolveQuietly(ctxt, found, cardId);
        LRlockstate.allowErrors();
        if (found == nullptr)
            found = LRdefaultstack;
    }
    uint32_t n = 0;
    if (found != nullptr) {
        LRStack *stack = found->getStack();
        int objectType = found->getType();
        if (type == CT_MARKED) {
            if (stack != nullptr) {
                stack->setMarkedOnly(true);
                if (objectType == CT_GROUP)
                    static_cast<LRControl *>(found)->countUpTo(CT_CARD, nullptr, n);
                else
                    stack->countObjects(CT_CARD, 0, nullptr, n);
                stack->clearMarkedOnly();
            }
        } else if (objectType == CT_STACK) {
            static_cast<LRStack *>(found)->countObjects(type, scope, nullptr, n);
        } else if (objectType == CT_CARD) {
            static_cast<LRCard *>(found)->countControls(type, scope, nullptr, n, true);
        } else if (objectType == CT_GROUP) {
            static_cast<LRControl *>(found)->countUpTo(type, nullptr, n);
            if ((type == CT_GROUP || type == CT_LAYER) && n > 0)
                n--;
        }
    }
    ctxt.number = n;
    ctxt.format = VF_NUMBER;
    return ES_NORMAL;
}
