// Editing a paragraph: inserting at the caret, deleting, splitting at the
// caret and joining with the next paragraph, copying a range, and moving
// the caret. Every operation keeps the runs tiling the text.
#include <algorithm>
#include <vector>

#include "fields/LRTextParagraph.h"

namespace {

bool endsSentence(char c)
{
    return c == '.' || c == '!' || c == '?';
}

} // namespace

// A new empty paragraph after this one, with the style at its end; made by
// splitting at the end.
static LRTextParagraph *appendEmptyAfter(LRTextParagraph *p)
{
    p->setCaret(p->getLength());
    p->splitAtCaret();
    return p->next();
}

bool LRTextParagraph::insertText(const char *bytes, uint32_t count)
{
    if (uint64_t(getLength()) + count <= LR_INSERT_LIMIT) {
        LRTextParagraph *last = this;
        insertPlain(bytes, count, last);
        return last != this;
    }
    // Too long for the paragraph: the text after the caret becomes a
    // paragraph of its own, the text goes in at the end of this paragraph
    // and of new ones as each fills, and the text after the caret joins the
    // last of them again when it fits.
    LRTextParagraph *tail = nullptr;
    if (caret < getLength()) {
        splitAtCaret();
        tail = next();
    }
    LRTextParagraph *p = this;
    bool made = false;
    while (count > 0) {
        uint32_t used = std::min(p->getLength(), LR_INSERT_LIMIT);
        if (used == LR_INSERT_LIMIT) {
            p = appendEmptyAfter(p);
            made = true;
            continue;
        }
        uint32_t take = std::min(LR_INSERT_LIMIT - used, count);
        LRTextParagraph *last = p;
        p->insertPlain(bytes, take, last);
        made = made || last != p;
        p = last;
        bytes += take;
        count -= take;
    }
    if (tail != nullptr) {
        uint32_t end = p->getLength();
        if (p->getLength() + tail->getLength() <= LR_INSERT_LIMIT && p->joinNext())
            p->setSelection(end, end, false, false);
        else
            made = true;
    }
    if (made && p != this) {
        caret = 0;
        dropSelection();
        hiliteFlags = 0;
    }
    return made;
}

void LRTextParagraph::insertPlain(const char *bytes, uint32_t count, LRTextParagraph *&last)
{
    last = this;
    caret = std::min(caret, getLength());
    // An empty run at the caret (typing in a style of its own) takes the
    // text, else the run at the caret.
    LRTextRun *run = runs;
    while (run != nullptr && !(run->getStart() == caret && run->getLength() == 0)) {
        run = run->next();
        if (run == runs)
            run = nullptr;
    }
    if (run == nullptr) {
        run = runAt(caret, true);
        if (run->getLength() != 0)
            run = runAt(caret == 0 ? LR_NO_OFFSET : caret - 1, true);
    }
    text.insert(caret, bytes, count);
    run->adjustRange(text.data(), 0, count);
    for (LRTextRun *r = run->next(); r != runs; r = r->next())
        r->adjustRange(text.data(), count, 0);
    if (!lines.empty())
        lines[lineIndexAt(caret)].markDirty();
    // Line feeds, in the units of the run that took the text, split the
    // paragraph. They are found first and split from the last, so that each
    // split moves only the line after it.
    bool wide = run->isUnicode();
    uint32_t end = caret + count, skip = wide ? 2 : 1;
    std::vector<uint32_t> feeds;
    for (uint32_t from = caret; from < end;) {
        const char *found = run->findChar(text.data() + from, end - from, '\n');
        if (found == nullptr)
            break;
        feeds.push_back(uint32_t(found - text.data()));
        from = feeds.back() + skip;
    }
    LRTextParagraph *p = this;
    for (size_t k = feeds.size(); k-- > 0;) {
        caret = feeds[k];
        splitAtCaret();
        if (p == this)
            p = next();
    }
    if (!feeds.empty()) {
        end -= feeds.back() + skip;
        if (text.capacity() > 2 * text.size() + 64)
            text.shrink_to_fit();
    }
    last = p;
    p->caret = end;
    p->selectionStart = p->selectionEnd = p->anchor = end;
    p->hiliteFlags = 0;
    if (p != this) {
        caret = 0;
        dropSelection();
        hiliteFlags = 0;
    }
}

