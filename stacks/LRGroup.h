// The group object. So far: the ring of its child controls and the lookups
// that reach into it.
#pragma once

#include "controls/LRControl.h"

class LRGroup : public LRControl {
public:
    LRGroup() = default;
    // A copy starts without children.
    LRGroup(const LRGroup &other) : LRControl(other) {}
    ~LRGroup() override;
    LRChunkType getType() const override { return CT_GROUP; }
    const char *getTypeName() const override { return "group"; }
    // The group itself, else the first child that matches.
    LRControl *findByName(int type, LRStringRef name) override;
    LRControl *findById(int type, uint32_t id, bool altId) override;

    LRControl *getControls() const { return controls; }
    // Links a child at the top and makes the group its owner.
    void appendControl(LRControl *control);
    void removeControl(LRControl *control);

private:
    LRControl *controls = nullptr; // head of the ring of children, bottom first
};
