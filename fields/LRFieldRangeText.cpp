// The htmlText and RTFText of fields, of a whole card's text and of ranges
// of it. A range is read from a detached copy of its paragraphs and
// replaced by splicing the paragraphs of the new text in its place, so the
// converters only ever see whole paragraphs.
#include <string>

#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRPropertyList.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "stacks/LRCardContent.h"

namespace {

void answer(LRExecContext &ctxt, const std::string &text)
{
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

} // namespace

void LRField::getHTMLText(uint32_t cardId, LRExecContext &ctxt)
{
    LRTextParagraph *ring = findCardText(contentId(cardId), true)->getParagraphs();
    std::string out;
    exportHTML(out, ring, ring->previous());
    answer(ctxt, out);
}

void LRField::getRTFText(uint32_t cardId, LRExecContext &ctxt)
{
    LRTextParagraph *ring = findCardText(contentId(cardId), true)->getParagraphs();
    std::string out;
    exportRTF(out, ring, ring->previous());
    answer(ctxt, out);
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
    LRTextParagraph *ring = findCardText(contentId(cardId), true)->getParagraphs();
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
    std::string out;
    if (which == P_RTF_TEXT)
        exportRTF(out, copy, copy->previous());
    else
        exportHTML(out, copy, copy->previous());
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
