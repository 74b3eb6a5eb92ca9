// The cache of pattern pixmaps made from images: one shared pixmap per
// image, made on the first demand and destroyed when its last user gives
// it back, so that many objects filled with the same pattern hold one
// pixmap. A pixmap is remade in place when its image's picture changes,
// so every user shows the new picture; an image that is deleted leaves
// its users the last picture until they give it back.
#pragma once

#include <cstdint>
#include <vector>

#include "core/LRColor.h"
#include "core/LRListNode.h"

class LRImage;
class LRObject;
struct LRDrawable;

class LRPatternEntry : public LRListNode {
public:
    LRPatternEntry(LRImage *image, uint32_t imageId) : image(image), imageId(imageId) {}
    ~LRPatternEntry() override;
    LRPatternEntry(const LRPatternEntry &) = delete;
    LRPatternEntry &operator=(const LRPatternEntry &) = delete;

    // The pixmap for the image, made when the entry has no user yet; none
    // when it is made from another image or cannot be made.
    LRDrawable *take(const LRImage *wanted);
    // Whether the entry holds the pixmap; it then has one user less.
    bool drop(const LRDrawable *pixmap);
    bool isUnused() const { return useCount == 0; }
    // The image's picture changed: the pixmap takes the new picture.
    void refresh();
    // The image is going: the entry keeps its pixmap for its users and is
    // no longer found for the image.
    void forgetImage() { image = nullptr; }

    LRImage *getImage() const { return image; }
    uint32_t getImageId() const { return imageId; }
    LRDrawable *getPixmap() const { return pixmap; }
    uint32_t getUseCount() const { return useCount; }

private:
    void freePixmap();

    LRImage *image;
    uint32_t imageId;
    LRDrawable *pixmap = nullptr;
    std::vector<LRColor> colors; // the image's palette, allocated while the entry lives
    uint32_t useCount = 0;
};

class LRPatternCache {
public:
    LRPatternCache() = default;
    ~LRPatternCache();
    LRPatternCache(const LRPatternCache &) = delete;
    LRPatternCache &operator=(const LRPatternCache &) = delete;

    // The pattern pixmap of the image with that id, searched from the
    // object's stack (then its family and every stack); none when no
    // image has the id. Each pixmap answered is given back with release.
    LRDrawable *acquire(uint32_t imageId, LRObject *object);
    // Gives back a pixmap and clears the slot; a pixmap the cache did not
    // hand out leaves the slot as it is.
    void release(LRDrawable *&slot);
    // The image's picture changed, or the image is being deleted.
    void imageChanged(const LRImage *image);
    void imageDeleted(const LRImage *image);

    size_t getEntryCount() const;
    const LRPatternEntry *getEntries() const { return entries; }

private:
    LRPatternEntry *entries = nullptr;
};
