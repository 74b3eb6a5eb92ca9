// The card object. So far: its level of the message path.
#pragma once

#include <vector>

#include "objects/LRObject.h"

struct LRStream;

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

    // ---- Stack files (stacks/LRStackFile.cpp) ----
    // The card record after its tag: the common record, the property sets
    // and the references to its controls (tag 7 and the control id each).
    int load(LRStream *stream, const char *version);
    int save(LRStream *stream);
    // The ids of the card's controls in layer order, bottom first, as the
    // file holds them; stands in for the card's control references.
    const std::vector<uint32_t> &getControlIds() const { return controlIds; }
    void addControlId(uint32_t controlId) { controlIds.push_back(controlId); }

private:
    std::vector<uint32_t> controlIds;
    // ---- end of stack files ----
};