void LRTextParagraph::deleteRange(uint32_t from, uint32_t to)
{
    if (to > getLength() || from >= to)
        return;
    // Offsets inside a UTF-16 unit move out to the unit's edges, so that
    // no run is left holding half a unit.
    from = runAt(from)->snapOffset(from);
    uint32_t snapped = runAt(to)->snapOffset(to);
    if (snapped != to)
        to = snapped + 2;
    if (from >= to)
        return;
    uint32_t removed = to - from;
    if (caret >= to)
        caret -= removed;
    else if (caret > from)
        caret = from;
    selectionStart = selectionEnd = anchor = caret;
    LRTextRun *first = runAt(from), *last = runAt(to);
    text.erase(from, removed);
    LRTextRun *kept;
    if (first == last) {
        first->adjustRange(text.data(), 0, -int64_t(removed));
        kept = first;
    } else {
        LRTextRun *r = first;
        if (first->getStart() < from) {
            first->setRange(text.data(), first->getStart(), from - first->getStart());
            r = first->next();
        }
        while (r != last) {
            LRTextRun *following = r->next();
            delete static_cast<LRTextRun *>(r->removeFrom(&runs));
            lines.clear(); // the lines held the run
            r = following;
        }
        last->setRange(text.data(), from, last->getEnd() - to);
        kept = last;
    }
    for (LRTextRun *r = kept->next(); r != runs; r = r->next())
        r->adjustRange(text.data(), -int64_t(removed), 0);
    removeEmptyRuns();
}

void LRTextParagraph::deleteSelection()
{
    if (selectionStart != selectionEnd && selectionStart != LR_NO_OFFSET &&
        selectionEnd != LR_NO_OFFSET) {
        uint32_t from = std::min(selectionStart, selectionEnd);
        uint32_t to = std::max(selectionStart, selectionEnd);
        caret = from;
        deleteRange(from, std::min(to, getLength()));
    }
    hiliteFlags = 0;
    dropSelection();
}

int LRTextParagraph::deleteAtCaret(int kind, LRTextParagraph *&removed)
{
    removed = nullptr;
    uint32_t length = getLength();
    uint32_t from = caret, to = caret;
    if (kind == DK_CHAR_BEFORE || kind == DK_WORD_BEFORE) {
        if (caret == 0)
            return -1;
        from = caret - charSizeBefore(caret);
        if (kind == DK_WORD_BEFORE) {
            while (from > 0 && isSpaceAt(from))
                from -= charSizeBefore(from);
            while (from > 0 && !isSpaceAt(from - charSizeBefore(from)))
                from -= charSizeBefore(from);
        }
    } else {
        if (caret >= length)
            return 1;
        to = caret + charSizeAt(caret);
        if (kind == DK_WORD_AFTER) {
            while (to < length && isSpaceAt(to))
                to += charSizeAt(to);
            while (to < length && !isSpaceAt(to))
                to += charSizeAt(to);
        }
    }
    removed = copyRange(from, to);
    deleteRange(from, to);
    caret = from;
    if (!lines.empty())
        lines[lineIndexAt(caret)].markDirty();
    return 0;
}

void LRTextParagraph::splitAtCaret()
{
    caret = std::min(caret, getLength());
    // A line feed at the caret lies in the run found there (an empty run
    // before it, as a split leaves at the start, holds none).
    LRTextRun *r = runAt(caret);
    uint32_t skip = 0;
    if (caret < getLength() && r->isChar(text.data() + caret, '\n'))
        skip = std::min(r->charSize(), getLength() - caret);
    uint32_t oldEnd = r->getEnd(), cut = caret + skip;
    LRTextParagraph *rest = new LRTextParagraph;
    rest->field = field;
    rest->text = text.substr(cut);
    text.resize(caret);
    LRTextRun *copy = new LRTextRun(*r);
    r->spliceAfter(copy);
    r->setRange(text.data(), r->getStart(), caret - r->getStart());
    for (LRTextRun *moving = copy; moving != runs;) {
        LRTextRun *following = moving->next();
        moving->removeFrom(&runs);
        moving->setParagraph(rest);
        if (moving == copy)
            moving->setRange(rest->text.data(), 0, oldEnd > cut ? oldEnd - cut : 0);
        else
            moving->setRange(rest->text.data(), moving->getStart() - cut, moving->getLength());
        moving->appendTo(&rest->runs);
        moving = following;
    }
    if (openCount != 0) {
        rest->openCount = 1;
        LRTextRun *q = rest->runs;
        do {
            if (!q->isOpen())
                q->open();
            q = q->next();
        } while (q != rest->runs);
    }
    spliceAfter(rest);
    lines.clear();
}

