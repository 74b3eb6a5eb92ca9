#include "fields/LRTextClipboard.h"

#include "core/LRGlobals.h"
#include "fields/LRFieldUndo.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRClipboardData.h"

namespace {

LRTextParagraph *held = nullptr;

} // namespace

void storeClipboardParagraphs(LRTextParagraph *ring, bool append, bool dropLast)
{
    if (!append) {
        if (LRclipboarddata != nullptr)
            LRclipboarddata->clear();
        clearTextUndo();
        deleteParagraphs(held);
    }
    if (dropLast && held != nullptr) {
        LRTextParagraph *last = held->previous();
        if (last == held)
            held = nullptr;
        else
            last->removeFrom(&held);
        delete last;
    }
    if (ring == nullptr)
        return;
    LRTextParagraph *p = ring;
    do {
        p->setField(nullptr);
        p = p->next();
    } while (p != ring);
    if (held == nullptr)
        held = ring;
    else
        held->previous()->spliceAfter(ring);
}

const LRTextParagraph *clipboardParagraphs()
{
    return held;
}

void clearClipboardParagraphs()
{
    deleteParagraphs(held);
}
