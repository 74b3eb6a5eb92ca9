#include "fields/LRField.h"

#include <string>

#include "controls/LRButton.h"
#include "fields/LRTextParagraph.h"
#include "script/LRChunkText.h"
#include "script/LRExecContext.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardContent.h"

LRField *LRactivefield = nullptr;
LRField *LRclickfield = nullptr;
LRField *LRfoundfield = nullptr;

LRControl *LRField::clone(bool attach, int placement)
{
    return finishClone(new LRField(*this), attach, placement);
}

LRField::LRField(const LRField &other) : LRControl(other)
{
    if (other.contents == nullptr)
        return;
    const LRCardContent *c = other.contents;
    do {
        (new LRCardContent(*c))->appendTo(&contents);
        c = c->next();
    } while (c != other.contents);
}

LRField::~LRField()
{
    deleteCardContents(contents);
    if (LRactivefield == this)
        LRactivefield = nullptr;
    if (LRclickfield == this)
        LRclickfield = nullptr;
    if (LRfoundfield == this)
        LRfoundfield = nullptr;
}

uint32_t LRField::contentId(uint32_t cardId)
{
    if (isSharedText())
        return 0;
    if (cardId == 0) {
        LRCard *card = getCard(0);
        return card != nullptr ? card->getId() : 0;
    }
    return cardId;
}

LRCardContent *LRField::contentFor(uint32_t id)
{
    LRCardContent *c = findCardContent(contents, id);
    if (c == nullptr) {
        c = new LRCardContent(id);
        c->appendTo(&contents);
    }
    return c;
}

LRCardContent *LRField::getCardData(uint32_t cardId, bool copy)
{
    uint32_t id = isSharedText() ? 0 : cardId;
    LRCardContent *c = findCardContent(contents, id);
    if (c == nullptr)
        return new LRCardContent(id);
    if (copy || id == 0)
        return new LRCardContent(*c);
    c->removeFrom(&contents);
    return c;
}

void LRField::setCardData(LRCardContent *&pending, uint32_t cardId)
{
    if (pending == nullptr)
        return;
    LRCardContent *record = static_cast<LRCardContent *>(pending->removeFrom(&pending));
    if (isSharedText() && record->getCardId() == 0) {
        delete record; // the shared text stayed with the field
        return;
    }
    uint32_t id = isSharedText() ? 0 : cardId;
    if (LRCardContent *old = findCardContent(contents, id))
        delete static_cast<LRCardContent *>(old->removeFrom(&contents));
    record->setCardId(id);
    record->appendTo(&contents);
    // An open field would show the new text here; fields do not draw yet.
}

void LRField::getText(uint32_t cardId, LRExecContext &ctxt)
{
    LRCardContent *c = findCardContent(contents, contentId(cardId));
    std::string text;
    if (c != nullptr) {
        LRTextParagraph *head = c->getParagraphs();
        LRTextParagraph *p = head;
        do {
            if (p != head)
                text += '\n';
            text.append(p->getText());
            p = p->next();
        } while (p != head);
    }
    ctxt.copyText(text.data(), uint32_t(text.size()));
}

void LRField::setText(uint32_t cardId, LRStringRef text, int)
{
    LRTextParagraph *ring = nullptr;
    std::string_view rest = text.view();
    while (true) {
        size_t end = rest.find('\n');
        LRTextParagraph *p = new LRTextParagraph;
        p->setField(this);
        p->setText(std::string(rest.substr(0, end)));
        p->appendTo(&ring);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    LRCardContent *c = contentFor(contentId(cardId));
    LRTextParagraph *old = c->getParagraphs();
    deleteParagraphs(old);
    c->setParagraphs(ring);
}

void LRField::replaceRange(uint32_t cardId, uint32_t start, uint32_t end, LRStringRef text)
{
    LRExecContext ctxt;
    getText(cardId, ctxt);
    uint32_t length = ctxt.text.length;
    if (end > length)
        end = length;
    if (start > end)
        start = end;
    ctxt.replaceRange(text, start, end);
    setText(cardId, ctxt.text);
}

LRExecStatus LRField::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                  bool effective)
{
    if (which == P_TEXT) {
        getText(cardId, ctxt);
        return ES_NORMAL;
    }
    return LRControl::getProperty(cardId, which, ctxt, name, effective);
}

LRExecStatus LRField::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef name,
                                  LRStringRef key, bool effective)
{
    if (which == P_TEXT) {
        makeChunkText(ctxt);
        setText(cardId, ctxt.text);
        return ES_NORMAL;
    }
    return LRControl::setProperty(cardId, which, ctxt, name, key, effective);
}
