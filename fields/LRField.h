// The field object: a control showing styled text, one text per card (or
// one for all cards with sharedText), laid out, scrolled and drawn while it
// is open, with its properties, its stack-file record and the operations
// through which scripts reach its text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls/LRControl.h"
#include "fields/LRFieldState.h"
#include "fields/LRFieldTextIndex.h"

class LRCardContent;
class LRDisplay;
class LRExecContext;
class LRExpression;
class LRScrollbar;
class LRTextParagraph;
struct LRFontMetrics;
struct LRTypedText;

// Stored flag bits of fields.
enum : uint32_t {
    FF_VGRID = 0x1,
    FF_HGRID = 0x2,
    FF_AUTO_TAB = 0x4000,
    FF_DONT_SEARCH = 0x8000,
    FF_DONT_WRAP = 0x10000,
    FF_FIXED_LINE_HEIGHT = 0x20000,
    FF_LOCK_TEXT = 0x40000,
    FF_SHOW_LINES = 0x80000,
    FF_SHARED_TEXT = 0x100000,
    FF_LIST_BEHAVIOR = 0x200000,
    FF_HSCROLLBAR = 0x400000,
    FF_VSCROLLBAR = 0x800000,
    FF_MULTIPLE_HILITES = 0x1000000,
    FF_NONCONTIGUOUS_HILITES = 0x2000000,
    FF_TAB_STOPS = 0x4000000,
    FF_NO_AUTO_HILITE = 0x10000000,
    FF_TOGGLE_HILITES = 0x20000000,
    FF_3D_HILITE = 0x40000000,
    FF_AUTO_ARM = 0x80000000,
};

// Run-time state bits of fields.
enum : uint32_t {
    FS_CONVERTING = 0x2,
    FS_MOUSE_DOWN = 0x20,
    FS_MOUSE_DOWN_TRACK = 0x2000, // a drag selection is under way
    FS_IBEAM = 0x10000,           // the I-beam is shown for the field
    FS_TEXT_CHANGED = 0x20000,
    FS_KILLING = 0x40000,         // a run of line kills is under way
    FS_KILLED_TEXT = 0x80000,     // the last kill cut text, not a break
    FS_DROP_TARGET = 0x100000,    // dragged data is over the field
    FS_DRAGGING_TEXT = 0x200000,  // a drag of the field's text has started
    FS_NO_REDRAW = 0x20000000,
};

// The four margins of a new field, and of wideMargins.
constexpr int16_t LR_FIELD_MARGIN = 8;
constexpr int16_t LR_WIDE_MARGIN = 14;
// The longest paragraph setting a text makes; the rest of a longer line
// goes on in the paragraphs after it.
constexpr uint32_t LR_SET_TEXT_LIMIT = 65533;

// The largest width, ascent and descent of the lines of some paragraphs,
// each with the number of paragraphs that have it.
struct LRLineExtents {
    int32_t widest = 0, ascent = 0, descent = 0;
    uint32_t widestCount = 0, ascentCount = 0, descentCount = 0;
    void add(const LRTextParagraph *p);
    // The same from what the paragraph's last layout gave.
    void addLaidOut(const LRTextParagraph *p);
    // The extents of paragraphs that gave way to others; false when what
    // is left cannot tell the largest without a look at every paragraph.
    bool replace(const LRLineExtents &gone, const LRLineExtents &added);

private:
    static void keep(int32_t &largest, uint32_t &holders, int32_t value, uint32_t count);
    static bool swap(int32_t &largest, uint32_t &holders, int32_t goneValue, uint32_t goneCount,
                     int32_t addedValue, uint32_t addedCount);
};

class LRField : public LRControl {
public:
    // The control's defaults with traversalOn and fixedLineHeight, margins 8.
    LRField();
    // The control part, the scrollbars, tab stops, label and a copy of
    // every per-card record; no layout, scroll or selection.
    LRField(const LRField &other);
    ~LRField() override;
    // Its kind: the copy (LRField.cpp), the properties
    // (LRFieldProperties.cpp), the drawing (LRFieldDraw.cpp) and the record
    // in stack files (LRFieldRecord.cpp).
    LR_CONTROL_KIND(CT_FIELD, "field")
    // Its events: opening and closing (LRField.cpp), the keyboard focus
    // and "internal", which blinks the caret (LRFieldFocus.cpp, other
    // timers are the control's), the mouse (LRFieldMouse.cpp) and keys
    // (LRFieldKeys.cpp).
    LR_OBJECT_EVENTS

