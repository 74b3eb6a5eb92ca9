// One laid-out line of a paragraph: a sequence of whole runs, from a first
// to a last run, with its width, ascent and descent and the width still to
// be redrawn (0 when clean).
#pragma once

#include <cstdint>
#include <string>

class LRDisplay;
class LRTextParagraph;
class LRTextRun;
struct LRFontMetrics;

class LRTextLine {
public:
    explicit LRTextLine(LRTextParagraph *owner = nullptr) : paragraph(owner) {}

    // Adds the run, or finds the break; true when the caller goes on with
    // the next run, false when the line is complete.
    bool fitRuns(LRTextRun *&run, int32_t available, LRFontMetrics *fieldFont, bool &split);
    // All runs of the ring from its head.
    void fitAll(LRTextRun *head, LRFontMetrics *fieldFont);
    // Takes over a freshly fitted line, marking itself dirty when it changed.
    void adopt(LRTextLine &fresh);
    void addMetrics(LRTextRun *run, LRFontMetrics *fieldFont);

    LRTextRun *getFirstRun() const { return firstRun; }
    LRTextRun *getLastRun() const { return lastRun; }
    uint32_t getStart() const;
    uint32_t getEnd() const;
    int32_t getWidth() const { return width; }
    int32_t getAscent() const { return ascent; }
    int32_t getDescent() const { return descent; }
    int32_t getHeight() const { return ascent + descent; }
    int32_t getDirtyWidth() const { return dirtyWidth; }
    void clearDirty() { dirtyWidth = 0; }
    void markDirty() { dirtyWidth = width > 0 ? width : 1; }

    int32_t getXOfOffset(uint32_t offset, LRFontMetrics *fieldFont) const;
    uint32_t getOffsetAtX(int32_t x, bool exact, LRFontMetrics *fieldFont) const;
    // Draws the runs from x on the baseline; the x after the line.
    int32_t draw(LRDisplay *display, int32_t x, int32_t baseline, uint32_t selectionStart,
                 uint32_t selectionEnd, const char *text, const std::string &fieldFontName,
                 uint16_t fieldFontSize, uint16_t fieldFontStyle, LRFontMetrics *fieldFont) const;

private:
    void add(LRTextRun *run, LRFontMetrics *fieldFont);

    LRTextParagraph *paragraph;
    LRTextRun *firstRun = nullptr;
    LRTextRun *lastRun = nullptr;
    int32_t width = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t dirtyWidth = 0;
};
