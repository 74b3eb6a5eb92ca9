/*
 * Selects objects for the pointer tool or text in fields. parse links the chunks in script order,
 * and one position and one text flag apply to all of them. exec hands them to selectChunk in turn
 * and stops at the first failure, leaving selected what earlier chunks selected. An empty list
 * stands for "select empty".
 */
#include "commands/LRSelect.h"

#include "core/LRErrorList.h"
#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "objects/LRSelection.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"
#include "script/LRKeywords.h"
#include "script/LRScanner.h"
#include "stacks/LRCard.h"

LRSelect::~LRSelect()
{
    while (chunks != nullptr) {
        // The link lives inside the chunk, so it is read before the chunk is deleted.
        LRChunk *next = chunks->next;
        delete chunks;
        chunks = next;
    }
}

// "select" ["the"] ("empty" | ["text"] | ("before" | "after") ["text"])
// ["of"] chunk ("and" chunk)*
LRParseStatus LRSelect::parse(LRScanner &sp)
{
    setPosition(sp);
    sp.skipToken(KT_MAIN, TT_THE, 0);
    LRCharClass cls;
    LRParseStatus stat = sp.next(cls);
    if (stat == PS_ERROR)
        return PS_ERROR;
    if (stat != PS_NORMAL)
        return parseFailure(E_SELECT_NOTHING, sp);
    // The token was read only to tell an unfinished statement from one with a target.
    sp.backup();
    // Returning with chunks still null is what tells exec to clear the selections.
    if (skipWord(sp, "empty"))
        return PS_NORMAL;
    if (skipWord(sp, "before"))
        position = PT_BEFORE;
    else if (skipWord(sp, "after"))
        position = PT_AFTER;
    text = skipWord(sp, "text");
    skipWord(sp, "of");
    LRChunk **tail = &chunks;
    for (;;) {
        // The chunk is linked in before it is parsed, so the destructor frees it when parsing
        // fails.
        LRChunk *chunk = new LRChunk(true);
        *tail = chunk;
        tail = &chunk->next;
        if (chunk->parse(sp, false) != PS_NORMAL)
            return parseFailure(E_SELECT_CHUNKS, sp);
        if (!skipWord(sp, "and"))
            return PS_NORMAL;
    }
}

LRExecStatus LRSelect::exec(LRExecContext &ctxt)
{
    if (chunks == nullptr) {
        // Both selections are cleared, whichever is in use: the objects first, then the text of
        // the active field along with its card's keyboard focus.
        if (LRselection != nullptr)
            LRselection->clear(true);
        if (LRField *field = LRactivefield) {
            field->clearSelection(true, true);
            if (LRCard *card = field->getCard())
                card->setKeyboardFocus(nullptr);
        }
        return ES_NORMAL;
    }
    for (LRChunk *chunk = chunks; chunk != nullptr; chunk = chunk->next)
        if (selectChunk(ctxt, chunk, chunk == chunks) != ES_NORMAL)
            return fail(E_SELECT_FAILED);
    return ES_NORMAL;
}

LRExecStatus LRSelect::selectChunk(LRExecContext &ctxt, LRChunk *chunk, bool first)
{
    LRObject *found = nullptr;
    uint32_t cardId = 0;
    if (chunk->getObject(ctxt, found, cardId, false) != ES_NORMAL || found == nullptr)
        return ES_ERROR;
    // Any of the three makes this a text selection, which needs a field: "text", a place before or
    // after, or a chunk that names a range.
    if (text || position != 3 || chunk->designatesRange()) {
        if (found->getType() != CT_FIELD)
            return ES_ERROR;
        // A range of a field's text, or a place before or after it.
        LRField *field = static_cast<LRField *>(found);
        // The whole text is the starting range, and a chunk with a range replaces it. For a range
        // 4 to 9, "before" gives 4 to 4 and "after" 9 to 9, an empty selection at that end.
        uint32_t start = 0, end = LRField::getTextSize(field->getParagraphs());
        if (chunk->designatesRange() &&
            chunk->markFieldRange(ctxt, field, cardId, start, end, false, false) != ES_NORMAL)
            return ES_ERROR;
        if (position == PT_BEFORE)
            end = start;
        else if (position == PT_AFTER)
            start = end;
        field->selectRange(start, end, true);
        return ES_NORMAL;
    }
    if (LRselection == nullptr)
        return ES_ERROR;
    // "First" means first in the list: an object that follows a text chunk is added to the objects
    // already selected.
    if (first)
        LRselection->selectOnly(found);
    else
        LRselection->add(found);
    return ES_NORMAL;
}
