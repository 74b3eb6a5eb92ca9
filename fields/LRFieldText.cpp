// How scripts reach a field's text: the whole text of a card, plain or
// formatted, ranges of it by flat byte offsets (each paragraph followed by
// one line feed, none after the last), and the hilited lines of lists.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRNumbers.h"
#include "fields/LRField.h"
#include "fields/LRFieldEditState.h"
#include "fields/LRFieldUndo.h"
#include "fields/LRTextParagraph.h"
#include "script/LRExecContext.h"
#include "stacks/LRCardContent.h"

uint32_t LRField::getTextSize(LRTextParagraph *ring)
{
    uint32_t size = 0;
    if (ring == nullptr)
        return 0;
    LRTextParagraph *p = ring;
    do {
        size += p->getLength() + 1;
        p = p->next();
    } while (p != ring);
    return size - 1;
}

LRTextParagraph *LRField::findParagraph(LRTextParagraph *ring, uint32_t &start, uint32_t &end,
                                        LRTextParagraph *from)
{
    LRTextParagraph *p = from != nullptr ? from : ring;
    while (start >= p->getLength() + 1) {
        if (p->next() == ring) {
            start = end = p->getLength();
            return p;
        }
        start -= p->getLength() + 1;
        end -= p->getLength() + 1;
        p = p->next();
    }
    return p;
}

uint32_t LRField::offsetAtY(int32_t y)
{
    ensureLayout();
    LRTextParagraph *ring = getParagraphs();
    if (ring == nullptr)
        return 0;
    uint32_t offset = 0;
    LRTextParagraph *p = ring;
    // The walk ends at the last paragraph: a point below the text falls in it.
    while (p->next() != ring) {
        y -= p->getHeight(fixedLineHeight);
        if (y <= 0)
            break;
        offset += p->getLength() + 1;
        p = p->next();
    }
    return offset;
}

LRStringRef LRField::viewText(uint32_t cardId)
{
    uint32_t id = contentId(cardId);
    LRCardContent *c = findCardContent(contents, id);
    if (c == nullptr)
        return LRStringRef();
    LRTextParagraph *head = c->getParagraphs();
    if (!textIndex.holds(id, head)) {
        // Valid once whole: a copy that runs out of memory is made again.
        textIndex.build(id, head);
        if (openCount != 0 && head == shown && layoutCurrent)
            textIndex.fillTops(fixedLineHeight);
    }
    std::string_view text = textIndex.text();
    return LRStringRef(text.data(), uint32_t(text.size()));
}

uint32_t LRField::textLength(uint32_t cardId)
{
    uint32_t id = contentId(cardId);
    LRCardContent *c = findCardContent(contents, id);
    if (c == nullptr)
        return 0;
    LRTextParagraph *head = c->getParagraphs();
    return textIndex.holds(id, head) ? uint32_t(textIndex.text().size()) : getTextSize(head);
}

void LRField::getText(uint32_t cardId, LRExecContext &ctxt)
{
    LRStringRef text = viewText(cardId);
    ctxt.copyText(text.ptr, text.length);
}

