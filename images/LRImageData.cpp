// The stored form of an image's pixels: run-length blocks laid out by the
// palette size, and the run-length mask.
#include <cstring>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRRunLength.h"

namespace {

// Packs a picture's pixels into the run-length blocks and mask that are its stored form.
// flushEdits reads an edited pixmap back, which rebuilds the palette, and hands the result to
// compressData; that tries encodeStoredPicture first and falls back on storeRunLength. The palette
// size picks the layout, so colors and IF_TRUE_COLOR must describe the pixels before they are
// stored: true colour gives one block of 32-bit words, 1 to 8 colours a one-bit plane each, 9 to
// 16 nibbles, and more colours bytes.
constexpr uint32_t kDirectDepthBits = 4; // 32-bit direct colour / 8

// Palette indices packed into nibbles (first pixel low) or bytes, rows not
// padded.
std::vector<uint8_t> packIndices(const LRImageBuffer *indices, bool nibbles)
{
    // Rounded up so that an odd last pixel has its byte: a width of 5 takes 3 bytes.
    uint32_t row = nibbles ? (uint32_t(indices->width) + 1) / 2 : indices->width;
    // The zeros matter, as nibbles are ORed into place.
    std::vector<uint8_t> packed(size_t(row) * indices->height, 0);
    for (uint32_t y = 0; y < indices->height; y++) {
        uint8_t *to = packed.data() + size_t(y) * row;
        for (uint16_t x = 0; x < indices->width; x++) {
            uint32_t index = LRDisplay::getPixel(indices, x, uint16_t(y));
            if (nibbles)
                to[x / 2] |= uint8_t((index & 0xF) << (4 * (x % 2)));
            else
                to[x] = uint8_t(index);
        }
    }
    return packed;
}

} // namespace

std::vector<LRImageBuffer *> LRImage::splitColorPlanes(const LRImageBuffer *indices)
{
    std::vector<LRImageBuffer *> planes;
    for (size_t k = 0; k < colors.size(); k++) {
        LRImageBuffer *plane = LRdisplay->createImage(1, storedWidth, storedHeight, true, 0, false);
        // Colours left without a plane are skipped below by the test of k.
        if (plane == nullptr)
            break;
        planes.push_back(plane);
    }
    for (uint16_t y = 0; y < indices->height && y < storedHeight; y++)
        for (uint16_t x = 0; x < indices->width && x < storedWidth; x++) {
            // buildColorTable writes no index for a pixel outside the mask, so its value must not
            // choose a plane.
            if (maskBuffer != nullptr && LRDisplay::getPixel(maskBuffer, x, y) == 0)
                continue;
            uint32_t k = LRDisplay::getPixel(indices, x, y);
            if (k < planes.size())
                LRDisplay::setPixel(planes[k], x, y, 1);
        }
    markPaletteSlots();
    return planes;
}

void LRImage::compressData(LRImageBuffer *pixels)
{
    if (!encodeStoredPicture(pixels))
        storeRunLength(pixels);
    // The pixels stored are the ones shown, turned or scaled: they are the
    // picture from now on.
    angle = 0;
    dropPixmap(unscaledImage);
    dropPixmap(unscaledMask);
    LRdisplay->destroyImage(unscaledAlpha);
    unscaledAlpha = nullptr;
}

void LRImage::storeRunLength(LRImageBuffer *pixels)
{
    blocks.clear();
    storedMask.clear();
    storedWidth = pixels->width;
    storedHeight = pixels->height;
    if (getFlag(IF_TRUE_COLOR)) {
        blocks.emplace_back();
        // The words are coded as one run across the rows, so the rows must have no padding.
        rleEncodePixels(reinterpret_cast<const uint32_t *>(pixels->data),
                        uint32_t(pixels->width) * pixels->height * 4, blocks.back());
    } else if (colors.size() >= 1 && colors.size() <= 8) {
        // The planes belong to this loop, which frees each one once it is coded.
        for (LRImageBuffer *plane : splitColorPlanes(pixels)) {
            blocks.emplace_back();
            rleEncodeRows(plane, blocks.back());
            LRdisplay->destroyImage(plane);
        }
    } else if (!colors.empty() && colors.size() > 16 && pixels->bitsPerPixel == 8 &&
               pixels->bytesPerRow == pixels->width) {
        // Byte indices in unpadded rows are coded as they are.
        blocks.emplace_back();
        rleEncode(pixels->data, uint32_t(pixels->width) * pixels->height, blocks.back());
    } else if (!colors.empty()) {
        // Reached with 9 to 16 colours, or with more when the index rows are padded or not 8 bits
        // deep.
        std::vector<uint8_t> packed = packIndices(pixels, colors.size() <= 16);
        blocks.emplace_back();
        rleEncode(packed.data(), uint32_t(packed.size()), blocks.back());
    }
    if (maskBuffer != nullptr)
        rleEncodeRows(maskBuffer, storedMask);
    // With IF_WIDE_INDICES gone, decodeRunLength reads 16 colours as nibbles and 256 as bytes,
    // just as they were written above.
    flags = (flags & ~(IF_FORMAT | IF_DEPTH | IF_WIDE_INDICES | IF_ANGLE)) | kDirectDepthBits;
}

void LRImage::flushEdits()
{
    if (openCount == 0 || !getStateBit(IS_EDITED) || imagePixmap == nullptr)
        return;
    state &= ~IS_EDITED;
    flags &= ~IF_WIDE_INDICES;
    LRImageBuffer *pixels = readPixels(true);
    if (pixels != nullptr && (!colors.empty() || getFlag(IF_TRUE_COLOR)))
        compressData(pixels);
    LRdisplay->destroyImage(pixels);
}
