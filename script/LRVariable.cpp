#include "script/LRVariable.h"

#include <strings.h>

LRVariable *LRVariable::findInList(LRVariable *head, LRStringRef wanted)
{
    if (head == nullptr)
        return nullptr;
    LRListNode *node = head;
    do {
        LRVariable *v = static_cast<LRVariable *>(node);
        if (v->name.size() == wanted.length &&
            strncasecmp(v->name.data(), wanted.ptr, wanted.length) == 0)
            return v;
        node = node->getNext();
    } while (node != head);
    return nullptr;
}
