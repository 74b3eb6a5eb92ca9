// A styled range of a paragraph's text: which bytes it covers, and its own
// font, colours, text shift, link text and image source, if any. The runs of
// a paragraph tile its text in order. A run measures, breaks, hit-tests and
// draws its bytes through the display. Offsets are byte offsets into the
// paragraph's text; a UTF-16 run covers two bytes per character.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/LRColor.h"
#include "core/LRListNode.h"
#include "script/LRPropertyList.h"

class LRDisplay;
class LRField;
class LRImage;
class LRStack;
class LRTextParagraph;
struct LRFontMetrics;
struct LRStream;

// Flag bits of a run; the word is stored as it is, less RF_VISITED.
enum : uint32_t {
    RF_HAS_FONT = 0x8,
    RF_HAS_FORE_COLOR = 0x4000,
    RF_RESERVED_STYLE = 0x8000,
    RF_HAS_TEXT_SHIFT = 0x10000,
    RF_HAS_BACK_COLOR = 0x20000,
    RF_HAS_FORE_COLOR_NAME = 0x40000,
    RF_HAS_TAB = 0x80000,
    RF_HAS_BACK_COLOR_NAME = 0x100000,
    RF_HAS_LINK_TEXT = 0x200000,
    RF_HAS_IMAGE_SOURCE = 0x400000,
    RF_LINK_HILITED = 0x8000000,
    RF_VISITED = 0x10000000,
    RF_UNICODE = 0x20000000,
    RF_ATTRIBUTE_MASK = 0x0077C008,
};

// The record tag of a run in stack files.
constexpr uint8_t LR_RUN_TAG = 13;
// An offset that stands for none, or for the place before a paragraph's
// start (one less than 0).
constexpr uint32_t LR_NO_OFFSET = 0xFFFFFFFF;

// The optional attributes of a run; present whenever an attribute bit is.
struct LRTextAttributes {
    LRColor foreColor;
    LRColor backColor;
    std::string foreColorName;
    std::string backColorName;
    std::string linkText;
    std::string imageSource;
    std::string fontName;
    uint16_t fontSize = 0;
    uint16_t fontIndex = 0;
    uint16_t fontStyle = 0;
    int16_t textShift = 0;
    int16_t imageX = 0; // where an image run was last drawn
    int16_t imageY = 0;
};

class LRTextRun : public LRListNode {
public:
    LRTextRun() = default;
    // The range, flags, font and attributes; not the cached width, the open
    // count or an attached image.
    LRTextRun(const LRTextRun &other);
    ~LRTextRun() override;

    LRTextRun *next() const { return static_cast<LRTextRun *>(getNext()); }
    LRTextRun *previous() const { return static_cast<LRTextRun *>(getPrevious()); }
    void setParagraph(LRTextParagraph *owner) { paragraph = owner; }
    LRTextParagraph *getParagraph() const { return paragraph; }
    uint32_t getFlags() const { return flags; }
    bool getFlag(uint32_t bit) const { return (flags & bit) != 0; }
    void setFlag(uint32_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; }
    bool isUnicode() const { return getFlag(RF_UNICODE); }
    bool isOpen() const { return openCount != 0; }

    void open();
    void close();

    // The record after its tag byte, and the record with its tag. The
    // stream status (0 for success); save answers 2 for a range that the
    // record's 16-bit fields cannot hold.
    int load(LRStream *stream, const char *version);
    int save(LRStream *stream) const;
    // Enters the run's own font in the font table of its field's new stack.
    void remapFont(LRStack *oldStack);

    // ---- Range and characters ----
    uint32_t getStart() const { return start; }
    uint32_t getLength() const { return length; }
    uint32_t getEnd() const { return start + length; }
    // Sets the range; the width is measured again and hasTab recomputed
    // over the paragraph's text; an image run of length 0 loses its
    // attributes.
    void setRange(const char *text, uint32_t newStart, uint32_t newLength);
    void adjustRange(const char *text, int64_t deltaStart, int64_t deltaLength);
    uint32_t charSize() const { return isUnicode() ? 2 : 1; }
    uint32_t charLength() const { return length / charSize(); }
    uint32_t nextCharSize(uint32_t offset, uint32_t count, const char *text) const;
    uint32_t prevCharSize(uint32_t offset, uint32_t count, const char *text) const;
    uint32_t byteOffsetOfChars(uint32_t count) const { return start + count * charSize(); }
    uint32_t charsInBytes(uint32_t bytes) const { return isUnicode() ? bytes / 2 : bytes; }
    uint32_t snapOffset(uint32_t offset) const;
    bool isChar(const char *p, uint16_t character) const;
    const char *findChar(const char *p, uint32_t byteCount, uint16_t character) const;
    bool isSpace(const char *p) const;
    bool isPunct(const char *p) const;

