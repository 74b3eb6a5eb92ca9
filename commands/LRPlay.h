// The play and prepare commands: play a sound (an audio clip, a sound
// file or a URL's data) or control a movie; prepare opens a movie without
// starting it.
#pragma once

#include <string>
#include <string_view>

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;
class LRStack;

class LRPlay : public LRStatement {
public:
    ~LRPlay() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

protected:
    bool prepare = false;

private:
    LRExecStatus playSound(LRExecContext &ctxt, LRStack *stack);
    LRExecStatus controlMovie(LRExecContext &ctxt, LRStack *target);
    LRExecStatus playTemporary(LRExecContext &ctxt, LRStack *target, const std::string &text);

    LRExpression *clipName = nullptr;
    LRExpression *tempo = nullptr;
    LRExpression *notes = nullptr;
    LRExpression *location = nullptr;
    LRExpression *options = nullptr;
    LRChunk *stack = nullptr;
    bool audio = false;
    bool movie = false;
    bool playerForm = false;
    bool pause = false;
    bool stepForward = false;
    bool stepBack = false;
    bool looping = false;
    bool stop = false;
    uint16_t scope = 43;    // the card scope of a player: 43 card, 42 background
    uint16_t selector = 27; // 27 name or number, 26 id
};

class LRPrepare : public LRPlay {
public:
    LRPrepare() { prepare = true; }
};
