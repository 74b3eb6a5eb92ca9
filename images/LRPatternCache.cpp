/*
 * Shares one pixmap among all users of an image's pattern by keeping a ring of entries with use
 * counts. Acquiring looks the image up by id, finds or adds its entry and counts a user; releasing
 * finds the entry by its pixmap and deletes it when the count reaches zero. Changes to an image
 * are drawn into the existing pixmap, while deletion only cuts the link from entry to image. The
 * pixmaps themselves are made by the image, which is opened for the purpose if need be.
 */
#include "images/LRPatternCache.h"

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "objects/LRGlobalProperties.h"
#include "stacks/LRStack.h"

namespace {

// Calls f on every entry of the ring until it answers true; answers that
// entry or none.
template <class F> LRPatternEntry *findEntry(LRPatternEntry *head, F f)
{
    // The loop ends on coming back to head, so f must not take entries out of the ring.
    if (head == nullptr)
        return nullptr;
    LRListNode *node = head;
    do {
        LRPatternEntry *entry = static_cast<LRPatternEntry *>(node);
        node = node->getNext();
        if (f(entry))
            return entry;
    } while (node != head);
    return nullptr;
}

} // namespace

LRPatternEntry::~LRPatternEntry()
{
    freePixmap();
}

void LRPatternEntry::freePixmap()
{
    if (LRdisplay == nullptr) {
        freePixmapWithoutDisplay(pixmap);
        return;
    }
    LRdisplay->destroyPixmap(pixmap);
    for (LRColor &color : colors)
        LRdisplay->freeColor(color);
    colors.clear();
}

LRDrawable *LRPatternEntry::take(const LRImage *wanted)
{
    // The null test matters after forgetImage(): the entry's own image is then null and would
    // match a null request.
    if (wanted == nullptr || wanted != image)
        return nullptr;
    // An entry with users already has its pixmap, so the picture is made for the first user only.
    if (useCount == 0 && pixmap == nullptr)
        image->makePatternPixmap(pixmap, colors);
    if (pixmap == nullptr)
        return nullptr;
    useCount++;
    return pixmap;
}

bool LRPatternEntry::drop(const LRDrawable *held)
{
    // Without the null test, an entry that has no pixmap would match an empty slot.
    if (held == nullptr || held != pixmap)
        return false;
    if (useCount != 0)
        useCount--;
    return true;
}

void LRPatternEntry::refresh()
{
    if (image == nullptr || pixmap == nullptr || LRdisplay == nullptr)
        return;
    // The new picture goes into the same drawable, so that every user's
    // pointer stays good.
    LRDrawable *fresh = nullptr;
    // The new picture is made before the old one is touched, so a failed remake leaves the users
    // what they had.
    std::vector<LRColor> freshColors;
    image->makePatternPixmap(fresh, freshColors);
    if (fresh == nullptr)
        return;
    for (LRColor &color : colors)
        LRdisplay->freeColor(color);
    colors = std::move(freshColors);
    // After the swap fresh carries the old surface, which goes when fresh is destroyed.
    std::swap(pixmap->surface, fresh->surface);
    LRdisplay->destroyPixmap(fresh);
}

LRPatternCache::~LRPatternCache()
{
    while (entries != nullptr) {
        LRPatternEntry *entry = entries;
        entry->removeFrom(&entries);
        delete entry;
    }
}

LRDrawable *LRPatternCache::acquire(uint32_t imageId, LRObject *object)
{
    LRStack *stack = object != nullptr ? object->getStack() : LRdefaultstack;
    if (stack == nullptr || imageId == 0)
        return nullptr;
    // Entries are found by the image itself, not only by its id: images of
    // two stacks may share an id.
    LRImage *image = static_cast<LRImage *>(stack->findObjectById(CT_IMAGE, imageId));
    if (image == nullptr)
        return nullptr;
    LRPatternEntry *entry = findEntry(entries, [image](LRPatternEntry *e) { return e->getImage() == image; });
    bool made = entry == nullptr;
    if (made) {
        entry = new LRPatternEntry(image, imageId);
        entry->appendTo(&entries);
    }
    LRDrawable *pixmap = entry->take(image);
    // An entry just added whose pixmap could not be made has no user to release it later, so it is
    // removed here.
    if (pixmap == nullptr && entry->isUnused()) {
        entry->removeFrom(&entries);
        delete entry;
    }
    return pixmap;
}

void LRPatternCache::release(LRDrawable *&slot)
{
    if (slot == nullptr || entries == nullptr)
        return;
    const LRDrawable *held = slot;
    // The search itself changes the count: drop() lowers it on the entry that matches and leaves
    // the others alone.
    LRPatternEntry *entry = findEntry(entries, [held](LRPatternEntry *e) { return e->drop(held); });
    if (entry == nullptr)
        return;
    slot = nullptr;
    if (entry->isUnused()) {
        entry->removeFrom(&entries);
        delete entry;
    }
}

void LRPatternCache::imageChanged(const LRImage *image)
{
    findEntry(entries, [image](LRPatternEntry *e) {
        // Answering false keeps the search going through the whole ring.
        if (e->getImage() == image)
            e->refresh();
        return false;
    });
}

// Must be called while the image still exists: entries compare addresses, and a later image at the
// same address would otherwise be given the old pattern.
void LRPatternCache::imageDeleted(const LRImage *image)
{
    findEntry(entries, [image](LRPatternEntry *e) {
        if (e->getImage() == image)
            e->forgetImage();
        return false;
    });
}

size_t LRPatternCache::getEntryCount() const
{
    size_t count = 0;
    findEntry(entries, [&count](LRPatternEntry *) { return ++count, false; });
    return count;
}

void LRImage::makePatternPixmap(LRDrawable *&pixmap, std::vector<LRColor> &palette)
{
    pixmap = nullptr;
    if (LRdisplay == nullptr || rect.width == 0 || rect.height == 0)
        return;
    // The flag is global, so it is put back at the end; the early return above comes before it is
    // changed.
    uint8_t keptBuffering = LRbufferhiddenimages;
    LRbufferhiddenimages = 1;
    // An image opened here is closed again below, after its picture and colours have been copied;
    // one that was already open stays open.
    bool opened = openCount == 0;
    if (opened)
        open();
    else if (imagePixmap == nullptr)
        openPixmaps();
    LRdisplay->clearClip();
    pixmap = LRdisplay->createPixmap(rect.width, rect.height, 0);
    if (pixmap != nullptr && imagePixmap != nullptr && imagePixmap->surface != nullptr)
        copyPixmapPart(imagePixmap, pixmap, 0, 0, 0, 0, rect.width, rect.height);
    // A new pixmap is clear already: a picture that cannot be decoded
    // gives a clear pattern.
    palette = colors;
    for (LRColor &color : palette)
        LRdisplay->allocColor(color, false);
    if (opened)
        close();
    LRbufferhiddenimages = keptBuffering;
}
