// What every fuzz target that makes field paragraphs checks of them: the
// runs tile the text in order, and UTF-16 runs hold whole units.
#pragma once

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