// The paragraphs of a text, added to the ring: a line per paragraph, or
// with the formatted flag, lines up to an empty one joined by spaces. A
// piece longer than a paragraph takes goes on in the paragraphs after it.
static void splitText(LRField *field, std::string_view rest, bool formatted, LRTextParagraph *&ring)
{
    auto add = [&](std::string piece) {
        do {
            size_t take = piece.size() > LR_SET_TEXT_LIMIT ? LR_SET_TEXT_LIMIT : piece.size();
            LRTextParagraph *p = new LRTextParagraph;
            p->setField(field);
            p->appendTo(&ring);
            p->setText(piece.substr(0, take));
            piece.erase(0, take);
        } while (!piece.empty());
    };
    while (true) {
        size_t end = rest.find('\n');
        if (!formatted || end == std::string_view::npos) {
            add(std::string(rest.substr(0, end)));
        } else {
            // Lines up to an empty one (or the end) make one paragraph.
            size_t stop = rest.find("\n\n");
            std::string piece(rest.substr(0, stop));
            for (char &c : piece)
                if (c == '\n')
                    c = ' ';
            add(std::move(piece));
            if (stop == std::string_view::npos)
                break;
            rest.remove_prefix(stop + 2);
            continue;
        }
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
}

// The same as a new ring; without memory for all of it, none is kept.
static LRTextParagraph *splitWholeText(LRField *field, std::string_view text, bool formatted)
{
    LRTextParagraph *ring = nullptr;
    try {
        splitText(field, text, formatted, ring);
    } catch (const std::bad_alloc &) {
        deleteParagraphs(ring);
        throw;
    }
    return ring;
}

void LRField::setText(uint32_t cardId, LRStringRef text, bool formatted)
{
    setState(FS_TEXT_CHANGED, false);
    if (openCount != 0 && LRfoundfield == this)
        clearFound();
    LRTextParagraph *ring = splitWholeText(this, text.view(), formatted);
    installParagraphs(ring, cardId);
}

void LRField::installParagraphs(LRTextParagraph *ring, uint32_t cardId)
{
    textChanged();
    uint32_t id = contentId(cardId);
    LRCardContent *c = findCardText(id, true);
    bool showing = openCount != 0 && c == contents && shown != nullptr;
    if (showing)
        closeShown();
    LRTextParagraph *old = c->getParagraphs();
    c->setParagraphs(nullptr);
    deleteParagraphs(old);
    c->setParagraphs(ring);
    if (showing) {
        openShown();
        redraw(rect, true);
    }
}

// The last paragraph an edit ending at end (from p's start) reaches.
static LRTextParagraph *lastTouched(LRTextParagraph *ring, LRTextParagraph *p, uint32_t end)
{
    LRTextParagraph *last = p;
    if (end > p->getLength()) {
        uint32_t rest = end - p->getLength() - 1;
        while (last->next() != ring && rest >= last->next()->getLength() + 1) {
            last = last->next();
            rest -= last->getLength() + 1;
        }
        if (last->next() != ring)
            last = last->next();
    }
    return last;
}

// Copies of p and the paragraphs after it that an edit ending at end (from
// p's start) reaches; after is the first paragraph past them (p itself when
// they are the whole ring).
LRTextParagraph *LRField::copyTouchedParagraphs(LRTextParagraph *ring, LRTextParagraph *p,
                                                uint32_t end, LRTextParagraph *&after)
{
    LRTextParagraph *last = lastTouched(ring, p, end);
    after = last->next();
    LRTextParagraph *copies = nullptr;
    try {
        for (LRTextParagraph *q = p;; q = q->next()) {
            (new LRTextParagraph(*q))->appendTo(&copies);
            if (q == last)
                break;
        }
    } catch (const std::bad_alloc &) {
        deleteParagraphs(copies);
        throw;
    }
    return copies;
}

// Deletes [start, end) from p on (through its line feed into the
// paragraphs after it) and inserts text at start.
void LRField::editParagraphs(LRCardContent *c, LRTextParagraph *p, uint32_t start, uint32_t end,
                             LRStringRef text)
{
    LRTextParagraph *ring = c->getParagraphs();
    uint32_t length = p->getLength();
    if (end > length) {
        // Through the end of this paragraph and its line feed, whole
        // paragraphs after it, and the head of the one the range ends in.
        p->deleteRange(start, length);
        uint32_t rest = end - length - 1;
        while (p->next() != ring && rest >= p->next()->getLength() + 1) {
            LRTextParagraph *gone = p->next();
            rest -= gone->getLength() + 1;
            delete static_cast<LRTextParagraph *>(gone->removeFrom(&ring));
        }
        if (p->next() != ring) {
            LRTextParagraph *last = p->next();
            last->deleteRange(0, rest < last->getLength() ? rest : last->getLength());
            p->joinNext();
        }
    } else if (end > start) {
        p->deleteRange(start, end);
    }
    c->setParagraphs(ring);
    if (text.length != 0) {
        p->setCaret(start);
        p->insertText(text.ptr, text.length);
    }
}

// After an edit that failed: what stands from p up to after goes, and the
// copies made before the edit take its place.
void LRField::putBackParagraphs(LRCardContent *c, LRTextParagraph *p, LRTextParagraph *after,
                                LRTextParagraph *saved)
{
    LRTextParagraph *ring = c->getParagraphs();
    if (after == p) {
        deleteParagraphs(ring);
        c->setParagraphs(saved);
        return;
    }
    bool wasHead = p == ring;
    for (LRTextParagraph *q = p; q != after;) {
        LRTextParagraph *next = q->next();
        delete static_cast<LRTextParagraph *>(q->removeFrom(&ring));
        q = next;
    }
    after->spliceBefore(saved);
    c->setParagraphs(wasHead ? saved : ring);
}

// The paragraph after the last one an edit ending at end (from p's start)
// reaches; none when it reaches the end of the text.
static LRTextParagraph *pastTouched(LRTextParagraph *ring, LRTextParagraph *p, uint32_t end)
{
    LRTextParagraph *last = lastTouched(ring, p, end);
    return last->next() == ring ? nullptr : last->next();
}

void LRField::replaceRange(uint32_t cardId, uint32_t start, uint32_t end, LRStringRef text,
                           bool keepUndo)
{
    setState(FS_TEXT_CHANGED, false);
    uint32_t id = contentId(cardId);
    LRCardContent *c = findCardText(id, true);
    LRTextParagraph *ring = c->getParagraphs();
    // The kept text follows the edit; anything else drops it.
    bool indexed = textIndex.holds(id, ring);
    if (!indexed) {
        bool current = layoutCurrent;
        textChanged();
        layoutCurrent = current;
    }
    if (!keepUndo)
        clearTextUndo();
    bool showing = openCount != 0 && c == contents && shown != nullptr;
    if (showing && LRfoundfield == this)
        clearFound();
    // The selection goes; the focus comes back after the change.
    if (showing && LRfieldmouse.linkField == this)
        LRfieldmouse.forgetLink();
    // What shows beside the text, so that the edit draws only what it
    // changed; a field showing no caret or selection loses its empty one
    // without a redraw.
    LRShownState before = showing ? shownState() : LRShownState();
    if (showing && focusParagraph != nullptr) {
        bool quiet = !before.marked && !getStateBit(FS_NO_REDRAW);
        setState(FS_NO_REDRAW, quiet || getStateBit(FS_NO_REDRAW));
        clearSelection(false, false);
        if (quiet)
            setState(FS_NO_REDRAW, false);
        focusParagraph = nullptr;
    }
    if (end < start)
        end = start;
    size_t first = 0, last = 0;
    LRTextParagraph *p, *stop;
    if (indexed) {
        uint32_t absoluteEnd = end;
        first = textIndex.paragraphAt(start);
        p = textIndex.paragraph(first);
        uint32_t base = textIndex.startOf(first);
        if (start - base >= p->getLength() + 1) {
            start = end = p->getLength(); // past the end of the text
        } else {
            start -= base;
            end -= base;
        }
        last = std::max(first, textIndex.paragraphAt(absoluteEnd));
        stop = last + 1 < textIndex.count() ? textIndex.paragraph(last + 1) : nullptr;
    } else {
        p = findParagraph(ring, start, end);
        stop = pastTouched(ring, p, end);
    }
    // What the paragraphs the edit replaces took of the layout.
    LRLineExtents replaced;
    int32_t replacedHeight = 0;
    if (showing) {
        LRTextParagraph *q = p;
        do {
            replaced.add(q);
            replacedHeight += q->getHeight(fixedLineHeight);
            q = q->next();
        } while (q != stop && q != ring);
    }
    // An edit that cannot get its memory leaves the text as it was: within
    // one paragraph the room is taken first; an edit over paragraphs or
    // making new ones copies the paragraphs it touches first and puts them
    // back when it fails.
    LRTextParagraph *after = nullptr, *saved = nullptr;
    if (end > p->getLength() || (text.length != 0 && memchr(text.ptr, '\n', text.length) != nullptr))
        saved = copyTouchedParagraphs(ring, p, end, after);
    else
        p->reserveText(size_t(p->getLength()) - (end - start) + text.length);
    try {
        editParagraphs(c, p, start, end, text);
    } catch (const std::bad_alloc &) {
        textChanged();
        if (saved != nullptr)
            putBackParagraphs(c, p, after, saved);
        if (showing)
            relayout();
        throw;
    }
    deleteParagraphs(saved);
    if (indexed) {
        try {
            textIndex.splice(first, last, p, stop, c->getParagraphs());
        } catch (const std::bad_alloc &) {
            textChanged(); // read again from the paragraphs next time
        }
    }
    if (!showing)
        return;
    bool inPlace = relayoutEdited(p, stop, replaced, replacedHeight);
    if (inPlace)
        textIndex.retop(fixedLineHeight);
    // The focus goes to the end of the text put in.
    uint32_t at = start + text.length, atEnd = at;
    focusParagraph = findParagraph(shown, at, atEnd, p);
    focusParagraph->setSelection(at, at, false, false);
    focusY = focusTop(p, first, indexed);
    firstSelected = lastSelected = nullptr;
    if (!inPlace) {
        redraw(rect, true);
        return;
    }
    int32_t top = indexed && textIndex.hasTops() ? textIndex.topOf(first) : getParagraphY(p);
    redrawEdited(before, top, replacedHeight);
}

// The top of the focus paragraph, found from p, the first paragraph of an
// edit (index first of the kept text when indexed).
int32_t LRField::focusTop(LRTextParagraph *p, size_t first, bool indexed)
{
    if (layoutPending)
        return 0; // found with the layout
    if (!indexed || !textIndex.hasTops())
        return getParagraphY(focusParagraph);
    int32_t y = textIndex.topOf(first);
    for (LRTextParagraph *q = p; q != focusParagraph; q = q->next()) {
        y += q->getHeight(fixedLineHeight);
        if (q->next() == shown)
            return getParagraphY(focusParagraph);
    }
    return y;
}

void LRField::getFormattedText(LRExecContext &ctxt)
{
    ensureLayout();
    std::string text;
    if (LRTextParagraph *ring = getParagraphs()) {
        LRTextParagraph *p = ring;
        do {
            if (p != ring)
                text += '\n';
            text += p->getFormattedText();
            p = p->next();
        } while (p != ring);
    }
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

void LRField::getHilitedLines(LRExecContext &ctxt)
{
    std::string list;
    if (LRTextParagraph *ring = isList() ? getParagraphs() : nullptr) {
        uint32_t line = 1;
        LRTextParagraph *p = ring;
        do {
            if (p->isHilited())
                list += (list.empty() ? "" : ",") + std::to_string(line);
            line++;
            p = p->next();
        } while (p != ring);
    }
    ctxt.copyText(list.data(), uint32_t(list.size()));
}

bool LRField::setHilitedLines(LRStringRef list)
{
    ensureLayout();
    LRTextParagraph *ring = getParagraphs();
    if (!isList() || ring == nullptr)
        return true;
    std::vector<uint16_t> lines;
    const char *cursor = list.ptr;
    uint32_t remaining = list.length;
    while (remaining != 0) {
        bool ok = false;
        int32_t n = scanInteger(cursor, remaining, ',', ok, false, false);
        if (!ok) {
            execFailure(E_FIELD_HILITED_LINES_BAD, 0, 0, list);
            return false;
        }
        lines.push_back(uint16_t(n));
    }
    uint16_t line = 1;
    int32_t y = 0, firstY = -1, firstHeight = 0;
    LRTextParagraph *p = ring;
    do {
        bool on = false;
        for (uint16_t n : lines)
            on = on || n == line;
        p->setHilited(on);
        if (!lines.empty() && line == lines.front()) {
            firstY = y;
            firstHeight = p->getHeight(fixedLineHeight);
        }
        y += p->getHeight(fixedLineHeight);
        line++;
        p = p->next();
    } while (p != ring);
    // The line of the first number is scrolled into view.
    int32_t area = getTextAreaHeight() - topMargin - bottomMargin + 12;
    if (firstY >= 0 && firstY < vscroll)
        scrollTo(hscroll, firstY, false);
    else if (firstY >= 0 && firstY + firstHeight > vscroll + area)
        scrollTo(hscroll, firstY + firstHeight - area, false);
    return true;
}

uint32_t LRField::hilitedLine()
{
    LRTextParagraph *ring = getParagraphs();
    if (ring == nullptr)
        return 0;
    uint32_t line = 1;
    LRTextParagraph *p = ring;
    do {
        if (p->isHilited())
            return line;
        line++;
        p = p->next();
    } while (p != ring);
    return 0;
}

// Without a hilited line: the number of the last line.
uint32_t LRField::firstHilitedLine()
{
    uint32_t line = hilitedLine();
    LRTextParagraph *ring = getParagraphs();
    if (line != 0 || ring == nullptr)
        return line;
    LRTextParagraph *p = ring;
    do {
        line++;
        p = p->next();
    } while (p != ring);
    return line;
}