    // ---- Opening, closing and the per-card texts (LRField.cpp) ----
    void redraw(const LRRect &area, bool whole) override;

    // ---- The keyboard focus and the caret (LRFieldFocus.cpp) ----
    // The caret of an open field in window coordinates, clipped to the
    // text rectangle (empty for a list field).
    LRRect getCaretRect();
    // While the field has the focus and the caret is in its shown phase.
    void drawCaret(LRDisplay *display);
    // The record for the card (shared text: the record of id 0): unlinked
    // and handed over, or a copy when asked or for id 0; a new empty record
    // when the field has none.
    LRCardContent *getCardData(uint32_t cardId, bool copy) override;
    // Takes the first pending record as the text for the card, replacing
    // the old one; a shared-text field drops a pending record of id 0. An
    // open field shows it.
    void setCardData(LRCardContent *&pending, uint32_t cardId) override;
    void purgeCardData(LRStack *stack) override;
    // After a move to another stack: the shown text alone stays, its runs'
    // fonts entered in the new stack's font table.
    void relocate(LRStack *previous) override;
    // The control's state, and 0x4 hilited, 0x10 the mouse over it, 0x20
    // focused, 0x40 locked text.
    void getThemeDrawInfo(LRThemeDrawInfo &info) override;
    // The record of the card id (shared text: 0) in the ring of texts,
    // made and appended with the create flag, else none.
    LRCardContent *findCardText(uint32_t cardId, bool create);
    // The text shown while open, else none; laid out (a layout that waits
    // is made now).
    LRTextParagraph *getParagraphs()
    {
        ensureLayout();
        return openCount != 0 ? shown : nullptr;
    }
    bool isSharedText() const { return getFlag(FF_SHARED_TEXT); }
    bool isList() const { return getFlag(FF_LIST_BEHAVIOR); }
    LRCardContent *getContents() const { return contents; }

    // ---- Text access (LRFieldText.cpp) ----
    // The text on the card (0 the current card) with line feeds between
    // paragraphs, into the context.
    void getText(uint32_t cardId, LRExecContext &ctxt);
    // The same without a copy: a view of the text the field keeps, valid
    // until its text changes.
    LRStringRef viewText(uint32_t cardId);
    // The length of that text, read from the paragraphs when it is not kept.
    uint32_t textLength(uint32_t cardId);
    // Of the text last viewed: a stamp that changes with every change of it,
    // and where its lines start (none when that is not known).
    uint64_t getTextStamp() const { return textIndex.getStamp(); }
    const std::vector<uint32_t> *getLineStarts() const { return textIndex.lineStarts(); }
    // Replaces the text on the card (0 the current card): plain, a paragraph
    // per line; formatted, a paragraph per run of lines ended by an empty
    // line, the lines joined by spaces.
    void setText(uint32_t cardId, LRStringRef text, bool formatted = false);
    // Makes the field the entry of a combo-box button (LRFieldCombo.cpp).
    void setupAsComboEntry(LRObject *button, LRStringRef text, uint16_t fontSize);
    void setupAsMenuList(bool withScrollbar, uint16_t lineHeight, LRStringRef text);
    // Every change of a card's text passes here: the flat text kept of the
    // last card read is dropped.
    void textChanged()
    {
        textIndex.invalidate();
        layoutCurrent = false;
    }
    // Something the layout of the paragraphs depends on changed outside the
    // properties (a picture in the text): the next edit lays all out again.
    void layoutChanged() { layoutCurrent = false; }
    // Makes the ring the text of the card, showing it when open.
    void installParagraphs(LRTextParagraph *ring, uint32_t cardId);
    // Replaces the bytes between two offsets of the text on the card (0 the
    // current card), held to the text's length.
    void replaceRange(uint32_t cardId, uint32_t start, uint32_t end, LRStringRef text,
                      bool keepUndo = false);
    // Each paragraph's lines as laid out, a line feed after each wrapped
    // line; empty while closed.
    void getFormattedText(LRExecContext &ctxt);
    // The hilited lines of an open list field, "1,3"; empty otherwise.
    void getHilitedLines(LRExecContext &ctxt);
    // Hilites the listed lines of a list field, unhilites the others; a bad
    // item is error 201 and changes nothing.
    bool setHilitedLines(LRStringRef list);
    // The first hilited line, or the number of lines when none is.
    uint32_t firstHilitedLine();
    // The first hilited line, 0 when none is.
    uint32_t hilitedLine();
    // The bytes the flat text of the ring needs.
    static uint32_t getTextSize(LRTextParagraph *ring);
    // The paragraph holding the start offset, walking from the first one
    // (or from a later one, the offsets relative to it); both offsets come
    // back relative to the paragraph found. Past the end: the last
    // paragraph with both offsets at its end.
    static LRTextParagraph *findParagraph(LRTextParagraph *ring, uint32_t &start, uint32_t &end,
                                          LRTextParagraph *from = nullptr);
    // The offset of the start of the paragraph in which a distance below
    // the top of the first paragraph falls; a distance below the text gives
    // the start of the last paragraph.
    uint32_t offsetAtY(int32_t y);

