// The card object. So far: its level of the message path.
#pragma once

#include "objects/LRObject.h"

class LRCard : public LRObject {
public:
    LRCard() = default;
    LRCard(const LRCard &other) = default;
    LRChunkType getType() const override { return CT_CARD; }
    const char *getTypeName() const override { return "card"; }
    // The card's own script, its background groups for a card-level
    // message, then its stack (never card-level).
    LRExecStatus handle(LRHandlerKind kind, LRStringRef message, LRParameter *params, bool pass,
                        bool cardLevel) override;
};
