// A stack: the top-level document and window. Only what start-up and the
// main loop need is here so far.
#pragma once

#include <string>

#include "objects/LRObject.h"

class LRCard;

class LRStack : public LRObject {
public:
    LRStack() = default;
    LRStack(const LRStack &other);
    ~LRStack() override;

    LRChunkType getType() const override { return CT_STACK; }
    const char *getTypeName() const override { return "stack"; }
    LRStack *getStack() override { return this; }
    // Card id 0 is the current card.
    LRCard *getCard(uint32_t cardId = 0) override;

    // Takes the text as the stack's script and compiles it. Reports a
    // failure or a script without handlers on standard error.
    bool setScriptFromText(std::string text);
    std::string getLongId() const override;

    // Opens the stack; without an interface no window is made.
    int open();
    // Makes the offscreen buffer of the window; there is no window yet.
    void createBuffer() {}
    // Refreshes the cursor of the stack's window; there is no window yet.
    void resetCursor(bool force);
    // Advances by a number of cards; 0 redraws the current card.
    void advanceCards(int count);

    LRCard *getCards() const { return cards; }
    void appendCard(LRCard *card);

    const std::string &getFileName() const { return fileName; }
    void setFileName(std::string_view path) { fileName.assign(path); }

protected:
    LRCard *cards = nullptr;   // head of the ring of cards
    LRCard *currentCard = nullptr;
    std::string fileName;
};
