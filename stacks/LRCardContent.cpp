#include "stacks/LRCardContent.h"

#include "fields/LRTextParagraph.h"

LRCardContent::LRCardContent(const LRCardContent &other)
    : LRListNode(other), idWord(other.idWord), hilite(other.hilite),
      paragraphs(copyParagraphs(other.paragraphs)), flatText(other.flatText)
{
}

LRCardContent::~LRCardContent()
{
    deleteParagraphs(paragraphs);
}

LRTextParagraph *LRCardContent::getParagraphs()
{
    if (isFlat()) {
        size_t start = 0;
        while (start < flatText.size()) {
            size_t end = flatText.find('\n', start);
            if (end == std::string::npos)
                end = flatText.size();
            if (end > start) {
                LRTextParagraph *p = new LRTextParagraph;
                p->setText(flatText.substr(start, end - start));
                p->appendTo(&paragraphs);
            }
            start = end + 1;
        }
        flatText.clear();
        flatText.shrink_to_fit();
        idWord &= ~LR_FLAT_TEXT;
    }
    if (paragraphs == nullptr)
        paragraphs = new LRTextParagraph;
    return paragraphs;
}

void LRCardContent::setParagraphs(LRTextParagraph *ring)
{
    idWord &= ~LR_FLAT_TEXT;
    flatText.clear();
    paragraphs = ring;
}

void LRCardContent::setFlatText(std::string text)
{
    deleteParagraphs(paragraphs);
    flatText = std::move(text);
    idWord |= LR_FLAT_TEXT;
}

void deleteCardContents(LRCardContent *&head)
{
    while (head != nullptr)
        delete static_cast<LRCardContent *>(head->removeFrom(&head));
}

LRCardContent *findCardContent(LRCardContent *head, uint32_t cardId)
{
    if (head == nullptr)
        return nullptr;
    LRCardContent *c = head;
    do {
        if (c->getCardId() == cardId)
            return c;
        c = c->next();
    } while (c != head);
    return nullptr;
}