    // ---- HTML and RTF (LRFieldHTML*.cpp, LRFieldRTF*.cpp, LRFieldRangeText.cpp) ----
    // The paragraphs from first to last as htmlText or RTFText; 1.
    int exportHTML(std::string &out, LRTextParagraph *first, LRTextParagraph *last);
    int exportRTF(std::string &out, LRTextParagraph *first, LRTextParagraph *last);
    // A new ring of paragraphs of the field read from the text; a title
    // element of HTML sets the label.
    LRTextParagraph *importHTML(LRStringRef html);
    LRTextParagraph *importRTF(LRStringRef rtf);
    // The whole text of a card (0 the current card) as HTML or RTF, and
    // replacing it; false while a conversion of the field is running.
    void getHTMLText(uint32_t cardId, LRExecContext &ctxt);
    void getRTFText(uint32_t cardId, LRExecContext &ctxt);
    bool setHTMLText(uint32_t cardId, LRStringRef html);
    bool setRTFText(uint32_t cardId, LRStringRef rtf);
    // The htmlText or RTFText of the range [start, end) of a card's text,
    // and replacing the range with the paragraphs of one.
    void getRangeText(uint32_t cardId, int which, uint32_t start, uint32_t end,
                      LRExecContext &ctxt);
    bool setRangeText(uint32_t cardId, int which, uint32_t start, uint32_t end, LRStringRef text);

    // ---- Sorting and finding (LRFieldSort.cpp, LRFieldFind.cpp) ----
    void sort(LRExecContext &ctxt, uint32_t cardId, int unit, int order, int type,
              LRExpression *key);
    static void sortText(LRExecContext &ctxt, LRStringRef text, int unit, int order, int type,
                         LRExpression *key, std::string &out);
    bool find(LRExecContext &ctxt, uint32_t cardId, int mode, LRStringRef word, uint32_t from,
              uint32_t &offset, uint32_t &length);
    void setFound(uint32_t cardId, uint32_t offset, uint32_t length);
    // Ends the found state of the found field (its box redrawn away).
    static void clearFound();
    // The found text of an open field brought into view: when it lies
    // outside the text area, scrolled to about its middle.
    void showFound();
    uint32_t getFoundCard() const { return foundCard; }
    uint32_t getFoundOffset() const { return foundOffset; }
    uint32_t getFoundLength() const { return foundLength; }

    // ---- Properties of text ranges (LRFieldRanges.cpp) ----
    // A property of the text between two offsets of the card's text (0 the
    // current card): textFont, textSize, textStyle, textShift and the two
    // colours ("mixed" where the runs differ; with the effective flag the
    // field's own when the runs have none), the visited flag, linkText and
    // imageSource of the run at the start, the formatted place of the range
    // in an open field, and its unicodeText. False after recording the
    // error of a property a range does not have or of a bad value.
    bool getChunkProperty(uint32_t cardId, int which, LRExecContext &ctxt, bool effective,
                          uint32_t start, uint32_t end);
    bool setChunkProperty(uint32_t cardId, int which, LRExecContext &ctxt, uint32_t start,
                          uint32_t end);
    // The ring of the card's text (0 the current card), none without one.
    LRTextParagraph *cardParagraphs(uint32_t cardId);
    // Whether the field is open showing that card's text.
    bool isShowingCard(uint32_t cardId);
    // Calls each with every paragraph the range meets and the range's part
    // of it (whole UTF-16 characters); trailing also gives the paragraph
    // after a range that ends just after a line feed (an empty part at its
    // start).
    static void forEachInRange(
        LRTextParagraph *ring, uint32_t start, uint32_t end,
        const std::function<void(LRTextParagraph *, uint32_t, uint32_t)> &each,
        bool trailing = false);

