/*
 * Lays runs out as one line, converts between x positions and byte offsets in it, and draws it. A
 * line is filled by fitRuns run by run or by fitAll at once, and adopt then moves such a fresh
 * line into a kept one, noting in dirtyWidth how much has to be redrawn. The line owns no runs: it
 * points at a first and a last run of a ring, so walks stop at lastRun and not at null. A run is
 * measured with its x in the line, which makes the order of summing matter.
 */
#include "fields/LRTextLine.h"

#include <algorithm>
#include <string>

#include "core/LRGlobals.h"
#include "fields/LRTextRun.h"

uint32_t LRTextLine::getStart() const
{
    return firstRun != nullptr ? firstRun->getStart() : 0;
}

uint32_t LRTextLine::getEnd() const
{
    return lastRun != nullptr ? lastRun->getEnd() : 0;
}

void LRTextLine::addMetrics(LRTextRun *run, LRFontMetrics *fieldFont)
{
    ascent = std::max(ascent, run->getAscent(fieldFont));
    descent = std::max(descent, run->getDescent(fieldFont));
}

void LRTextLine::add(LRTextRun *run, LRFontMetrics *fieldFont)
{
    if (firstRun == nullptr)
        firstRun = run;
    width += run->getWidth(LRdisplay, width, fieldFont);
    lastRun = run;
    addMetrics(run, fieldFont);
    dirtyWidth = width > 0 ? width : 1;
}

// Splitting goes through fitWidth, which reports in split that it shortened a run. When true comes
// back with split set, the run was added in its shortened form.
bool LRTextLine::fitRuns(LRTextRun *&run, int32_t available, LRFontMetrics *fieldFont, bool &split)
{
    split = false;
    // The first run of a line has to go on it even if too wide, or the layout would never advance.
    bool force = firstRun == nullptr;
    if (force || run->getLength() == 0) {
        if (!force || width + run->getWidth(LRdisplay, width, fieldFont) <= available)
            add(run, fieldFont);
        else if (run->fitWidth(width, available - width, true, fieldFont, split))
            add(run, fieldFont);
        return true;
    }
    // A run that does not fit whole may still contribute its front part, if fitWidth finds a break
    // in it.
    if (width < available &&
        (width + run->getWidth(LRdisplay, width, fieldFont) <= available ||
         run->fitWidth(width, available - width, false, fieldFont, split))) {
        add(run, fieldFont);
        return true;
    }
    // The break lies among the runs already on the line, from the last back.
    int32_t position = width;
    for (LRTextRun *q = lastRun;; q = q->previous()) {
        int32_t qStart = position - q->getWidth(LRdisplay, width, fieldFont);
        position = qStart;
        int32_t qWidth = q->getWidth(LRdisplay, qStart, fieldFont);
        bool shortened = false;
        // Asking for one pixel less than the run's own width forces a break before its end: a run
        // 50 wide is fitted into 49.
        if (q->fitWidth(qStart, qWidth - 1, false, fieldFont, shortened)) {
            if (shortened) {
                lastRun = q;
                width = qStart + q->getWidth(LRdisplay, qStart, fieldFont);
                // The caller resumes with the run after the shortened one, so the runs behind it
                // are laid out again on the next line.
                run = q->next();
                split = true;
            }
            return false;
        }
        if (q == firstRun)
            break;
    }
    add(run, fieldFont); // no break anywhere: the line overflows
    return true;
}

void LRTextLine::fitAll(LRTextRun *head, LRFontMetrics *fieldFont)
{
    firstRun = lastRun = nullptr;
    width = ascent = descent = 0;
    LRTextRun *r = head;
    do {
        if (firstRun == nullptr)
            firstRun = r;
        width += r->getWidth(LRdisplay, width, fieldFont);
        lastRun = r;
        addMetrics(r, fieldFont);
        r = r->next();
    } while (r != head);
}

void LRTextLine::adopt(LRTextLine &fresh)
{
    if (firstRun != fresh.firstRun || lastRun != fresh.lastRun || width != fresh.width) {
        // The wider of both widths is redrawn, so a line shrinking from 120 to 80 also erases its
        // old tail.
        dirtyWidth = std::max({width, fresh.width, int32_t(1)});
        firstRun = fresh.firstRun;
        lastRun = fresh.lastRun;
        width = fresh.width;
    }
    ascent = fresh.ascent;
    descent = fresh.descent;
    fresh.firstRun = fresh.lastRun = nullptr;
    fresh.width = fresh.ascent = fresh.descent = fresh.dirtyWidth = 0;
}

int32_t LRTextLine::getXOfOffset(uint32_t offset, LRFontMetrics *fieldFont) const
{
    int32_t x = 0;
    for (LRTextRun *r = firstRun; r != nullptr; r = r->next()) {
        // An offset on the boundary of two runs is measured in the earlier one, and the last run
        // takes whatever lies beyond.
        if (r->getEnd() >= offset || r == lastRun)
            return x + r->measureTo(x, offset, fieldFont);
        x += r->getWidth(LRdisplay, x, fieldFont);
    }
    return x;
}

uint32_t LRTextLine::getOffsetAtX(int32_t x, bool exact, LRFontMetrics *fieldFont) const
{
    int32_t runX = 0;
    for (LRTextRun *r = firstRun; r != nullptr; r = r->next()) {
        int32_t w = r->getWidth(LRdisplay, runX, fieldFont);
        if (w >= x - runX || r == lastRun)
            return r->getOffsetAtX(runX, x - runX, exact, r == lastRun, fieldFont);
        runX += w;
    }
    return 0;
}

int32_t LRTextLine::draw(LRDisplay *display, int32_t x, int32_t baseline, uint32_t selectionStart,
                         uint32_t selectionEnd, const char *text, const std::string &fieldFontName,
                         uint16_t fieldFontSize, uint16_t fieldFontStyle,
                         LRFontMetrics *fieldFont) const
{
    int32_t xInLine = 0;
    for (LRTextRun *r = firstRun; r != nullptr; r = r->next()) {
        r->draw(display, x + xInLine, xInLine, baseline, selectionStart, selectionEnd, text,
                fieldFontName, fieldFontSize, fieldFontStyle, fieldFont);
        xInLine += r->getWidth(display, xInLine, fieldFont);
        if (r == lastRun)
            break;
    }
    return x + xInLine;
}
