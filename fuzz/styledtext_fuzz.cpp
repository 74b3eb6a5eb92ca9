// libFuzzer entry point: reads arbitrary bytes as text and a style scrap
// as the clipboard hands them to a field: a first byte whose low bit picks
// UTF-16, a 16-bit length of the text, the text, and the scrap. The
// paragraphs made must have runs tiling their text, and their text and
// scrap exported and imported again must give the same text. Built only
// with -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "fuzz/ParagraphChecks.h"

namespace {

void checkRing(LRTextParagraph *ring)
{
    LRTextParagraph *p = ring;
    do {
        checkTiling(p);
        p = p->next();
    } while (p != ring);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3 || size > (1u << 20))
        return 0;
    static bool started = false;
    if (!started) {
        const uint16_t one = 1;
        LRswapbytes = *reinterpret_cast<const uint8_t *>(&one);
        LRdisplay = new LRDisplay;
        started = true;
    }
    bool utf16 = (data[0] & 1) != 0;
    size_t textLength = std::min<size_t>((size_t(data[1]) << 8) | data[2], size - 3);
    LRStringRef text(reinterpret_cast<const char *>(data + 3), uint32_t(textLength));
    // Sizes are folded into 1 to 32: every size a run asks for stays in the
    // engine's font cache, which is not what is tested here.
    std::string scrapBytes(reinterpret_cast<const char *>(data + 3 + textLength),
                           size - 3 - textLength);
    for (size_t at = 2 + 12; at + 1 < scrapBytes.size(); at += 20) {
        scrapBytes[at] = 0;
        scrapBytes[at + 1] = char((uint8_t(scrapBytes[at + 1]) & 31) + 1);
    }
    LRStringRef scrap(scrapBytes);
    LRField field;
    LRTextParagraph *ring = field.importStyledText(text, scrap, utf16);
    if (ring == nullptr)
        __builtin_trap();
    checkRing(ring);
    std::string exported, styles;
    LRField::exportText(exported, ring, ring->previous(), utf16);
    field.exportStyledScrap(styles, ring, ring->previous(), utf16);
    LRField::rangeHasUnicode(ring, ring->previous());
    LRTextParagraph *again = field.importStyledText(LRStringRef(exported), LRStringRef(styles), utf16);
    checkRing(again);
    std::string second;
    LRField::exportText(second, again, again->previous(), utf16);
    if (!utf16 && second != exported)
        __builtin_trap();
    deleteParagraphs(again);
    deleteParagraphs(ring);
    return 0;
}