    // ---- Plain, UTF-16 and styled text (LRFieldStyledText.cpp) ----
    // The text of the paragraphs from first to last, joined by line feeds
    // (the unit 10 in UTF-16), in single bytes (UTF-16 runs to Mac Roman)
    // or in host-order UTF-16 (single-byte runs from Mac Roman).
    static void exportText(std::string &out, LRTextParagraph *first, LRTextParagraph *last,
                           bool utf16);
    // The same of a range of a ring, the ring left as it was.
    static void exportRange(LRTextParagraph *ring, uint32_t start, uint32_t end, bool utf16,
                            std::string &out);
    // A new ring of copies of the range's parts of the paragraphs (for the
    // whole-text converters); none for a ring without paragraphs.
    static LRTextParagraph *copyRange(LRTextParagraph *ring, uint32_t start, uint32_t end);
    // Replaces the range of the card's text with a ring of new paragraphs:
    // the first joins the text before the range, the last the text after.
    void replaceRangeWithParagraphs(uint32_t cardId, uint32_t start, uint32_t end,
                                    LRTextParagraph *fresh);
    // A new ring of the field's paragraphs from text in single bytes (up to
    // a zero byte) or in UTF-16 (up to a zero unit): runs in the field's
    // font, characters beyond Latin-1 in UTF-16 runs whose font names their
    // language.
    LRTextParagraph *importText(LRStringRef text, bool utf16);
    // The style scrap ('styl') of what exportText writes for the same
    // paragraphs and form: one entry per run, at most 65,535.
    void exportStyledScrap(std::string &out, LRTextParagraph *first, LRTextParagraph *last,
                           bool utf16);
    // The text imported with each scrap entry's font, size, style and colour
    // over its range; entries the scrap's length does not hold are ignored.
    LRTextParagraph *importStyledText(LRStringRef text, LRStringRef scrap, bool utf16);
    // Whether a run of the paragraphs from first to last is UTF-16.
    static bool rangeHasUnicode(LRTextParagraph *first, LRTextParagraph *last);
    // The clipboard's forms of a range of the card's text (0 the current
    // card): the text in single bytes with its style scrap, the text in
    // UTF-16, and whether that is worth offering (a run is UTF-16).
    void exportRangeStyled(uint32_t cardId, uint32_t start, uint32_t end, std::string &text,
                           std::string &scrap);
    void exportRangeUnicode(uint32_t cardId, uint32_t start, uint32_t end, std::string &text);
    bool rangeHasUnicode(uint32_t cardId, uint32_t start, uint32_t end);
    // unicodeText of the card's text, and setting it (and a range of it).
    void getUnicodeText(uint32_t cardId, LRExecContext &ctxt);
    void setUnicodeText(uint32_t cardId, LRStringRef text);
    void setRangeUnicodeText(uint32_t cardId, uint32_t start, uint32_t end, LRStringRef text);

