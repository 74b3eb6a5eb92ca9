// The expression node of a property reference. Only the parse of a global
// property word is here so far; reading and writing properties are not
// built yet, so evaluating fails.
#pragma once

#include <cstdint>

#include "script/LRExpression.h"

class LRProperty : public LRExpression {
public:
    LRParseStatus parse(LRScanner &sp, bool the) override;
    LRExecStatus eval(LRExecContext &ctxt) override;
    // Sets the property to the context's value.
    LRExecStatus set(LRExecContext &ctxt);

    uint16_t which = 0; // the property number
};
