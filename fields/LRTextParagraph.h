// One paragraph of a field's text, a node of the paragraph ring: its bytes
// (never a line feed), the ring of styled runs tiling them, its laid-out
// lines while the field is open, and its share of the field's selection.
// Offsets are byte offsets into its text. The stored form keeps the length
// in 16 bits, so a paragraph holds at most LR_MAX_PARAGRAPH bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/LRListNode.h"
#include "core/LRRect.h"
#include "fields/LRTextLine.h"
#include "fields/LRTextRun.h"

class LRDisplay;
class LRField;
class LRStack;
struct LRStream;

// The record tag of a paragraph in stack files.
constexpr uint8_t LR_PARAGRAPH_TAG = 12;
// The longest paragraph: its stored length is length + 1 in 16 bits.
constexpr uint32_t LR_MAX_PARAGRAPH = 65534;
// Inserting keeps a paragraph at or below this many bytes.
constexpr uint32_t LR_INSERT_LIMIT = 65501;

// The hilite flags.
enum : uint16_t {
    PH_CONTINUES_BEFORE = 1,
    PH_CONTINUES_AFTER = 2,
};

// Caret moves (the field's key actions) and what they answer.
enum : int {
    CM_CHAR_LEFT = 17,
    CM_WORD_LEFT = 18,
    CM_CHAR_RIGHT = 19,
    CM_WORD_RIGHT = 20,
    CM_SENTENCE_LEFT = 28,
    CM_PARAGRAPH_START = 29,
    CM_SENTENCE_RIGHT = 32,
    CM_PARAGRAPH_END = 33,
};

// What deleteAtCaret removes.
enum : int {
    DK_CHAR_BEFORE = 1,
    DK_WORD_BEFORE = 2,
    DK_CHAR_AFTER = 3,
    DK_WORD_AFTER = 4,
};

class LRTextParagraph : public LRListNode {
public:
    LRTextParagraph() = default;
    // The field, text and runs; no lines, caret 0, no selection.
    LRTextParagraph(const LRTextParagraph &other);
    ~LRTextParagraph() override;

    LRTextParagraph *next() const { return static_cast<LRTextParagraph *>(getNext()); }
    LRTextParagraph *previous() const { return static_cast<LRTextParagraph *>(getPrevious()); }
    void setField(LRField *owner) { field = owner; }
    LRField *getField() const { return field; }
    bool isOpen() const { return openCount != 0; }
    void open();
    void close();

    // The record after its tag, and the record with its tag; the stream
    // status. Reading checks every run against the text; saving answers 2
    // for a paragraph its 16-bit length cannot hold.
    int load(LRStream *stream, const char *version);
    int save(LRStream *stream);
    void remapFonts(LRStack *oldStack);

    // ---- Text ----
    uint32_t getLength() const { return uint32_t(text.size()); }
    // Room for the text to grow to size bytes without another allocation
    // (growing by doubling, so that edits one after another stay cheap).
    void reserveText(size_t size)
    {
        if (size > text.capacity())
            text.reserve(std::max(size, 2 * text.capacity()));
    }
    std::string_view getText() const { return text; }
    // The bytes the text holds room for.
    size_t textCapacity() const { return text.capacity(); }
    // Takes the text with one plain run over it (open in an open paragraph).
    void setText(std::string newText);
    void setText(const char *bytes, uint32_t count) { setText(std::string(bytes, count)); }
    void makeDefaultRun();
    // The importers' form: the text replaces the old one and the last run
    // is stretched (or cut) to end with it.
    void replaceText(std::string newText);
    // Appends the runs as HTML (LRFieldHTML.cpp); nothing when empty.
    void exportHTML(std::string &out);
    // The text in UTF-16 (single-byte runs converted from Mac Roman), or in
    // single bytes (UTF-16 runs converted to Mac Roman).
    std::string exportText(bool toUnicode);
    uint32_t getCharCount();
    uint32_t byteOffsetOfChar(uint32_t index);
    uint32_t charIndexOfByte(uint32_t offset);
    std::string getSelectedText();
    // Tab characters before the offset (the column of a grid cell).
    uint32_t countTabsBefore(uint32_t offset) const;