LRTextParagraph *LRTextParagraph::splitOffAtCaret()
{
    if (caret >= getLength())
        return nullptr;
    splitAtCaret();
    LRTextParagraph *rest = next();
    LRTextParagraph *head = this;
    rest->removeFrom(&head);
    return rest;
}

bool LRTextParagraph::joinNext()
{
    LRTextParagraph *following = next();
    if (following == this || getLength() + following->getLength() > LR_MAX_PARAGRAPH)
        return false;
    getRuns();
    following->getRuns();
    uint32_t joinAt = getLength();
    text += following->text;
    caret = joinAt;
    while (following->runs != nullptr) {
        LRTextRun *r = following->runs;
        r->removeFrom(&following->runs);
        r->setParagraph(this);
        r->adjustRange(text.data(), joinAt, 0);
        r->appendTo(&runs);
    }
    following->openCount = 0;
    delete following;
    removeEmptyRuns();
    lines.clear();
    return true;
}

LRTextParagraph *LRTextParagraph::copyRange(uint32_t from, uint32_t to) const
{
    LRTextParagraph *copy = new LRTextParagraph(*this);
    to = std::min(to, copy->getLength());
    from = std::min(from, to);
    if (to < copy->getLength()) {
        copy->caret = to;
        delete copy->splitOffAtCaret();
    }
    if (from > 0) {
        copy->caret = from;
        LRTextParagraph *rest = copy->splitOffAtCaret();
        delete copy;
        copy = rest != nullptr ? rest : new LRTextParagraph;
        copy->field = field;
    }
    copy->caret = 0;
    return copy;
}

LRTextParagraph *LRTextParagraph::copySelection() const
{
    uint32_t start, end;
    getSelection(start, end);
    return copyRange(start, end);
}

int LRTextParagraph::moveCaret(int action)
{
    uint32_t length = getLength();
    caret = std::min(caret, length);
    uint32_t before = caret;
    switch (action) {
    case CM_CHAR_LEFT:
    case CM_WORD_LEFT:
        if (caret == 0)
            return CM_CHAR_LEFT;
        caret -= charSizeBefore(caret);
        if (action == CM_WORD_LEFT) {
            while (caret > 0 && isSpaceAt(caret))
                caret -= charSizeBefore(caret);
            while (caret > 0 && !isSpaceAt(caret - charSizeBefore(caret)))
                caret -= charSizeBefore(caret);
        }
        return 0;
    case CM_CHAR_RIGHT:
    case CM_WORD_RIGHT:
        if (caret >= length)
            return CM_CHAR_RIGHT;
        caret += charSizeAt(caret);
        if (action == CM_WORD_RIGHT) {
            while (caret < length && isSpaceAt(caret))
                caret += charSizeAt(caret);
            while (caret < length && !isSpaceAt(caret))
                caret += charSizeAt(caret);
        }
        return 0;
    case CM_PARAGRAPH_START:
        if (caret == 0)
            return CM_PARAGRAPH_START;
        caret = 0;
        return 0;
    case CM_PARAGRAPH_END:
        if (caret == length)
            return CM_PARAGRAPH_END;
        caret = length;
        return 0;
    case CM_SENTENCE_LEFT:
        // To the start of this sentence, or of the one before when already
        // at a start.
        while (caret > 0 && (isSpaceAt(caret - 1) || endsSentence(text[caret - 1])))
            caret--;
        while (caret > 0 && !endsSentence(text[caret - 1]))
            caret--;
        while (caret < before && isSpaceAt(caret))
            caret++;
        return caret == before ? CM_SENTENCE_LEFT : 0;
    case CM_SENTENCE_RIGHT:
        // Past the end of this sentence and the spaces after it.
        while (caret < length && !endsSentence(text[caret]))
            caret++;
        while (caret < length && endsSentence(text[caret]))
            caret++;
        while (caret < length && isSpaceAt(caret))
            caret++;
        return caret == before ? CM_SENTENCE_RIGHT : 0;
    default:
        return 0;
    }
}