    // ---- Layout, scrolling and drawing (LRFieldLayout.cpp, LRFieldDraw.cpp) ----
    void relayout() override;
    // Without an interface the layout of a new or changed text waits until
    // something needs it; with one, relayout at once.
    void relayoutLater();
    // The layout made now when it waits.
    void ensureLayout();
    // After an edit: the paragraphs from `from` up to `stop` (none: the end
    // of the text) laid out again in place of paragraphs of those extents
    // and that height, the field's measures following; every paragraph
    // when something else the layout depends on changed (false then).
    bool relayoutEdited(LRTextParagraph *from, LRTextParagraph *stop,
                        const LRLineExtents &replaced, int32_t replacedHeight);
    void setRect(const LRRect &newRect) override;
    LRRect getTextRect() const;
    int32_t getTextAreaHeight() const;
    int32_t getAlignOffset() const;
    int hScroll(int16_t delta, bool redraw) override;
    int vScroll(int16_t delta, bool redraw) override;
    // Scrolls to the positions, clamped; 1, or the status of
    // "scrollbarDrag".
    int scrollTo(int32_t h, int32_t v, bool redraw);
    int32_t getHScroll() const { return hscroll; }
    int32_t getVScroll() const { return vscroll; }
    int32_t getTextHeight()
    {
        ensureLayout();
        return textHeight;
    }
    int32_t getWidestLine()
    {
        ensureLayout();
        return widestLine;
    }
    void layoutScrollbars() override;
    void resetScrollbars(bool valueOnly) override;
    // A bar moved by the mouse: the text scrolls to its value.
    void readScrollbars() override;
    void drawText(LRDisplay *display, const LRRect &dirty);
    // With threeDHilite, a bevel of the border width round a filled hilite
    // band; nothing without.
    void drawHiliteBevel(LRDisplay *display, const LRRect &band);
    // What an open field shows beside its paragraphs' text, taken before
    // and after an edit so that only what changed on the screen is drawn
    // again.
    struct LRShownState {
        int32_t hscroll = 0, vscroll = 0, band = 0, ascent = 0, descent = 0, height = 0;
        bool marked = false; // a selection, found text or a drop caret shows
        LRRect caret{0, 0, 0, 0}; // where the focus shows the caret
        LRRect thumb{0, 0, 0, 0}; // of the vertical bar
        bool barDisabled = false;
    };
    LRShownState shownState();
    // After an edit whose first paragraph's top lies `top` below the first
    // paragraph's, `height` high before and after when the text's height
    // stayed: the part of the text area from there on that shows (to the
    // bottom when the height changed, with the bar), or the whole field
    // when anything else it shows changed.
    void redrawEdited(const LRShownState &before, int32_t top, int32_t height);

    // ---- What the paragraphs of the field's text ask of it ----
    // The stored tab stops (none: one stop every getDefaultTabStop pixels)
    // and whether tabs end the cells of a grid.
    const std::vector<int16_t> &getTabStops() const { return tabStops; }
    void setTabStops(std::vector<int16_t> stops);
    bool getVGrid() const { return getFlag(FF_VGRID); }
    void setVGrid(bool on) { setFlag(FF_VGRID, on); }
    // Eight widths of a space in the field's font, at least 1.
    int32_t getDefaultTabStop();
    // The metrics of the field's effective font.
    LRFontMetrics *getTextFont();
    // The width of the text area, the left and right margins together, the
    // first line's indent (0 without wrapping), the alignment bits
    // (TA_LEFT, TA_CENTER, TA_RIGHT) and the fixed line height (0: each
    // line as high as its text). An open field takes them from its
    // properties at each layout; setTextLayout sets them for a closed one.
    int32_t getTextWidth() const { return textAreaWidth != 0 ? textAreaWidth : getRect().width; }
    int32_t getMarginWidth() const { return marginWidth; }
    int32_t getFirstIndent() const { return layoutIndent; }
    uint32_t getTextAlign() const { return textAlign; }
    int32_t getFixedLineHeight()
    {
        ensureLayout();
        return fixedLineHeight;
    }
    void setTextLayout(int32_t width, int32_t margins, int32_t indent, uint32_t align,
                       int32_t fixedHeight);
    // Makes a colour slot of the field (or its default) the display's
    // foreground; the selected text is drawn in the slot selectedTextSlot
    // names.
    void setTextColor(LRDisplay *display, int slot);
    int selectedTextSlot() const { return SLOT_BACK; }