    // ---- Attributes ----
    bool hasAttributes() const { return (flags & RF_ATTRIBUTE_MASK) != 0; }
    bool getFont(std::string &name, uint16_t &size, uint16_t &style) const;
    void setFontAttribute(int property, std::string_view text, uint16_t size, uint16_t style);
    int16_t getTextShift() const;
    void setTextShift(int16_t shift);
    const LRColor *getForeColor() const;
    const LRColor *getBackColor() const;
    void setForeColor(const LRColor *color, std::string_view name);
    void setBackColor(const LRColor *color, std::string_view name);
    const std::string *getLinkText() const;
    const std::string *getImageSource() const;
    const LRTextAttributes *getAttributes() const { return attributes.get(); }
    uint16_t getFontIndex() const { return attributes ? attributes->fontIndex : 0; }
    void setLinkHilite(bool on) { setFlag(RF_LINK_HILITED, on); }
    void clearAttributes();
    void clearLinkAndImage();
    // An open run with an image source shows the image of that name (or
    // id) found from its field's stack; none found: it shows its text.
    void attachImage();
    void detachImage();
    LRImage *getImage() const { return image; }
    // The image's picture changed: its last drawn place is redrawn. The
    // image is going away: the run forgets it.
    void iconChanged() override;
    void iconDeleted() override;

    // ---- Measuring and hit testing (x from the line's left end) ----
    LRFontMetrics *useFont(LRFontMetrics *fieldFont);
    // 0 while closed; 1 for a UTF-16 font, 2 for a font with a character
    // set that is not UTF-16, else 0.
    int getTextKind(LRFontMetrics *fieldFont) const;
    uint8_t getCharset(LRFontMetrics *fieldFont) const;
    int32_t getWidth(LRDisplay *display, int32_t x, LRFontMetrics *fieldFont);
    int32_t measure(LRDisplay *display, int32_t x, uint32_t from, uint32_t count,
                    LRFontMetrics *fieldFont);
    int32_t measureTo(int32_t x, uint32_t offset, LRFontMetrics *fieldFont);
    int32_t tabAdvance(int32_t x, const char *text, uint32_t offset) const;
    int32_t getAscent(LRFontMetrics *fieldFont);
    int32_t getDescent(LRFontMetrics *fieldFont);
    uint32_t getOffsetAtX(int32_t lineX, int32_t x, bool exact, bool lastOfLine,
                          LRFontMetrics *fieldFont);
    void clearWidth() { width = 0; }
    // Where the line ends in or after this run (see the line layout).
    bool fitWidth(int32_t x, int32_t available, bool force, LRFontMetrics *fieldFont, bool &split);
    bool sameStyle(const LRTextRun &other) const;
    // The run's font makes it UTF-16 or not.
    void updateUnicode(LRFontMetrics *fieldFont);
    void updateTab(const char *text);

    // ---- Drawing ----
    // The run at x (xInLine from the line's start) on the baseline, with
    // the selected part [selectionStart, selectionEnd) in the selected
    // colour; the field's font is current on the display and stays so.
    void draw(LRDisplay *display, int32_t x, int32_t xInLine, int32_t baseline,
              uint32_t selectionStart, uint32_t selectionEnd, const char *text,
              const std::string &fieldFontName, uint16_t fieldFontSize, uint16_t fieldFontStyle,
              LRFontMetrics *fieldFont);
    int32_t drawSegment(LRDisplay *display, int32_t x, int32_t xInLine, int32_t baseline,
                        uint32_t from, uint32_t count, LRFontMetrics *fieldFont);

private:
    LRTextAttributes &attrs();
    LRField *getField() const;
    const char *paragraphText() const;
    // The width of count bytes from the offset, tabs advanced from x.
    int32_t measureBytes(LRDisplay *display, int32_t x, uint32_t from, uint32_t count,
                         LRFontMetrics *font) const;
    void applyEmptyImageRule();
    // The image standing on the baseline with its left edge at x.
    void drawImage(LRDisplay *display, int32_t x, int32_t baseline);

    LRTextParagraph *paragraph = nullptr;
    uint32_t flags = 0;
    LRFontMetrics *font = nullptr;
    std::unique_ptr<LRTextAttributes> attributes;
    uint32_t start = 0;
    uint32_t length = 0;
    int32_t width = 0; // the cached width of the whole run; 0: to be measured
    uint32_t openCount = 0;
    LRImage *image = nullptr; // while open, the image shown; not owned
};

// Deletes every run of a ring and clears the head.
void deleteRuns(LRTextRun *&head);
