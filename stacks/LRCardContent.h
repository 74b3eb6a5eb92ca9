// The content a control keeps for one card: a button's hilite or a field's
// text on that card. Card id 0 holds the content a control shares among all
// its cards. A field's text is either a ring of paragraphs or, as read from
// a file, one flat text with line feeds between the lines, split on first
// use.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRListNode.h"

class LRField;
class LRTextParagraph;
struct LRStream;

// The card id bit that marks flat text.
constexpr uint32_t LR_FLAT_TEXT = 0x80000000;

class LRCardContent : public LRListNode {
public:
    LRCardContent() = default;
    explicit LRCardContent(uint32_t cardId) : idWord(cardId) {}
    // The same id word; the hilite, a copy of every paragraph or of the
    // flat text.
    LRCardContent(const LRCardContent &other);
    ~LRCardContent() override;

    uint32_t getCardId() const { return idWord & ~LR_FLAT_TEXT; }
    // The new id keeps the flat-text bit.
    void setCardId(uint32_t cardId) { idWord = (cardId & ~LR_FLAT_TEXT) | (idWord & LR_FLAT_TEXT); }
    bool isFlat() const { return (idWord & LR_FLAT_TEXT) != 0; }
    // No text and nothing a record would keep: empty flat text, no
    // paragraphs, or one empty paragraph without styles.
    bool isBare();

    bool getHilite() const { return hilite != 0; }
    void setHilite(bool on) { hilite = on ? 1 : 0; }
    // A button's hilite on the card: 0 off, 1 on, 2 mixed.
    uint8_t getHiliteState() const { return hilite; }
    void setHiliteState(uint8_t state) { hilite = state; }

    // A button's record (tag 9): the tag, the card id and the hilite byte
    // (1 for any hilite, a mixed one too). Loading starts after the tag.
    int saveHilite(LRStream *stream) const;
    int loadHilite(LRStream *stream);
    // A field's record (tag 11): the tag, the card id, then the paragraphs'
    // records (tag 12) or the flat text as a counted string. Flat text too
    // long for its one-byte count is written as paragraphs. Loading starts
    // after the tag and gives each paragraph the field as owner.
    int saveText(LRStream *stream);
    int loadText(LRStream *stream, LRField *field, const char *version);

    // The paragraph ring, made on first use: flat text is split at line
    // feeds (a run of them counts as one break, and a leading or trailing
    // one gives no paragraph); without text one empty paragraph.
    LRTextParagraph *getParagraphs();
    // Takes the ring as the content; the caller has taken out the old one.
    void setParagraphs(LRTextParagraph *ring);
    // Takes the text as flat text, dropping any paragraphs.
    void setFlatText(std::string text);

    LRCardContent *next() const { return static_cast<LRCardContent *>(getNext()); }

private:
    uint32_t idWord = 0;
    uint8_t hilite = 0;
    LRTextParagraph *paragraphs = nullptr;
    std::string flatText;
};

// Deletes every record of a ring and clears the head.
void deleteCardContents(LRCardContent *&head);
// The record of that card id in a ring, or none.
LRCardContent *findCardContent(LRCardContent *head, uint32_t cardId);