    // ---- The selection (LRFieldSelection.cpp) ----
    // Selects the range of the open card's text (offsets of the flat text);
    // with activate the field takes the focus and shows the selection.
    bool selectRange(uint32_t start, uint32_t end, bool activate);
    // The selection as flat offsets; false when there is none (a list
    // without hilited lines, a field that is not active unless asked).
    bool getSelectedRange(bool wholeLines, uint32_t &start, uint32_t &end, bool evenIfInactive,
                          bool includeNewline);
    void clearSelection(bool deactivate, bool release);
    // Places the caret (extending the selection in extend mode) at a point
    // in window coordinates, walking from the focus paragraph.
    void moveFocusToPoint(int32_t x, int32_t y);
    void startSelection(int16_t x, int16_t y, bool words);
    void extendSelection(int16_t x, int16_t y);
    void endSelection();
    void swapSelectionAnchor();
    void unhiliteAllLines();
    // The selected text (a list: every hilited line), empty when closed.
    std::string getSelectedText();
    // Scrolls the caret into view when asked and redraws; remember keeps
    // its x as the goal of line moves.
    void showCaret(bool scroll, bool remember);
    // Lays the focus paragraph out again, the text's height and widest line
    // following, and redraws the field.
    void relayoutFocusParagraph();
    // The top of the paragraph below the top of the first one.
    int32_t getParagraphY(const LRTextParagraph *paragraph);
    // The flat offset of a paragraph's first byte.
    uint32_t getParagraphOffset(const LRTextParagraph *paragraph) const;
    LRTextParagraph *getFocusParagraph() const { return focusParagraph; }
    // The focus paragraph's top below the first paragraph.
    int32_t getFocusTop() const { return focusY; }
    // Window coordinates of the text origin of paragraphs (x) and of the
    // first paragraph's top (y).
    int32_t textOriginX() const;
    int32_t textOriginY() const;

    // ---- The mouse (LRFieldMouse.cpp) ----
    void showCaretAtMouse();
    void updateCursor();
    // Unlocked text takes dragged text: the field becomes the drop target
    // and accepts the drop.
    void enterAsDropTarget() override;
    uint32_t getDropOffset() const { return dropOffset; }
    // The end of a drag of text over the field: the dragged data dropped at
    // the drop caret, the source's text deleted when it moves there.
    void dropTransferText(LRField *source, bool moving);
    // The field's dragged text went to another control or program that
    // took it: the selection is deleted, unless the copy key is held when
    // that is asked.
    void giveUpDraggedText(bool askCopyKey);
    // The copy key of text drags: Option under the Macintosh look, else
    // Command.
    static bool copyModifierDown();
    void insertTransferText(std::string text);
    // "internal2": a drag selection or a drop caret follows the mouse out
    // of the text, scrolling it.
    void dragScrollTimer();
    // The place of the last click in a field, in window coordinates.
    static int16_t clickPointX, clickPointY;

    // ---- Keys and typing (LRFieldKeys.cpp) ----
    static int lookupKeyAction(int column, uint32_t keyCode);
    // kind 0: bytes typed on the keyboard; TK_UNICODE: UTF-16 text of the
    // character set.
    enum : int { TK_KEYS = 0, TK_UNICODE = 38 };
    void typeText(int kind, LRStringRef text, uint16_t charset);
    void fontForTyping(uint16_t charset, bool wide);
    bool deleteSelection(bool force);
    void joinFocusWithNext();
    void deleteKey(int action);
    void returnKey();
    void tabKey(LRStringRef text);
    void focusKey(int action);
    void moveCaretKey(int action);
    void killLine();
    void centerCaretLine();
    void wheelScroll(int action);
    // Reverses a text record (typing, deleting, pasting) into its redo
    // form; other records are the control's.
    void undo(LRUndoRecord *record) override;
    // Input-method composition.
    void beginInlineInput();
    void setInlineInputCaret(uint32_t offset);
    void setInlineInputSelection(uint32_t start, uint32_t end);
    void endInlineInput(bool remove, bool commit);
    void removeComposedText();
    bool getInlineInputPoint(int32_t offset, LRRect &caret);
    // Replaces the composed text with the input method's text; commit ends
    // the composition. The caret offset is in bytes of the text.
    void inputMethodText(const LRTypedText &text, bool commit, uint32_t caretOffset);

