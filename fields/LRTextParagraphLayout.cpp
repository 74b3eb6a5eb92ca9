// Laying a paragraph out into lines, word-wrapped to the field's text width
// or as one line, and the measures built on its lines.
#include <algorithm>

#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRTextAttributes.h"

// Wraps in one pass over the ring of runs: fresh gathers runs until fitRuns() ends the line, then
// complete() stores it. Old lines are kept and overwritten in order, so adopt() still has the
// earlier layout's line when it takes the new one.
void LRTextParagraph::layout(LRFontMetrics *fieldFont)
{
    LRTextRun *head = getRuns();
    // The indent narrows the first line only. With text width 200, margin 10 and indent 20, full
    // is 190, so the first line gets 170 and later ones 190. Both widths are held to at least 1.
    int32_t full = 1, indent = 0;
    if (field != nullptr) {
        full = std::max(field->getTextWidth() - field->getMarginWidth(), int32_t(1));
        indent = field->getFirstIndent();
    }
    int32_t available = std::max(full - indent, int32_t(1));
    size_t used = 0;
    LRTextLine fresh(this);
    // A line beyond the old count is new and marked dirty here; for an old line that is left to
    // adopt(). The loop goes on filling fresh after either branch, and the width returns to full
    // because the indent is used up.
    auto complete = [&]() {
        if (used < lines.size()) {
            lines[used].adopt(fresh);
        } else {
            lines.push_back(fresh);
            lines.back().markDirty();
            fresh = LRTextLine(this);
        }
        used++;
        available = full;
    };
    LRTextRun *run = head;
    run->clearWidth();
    while (true) {
        bool split = false;
        bool added = fresh.fitRuns(run, available, fieldFont, split);
        bool lastRun = false;
        // When nothing was added, the line is closed and the same run is offered to the next line.
        // The end of the ring is tested before run moves on, since the last run's next() is head.
        if (added) {
            lastRun = run->next() == head;
            run = run->next();
        }
        if (!added || split)
            complete();
        if (lastRun)
            break;
        run->clearWidth();
    }
    if (fresh.getFirstRun() != nullptr)
        complete();
    // Drops lines left from a longer layout, but keeps at least one.
    lines.resize(std::max(used, size_t(1)), LRTextLine(this));
    noteLayout();
}

void LRTextParagraph::noteLayout()
{
    laidOut.lines = uint32_t(lines.size());
    laidOut.height = getHeight(0);
    getLineExtents(laidOut.widest, laidOut.ascent, laidOut.descent);
}

void LRTextParagraph::layoutNoWrap(LRFontMetrics *fieldFont)
{
    // Read first, because the old line is replaced below.
    int32_t oldWidth = lines.empty() ? 0 : lines[0].getWidth();
    removeEmptyRuns();
    mergeRuns();
    LRTextRun *head = getRuns();
    if (lines.empty())
        lines.emplace_back(this);
    lines.resize(1, LRTextLine(this));
    LRTextRun *r = head;
    do {
        r->clearWidth();
        r = r->next();
    } while (r != head);
    LRTextLine fresh(this);
    fresh.fitAll(head, fieldFont);
    // The old width counts too: a line that shrinks from 80 to 0 must still be marked dirty. The
    // maximum is taken before fresh overwrites the line and its pending dirty width.
    int32_t dirty = std::max({oldWidth, fresh.getWidth(), lines[0].getDirtyWidth()});
    lines[0] = fresh;
    if (dirty != 0)
        lines[0].markDirty();
    noteLayout();
}

size_t LRTextParagraph::lineIndexAt(uint32_t offset) const
{
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i].getStart() <= offset && offset < lines[i].getEnd())
            return i;
    return lines.empty() ? 0 : lines.size() - 1;
}

// The offsets may come in either order, and both end lines are included.
void LRTextParagraph::markDirty(uint32_t from, uint32_t to)
{
    if (lines.empty() || from == LR_NO_OFFSET || to == LR_NO_OFFSET)
        return;
    size_t first = lineIndexAt(std::min(from, to)), last = lineIndexAt(std::max(from, to));
    for (size_t i = first; i <= last; i++)
        lines[i].markDirty();
}

void LRTextParagraph::clearDirty()
{
    for (LRTextLine &line : lines)
        line.clearDirty();
}

// A line wider than the text shifts left of it: width 230 in 200 gives -15 when centred and -30
// when right aligned. The first indent counts only in the default case.
int32_t LRTextParagraph::lineShift(size_t line, uint32_t alignment, int32_t textWidth) const
{
    int32_t width = line < lines.size() ? lines[line].getWidth() : 0;
    switch (alignment & TA_MASK) {
    case TA_CENTER:
        return (textWidth - width) >> 1;
    case TA_RIGHT:
        return textWidth - width;
    default:
        return line == 0 && field != nullptr ? field->getFirstIndent() : 0;
    }
}

LRRect LRTextParagraph::getDirtyRect(uint32_t alignment, int32_t fixedHeight) const
{
    int32_t top = 0, firstTop = -1, bottom = 0, widest = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        int32_t height = fixedHeight != 0 ? fixedHeight : lines[i].getHeight();
        if (lines[i].getDirtyWidth() != 0) {
            int32_t w = lines[i].getDirtyWidth();
            if (i == 0 && field != nullptr)
                w += field->getFirstIndent();
            if (firstTop < 0)
                firstTop = top;
            bottom = top + height;
            widest = std::max(widest, w);
        }
        top += height;
    }
    if (firstTop < 0)
        return LRRect{0, 0, 0, 0};
    int32_t textWidth = field != nullptr ? field->getTextWidth() : 0;
    int32_t x = 0;
    if ((alignment & TA_MASK) == TA_CENTER)
        x = (textWidth - widest) >> 1;
    else if ((alignment & TA_MASK) == TA_RIGHT)
        x = textWidth - widest;
    return LRRect{int16_t(x), int16_t(firstTop), uint16_t(std::min(widest, 0xFFFF)),
                  uint16_t(std::min(bottom - firstTop, 0xFFFF))};
}

int32_t LRTextParagraph::getHeight(int32_t fixedHeight) const
{
    int32_t height = 0;
    for (const LRTextLine &line : lines)
        height += fixedHeight != 0 ? fixedHeight : line.getHeight();
    return height;
}

void LRTextParagraph::getLineExtents(int32_t &widest, int32_t &ascent, int32_t &descent) const
{
    widest = ascent = descent = 0;
    for (const LRTextLine &line : lines) {
        widest = std::max(widest, line.getWidth());
        ascent = std::max(ascent, line.getAscent());
        descent = std::max(descent, line.getDescent());
    }
}

int32_t LRTextParagraph::getWidestLine() const
{
    int32_t widest, ascent, descent;
    getLineExtents(widest, ascent, descent);
    return widest;
}

std::string LRTextParagraph::getFormattedText() const
{
    std::string formatted = text;
    for (size_t i = 0; i + 1 < lines.size(); i++) {
        uint32_t end = lines[i].getEnd();
        if (end > 0 && end <= formatted.size())
            formatted[end - 1] = '\n';
    }
    return formatted;
}

bool LRTextParagraph::fitPage(int32_t fixedHeight, int32_t &remaining, size_t &line) const
{
    for (; line < lines.size(); line++) {
        int32_t height = fixedHeight != 0 ? fixedHeight : lines[line].getHeight();
        if (height > remaining)
            return false;
        remaining -= height;
    }
    return true;
}
