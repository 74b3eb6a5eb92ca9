// The checks the fuzz targets over field text make of every paragraph they
// read: its runs tile its text in order, a UTF-16 run covering whole units.
#pragma once

#include <cstdint>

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
    if (covered != p->getLength())
        __builtin_trap();
}
