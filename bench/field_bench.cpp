// Times a field of the engine over 5 MB of text (100,000 lines of 50
// bytes) with the real fonts of the screen display: putting the text into
// the open field, getting line 50,000 of it, and scrolling to the end with
// a redraw into a pixmap. Prints the seconds of each, best of three.
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/BestSeconds.h"
#include "bench/field_sample.h"
#include "core/LRGlobals.h"
#include "display/mac/LRMacDisplay.h"
#include "fields/LRField.h"
#include "objects/LRDispatch.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRStack.h"

int main()
{
    LRdispatcher = new LRDispatch;
    LRStack *stack = new LRStack;
    stack->setOwner(LRdispatcher);
    LRCard *card = new LRCard;
    stack->appendCard(card);
    LRdispatcher->appendStack(stack);
    LRMacDisplay *display = new LRMacDisplay;
    LRdisplay = display;
    card->setId(stack->newId());
    LRField *field = new LRField;
    field->setId(stack->newId());
    field->setOwner(card);
    field->setRect(LRRect{0, 0, 600, 400});
    field->open();
    LRDrawable *pixmap = display->createPixmap(600, 400, 32);
    display->setDrawTarget(pixmap, 0);

    std::string text = fieldSampleText();
    double put = bestSeconds([&] { field->setText(0, LRStringRef(text.data(), uint32_t(text.size()))); });
    std::string line;
    double get = bestSeconds([&] {
        LRExecContext ctxt;
        field->getText(0, ctxt);
        const char *p = ctxt.text.ptr, *end = p + ctxt.text.length;
        for (int i = 1; i < kFieldSampleLine && p != nullptr; i++) {
            p = static_cast<const char *>(memchr(p, '\n', size_t(end - p)));
            p = p != nullptr ? p + 1 : nullptr;
        }
        const char *stop = p != nullptr ? static_cast<const char *>(memchr(p, '\n', size_t(end - p))) : nullptr;
        line.assign(p != nullptr ? p : "", p != nullptr ? size_t((stop != nullptr ? stop : end) - p) : 0);
    });
    double scroll = bestSeconds([&] {
        field->scrollTo(0, 0, false);
        field->scrollTo(0, field->getTextHeight(), false);
        field->draw(display, field->getRect());
    });
    printf("put %.6f\nget %.6f %zu\nscroll %.6f %d\n", put, get, line.size(), scroll,
           int(field->getVScroll()));
    display->resetDrawTarget();
    display->destroyPixmap(pixmap);
    field->close();
    delete field;
    return 0;
}
