// Images as cursors: the cursor property set to an image's id shows a
// colour cursor made from the picture, with the image's hot spot.
#include "display/LRDisplay.h"
#include "images/LRImage.h"

LRCursor LRImage::makeCursor()
{
    if (LRdisplay == nullptr)
        return nullptr;
    // A copy decodes, so an open image keeps its pixmaps and edits.
    if (openCount != 0)
        flushEdits();
    LRImage copy(*this);
    if (copy.getFlag(IF_FILE_REFERENCE) && copy.loadReferencedFile() != 0)
        return nullptr;
    LRDrawable *mask = nullptr, *image = nullptr;
    LRImageBuffer *bits = nullptr;
    copy.decompressData(&mask, &image, &bits);
    LRCursor made = nullptr;
    if (image != nullptr)
        made = LRdisplay->createCursor(mask, image, copy.storedWidth, copy.storedHeight, xhot, yhot,
                                       *LRdisplay->getBlack(), false);
    LRdisplay->destroyPixmap(mask);
    LRdisplay->destroyPixmap(image);
    LRdisplay->destroyImage(bits);
    return made;
}

bool LRImage::installCursor()
{
    if (LRdisplay == nullptr)
        return false;
    LRdisplay->freeCursor(LRimagecursor);
    LRdisplaystate.setImageCursor(makeCursor());
    return LRimagecursor != nullptr;
}
