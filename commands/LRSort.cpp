/*
 * Sorts cards, field text or the text of a plain container, by words read into a unit, an order, a
 * comparison type and an optional key. parse must leave a container or a unit, and exec tests the
 * same rule again. exec then looks for an object: a stack sorts its cards and a field its text,
 * while a container that yields no object, or a button, is read, sorted as text and written back.
 * Without a container the default stack is the target.
 */
#include "commands/LRSort.h"

#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "core/LRListOrder.h"
#include "fields/LRField.h"
#include "objects/LRObject.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRExpression.h"
#include "script/LRKeywordLists.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "stacks/LRStack.h"

namespace {

// Must equal the value unit starts with in the class (56), since equality is how parse and exec
// tell that no unit word was read.
constexpr int kNoUnit = CT_LAYER;

// The comparison forms, tested as one range.
static_assert(consecutiveNumbers({SW_TEXT, SW_NUMERIC, SW_INTERNATIONAL, SW_DATETIME}));

} // namespace

LRSort::~LRSort()
{
    delete container;
    delete key;
}

LRParseStatus LRSort::parseContainer(LRScanner &sp)
{
    container = new LRChunk(true);
    if (container->parse(sp, false) != PS_NORMAL) {
        LRparseerrors->addAtToken(E_SORT_CONTAINER, sp);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

// "sort" and option words in any order, at most one container, and an
// optional "by" with the key expression.
LRParseStatus LRSort::parse(LRScanner &sp)
{
    setPosition(sp);
    for (;;) {
        LRCharClass cls;
        LRParseStatus stat = sp.next(cls);
        if (stat == PS_ERROR)
            return PS_ERROR;
        if (stat != PS_NORMAL)
            break;
        const LRKeyword *kw;
        // A word outside the sort table either begins the container, so it is handed back for the
        // chunk parser, or, with a container already read, ends the statement.
        if (sp.lookup(KT_SORT, kw) != PS_NORMAL) {
            sp.backup();
            if (container != nullptr)
                break;
            if (parseContainer(sp) != PS_NORMAL)
                return PS_ERROR;
            continue;
        }
        switch (kw->which) {
        case SW_OF:
            if (container != nullptr) {
                LRparseerrors->addAtToken(E_SORT_CONTAINER, sp);
                return PS_ERROR;
            }
            if (parseContainer(sp) != PS_NORMAL)
                return PS_ERROR;
            break;
        // With neither unit nor container before it, "by" means cards: "sort by" and a key sorts
        // those of the default stack. The key comes last, so no option is read after it.
        case SW_BY:
            if (container == nullptr && unit == kNoUnit)
                unit = CT_CARD;
            if (sp.parseExpression(false, true, key) != PS_NORMAL) {
                LRparseerrors->addAtToken(E_SORT_KEY, sp);
                return PS_ERROR;
            }
            return PS_NORMAL;
        case SW_LINES: unit = CT_LINE; break;
        case SW_ITEMS: unit = CT_ITEM; break;
        case SW_MARKED: unit = CT_MARKED; break;
        case SW_CARDS:
            // Keeps "marked cards" marked: the second word must not widen the unit set by the
            // first.
            if (unit != CT_MARKED)
                unit = CT_CARD;
            break;
        case SW_ASCENDING: case SW_DESCENDING: order = kw->which; break;
        default:
            if (kw->which >= SW_TEXT && kw->which <= SW_DATETIME)
                type = kw->which;
            break;
        }
    }
    if (container == nullptr && unit == kNoUnit) {
        LRparseerrors->addAtToken(E_SORT_NOTHING, sp);
        return PS_ERROR;
    }
    return PS_NORMAL;
}

// Lines or items of a value: sorted and put back in place.
LRExecStatus LRSort::sortValue(LRExecContext &ctxt)
{
    LRExecContext value(ctxt);
    if (container->eval(value) != ES_NORMAL) {
        LRexecerrors->addAt(E_SORT_CONTAINER_EVAL, line, column);
        return ES_ERROR;
    }
    // sortText takes text, so a number is converted first, and an array or undefined value counts
    // as empty.
    if (value.format == VF_NUMBER)
        value.numberToText();
    if (value.format == VF_ARRAY || value.format == VF_UNDEFINED)
        value.copyText("", 0);
    std::string sorted;
    LRField::sortText(ctxt, value.text, unit, order, type, key, sorted);
    value.copyText(sorted.data(), uint32_t(sorted.size()));
    if (container->set(value, PT_INTO) != ES_NORMAL) {
        LRexecerrors->addAt(E_SORT_CONTAINER_EVAL, line, column);
        return ES_ERROR;
    }
    return ES_NORMAL;
}

LRExecStatus LRSort::exec(LRExecContext &ctxt)
{
    if (container == nullptr && unit == kNoUnit) {
        LRexecerrors->addAt(E_SORT_NO_UNIT, line, column);
        return ES_ERROR;
    }
    LRObject *object = LRdefaultstack;
    uint32_t cardId = 0;
    if (container != nullptr) {
        // A container that is no object is expected here, so the failed lookup must not record
        // errors before sortValue takes over.
        LRlockstate.suppressErrors();
        LRExecStatus stat = container->getObject(ctxt, object, cardId, false);
        LRlockstate.allowErrors();
        if (stat != ES_NORMAL || object == nullptr || object->getType() == CT_BUTTON) {
            if (unit != CT_CARD && unit != CT_MARKED)
                return sortValue(ctxt);
            LRexecerrors->addAt(E_SORT_CANT_SORT, line, column);
            return ES_ERROR;
        }
        // Such an object is sorted by lines unless items were asked for, even when cards or no
        // unit were named.
        if (object->getType() >= CT_LAYER && unit != CT_LINE && unit != CT_ITEM)
            unit = CT_LINE;
    }
    if (unit == CT_CARD || unit == CT_MARKED) {
        if (object == nullptr || object->getType() != CT_STACK) {
            LRexecerrors->addAt(E_SORT_CANT_SORT, line, column);
            return ES_ERROR;
        }
        static_cast<LRStack *>(object)->sortCards(ctxt, order, type, key, unit == CT_MARKED);
        return ES_NORMAL;
    }
    // Without a container the object is the default stack or null, so an earlier test decides
    // before container is used, and "sort lines" alone ends in this error. A field addressed with
    // text parts is refused, as sort is given the field and no range.
    if (object == nullptr || object->getType() != CT_FIELD || container->hasTextParts()) {
        LRexecerrors->addAt(E_SORT_CANT_SORT, line, column);
        return ES_ERROR;
    }
    static_cast<LRField *>(object)->sort(ctxt, cardId, unit, order, type, key);
    return ES_NORMAL;
}
