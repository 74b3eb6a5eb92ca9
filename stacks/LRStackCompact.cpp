/*
 * Compacts a stack and then, by recursion, its substacks: background editing ends first, controls
 * purge their card data, and non-background groups that no card holds are deleted.
 */
#include "controls/LRControl.h"
#include "stacks/LRCard.h"
#include "stacks/LRGroup.h"
#include "stacks/LRStack.h"

void LRStack::compact()
{
    if (isEditingBackground())
        stopEditingBackground();
    LRControl *c = controls;
    while (c != nullptr) {
        // The next control and the end test are taken before the control can be deleted, as both
        // need its link.
        LRControl *next = static_cast<LRControl *>(c->getNext());
        bool last = next == controls;
        c->purgeCardData(this);
        if (c->getType() == CT_GROUP && !static_cast<LRGroup *>(c)->isBackground()) {
            bool shown = false;
            LRCard *k = cards;
            // A stack without cards passes once with shown false, so its non-background groups go
            // too.
            do {
                shown = k != nullptr && k->hasControlId(c->getId());
                k = k != nullptr ? static_cast<LRCard *>(k->getNext()) : nullptr;
            } while (!shown && k != nullptr && k != cards);
            if (!shown) {
                removeControl(c);
                delete c;
            }
        }
        if (last || controls == nullptr)
            break;
        c = next;
    }
    LRStack *s = substacks;
    if (s != nullptr)
        do {
            s->compact();
            s = static_cast<LRStack *>(s->getNext());
        } while (s != substacks);
}
