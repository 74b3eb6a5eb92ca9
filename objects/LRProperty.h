// The expression node of a property reference. Only the parse of a global
// property word and the count form (the number of lines of x) are here so
// far; reading and writing other properties is not built yet, so
// evaluating them fails.
#pragma once

#include <cstdint>

#include "script/LRExpression.h"

class LRChunk;

class LRProperty : public LRExpression {
public:
    ~LRProperty() override;
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;
    // Sets the property to the context's value.
    LRExecStatus set(LRExecContext &ctxt);

    uint32_t countType = 0; // the chunk type counted by "the number of", else 0
    uint32_t layer = 0;     // card or background before the plural word
    uint16_t which = 0;     // the property number
    LRChunk *target = nullptr; // what is counted in; empty: the default stack

private:
    LRParseStatus parseCount(LRScanner &sp);
};
