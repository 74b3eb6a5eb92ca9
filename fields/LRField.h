// The field object. So far: an empty field control with its text per card
// (one record per card id, or the record of id 0 for shared text), read and
// replaced as plain text, whole or by range, and handed between the field
// and its cards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/LRControl.h"

class LRCardContent;
class LRDisplay;
class LRExecContext;
class LRExpression;
struct LRFontMetrics;

// Stored flag bits of fields.
enum : uint32_t {
    FF_SHARED_TEXT = 0x100000,
};

class LRField : public LRControl {
public:
    LRField() = default;
    // The control part and a copy of every per-card record.
    LRField(const LRField &other);
    ~LRField() override;
    LRChunkType getType() const override { return CT_FIELD; }
    const char *getTypeName() const override { return "field"; }
    LRControl *clone(bool attach, int placement) override;

    // The record for the card (shared text: the record of id 0): unlinked
    // and handed over, or a copy when asked or for id 0; a new empty record
    // when the field has none.
    LRCardContent *getCardData(uint32_t cardId, bool copy) override;
    // Takes the first pending record as the text for the card, replacing
    // the old one; a shared-text field drops a pending record of id 0.
    void setCardData(LRCardContent *&pending, uint32_t cardId) override;

    // The text on the card (0 the current card) with line feeds between
    // paragraphs, into the context.
    void getText(uint32_t cardId, LRExecContext &ctxt);
    // Replaces the text on the card (0 the current card), split into
    // paragraphs at every line feed. No further flags are in use.
    void setText(uint32_t cardId, LRStringRef text, int flags = 0);

    // Replaces the bytes between two offsets of the text on the card (0
    // the current card), held to the text's length.
    void replaceRange(uint32_t cardId, uint32_t start, uint32_t end, LRStringRef text);
    // The field record is not built: saving fails rather than write the
    // common record without its tag.
    int save(LRStream *) override { return 2; }
    // The text property (479): the text on the card.
    LRExecStatus getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             bool effective) override;
    LRExecStatus setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                             LRStringRef key, bool effective) override;

    // The sort command on the field's text on a card (0 the current card):
    // its lines (unit 58 items) by the order and comparison type of the
    // sort command, keyed by the text or the key expression with "each"
    // holding the element.
    void sort(LRExecContext &ctxt, uint32_t cardId, int unit, int order, int type,
              LRExpression *key);
    // The same rules on a text, the sorted text into out.
    static void sortText(LRExecContext &ctxt, LRStringRef text, int unit, int order, int type,
                         LRExpression *key, std::string &out);

    // The find command's search of the text on a card from an offset: the
    // first place of the word by the mode (1 normal, 2 whole, 3 words,
    // 4 chars, 5 string), case as caseSensitive says; true with the found
    // text's offset and length.
    bool find(LRExecContext &ctxt, uint32_t cardId, int mode, LRStringRef word, uint32_t from,
              uint32_t &offset, uint32_t &length);
    // The found text: this field becomes the found field.
    void setFound(uint32_t cardId, uint32_t offset, uint32_t length);
    // Ends the found state of the found field, if any.
    static void clearFound();
    uint32_t getFoundCard() const { return foundCard; }
    uint32_t getFoundOffset() const { return foundOffset; }
    uint32_t getFoundLength() const { return foundLength; }

    bool isSharedText() const { return getFlag(FF_SHARED_TEXT); }
    LRCardContent *getContents() const { return contents; }

    // ---- What the paragraphs of the field's text ask of it ----
    // The stored tab stops (none: one stop every getDefaultTabStop pixels)
    // and whether tabs end the cells of a grid.
    const std::vector<int16_t> &getTabStops() const { return tabStops; }
    void setTabStops(std::vector<int16_t> stops) { tabStops = std::move(stops); }
    bool getVGrid() const { return vGrid; }
    void setVGrid(bool on) { vGrid = on; }
    // Eight widths of a space in the field's font, at least 1.
    int32_t getDefaultTabStop();
    // The metrics of the field's effective font.
    LRFontMetrics *getTextFont();
    // The width of the text area (the field's width unless set), the left
    // and right margins together, the first line's indent, the alignment
    // bits (TA_LEFT, TA_CENTER, TA_RIGHT) and the fixed line height (0:
    // each line as high as its text).
    int32_t getTextWidth() const { return textAreaWidth != 0 ? textAreaWidth : getRect().width; }
    int32_t getMarginWidth() const { return marginWidth; }
    int32_t getFirstIndent() const { return firstIndent; }
    uint32_t getTextAlign() const { return textAlign; }
    int32_t getFixedLineHeight() const { return fixedLineHeight; }
    void setTextLayout(int32_t width, int32_t margins, int32_t indent, uint32_t align,
                       int32_t fixedHeight);
    // Makes a colour slot of the field (or its default) the display's
    // foreground; the selected text is drawn in the slot selectedTextSlot
    // names.
    void setTextColor(LRDisplay *display, int slot);
    int selectedTextSlot() const { return SLOT_BACK; }

private:
    // The id the field's record for that card has: 0 for shared text, the
    // current card's id for 0.
    uint32_t contentId(uint32_t cardId);
    // The record for the id, made empty when missing.
    LRCardContent *contentFor(uint32_t id);

    LRCardContent *contents = nullptr; // ring of per-card records
    std::vector<int16_t> tabStops;
    bool vGrid = false;
    int32_t textAreaWidth = 0;
    int32_t marginWidth = 16;
    int32_t firstIndent = 0;
    uint32_t textAlign = 0;
    int32_t fixedLineHeight = 0;
    uint32_t foundCard = 0;            // the found text while this is LRfoundfield
    uint32_t foundOffset = 0;
    uint32_t foundLength = 0;
};

// The field holding the text focus, the field of the last click, and the
// field holding the text found by find; none while there is none.
extern LRField *LRactivefield, *LRclickfield, *LRfoundfield;
