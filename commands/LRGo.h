// The go command and the push and pop commands: moving to a card of the
// default stack or of another stack, through the visited cards, and the
// last-in, first-out list of saved cards.
#pragma once

#include <cstdint>

#include "script/LRStatement.h"

class LRButton;
class LRCard;
class LRChunk;
class LRChunkRange;
class LRExpression;
class LRStack;
class LRVisual;

class LRGo : public LRStatement {
public:
    ~LRGo() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

    // The stack a value designates (kind 26 an altId, 27 a name or number,
    // 39 stack-file data only), or none; a value designating a card gives
    // it through card.
    static LRStack *findStack(LRExecContext &ctxt, int kind, LRCard *&card);

private:
    LRParseStatus parseMode(LRScanner &sp);
    LRParseStatus parseWindow(LRScanner &sp);
    // parse's steps: a go word, a stack, background or card part, and a
    // word that starts no part.
    LRParseStatus parseTarget(LRScanner &sp, int which);
    LRParseStatus parsePart(LRScanner &sp, int type, int &ordinal, int &lastType);
    LRParseStatus parseNamedPart(LRScanner &sp, bool keyword);
    // exec's steps; false to end the statement (answer in stat).
    bool findTargetStack(LRExecContext &ctxt, LRStack *&stack, LRCard *&stackCard, LRExecStatus &stat);
    bool filterBackground(LRExecContext &ctxt, LRStack *stack, LRExecStatus &stat);
    // The card of the card part in the target stack; false to end the
    // statement (answer in stat).
    bool findTargetCard(LRExecContext &ctxt, LRStack *&stack, LRCard *&target, LRExecStatus &stat);
    LRExecStatus noSuchCard();
    bool findWindowStack(LRExecContext &ctxt, const LRStack *target, LRStack *&other);
    // Goes to the card: false when the card did not change.
    static bool isMenuMode(int m);
    static LRButton *menuButton(const LRExecContext &ctxt);
    bool openCard(LRExecContext &ctxt, LRStack *stack, LRCard *target, LRStack *other, int openMode,
                  bool explicitMode);

    LRChunkRange *background = nullptr;
    LRChunkRange *stacks = nullptr; // the outermost first
    LRChunkRange *card = nullptr;
    LRExpression *window = nullptr;
    LRVisual *visual = nullptr; // the effect of "with visual"
    int mode = 16;
    bool marked = false;
    bool visible = true;
    bool thisWindow = false;
};

class LRPush : public LRStatement {
public:
    ~LRPush() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRChunk *object = nullptr;
    bool recent = false;
};

class LRPop : public LRStatement {
public:
    ~LRPop() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    int preposition = 0;
    LRChunk *dest = nullptr;
};