    // ---- Runs ----
    LRTextRun *getRuns();
    LRTextRun *runAt(uint32_t offset, bool forTyping = false);
    void mergeRuns();
    bool removeEmptyRuns();
    void clearRuns();
    void clearLines() { lines.clear(); }
    bool hasStyles();
    void setRangeAttribute(uint32_t from, uint32_t to, int property, std::string_view fontName,
                           uint16_t size, uint16_t style, const LRColor *color,
                           std::string_view colorName, int16_t shift);
    // The attributes over [from, to): the outputs come in holding the
    // field's and leave holding the first run's that has its own; mixed
    // gets 1 font name, 2 size, 4 style, 8 colour, 0x10 shift where runs
    // differ. True when any run has its own font, colour or shift.
    bool getRangeAttributes(uint32_t from, uint32_t to, std::string &fontName, uint16_t &size,
                            uint16_t &style, LRColor &foreColor, LRColor &backColor,
                            int16_t &shift, uint16_t &mixed);
    const std::string *getLinkTextAt(uint32_t offset) { return runAt(offset)->getLinkText(); }
    const std::string *getImageSourceAt(uint32_t offset) { return runAt(offset)->getImageSource(); }
    bool isVisitedAt(uint32_t offset) { return runAt(offset)->getFlag(RF_VISITED); }
    void setVisited(uint32_t from, uint32_t to, bool on);

    // ---- Selection ----
    uint32_t getCaret() const { return caret; }
    void setCaret(uint32_t offset) { caret = offset > getLength() ? getLength() : offset; }
    uint32_t getAnchor() const { return anchor; }
    uint16_t getHiliteFlags() const { return hiliteFlags; }
    bool hasSelection() const { return selectionStart != selectionEnd || hiliteFlags != 0; }
    void getSelection(uint32_t &start, uint32_t &end) const;
    void setSelection(uint32_t start, uint32_t end, bool continuesBefore, bool continuesAfter);
    void swapAnchor() { anchor = anchor == selectionStart ? selectionEnd : selectionStart; }
    void setHilited(bool on);
    bool isHilited() const { return hiliteFlags != 0; }

    // ---- Editing ----
    // Inserts at the caret; true when new paragraphs were made (at line
    // feeds, or where the text would not fit the paragraph).
    bool insertText(const char *bytes, uint32_t count);
    void deleteRange(uint32_t from, uint32_t to);
    void deleteSelection();
    // -1 at the start (backwards), 1 at the end (forwards), else 0 with the
    // removed part in a new detached paragraph.
    int deleteAtCaret(int kind, LRTextParagraph *&removed);
    void splitAtCaret();
    LRTextParagraph *splitOffAtCaret();
    // False, changing nothing, when the joined text would be longer than a
    // paragraph holds.
    bool joinNext();
    LRTextParagraph *copyRange(uint32_t from, uint32_t to) const;
    LRTextParagraph *copySelection() const;
    int moveCaret(int action);

    // ---- Layout ----
    void layout(LRFontMetrics *fieldFont);
    void layoutNoWrap(LRFontMetrics *fieldFont);
    const std::vector<LRTextLine> &getLines() const { return lines; }
    size_t lineIndexAt(uint32_t offset) const;
    void markDirty(uint32_t from, uint32_t to);
    void clearDirty();
    LRRect getDirtyRect(uint32_t alignment, int32_t fixedHeight) const;
    int32_t getHeight(int32_t fixedHeight) const;
    void getLineExtents(int32_t &widest, int32_t &ascent, int32_t &descent) const;
    // What the last layout gave, kept when an edit drops the lines before
    // the next one: the number of lines, their heights summed and their
    // largest extents.
    struct LRLaidOut {
        uint32_t lines = 0;
        int32_t height = 0, widest = 0, ascent = 0, descent = 0;
    };
    const LRLaidOut &getLaidOut() const { return laidOut; }
    int32_t getLaidOutHeight(int32_t fixedHeight) const
    {
        return fixedHeight != 0 ? int32_t(laidOut.lines) * fixedHeight : laidOut.height;
    }
    int32_t getWidestLine() const;
    uint32_t getLineCount() const { return uint32_t(lines.size()); }
    std::string getFormattedText() const;
    // Whether the lines from the given one fit the remaining height; the
    // line that does not, or the count when all do.
    bool fitPage(int32_t fixedHeight, int32_t &remaining, size_t &line) const;
    // The shift of a line from the paragraph's x.
    int32_t lineShift(size_t line, uint32_t alignment, int32_t textWidth) const;

