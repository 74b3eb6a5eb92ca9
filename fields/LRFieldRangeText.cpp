// The htmlText and RTFText of fields, of a whole card's text and of ranges
// of it. A range is read from a detached copy of its paragraphs and
// replaced by splicing the paragraphs of the new text in its place, so the
// converters only ever see whole paragraphs.
#include <string>

#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "script/LRPropertyList.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRCardContent.h"

namespace {

void answer(LRExecContext &ctxt, const std::string &text)
{
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

} // namespace

// The text of the card, or an empty paragraph when the card has none (no
// record is made for reading).
static LRTextParagraph *cardText(LRCardContent *record, LRTextParagraph &empty)
{
    LRTextParagraph *ring = record != nullptr ? record->getParagraphs() : nullptr;
    return ring != nullptr ? ring : &empty;
}

void LRField::getHTMLText(uint32_t cardId, LRExecContext &ctxt)
{
    getRangeText(cardId, P_HTML_TEXT, 0, UINT32_MAX, ctxt);
}

void LRField::getRTFText(uint32_t cardId, LRExecContext &ctxt)
{
    getRangeText(cardId, P_RTF_TEXT, 0, UINT32_MAX, ctxt);
}

bool LRField::setHTMLText(uint32_t cardId, LRStringRef html)
{
    if (getStateBit(FS_CONVERTING)) {
        if (LRresult != nullptr)
            LRresult->setText(LRStringRef("can't set HTMLtext while images are loading"));
        return false;
    }
    setState(FS_CONVERTING, true);
    setState(FS_TEXT_CHANGED, false);
    if (openCount != 0 && LRfoundfield == this)
        clearFound();
    installParagraphs(importHTML(html), cardId);
    setState(FS_CONVERTING, false);
    return true;
}

bool LRField::setRTFText(uint32_t cardId, LRStringRef rtf)
{
    if (getStateBit(FS_CONVERTING))
        return false;
    setState(FS_CONVERTING, true);
    setState(FS_TEXT_CHANGED, false);
    if (openCount != 0 && LRfoundfield == this)
        clearFound();
    installParagraphs(importRTF(rtf), cardId);
    setState(FS_CONVERTING, false);
    return true;
}

void LRField::getRangeText(uint32_t cardId, int which, uint32_t start, uint32_t end,
                           LRExecContext &ctxt)
{
    if (end <= start) {
        ctxt.copyText("", 0);
        return;
    }
    LRTextParagraph empty;
    empty.setField(this);
    LRTextParagraph *ring = cardText(findCardContent(contents, contentId(cardId)), empty);
    std::string out;
    auto write = [&](LRTextParagraph *first) {
        if (which == P_RTF_TEXT)
            exportRTF(out, first, first->previous());
        else
            exportHTML(out, first, first->previous());
    };
    if (start == 0 && end >= getTextSize(ring)) {
        // The whole text: written as it is.
        write(ring);
        answer(ctxt, out);
        return;
    }
    uint32_t from = start, to = end;
    LRTextParagraph *p = findParagraph(ring, from, to);
    // A copy of each paragraph's share of the range.
    LRTextParagraph *copy = nullptr;
    while (true) {
        p->copyRange(from, to)->appendTo(&copy);
        if (to <= p->getLength() || p->next() == ring)
            break;
        to -= p->getLength() + 1;
        from = 0;
        p = p->next();
    }
    write(copy);
    deleteParagraphs(copy);
    answer(ctxt, out);
}

bool LRField::setRangeText(uint32_t cardId, int which, uint32_t start, uint32_t end,
                           LRStringRef text)
{
    if (getStateBit(FS_CONVERTING)) {
        if (which == P_HTML_TEXT && LRresult != nullptr)
            LRresult->setText(LRStringRef("can't set HTMLtext while images are loading"));
        return false;
    }
    setState(FS_CONVERTING, true);
    LRTextParagraph *added = which == P_RTF_TEXT ? importRTF(text) : importHTML(text);
    replaceRange(cardId, start, end, LRStringRef());
    LRCardContent *c = findCardText(contentId(cardId), true);
    LRTextParagraph *ring = c->getParagraphs();
    uint32_t from = start, to = start;
    LRTextParagraph *p = findParagraph(ring, from, to);
    bool opened = p->isOpen();
    // The paragraph is cut at the start, the new ones go between the two
    // parts, and the first and last of them join the parts.
    p->setCaret(from);
    p->splitAtCaret();
    LRTextParagraph *tail = p->next();
    LRTextParagraph *last = added->previous();
    if (opened) {
        LRTextParagraph *q = added;
        do {
            q->open();
            q = q->next();
        } while (q != added);
    }
    p->spliceAfter(added);
    bool single = last == added;
    bool joined = p->joinNext();
    if (joined)
        p->mergeRuns();
    LRTextParagraph *before = single && joined ? p : last;
    if (before->next() == tail && before->joinNext())
        before->mergeRuns();
    c->setParagraphs(ring);
    textChanged();
    setState(FS_CONVERTING, false);
    if (openCount != 0 && c == contents) {
        relayout();
        redraw(rect, true);
    }
    return true;
}
