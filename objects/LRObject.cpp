#include "objects/LRObject.h"

LRObject::LRObject(const LRObject &other)
    : LRListNode(other), id(0), name(other.name), owner(other.owner)
{
}

LRExecStatus LRObject::handle(LRStringRef, LRParameter *, bool)
{
    return ES_NOT_HANDLED;
}

LRExecStatus LRObject::message(LRStringRef msg, LRParameter *params, bool, bool)
{
    return handle(msg, params, false);
}

LRCard *LRObject::getCard(uint32_t)
{
    return nullptr;
}