    // ---- Drawing, hit testing and caret ----
    // The text being composed by an input method, and its converted clause
    // (offsets from the composed start), are underlined.
    struct Composition {
        uint32_t start = 0, end = 0;
        uint32_t clauseStart = 0, clauseEnd = 0;
    };
    void draw(LRDisplay *display, int32_t x, int32_t y, uint32_t alignment, int32_t fixedAscent,
              int32_t fixedDescent, uint32_t foundStart, uint32_t foundEnd,
              const Composition &composed, int32_t areaLeft, int32_t areaWidth,
              const std::string &fieldFontName, uint16_t fieldFontSize, uint16_t fieldFontStyle,
              LRFontMetrics *fieldFont);
    // Relative to the paragraph; the offset LR_NO_OFFSET is the caret.
    LRRect getCaretRect(uint32_t offset, uint32_t alignment, int32_t fixedHeight,
                        LRFontMetrics *fieldFont);
    int32_t getOffsetPosition(uint32_t offset, uint32_t alignment, int32_t fixedHeight, int32_t &x,
                              int32_t &y, LRFontMetrics *fieldFont);
    int32_t getLineBottom(uint32_t offset, int32_t fixedHeight) const;
    // True when a link was hit; start and end bound what lies under the
    // point (its character, or with wantWord its word or link).
    bool getOffsetAtPoint(int32_t x, int32_t y, uint32_t alignment, int32_t fixedHeight,
                          uint32_t &start, uint32_t &end, LRFontMetrics *fieldFont, bool wantWord,
                          bool exact);
    // The bounds of the link the run lies in, over neighbouring link runs.
    uint32_t getLinkStart(LRTextRun *run) const;
    uint32_t getLinkEnd(LRTextRun *run) const;
    // The leftmost and rightmost x of the range [start, end) of the field's
    // text from this paragraph on; start and end come back reduced by the
    // paragraph and its line break, for the next paragraph.
    void getRangeExtent(int64_t &start, int64_t &end, int32_t &left, int32_t &right,
                        LRFontMetrics *fieldFont, uint32_t alignment);
    // -1 the field goes on with the previous paragraph, 1 the next, 0 done.
    int selectAtPoint(int32_t x, int32_t y, uint32_t alignment, int32_t fixedHeight, bool extend,
                      bool wordSelect, bool lineSelect, int direction, bool isFirst, bool isLast,
                      bool resetMissed, LRFontMetrics *fieldFont);

    // ---- Word boundaries over the runs ----
    bool isSpaceAt(uint32_t offset);
    bool isPunctAt(uint32_t offset);
    uint32_t charSizeAt(uint32_t offset);
    uint32_t charSizeBefore(uint32_t offset);

private:
    // The parts of selectAtPoint: a point above or below the paragraph, and
    // the word a double click selects.
    int selectAbove(bool extend, bool wordSelect, bool lineSelect, bool isFirst, bool resetMissed);
    int selectBelow(bool extend, bool wordSelect, bool lineSelect, bool isLast, bool resetMissed);
    void selectWordAtCaret();

    // The run holding the whole character at the offset, or none.
    LRTextRun *runHoldingChar(uint32_t offset);
    void insertPlain(const char *bytes, uint32_t count, LRTextParagraph *&last);
    void normaliseRuns();
    bool isWordChar(uint32_t offset) { return !isSpaceAt(offset) && !isPunctAt(offset); }
    uint32_t wordStartBefore(uint32_t offset);
    uint32_t wordEndAfter(uint32_t offset);
    size_t lineUnder(int32_t y, int32_t fixedHeight, int32_t &top) const;
    size_t lineShowing(uint32_t offset, int32_t fixedHeight, int32_t &top) const;
    void drawSelection(LRDisplay *display, const LRTextLine &line, int32_t lineX, int32_t top,
                       int32_t height, int32_t areaLeft, int32_t areaWidth,
                       LRFontMetrics *fieldFont);
    void drawComposition(LRDisplay *display, const LRTextLine &line, int32_t lineX, int32_t top,
                         int32_t height, const Composition &composed, LRFontMetrics *fieldFont);
    void dropSelection();
    // Keeps what the layout just made.
    void noteLayout();

    std::string text;
    LRField *field = nullptr;
    LRTextRun *runs = nullptr;
    std::vector<LRTextLine> lines;
    LRLaidOut laidOut;
    uint32_t caret = 0;
    uint32_t selectionStart = LR_NO_OFFSET;
    uint32_t selectionEnd = LR_NO_OFFSET;
    uint32_t anchor = LR_NO_OFFSET;
    uint32_t openCount = 0;
    uint16_t hiliteFlags = 0;
};

// Deletes every paragraph of a ring and clears the head.
void deleteParagraphs(LRTextParagraph *&head);
// A copy of every paragraph of a ring, in order.
LRTextParagraph *copyParagraphs(const LRTextParagraph *head);
