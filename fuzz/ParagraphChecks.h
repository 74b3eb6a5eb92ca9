// What every fuzz target that makes field paragraphs checks of them: the
// runs tile the text in order, and UTF-16 runs hold whole units; and the
// round of layout, hit tests and edits a paragraph read is put through.
#pragma once

#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"

inline void checkTiling(LRTextParagraph *p)
{
    LRTextRun *head = p->getRuns(), *r = head;
    uint32_t covered = 0;
    do {
        if (r->getStart() != covered || (r->isUnicode() && (r->getLength() & 1) != 0))
            __builtin_trap();
        covered = r->getEnd();
        r = r->next();
    } while (r != head);
    if (covered != p->getLength() || p->getLength() > LR_MAX_PARAGRAPH)
        __builtin_trap();
}

inline void exercise(LRTextParagraph *p, LRField *field)
{
    LRFontMetrics *font = field->getTextFont();
    p->open();
    p->layout(font);
    uint32_t start = 0, end = 0;
    p->getOffsetAtPoint(37, 5, 0, 0, start, end, font, true, false);
    p->selectAtPoint(50, 3, 0, 0, false, true, false, 0, true, true, false, font);
    p->getCaretRect(LR_NO_OFFSET, 0, 0, font);
    p->setCaret(p->getLength() / 2);
    p->insertText("a b\n", 4);
    LRTextParagraph *removed = nullptr;
    p->layout(font);
    p->setCaret(p->getLength());
    p->deleteAtCaret(2, removed);
    delete removed;
    p->deleteRange(0, p->getLength() / 2);
    p->getCaretRect(LR_NO_OFFSET, 0, 0, font);
    p->mergeRuns();
    p->markDirty(0, p->getLength());
    p->moveCaret(20);
    p->layoutNoWrap(font);
    p->close();
}