    // ---- Chunk descriptions (LRFieldChunks.cpp) ----
    bool locateTextAtPoint(bool wholeLine, bool word, bool clickPoint, bool mustHit,
                           uint32_t &start, uint32_t &end);
    bool getFoundRange(bool wholeLine, uint32_t &start, uint32_t &end);
    void getTextOfRange(std::string &out, uint32_t start, uint32_t end);
    void describeCharChunk(std::string &out, uint32_t start, uint32_t end);
    void describeLineChunk(std::string &out, uint32_t start, uint32_t end);
    void describeLocation(std::string &out, uint32_t offset);
    // The point functions: the character, word or line under the click
    // point (or the mouse) as text or a chunk; empty when none is hit.
    void getCharAtPoint(std::string &out, bool click);
    void getCharChunkAtPoint(std::string &out, bool click);
    void getWordChunkAtPoint(std::string &out, bool click);
    void getLineAtPoint(std::string &out, bool click);
    void getWordAtPoint(std::string &out, bool click);
    void getFoundChunk(std::string &out);
    void getFoundLine(std::string &out);
    void getFoundLoc(std::string &out);
    void getFoundText(std::string &out);
    void getSelectedChunk(std::string &out);
    void getSelectedLine(std::string &out);
    void getSelectedLoc(std::string &out);

    // ---- Cut, copy and paste (LRFieldClipboard.cpp) ----
    LRTextParagraph *copySelectedParagraphs();
    void copySelection();
    bool cutSelection();
    void copyChunk(uint32_t cardId, uint32_t start, uint32_t end);
    void cutChunk(uint32_t cardId, uint32_t start, uint32_t end);
    void pasteParagraphs(LRTextParagraph *&ring, bool freeRing);
    // Whether a paste would change the text: not lockText, not in a
    // cantModify stack, open with a focus paragraph.
    bool takesPaste();
    void insertParagraphs(LRTextParagraph *ring);
    // The paste key: what the clipboard data holds, else the text the
    // system clipboard offers.
    void pasteClipboard();
    // A line cut by Control-K into the clipboard data: it replaces what is
    // held, or, for the cuts that follow, is appended (after the held
    // line break goes, with dropLast).
    void storeCutLine(LRTextParagraph *cut, bool append, bool dropLast);

private:
    template <class> friend struct LRPropertyCode;

    // replaceRange in steps, so that an edit that cannot get its memory
    // leaves the text as it was.
    LRTextParagraph *copyTouchedParagraphs(LRTextParagraph *ring, LRTextParagraph *p, uint32_t end,
                                           LRTextParagraph *&after);
    void editParagraphs(LRCardContent *c, LRTextParagraph *p, uint32_t start, uint32_t end,
                        LRStringRef text);
    void putBackParagraphs(LRCardContent *c, LRTextParagraph *p, LRTextParagraph *after,
                           LRTextParagraph *saved);
    int32_t focusTop(LRTextParagraph *p, size_t first, bool indexed);
    // The extents and height of the paragraphs from `from` up to `stop`
    // (the end of the text at the latest) as last laid out, whether an
    // edit has dropped their lines since or not.
    LRLineExtents extentsOf(LRTextParagraph *from, LRTextParagraph *stop, int32_t &height);
    // After typing changed those paragraphs in place: they alone are laid
    // out again.
    void relayoutTyped(LRTextParagraph *from, LRTextParagraph *stop);

    // The caret's rectangle in its paragraph, moved to window coordinates.
    LRRect caretInWindow();
    void dropFocusSelection();
    void endDragSelection();
    bool isLocked() const { return getFlag(FF_LOCK_TEXT); }
    void mouseDownBrowse();
    bool mouseUpBrowse();
    void dropDraggedText();
    // The selected text becomes the drag data.
    void beginTextDrag();
    // The link under a window point: its paragraph and range; false when
    // none lies there.
    bool linkAtPoint(int16_t x, int16_t y, LRTextParagraph *&paragraph, uint32_t &start,
                     uint32_t &end);
    // The paragraph in which a window y falls (the last one below the
    // text), its top below the first paragraph and its flat offset.
    LRTextParagraph *paragraphAt(int32_t y, int32_t &top, uint32_t &offset);
    void markLinkPressed(bool on);
    void runKeyAction(int action, LRStringRef text);
    void moveListLine(int action);
    void splitFocusParagraph();

