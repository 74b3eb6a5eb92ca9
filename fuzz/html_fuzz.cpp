// libFuzzer entry point: reads arbitrary bytes as the htmlText of a field's
// text. Every paragraph read must have runs tiling its text and fit a
// paragraph; the text written from it must read back to the same text,
// and writing that again must give the same HTML. Built only with
// -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "stacks/LRStack.h"

namespace {

void checkRing(LRTextParagraph *ring)
{
    if (ring == nullptr)
        __builtin_trap();
    LRTextParagraph *p = ring;
    do {
        if (p->getLength() > LR_MAX_PARAGRAPH)
            __builtin_trap();
        LRTextRun *head = p->getRuns(), *r = head;
        uint32_t covered = 0;
        do {
            if (r->getStart() != covered || (r->isUnicode() && (r->getLength() & 1) != 0))
                __builtin_trap();
            if (!r->isUnicode() && p->getText().substr(r->getStart(), r->getLength()).find('\n') !=
                                       std::string_view::npos)
                __builtin_trap();
            covered = r->getEnd();
            r = r->next();
        } while (r != head);
        if (covered != p->getLength())
            __builtin_trap();
        p = p->next();
    } while (p != ring);
}

std::string texts(LRTextParagraph *ring)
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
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
    LRTextParagraph *ring = field.importHTML(input);
    checkRing(ring);
    std::string once;
    field.exportHTML(once, ring, ring->previous());
    LRTextParagraph *again = field.importHTML(LRStringRef(once));
    checkRing(again);
    std::string twice;
    field.exportHTML(twice, again, again->previous());
    if (texts(again) != texts(ring) || twice != once)
        __builtin_trap();
    deleteParagraphs(ring);
    deleteParagraphs(again);
    return 0;
}
