// The print command: the current card, a card, all or the marked cards of
// a stack, a number of cards, a part of a card scaled into a rectangle of
// the page, or a page break, through the printing display. Between open
// printing and close printing every print joins one job; otherwise each
// print is a job of its own.
#pragma once

#include <cstdint>

#include "script/LRStatement.h"

class LRChunk;
class LRExpression;

class LRPrint : public LRStatement {
public:
    ~LRPrint() override;
    LRParseStatus parse(LRScanner &sp) override;
    LRExecStatus exec(LRExecContext &ctxt) override;

    enum Mode : uint32_t {
        PM_ALL = 1,
        PM_BREAK = 2,
        PM_CARD = 3,
        PM_MARKED = 4,
        PM_COUNT = 5,
    };

private:
    LRParseStatus parseArea(LRScanner &sp);
    bool evalPoint(LRExecContext &ctxt, LRExpression *e, int16_t &x, int16_t &y) const;

    uint32_t mode = PM_CARD;
    LRChunk *object = nullptr;
    LRExpression *count = nullptr;
    LRExpression *from = nullptr;
    LRExpression *to = nullptr;
    LRExpression *into = nullptr;
};