    // The id the field's record for that card has: 0 for shared text, the
    // current card's id for 0.
    uint32_t contentId(uint32_t cardId);
    // Shows the head record's text: its paragraphs opened and laid out.
    void openShown();
    // Closes the shown paragraphs; the field shows nothing.
    void closeShown();
    // The vertical scroll remembered for a card, and remembering one.
    int32_t storedScroll(uint32_t cardId) const;
    void storeScroll(uint32_t cardId, int32_t scroll);
    uint32_t shownCardId() const;
    void makeScrollbar(bool vertical, bool on);
    void resetPositions();
    void applyTextLayout(uint16_t &lineHeight, LRFontMetrics *&font);
    void layoutParagraphs(LRTextParagraph *from, LRTextParagraph *stop, LRFontMetrics *font,
                          LRLineExtents &extents);
    void finishLayout(uint16_t lineHeight);
    // The text area's width as properties give it.
    int32_t computeTextWidth() const;
    // Focused with a border that shows the focus, under a look that draws
    // it round the field.
    bool hasFocusBorder() const;
    bool setTabStopsText(LRStringRef text);
    // The text in each of its forms, the hilited lines and the tab stops;
    // ES_NOT_FOUND for other properties.
    LRExecStatus setContentProperty(uint32_t cardId, int which, LRStringRef value);
    void getTabStopsText(LRExecContext &ctxt);
    void getPageHeights(LRExecContext &ctxt);
    void setStyle(LRStringRef value);
    bool getRangeAttribute(uint32_t cardId, LRTextParagraph *ring, int which, LRExecContext &ctxt,
                           bool effective, uint32_t start, uint32_t end);
    void getRangeGeometry(uint32_t cardId, int which, LRExecContext &ctxt, uint32_t start,
                          uint32_t end);
    // After a set that changed an open field: layout again, positions reset
    // when asked, scrolled back and redrawn.
    void afterChange(bool reset);
    void drawFrame(LRDisplay *display);
    // Whether text is selected: in the focus paragraph, or across
    // paragraphs.
    bool showsSelection() const;

    LRCardContent *contents = nullptr; // ring of per-card records; the head is shown
    LRTextParagraph *shown = nullptr;  // the head record's text while open
    // A paragraph near the part last drawn and the sum of the heights above
    // it: drawing starts its walk there. Reset by every layout.
    LRTextParagraph *topParagraph = nullptr;
    int32_t topY = 0;
    std::vector<std::pair<uint32_t, int32_t>> cardScrolls; // card id, vScroll
    int32_t hscroll = 0;
    int32_t vscroll = 0;
    int32_t textHeight = 0;
    int32_t widestLine = 0;
    int16_t firstIndent = 0;
    int32_t maxAscent = 0;
    int32_t maxDescent = 0;
    uint16_t scrollbarWidth;
    std::vector<int16_t> tabStops;
    LRScrollbar *vScrollbar = nullptr;
    LRScrollbar *hScrollbar = nullptr;
    std::string label;
    bool hasLabel = false;
    // What the paragraphs lay out with.
    int32_t textAreaWidth = 0;
    int32_t marginWidth = 2 * LR_FIELD_MARGIN;
    int32_t layoutIndent = 0;
    uint32_t textAlign = 0;
    int32_t fixedLineHeight = 0;
    // The flat text of the card last read, kept until its text changes
    // (replaceRange keeps it up to date).
    LRFieldTextIndex textIndex;
    // What the last layout of every paragraph used, so that an edit can lay
    // out only the paragraphs it touched while nothing else changed: the
    // font, the tab stops, and the largest line extents before a fixed line
    // height replaced the ascent.
    LRFontMetrics *layoutFont = nullptr;
    std::vector<int16_t> layoutTabStops;
    uint32_t layoutFlags = 0;
    int32_t layoutLineHeight = 0;
    LRLineExtents lineExtents;
    bool layoutCurrent = false;
    bool layoutPending = false; // the paragraphs wait to be laid out
    // The paragraph with the caret, and the first and last paragraphs of a
    // selection spanning paragraphs (both null otherwise), with the tops of
    // the focus and first selected paragraphs below the first paragraph.
    LRTextParagraph *focusParagraph = nullptr;
    int32_t focusY = 0;
    LRTextParagraph *firstSelected = nullptr;
    int32_t firstSelectedY = 0;
    LRTextParagraph *lastSelected = nullptr;
    int32_t goalX = 0; // the caret x line moves keep
    uint32_t dropOffset = 0; // where dragged text would land, while a drop target
    uint32_t foundCard = 0; // the found text while this is LRfoundfield
    uint32_t foundOffset = 0;
    uint32_t foundLength = 0;
};

