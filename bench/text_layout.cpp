// Times the field text model through a display that measures every byte as
// 12 pixels wide: word-wrapped layout of 10,000 paragraphs of 500 bytes
// (5 MB, 100,000 lines at 600 pixels), and typing one character at the
// middle of a 1 MB paragraph set 10,000 times, laying the paragraph out
// again after each. Prints seconds, lines and the microseconds per insert.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/text_sample.h"
#include <vector>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"

namespace {

class FixedWidthDisplay : public LRDisplay {
public:
    int32_t textWidth(LRFontMetrics *, const char *, uint32_t length) override
    {
        return int32_t(length) * 12;
    }
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<LRTextParagraph *> makeSet(LRField &field, size_t count)
{
    std::vector<LRTextParagraph *> set;
    for (size_t i = 0; i < count; i++) {
        auto *p = new LRTextParagraph;
        p->setField(&field);
        p->setText(sampleParagraph(unsigned(i)));
        p->open();
        set.push_back(p);
    }
    return set;
}

} // namespace

int main()
{
    LRdisplay = new FixedWidthDisplay;
    LRField field;
    field.setTextLayout(600, 0, 0, 0, 0);
    LRFontMetrics *font = field.getTextFont();

    std::vector<LRTextParagraph *> set = makeSet(field, 10000);
    auto start = std::chrono::steady_clock::now();
    size_t lines = 0;
    for (LRTextParagraph *p : set) {
        p->layout(font);
        lines += p->getLineCount();
    }
    double layoutSeconds = secondsSince(start);
    for (LRTextParagraph *p : set)
        delete p;

    set = makeSet(field, 2000); // 1 MB
    for (LRTextParagraph *p : set)
        p->layout(font);
    LRTextParagraph *middle = set[set.size() / 2];
    middle->setCaret(middle->getLength() / 2);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10000; i++) {
        middle->insertText("x", 1);
        middle->layout(font);
    }
    double insertSeconds = secondsSince(start);
    for (LRTextParagraph *p : set)
        delete p;
    printf("layout %.3f %zu\ninsert %.3f %.1f\n", layoutSeconds, lines, insertSeconds,
           insertSeconds * 1e6 / 10000);
    return 0;
}
