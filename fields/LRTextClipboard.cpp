/*
 * Resolves a chunk in two steps, first to its field and card and then to a range of that field's
 * text, and leaves the copying or cutting to the field.
 */
#include "fields/LRTextClipboard.h"

#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRFieldUndo.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRClipboardData.h"
#include "script/LRChunk.h"
#include "script/LRExecContext.h"

bool copyFieldText(LRChunk *chunk, LRExecContext &ctxt, bool cut)
{
    LRObject *found = nullptr;
    uint32_t cardId = 0;
    // The type test must precede the static_cast, which checks nothing itself.
    if (chunk->getObject(ctxt, found, cardId, false) != ES_NORMAL || found == nullptr ||
        found->getType() != CT_FIELD)
        return false;
    LRField *field = static_cast<LRField *>(found);
    uint32_t start = 0, end = 0;
    if (chunk->markFieldRange(ctxt, field, cardId, start, end, false, false) != ES_NORMAL)
        return false;
    if (cut)
        field->cutChunk(cardId, start, end);
    else
        field->copyChunk(cardId, start, end);
    return true;
}
