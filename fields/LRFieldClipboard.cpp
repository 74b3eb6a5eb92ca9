// Cut, copy and paste of a field's text: the selection copied as detached
// paragraphs with their runs into the clipboard data (which offers them to
// the system clipboard), and a paragraph ring pasted at the caret with the
// undo record that takes it back.
#include <algorithm>

#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRFieldUndo.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRClipboardData.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

// Text travels as a ring of paragraphs linked in a circle, built here from the selection and
// detached from the field. Copying hands the ring to the clipboard data, cutting then deletes the
// selection, and the chunk versions first select their range. Pasting runs the other way: the
// selection goes, an undo record is set to cover the new text, and copies of the ring's paragraphs
// are spliced in where the caret splits its paragraph.
LRTextParagraph *LRField::copySelectedParagraphs()
{
    if (openCount == 0 || shown == nullptr)
        return nullptr;
    LRTextParagraph *ring = nullptr;
    if (isList()) {
        LRTextParagraph *p = shown;
        do {
            if (p->isHilited())
                p->copyRange(0, p->getLength())->appendTo(&ring);
            p = p->next();
        } while (p != shown);
        return ring;
    }
    uint32_t s, e;
    if (!getSelectedRange(false, s, e, true, false) || s == e)
        return nullptr;
    // Exactly the selected bytes: a selection that takes in a line feed
    // ends with an empty paragraph.
    LRTextParagraph *p = findParagraph(shown, s, e);
    // Both offsets count from the current paragraph. With "abc" and "def" and a selection of 1 to
    // 5, the first pass copies "bc", then 5 less the 4 bytes of "abc" and its newline leaves 1, so
    // the second copies "d".
    while (true) {
        uint32_t length = p->getLength();
        LRTextParagraph *part = p->copyRange(s, std::min(e, length));
        part->setField(nullptr);
        part->appendTo(&ring);
        if (e <= length || p->next() == shown)
            break;
        e -= length + 1;
        s = 0;
        p = p->next();
    }
    return ring;
}

void LRField::copySelection()
{
    LRTextParagraph *copied = copySelectedParagraphs();
    if (copied == nullptr)
        return;
    // Without clipboard data to store it in, the ring would leak unless freed here.
    if (LRclipboarddata == nullptr) {
        deleteParagraphs(copied);
        return;
    }
    LRclipboarddata->clear();
    clearTextUndo();
    LRStack *stack = getStack();
    LRclipboarddata->storeParagraphs(copied, stack != nullptr ? stack->getWindow() : nullptr);
}

void LRField::storeCutLine(LRTextParagraph *cut, bool append, bool dropLast)
{
    if (LRclipboarddata == nullptr) {
        deleteParagraphs(cut);
        return;
    }
    if (!append) {
        LRclipboarddata->clear();
        clearTextUndo();
    } else if (dropLast) {
        LRclipboarddata->dropLastParagraph();
    }
    LRStack *stack = getStack();
    LRclipboarddata->storeParagraphs(cut, stack != nullptr ? stack->getWindow() : nullptr);
}

bool LRField::cutSelection()
{
    if (isLocked())
        return false;
    // The copy must come first, as the deletion takes away the selection it reads.
    copySelection();
    bool deleted = deleteSelection(true);
    if (deleted) {
        setState(FS_TEXT_CHANGED, true);
        showCaret(true, true);
    }
    return deleted;
}

void LRField::copyChunk(uint32_t cardId, uint32_t start, uint32_t end)
{
    LRCard *card = getCard(0);
    // A card id of 0 stands for whichever card is current; another id must match it, or nothing is
    // selected or copied.
    if (openCount == 0 || card == nullptr || (cardId != 0 && cardId != card->getId()))
        return;
    selectRange(start, end, false);
    copySelection();
}

void LRField::cutChunk(uint32_t cardId, uint32_t start, uint32_t end)
{
    LRCard *card = getCard(0);
    if (openCount == 0 || card == nullptr || (cardId != 0 && cardId != card->getId()))
        return;
    selectRange(start, end, false);
    cutSelection();
}

void LRField::pasteClipboard()
{
    if (LRclipboarddata != nullptr)
        LRclipboarddata->paste();
}

bool LRField::takesPaste()
{
    LRStack *stack = getStack();
    return !isLocked() && !(stack != nullptr && stack->isCantModify()) && openCount != 0 &&
           focusParagraph != nullptr;
}

void LRField::pasteParagraphs(LRTextParagraph *&ring, bool freeRing)
{
    if (ring == nullptr || !takesPaste()) {
        // A caller that gives up the ring does so even when the paste is refused.
        if (freeRing)
            deleteParagraphs(ring);
        return;
    }
    clearTextUndo();
    uint32_t s, e;
    // The start is read before the deletion, since a new undo record needs it. The record's end
    // then marks the pasted text: 5 bytes at 10 give 10 to 15.
    getSelectedRange(false, s, e, true, false);
    deleteSelection(false);
    LRUndoData *rec = fieldUndoRecord(this);
    if (rec == nullptr)
        rec = pushTextUndo(this, UK_TYPE_TEXT, s);
    if (rec != nullptr) {
        rec->kind = UK_TYPE_TEXT;
        rec->end = rec->start + getTextSize(ring);
    }
    insertParagraphs(ring);
    if (freeRing)
        deleteParagraphs(ring);
}

void LRField::insertParagraphs(LRTextParagraph *ring)
{
    ensureLayout();
    if (ring == nullptr || focusParagraph == nullptr)
        return;
    deleteSelection(false);
    uint32_t s, e;
    getSelectedRange(false, s, e, true, false);
    textChanged();
    LRTextParagraph *head = focusParagraph;
    head->splitAtCaret();
    LRTextParagraph *tail = head->next();
    LRTextParagraph *after = head;
    const LRTextParagraph *q = ring;
    do {
        LRTextParagraph *copy = new LRTextParagraph(*q);
        copy->setField(this);
        if (q->getField() != nullptr && q->getField()->getStack() != getStack())
            copy->remapFonts(q->getField()->getStack());
        copy->open();
        after->spliceAfter(copy);
        after = copy;
        q = q->next();
    } while (q != ring);
    // The first pasted paragraph joins the head of the split, the last one
    // the tail.
    LRTextParagraph *last = after;
    // Tested before the join, which merges the first copy into the head. With the caret inside
    // "abcd" after "ab", pasting "X" and "Y" gives "abX" and "Ycd"; pasting "X" alone makes the
    // head the last paragraph, and the second join gives "abXcd".
    bool single = last == head->next();
    head->joinNext();
    if (single)
        last = head;
    if (last->next() == tail)
        last->joinNext();
    relayout();
    // The caret goes behind the pasted text. The lookup follows the relayout, so it sees the
    // joined paragraphs.
    uint32_t at = s + getTextSize(ring), end = at;
    focusParagraph = findParagraph(shown, at, end);
    focusParagraph->setSelection(at, at, false, false);
    focusY = getParagraphY(focusParagraph);
    firstSelected = lastSelected = nullptr;
    setState(FS_TEXT_CHANGED, true);
    redraw(rect, true);
    showCaret(true, true);
}
