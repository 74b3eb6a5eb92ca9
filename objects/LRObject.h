// The base class of every scriptable object. Only identity, ownership and
// the message entry point are here so far.
#pragma once

#include <cstdint>
#include <string>

#include "core/LRListNode.h"
#include "core/LRTypes.h"

class LRStack;
class LRCard;
class LRParameter;

// Chunk and object type codes that objects answer from getType.
enum LRChunkType : int {
    CT_UNDEFINED = 0,
    CT_STACK = 39,
    CT_AUDIO_CLIP = 40,
    CT_VIDEO_CLIP = 41,
    CT_BACKGROUND = 42,
    CT_CARD = 43,
    CT_MARKED = 44,
    CT_GROUP = 45,
    CT_LAYER = 46,
    CT_BUTTON = 47,
    CT_MENU = 48,
    CT_SCROLLBAR = 49,
    CT_PLAYER = 50,
    CT_IMAGE = 51,
    CT_GRAPHIC = 52,
    CT_EPS = 53,
    CT_MAGNIFIER = 54,
    CT_COLOR_PALETTE = 55,
    CT_FIELD = 56,
};

class LRObject : public LRListNode {
public:
    LRObject() = default;
    LRObject(const LRObject &other);
    ~LRObject() override = default;

    virtual LRChunkType getType() const { return CT_UNDEFINED; }
    virtual const char *getTypeName() const { return "object"; }
    virtual LRStack *getStack() { return nullptr; }
    // Runs the object's handler for the message, or hands it on.
    virtual LRExecStatus handle(LRStringRef message, LRParameter *params, bool passing);

    // Sends a script-visible message to this object along the message path.
    LRExecStatus message(LRStringRef message, LRParameter *params = nullptr,
                         bool setTarget = true, bool scriptSend = false);
    // The card this object lies on, or the stack's card with that id
    // (0: the current card).
    virtual LRCard *getCard(uint32_t cardId = 0);

    uint32_t getId() const { return id; }
    void setId(uint32_t newId) { id = newId; }
    const std::string &getName() const { return name; }
    void setName(std::string_view newName) { name.assign(newName); }
    LRObject *getOwner() const { return owner; }
    void setOwner(LRObject *newOwner) { owner = newOwner; }

protected:
    uint32_t id = 0;
    std::string name;
    LRObject *owner = nullptr;
};
