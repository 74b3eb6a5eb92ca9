// A run with an image source shows an image instead of its text while it is
// open: the image is found by name or id from the field's stack, opened,
// and told about the run so that a change of its picture redraws the run
// and its deletion leaves the run showing text.
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "fields/LRTextRun.h"
#include "images/LRImage.h"
#include "stacks/LRStack.h"

void LRTextRun::attachImage()
{
    if (image != nullptr || !getFlag(RF_HAS_IMAGE_SOURCE) || !attributes)
        return;
    LRField *field = getField();
    LRStack *stack = field != nullptr ? field->getStack() : nullptr;
    LRStringRef source{std::string_view(attributes->imageSource)};
    LRObject *found = stack != nullptr ? stack->findObjectByName(CT_IMAGE, source) : nullptr;
    if (found == nullptr || found->getType() != CT_IMAGE)
        return;
    image = static_cast<LRImage *>(found);
    image->open();
    image->addUser(this);
    width = 0;
}

void LRTextRun::detachImage()
{
    if (image == nullptr)
        return;
    LRImage *shown = image;
    image = nullptr;
    shown->removeUser(this);
    shown->close();
    width = 0;
}

void LRTextRun::iconChanged()
{
    LRField *field = getField();
    if (image == nullptr || field == nullptr || !attributes)
        return;
    field->layoutChanged();
    const LRRect &picture = image->getRect();
    LRRect area{attributes->imageX, int16_t(attributes->imageY - picture.height), picture.width,
                picture.height};
    field->redraw(area, false);
}

void LRTextRun::iconDeleted()
{
    image = nullptr;
    width = 0;
    if (LRField *field = getField())
        field->layoutChanged();
}
