// The machinery the importers of styled field text share (HTML, RTF): the
// style record of a tag or group, the style stack of nested tags, the
// sorted name tables, and the builder that collects a paragraph's text with
// the style of each stretch and makes the paragraph ring from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/LRColor.h"

class LRField;
class LRTextParagraph;
class LRTextRun;

// The largest text size an import sets: what the textSize property takes.
constexpr uint16_t LR_MAX_IMPORT_SIZE = 32767;

// The effective font of a field or a run: its face (up to the comma),
// size, style and language (engine character set).
struct LRTextFontInfo {
    std::string face;
    uint16_t size = 14;
    uint16_t style = 0x55;
    int charset = 0;
};
LRTextFontInfo fieldFontInfo(LRField *field);
// The run's own font, else the field's.
LRTextFontInfo runFontInfo(const LRTextRun *run, const LRTextFontInfo &field);

// One entry of a sorted name table, searched by findTagCode.
struct LRTagName {
    const char *name;
    uint16_t code;
};

// Bisection with byte comparison over the table (sorted in byte order):
// true with the code when the name is in it.
bool findTagCode(const LRTagName *table, size_t count, std::string_view name, uint16_t &code);

// What a tag or group sets; every member has an unset value.
struct LRImportStyle {
    std::string fontName; // empty: unset
    uint16_t size = 0;
    uint16_t style = 0; // style bits to add; a weight or width nibble replaces
    int16_t shift = 0;
    LRColor foreColor, backColor;
    bool hasForeColor = false, hasBackColor = false;
    int8_t charset = -1; // engine character-set code
    std::string linkText;
    bool hasLinkText = false;
};

// Merges the source into the destination: set members are copied, style
// bits added (with clear: removed; a weight or width removed goes back to
// unset), shifts or-ed.
void mergeTextStyle(const LRImportStyle &source, LRImportStyle &destination, bool clear);

// The stack of nested tags: a base entry and at most kDepth more.
class LRStyleStack {
public:
    static constexpr size_t kDepth = 10;
    explicit LRStyleStack(const LRImportStyle &base);
    // The effective record at the top.
    const LRImportStyle &current() const { return entries.back().effective; }
    LRImportStyle &top() { return entries.back().effective; }
    // Pushes a tag's own record; false (nothing pushed) when full.
    bool push(uint16_t tag, const LRImportStyle &own);
    // Removes the topmost entry of the tag; the entries above it lose what
    // that entry had set. False when none is open.
    bool pop(uint16_t tag);
    size_t depth() const { return entries.size() - 1; }

private:
    struct Entry {
        uint16_t tag;
        LRImportStyle own, effective;
    };
    std::vector<Entry> entries;
};

// Collects the text of one paragraph at a time with the style of each
// stretch, and makes the ring of paragraphs of the field from it. Text
// bytes are single bytes, or UTF-16 units in host order where the stretch's
// style has a character set.
class LRStyledTextBuilder {
public:
    explicit LRStyledTextBuilder(LRField *field);
    ~LRStyledTextBuilder();
    // Appends bytes; a paragraph that would grow past what a paragraph
    // holds is first finished with the style.
    void append(const char *bytes, size_t count, const LRImportStyle &style);
    void appendByte(char byte, const LRImportStyle &style) { append(&byte, 1, style); }
    void appendUnit(uint16_t unit, const LRImportStyle &style);
    // Appends a character code: a UTF-16 unit where the style has a
    // character set; else a byte translated from ISO-8859-1, a line feed as
    // the end of the paragraph (true then), and a code no byte holds as a
    // unit in a Unicode stretch of its own.
    bool appendCode(uint16_t code, const LRImportStyle &style);
    // The same for a Unicode character (RTF's \u): one below 256 that
    // Mac Roman does not hold stays a unit, so that it is not read as the
    // Mac Roman character of its ISO-8859-1 byte.
    bool appendCharacter(uint16_t code, const LRImportStyle &style);
    // Gives the bytes collected since the last call the style (flushStyledText).
    void flush(const LRImportStyle &style);
    // Gives the next bytes styled an image source.
    void setImageSource(std::string source) { pendingImage = std::move(source); }
    // Ends the paragraph (its text styled) and starts the next.
    void finishParagraph(const LRImportStyle &style);
    std::string &collected() { return text; }
    bool empty() const { return text.empty(); }
    // Takes one space not yet styled (a UTF-16 one when wide) off the end
    // of the text.
    void dropTrailingSpace(bool wide);
    // Drops the text of the current paragraph.
    void dropParagraphText();
    // Finishes the last paragraph and hands the ring over; with dropEmpty
    // an empty last paragraph after others is left out.
    LRTextParagraph *take(const LRImportStyle &style, bool dropEmpty = false);

private:
    struct Stretch {
        uint32_t start;
        LRImportStyle style;
        std::string imageSource;
    };
    void makeParagraph();
    // A UTF-16 unit in a stretch of its own.
    void appendWide(uint16_t code, const LRImportStyle &style);
    void applyTextStyle(LRTextRun *run, const LRImportStyle &style, const std::string &image);
    LRField *field;
    LRTextFontInfo fieldFont;
    LRTextParagraph *ring = nullptr;
    std::string text;
    uint32_t styledCount = 0;
    std::vector<Stretch> stretches;
    std::string pendingImage;
};

// The engine character set of a font name: the language after its comma,
// 0 without one.
int fontNameCharset(std::string_view name);
// The face of a font name, up to its first comma.
std::string_view fontFace(std::string_view name);
// Whether two faces are the same, without regard to case.
bool sameFontFace(std::string_view a, std::string_view b);
