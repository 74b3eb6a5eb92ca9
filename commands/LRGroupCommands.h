// The group, ungroup and place commands: controls lying on a card gathered
// into a group, a group's children given back to the card, and a group
// shown on another card as a background.
#pragma once

#include "commands/LRCloneCopy.h"
#include "script/LRStatement.h"

class LRChunk;

class LRGroupStatement : public LRChunkListStatement {
public:
    LRExecStatus exec(LRExecContext &ctxt) override;
};

class LRUngroup : public LRStatement {
public:
    ~LRUngroup() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRChunk *group = nullptr; // none: the first selected object
};

class LRPlace : public LRStatement {
public:
    ~LRPlace() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

private:
    LRChunk *group = nullptr;
    LRChunk *card = nullptr;
};
