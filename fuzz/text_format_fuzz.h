// What the libFuzzer targets over the field text formats (HTML, RTF) share:
// arbitrary bytes are read as the format into a field's text. Every
// paragraph read must have runs tiling its text, hold no line feed in its
// single-byte runs and fit a paragraph; the text written from it must read
// back to the same text, and writing that again must give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "fuzz/ParagraphChecks.h"
#include "stacks/LRStack.h"

namespace textfuzz {

inline void checkRing(LRTextParagraph *ring)
{
    if (ring == nullptr)
        __builtin_trap();
    LRTextParagraph *p = ring;
    do {
        if (p->getLength() > LR_MAX_PARAGRAPH)
            __builtin_trap();
        checkTiling(p);
        LRTextRun *head = p->getRuns(), *r = head;
        do {
            if (!r->isUnicode() && p->getText().substr(r->getStart(), r->getLength()).find('\n') !=
                                       std::string_view::npos)
                __builtin_trap();
            r = r->next();
        } while (r != head);
        p = p->next();
    } while (p != ring);
}

inline std::string texts(LRTextParagraph *ring)
{
    std::string all;
    LRTextParagraph *p = ring;
    do {
        all.append(p->getText());
        all += '\n';
        p = p->next();
    } while (p != ring);
    return all;
}

} // namespace textfuzz

// The check of one input through a field's reader and writer of a format.
using LRImporter = LRTextParagraph *(LRField::*)(LRStringRef);
using LRExporter = int (LRField::*)(std::string &, LRTextParagraph *, LRTextParagraph *);

inline int fuzzTextFormat(const uint8_t *data, size_t size, LRImporter importText,
                          LRExporter exportText)
{
    if (size > (1u << 20))
        return 0;
    static bool started = false;
    static LRStack *stack = nullptr;
    if (!started) {
        const uint16_t one = 1;
        LRswapbytes = *reinterpret_cast<const uint8_t *>(&one);
        LRdisplay = new LRDisplay;
        // Runs tell their fonts apart by the stack's font table.
        stack = new LRStack;
        started = true;
    }
    LRField field;
    field.setOwner(stack);
    LRStringRef input(reinterpret_cast<const char *>(data), uint32_t(size));
    LRTextParagraph *ring = (field.*importText)(input);
    textfuzz::checkRing(ring);
    std::string once;
    (field.*exportText)(once, ring, ring->previous());
    LRTextParagraph *again = (field.*importText)(LRStringRef(once));
    textfuzz::checkRing(again);
    std::string twice;
    (field.*exportText)(twice, again, again->previous());
    if (textfuzz::texts(again) != textfuzz::texts(ring) || twice != once)
        __builtin_trap();
    deleteParagraphs(ring);
    deleteParagraphs(again);
    return 0;
}
