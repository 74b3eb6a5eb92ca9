#include "fields/LRTextParagraph.h"

void deleteParagraphs(LRTextParagraph *&head)
{
    while (head != nullptr)
        delete static_cast<LRTextParagraph *>(head->removeFrom(&head));
}

LRTextParagraph *copyParagraphs(const LRTextParagraph *head)
{
    LRTextParagraph *copy = nullptr;
    if (head == nullptr)
        return copy;
    const LRTextParagraph *p = head;
    do {
        (new LRTextParagraph(*p))->appendTo(&copy);
        p = p->next();
    } while (p != head);
    return copy;
}
