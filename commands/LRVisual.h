// The visual command: queues a visual effect for the next card change,
// show or hide. "visual" ["effect"] name {effect word} [sound expression]
#pragma once

#include "script/LRStatement.h"

class LRExpression;

class LRVisual : public LRStatement {
public:
    ~LRVisual() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

    // The words of an effect: what the statement's own words say, and
    // what a name's text read again at run time adds to them.
    struct Words {
        uint16_t kind = 0;
        uint16_t direction = 0;
        uint16_t speed = 32; // normal
        uint16_t image = 38; // to card
    };
    const Words &getWords() const { return words; }

private:
    // Reads the effect words after the name; the sound expression when
    // the sound word comes (not kept when sound is null).
    static LRParseStatus parseWords(LRScanner &sp, Words &w, LRExpression **sound);

    LRExpression *name = nullptr;
    LRExpression *sound = nullptr;
    Words words;
};
