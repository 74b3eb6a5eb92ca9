// The decoded pictures of each stack, oldest use first, with the pixels
// each holds. An entry's stack is only compared, never followed.
#include "images/LRDecodedPictures.h"

#include <algorithm>
#include <vector>

#include "images/LRImage.h"

uint64_t LRstackpicturepixels = LR_MAX_STACK_PICTURE_PIXELS;

namespace {

struct Entry {
    LRImage *image;
    const void *stack;
    uint64_t pixels;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

const void *stackOf(const LRImage *image)
{
    return const_cast<LRImage *>(image)->getStack();
}

std::vector<Entry>::iterator find(const LRImage *image)
{
    auto &list = entries();
    return std::find_if(list.begin(), list.end(), [image](const Entry &e) { return e.image == image; });
}

uint64_t heldByStack(const void *stack, const LRImage *except)
{
    uint64_t total = 0;
    for (const Entry &e : entries())
        if (e.stack == stack && e.image != except)
            total += e.pixels;
    return total;
}

} // namespace

namespace LRDecodedPictures {

bool makeRoom(const LRImage *image, uint64_t pixels)
{
    if (pixels > LRstackpicturepixels)
        return false;
    const void *stack = stackOf(image);
    uint64_t limit = LRstackpicturepixels - pixels;
    // Dropping closes pictures, which takes them out of the list: each
    // pass starts again from the oldest.
    while (heldByStack(stack, image) > limit) {
        auto &list = entries();
        auto victim = std::find_if(list.begin(), list.end(), [&](const Entry &e) {
            return e.stack == stack && e.image != image && e.image->mayDropPicture();
        });
        if (victim == list.end())
            return false;
        LRImage *dropped = victim->image;
        list.erase(victim);
        dropped->closePixmaps();
    }
    return true;
}

void noteDecoded(LRImage *image)
{
    forget(image);
    entries().push_back({image, stackOf(image), image->heldPixels()});
}

void noteUsed(const LRImage *image)
{
    auto at = find(image);
    if (at != entries().end() && at + 1 != entries().end())
        std::rotate(at, at + 1, entries().end());
}

void forget(const LRImage *image)
{
    auto at = find(image);
    if (at != entries().end())
        entries().erase(at);
}

uint64_t heldBy(const LRImage *image)
{
    return heldByStack(stackOf(image), nullptr);
}

} // namespace LRDecodedPictures
