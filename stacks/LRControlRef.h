// A card's reference to one control of its stack: the control's id and the
// control itself once resolved. A card's ring of references is its layer
// order, bottom first.
#pragma once

#include <cstdint>

#include "core/LRListNode.h"

class LRCard;
class LRControl;
struct LRStream;

class LRControlRef : public LRListNode {
public:
    LRControlRef() = default;
    ~LRControlRef() override = default;

    void setCard(LRCard *holder) { card = holder; }
    LRCard *getCard() const { return card; }
    // The cached control; else the control with this id in the card's
    // stack, which is then cached (none stays none).
    LRControl *getControl();
    // Caches the control and takes over its id.
    void setControl(LRControl *control);
    uint32_t getId() const { return controlId; }
    // Both leave the card's index of references to be made again (the
    // control the reference names is the same after clearCache).
    void setId(uint32_t newId);
    void clearCache();
    LRControlRef *next() const { return static_cast<LRControlRef *>(getNext()); }
    LRControlRef *previous() const { return static_cast<LRControlRef *>(getPrevious()); }

    // The record inside a card's record: the id after the tag (read by the
    // card); save writes the tag 7 and the id. The stream status.
    int load(LRStream *stream);
    int save(LRStream *stream);

private:
    uint32_t controlId = 0;
    LRControl *cached = nullptr;
    LRCard *card = nullptr;
};
