// The colour table: the palette rebuilt from the distinct pixel values of
// the decoded pixels, and reading the pixels back from the pixmaps.
#include <cstring>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "platform/Raster.h"

namespace {

constexpr uint32_t kBuckets = 719;
constexpr size_t kMaxPaletteColors = 256;

// The scan's hash of pixel values: chains of nodes in 719 buckets.
class ColorHash {
public:
    ColorHash() { std::fill(std::begin(heads), std::end(heads), -1); }
    // The palette index of the value, or -1.
    int32_t find(uint32_t value) const
    {
        for (int32_t n = heads[value % kBuckets]; n >= 0; n = nodes[size_t(n)].next)
            if (nodes[size_t(n)].value == value)
                return nodes[size_t(n)].index;
        return -1;
    }
    void add(uint32_t value, int32_t index)
    {
        uint32_t bucket = value % kBuckets;
        nodes.push_back({heads[bucket], value, index});
        heads[bucket] = int32_t(nodes.size() - 1);
    }

private:
    struct Node {
        int32_t next;
        uint32_t value;
        int32_t index;
    };
    int32_t heads[kBuckets];
    std::vector<Node> nodes;
};

constexpr bool readableDepth(uint16_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 32;
}

// The pixels inside the mask with their palette indices, the palette
// growing by each value met first; the hash stays for a second scan.
class ColorScan {
public:
    ColorScan(const LRImageBuffer *pixels, const LRImageBuffer *mask) : pixels(pixels), mask(mask) {}
    // Calls f(x, y, index) for each pixel; false when the picture has more
    // colours than a palette holds (the palette then holds 256).
    template <class F> bool each(F f, std::vector<LRColor> &palette)
    {
        bool haveLast = false;
        uint32_t lastValue = 0;
        int32_t lastIndex = 0;
        for (uint16_t y = 0; y < pixels->height; y++)
            for (uint16_t x = 0; x < pixels->width; x++) {
                if (mask != nullptr &&
                    (x >= mask->width || y >= mask->height || LRDisplay::getPixel(mask, x, y) == 0))
                    continue;
                uint32_t value = readableDepth(pixels->bitsPerPixel) ? LRDisplay::getPixel(pixels, x, y) : 0;
                int32_t index = haveLast && value == lastValue ? lastIndex : hash.find(value);
                if (index < 0) {
                    if (palette.size() == kMaxPaletteColors)
                        return false;
                    index = int32_t(palette.size());
                    palette.push_back(colorOf(value));
                    hash.add(value, index);
                }
                haveLast = true;
                lastValue = value;
                lastIndex = index;
                f(x, y, index);
            }
        return true;
    }

private:
    static LRColor colorOf(uint32_t value)
    {
        LRColor color;
        color.pixel = value;
        color.red = uint16_t(((value >> 16) & 0xFF) * 257);
        color.green = uint16_t(((value >> 8) & 0xFF) * 257);
        color.blue = uint16_t((value & 0xFF) * 257);
        color.flags = 7;
        return color;
    }

    const LRImageBuffer *pixels;
    const LRImageBuffer *mask;
    ColorHash hash;
};

} // namespace

LRImageBuffer *LRImage::buildColorTable(LRImageBuffer *pixels, bool makeIndices)
{
    if (makeIndices) {
        storedWidth = pixels->width;
        storedHeight = pixels->height;
        if (!getFlag(F_LOCK_LOCATION)) {
            rect.width = storedWidth;
            rect.height = storedHeight;
        }
    }
    colors.clear();
    colorNames.clear();
    colors.reserve(kMaxPaletteColors + 1);
    // The palette first, so that a true-colour picture makes no indices
    // and a picture of 256 colours or fewer makes one byte of index per
    // pixel.
    ColorScan scan(pixels, maskBuffer);
    bool trueColor = !scan.each([](uint16_t, uint16_t, int32_t) {}, colors);
    if (trueColor) {
        flags |= IF_TRUE_COLOR;
        colors.clear();
        presence &= ~0xFFu;
        if (LRdisplay != nullptr)
            LRdisplay->fixImageFromDisplay(pixels);
        return pixels;
    }
    flags &= ~IF_TRUE_COLOR;
    colorNames.assign(colors.size(), std::string());
    markPaletteSlots();
    if (!makeIndices)
        return nullptr;
    // Every index is written but those of pixels outside the mask.
    LRImageBuffer *indices = LRdisplay->createImage(8, pixels->width, pixels->height, maskBuffer != nullptr, 0, false);
    if (indices == nullptr)
        return nullptr;
    scan.each(
        [indices](uint16_t x, uint16_t y, int32_t index) {
            indices->data[size_t(y) * indices->bytesPerRow + x] = uint8_t(index);
        },
        colors);
    return indices;
}

LRImageBuffer *LRImage::readPixels(bool makeIndices)
{
    if (imagePixmap == nullptr || imagePixmap->surface == nullptr)
        return nullptr;
    if (maskPixmap != nullptr && frames.empty()) {
        LRdisplay->destroyImage(maskBuffer);
        maskBuffer = LRdisplay->getImage(maskPixmap, 0, 0, maskPixmap->surface->getWidth(),
                                         maskPixmap->surface->getHeight(), false);
    }
    LRImageBuffer *pixels = LRdisplay->getImage(imagePixmap, 0, 0, imagePixmap->surface->getWidth(),
                                                imagePixmap->surface->getHeight(), false);
    if (pixels == nullptr)
        return nullptr;
    LRImageBuffer *answer = nullptr;
    if (makeIndices || LRdisplay->getImageDepth() <= 15) {
        answer = buildColorTable(pixels, makeIndices);
    } else {
        colors.clear();
        colorNames.clear();
    }
    if (answer != pixels)
        LRdisplay->destroyImage(pixels);
    markPaletteSlots();
    return answer;
}

void LRImage::markPaletteSlots()
{
    constexpr size_t kMarkedSlots = 7;
    uint16_t n = uint16_t(std::min(colors.size(), kMarkedSlots));
    presence = uint16_t((presence & ~0xFFu) | ((1u << n) - 1));
}
