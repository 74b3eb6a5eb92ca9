// From the stored form to the pixmaps of an open image: the decoding entry
// chooses the decoder by the stored format, expands run-length data through
// the palette and applies the mask; and back again when the image closes.
#include <cstring>
#include <new>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRDecodedPictures.h"
#include "images/LRRunLength.h"
#include "platform/Raster.h"

namespace {

// The most output one byte of run-length data can give: a 2-byte repeat
// packet of 127 units.
constexpr uint64_t kMaxExpansion = 64;

// The 0x00RRGGBB value of a palette entry.
uint32_t colorValue(const LRColor &color)
{
    // Keeps the high byte of each 16-bit channel, which undoes the widening by 257 in the colour
    // table: 0x80 is held as 0x8080 and gives 0x80 again.
    return uint32_t(color.red >> 8) << 16 | uint32_t(color.green >> 8) << 8 | (color.blue >> 8);
}

// Whether a block can give the bytes a buffer of that size needs: stored
// data too short to fill it is refused before anything is allocated.
bool blockCanFill(uint64_t needed, uint64_t blockSize, uint64_t unit)
{
    // The added 1 leaves slack for tiny blocks. With unit 1, a block of 100 bytes may fill up to
    // 101 * 64 = 6464 bytes, so a buffer of 10000 is refused.
    return needed <= (blockSize + 1) * kMaxExpansion * unit;
}

// Palette indices of 4 (first pixel low), 8 or 16 (big-endian) bits,
// rows unpadded, mapped to colour values; indices past the palette give 0.
void mapIndices(const std::vector<uint8_t> &packed, uint32_t bits, const std::vector<LRColor> &palette,
                LRImageBuffer *out)
{
    // Must agree with the row size by which decodeRunLength allocates packed, or the reads below
    // run past its end.
    uint32_t row = bits == 4 ? (uint32_t(out->width) + 1) / 2 : uint32_t(out->width) * (bits / 8);
    for (uint32_t y = 0; y < out->height; y++) {
        const uint8_t *from = packed.data() + size_t(y) * row;
        uint32_t *to = reinterpret_cast<uint32_t *>(out->data + size_t(y) * out->bytesPerRow);
        for (uint32_t x = 0; x < out->width; x++) {
            // With 4 bits, a byte 0x52 gives index 2 for the even pixel and 5 for the odd one
            // after it.
            uint32_t index = bits == 4    ? (from[x / 2] >> (4 * (x % 2))) & 0xF
                             : bits == 8 ? from[x]
                                         : uint32_t(from[2 * x]) << 8 | from[2 * x + 1];
            to[x] = index < palette.size() ? colorValue(palette[index]) : 0;
        }
    }
}

// A clear 32-bit buffer of the size; at full depth its pixels are a new
// pixmap's, so that it becomes that pixmap without a copy.
LRImageBuffer *pixelBuffer(uint16_t width, uint16_t height, uint16_t depth)
{
    if (depth >= 24) {
        auto *surface = new (std::nothrow) platform::Surface(width, height, 32);
        // The rows must be exactly width * 4 bytes, because true-colour data is decoded over the
        // whole buffer as one run of words.
        if (surface != nullptr && surface->valid() && surface->getRowBytes() == uint32_t(width) * 4) {
            auto *buffer = new LRImageBuffer;
            buffer->width = width;
            buffer->height = height;
            buffer->depth = buffer->bitsPerPixel = 32;
            buffer->bytesPerRow = surface->getRowBytes();
            buffer->data = surface->getData();
            // Ties the buffer to the surface that owns its data; pixmapTaking looks for this to
            // hand the surface on.
            buffer->pixmap = surface;
            // Colour planes are ORed into these pixels, so they have to start at 0.
            memset(buffer->data, 0, size_t(buffer->bytesPerRow) * height);
            return buffer;
        }
        // Reached when the surface is null, invalid or has padded rows; an ordinary buffer serves
        // instead.
        delete surface;
    }
    return LRdisplay->createImage(32, width, height, true, 0, false);
}

// The pixmap of a buffer, which it takes: its own surface when it has one.
LRDrawable *pixmapTaking(LRImageBuffer *buffer)
{
    // A buffer without a surface, or one reduced to 16 bits, is drawn into a new pixmap and then
    // freed.
    if (buffer->pixmap == nullptr || buffer->bitsPerPixel != 32) {
        LRDrawable *pixmap = LRImage::pixmapFromBuffer(buffer);
        LRdisplay->destroyImage(buffer);
        return pixmap;
    }
    auto *pixmap = new LRDrawable;
    pixmap->kind = DK_PIXMAP;
    pixmap->surface = buffer->pixmap;
    // Only the descriptor goes: the pixel memory now belongs to the pixmap through its surface.
    delete buffer;
    return pixmap;
}

} // namespace

// Copies the buffer into a new pixmap by drawing it there. The buffer stays the caller's, also
// when null is returned, which is why decodeMask can go on using its mask afterwards.
LRDrawable *LRImage::pixmapFromBuffer(LRImageBuffer *buffer)
{
    LRDrawable *pixmap = LRdisplay->createPixmap(buffer->width, buffer->height, buffer->bitsPerPixel);
    if (pixmap == nullptr)
        return nullptr;
    LRdisplay->setDrawTarget(pixmap, 0);
    LRdisplay->putImage(buffer, 0, 0, 0, 0, buffer->width, buffer->height);
    LRdisplay->resetDrawTarget();
    return pixmap;
}

uint32_t LRImage::formatOfData(const uint8_t *bytes, size_t length)
{
    // Data this short counts as run-length, which also keeps the reads below inside the array.
    if (length <= 4)
        return IF_FORMAT_RLE;
    if (memcmp(bytes, "GIF8", 4) == 0)
        return IF_FORMAT_GIF;
    if (bytes[0] == 0x89 && memcmp(bytes + 1, "PNG", 3) == 0)
        return IF_FORMAT_PNG;
    if (bytes[0] == 0xFF && bytes[1] == 0xD8)
        return IF_FORMAT_JPEG;
    // Run-length data has no signature to test, so whatever is not recognised above is taken for
    // it.
    return IF_FORMAT_RLE;
}

// Looks for a picture's header and takes its size from the frame rectangle. The arguments are
// changed only on success, when bytes and length no longer include a skipped 512-byte preamble.
bool LRImage::findPicture(const uint8_t *&bytes, size_t &length, uint16_t &width, uint16_t &height)
{
    static const uint8_t zeros[8] = {};
    const uint8_t *at = bytes;
    size_t left = length;
    if (left > 512 && memcmp(at, zeros, 8) == 0)
        at += 512, left -= 512;
    // The length test comes first, since the bytes up to index 13 are read here.
    if (left < 14 || at[10] != 0x00 || at[11] != 0x11 || at[12] != 0x02 || at[13] != 0xFF)
        return false;
    // Fields are big-endian and signed, so a frame may start at negative coordinates.
    auto field = [at](int offset) { return int16_t(uint16_t(at[offset] << 8 | at[offset + 1])); };
    // Right minus left and bottom minus top, in 32 bits: edges of -100 and 200 give 300. The
    // widest span, 32767 - -32768 = 65535, still fits the 16-bit results.
    int32_t w = int32_t(field(8)) - field(4), h = int32_t(field(6)) - field(2);
    if (w <= 0 || h <= 0)
        return false;
    bytes = at, length = left;
    width = uint16_t(w), height = uint16_t(h);
    return true;
}

// Takes over pixels whatever happens: the same buffer comes back at 24 bits or more, a new one at
// 16, and null at other depths or when memory fails. Callers must use only the answer afterwards.
LRImageBuffer *LRImage::toDisplayDepth(uint16_t depth, LRImageBuffer *pixels)
{
    if (depth >= 24) {
        // Only the depth is set here, not bitsPerPixel, whose value of 32 decompressData and
        // pixmapTaking test later.
        pixels->depth = 24;
        LRdisplay->fixImageForDisplay(pixels);
        return pixels;
    }
    if (depth != 16) {
        // Shallow screens dither through the colour cube, which only an
        // interface with such a screen needs; none has one yet.
        LRdisplay->destroyImage(pixels);
        return nullptr;
    }
    LRImageBuffer *out = LRdisplay->createImage(16, pixels->width, pixels->height, true, 0, false);
    if (out != nullptr) {
        uint16_t rs, gs, bs, rb, gb, bb;
        LRdisplay->getChannelShifts(rs, gs, bs, rb, gb, bb);
        for (uint16_t y = 0; y < pixels->height; y++)
            for (uint16_t x = 0; x < pixels->width; x++) {
                uint32_t v = LRDisplay::getPixel(pixels, x, y);
                // Each channel keeps its top bits and moves to its place. With 5, 6 and 5 bits at
                // shifts 11, 5 and 0, 0xFF8000 becomes 31 << 11 | 32 << 5 | 0 = 0xFC00.
                uint32_t p = (((v >> 16) & 0xFF) >> (8 - rb)) << rs | (((v >> 8) & 0xFF) >> (8 - gb)) << gs |
                             ((v & 0xFF) >> (8 - bb)) << bs;
                LRDisplay::setPixel(out, x, y, p);
            }
        LRdisplay->fixImageForDisplay(out);
    }
    LRdisplay->destroyImage(pixels);
    return out;
}

// Expands the blocks by the layout storeRunLength chose, so the palette size and the flags must
// still be those of the stored data. The answer belongs to the caller and is null when the size,
// palette or blocks cannot give a picture.
LRImageBuffer *LRImage::decodeRunLength(uint16_t depth)
{
    uint64_t pixelCount = uint64_t(storedWidth) * storedHeight;
    size_t n = colors.size();
    if (pixelCount == 0 || pixelCount > LR_MAX_IMAGE_PIXELS || blocks.empty())
        return nullptr;
    if (getFlag(IF_TRUE_COLOR)) {
        // The need is counted in pixels here, not bytes, hence the different unit.
        if (!blockCanFill(pixelCount, blocks[0].size(), 2))
            return nullptr;
        LRImageBuffer *pixels = pixelBuffer(storedWidth, storedHeight, depth);
        if (pixels != nullptr)
            rleDecodePixels(blocks[0].data(), uint32_t(blocks[0].size()),
                            reinterpret_cast<uint32_t *>(pixels->data), uint32_t(pixelCount));
        return pixels != nullptr ? toDisplayDepth(depth, pixels) : nullptr;
    }
    if (n == 0)
        return nullptr;
    if (n <= 8) {
        // One plane per colour; a missing block leaves its plane empty.
        uint64_t planeBytes = uint64_t(platform::Surface::rowBytesFor(storedWidth, 1)) * storedHeight;
        // Planes differ much in length, as a rare colour codes to little, so only the largest
        // block has to be able to fill a plane.
        size_t largest = 0;
        for (const auto &block : blocks)
            largest = std::max(largest, block.size());
        if (!blockCanFill(planeBytes, largest, 1))
            return nullptr;
        LRImageBuffer *pixels = pixelBuffer(storedWidth, storedHeight, depth);
        LRImageBuffer *plane = LRdisplay->createImage(1, storedWidth, storedHeight, true, 0, false);
        for (size_t k = 0; pixels != nullptr && plane != nullptr && k < n && k < blocks.size(); k++) {
            // The one plane serves all colours in turn. Without clearing, a block that ends early
            // would leave the previous colour's bits set.
            memset(plane->data, 0, size_t(planeBytes));
            rleDecodeRows(blocks[k].data(), uint32_t(blocks[k].size()), plane);
            // splitColorPlanes sets a pixel in one plane at most, so ORing the value into a pixel
            // still 0 stores just that colour.
            uint32_t value = colorValue(colors[k]);
            for (uint16_t y = 0; y < storedHeight; y++)
                for (uint16_t x = 0; x < storedWidth; x++)
                    if (LRDisplay::getPixel(plane, x, y) != 0)
                        LRDisplay::setPixel(pixels, x, y, LRDisplay::getPixel(pixels, x, y) | value);
        }
        LRdisplay->destroyImage(plane);
        return pixels != nullptr ? toDisplayDepth(depth, pixels) : nullptr;
    }
    // Matters only at exactly 16 or 256 colours, where it selects the next wider index.
    bool wide = getFlag(IF_WIDE_INDICES);
    // So 16 colours are read as nibbles, or as bytes with the flag; 17 to 255 always as bytes; 256
    // as bytes, or as 16 bits with the flag.
    uint32_t bits = (n > 256 || (n == 256 && wide)) ? 16 : (n > 16 || (n == 16 && wide)) ? 8 : 4;
    uint64_t row = bits == 4 ? (uint64_t(storedWidth) + 1) / 2 : uint64_t(storedWidth) * (bits / 8);
    if (!blockCanFill(row * storedHeight, blocks[0].size(), 1))
        return nullptr;
    // Where the data ends early the index stays 0, which shows as the first palette colour.
    std::vector<uint8_t> packed(size_t(row * storedHeight), 0);
    rleDecode(blocks[0].data(), uint32_t(blocks[0].size()), packed.data(), uint32_t(packed.size()));
    LRImageBuffer *pixels = pixelBuffer(storedWidth, storedHeight, depth);
    if (pixels == nullptr)
        return nullptr;
    mapIndices(packed, bits, colors, pixels);
    return toDisplayDepth(depth, pixels);
}

// Makes the mask pixmap and its buffer. With null arguments both go into the image's own members;
// otherwise the caller receives what it asked for and must free it.
void LRImage::decodeMask(LRDrawable **maskOut, LRImageBuffer **maskBufferOut)
{
    // Opening an image without a stored mask leaves its mask members alone, while a caller asking
    // for a mask pixmap gets a full one below.
    if (storedMask.empty() && maskOut == nullptr)
        return;
    if (uint64_t(storedWidth) * storedHeight > LR_MAX_IMAGE_PIXELS)
        return;
    LRImageBuffer *mask = maskBuffer;
    // A mask buffer already of the stored size is used as it is, without decoding storedMask
    // again.
    bool own = mask != nullptr && mask->width == storedWidth && mask->height == storedHeight;
    if (!own) {
        LRdisplay->destroyImage(maskBuffer);
        maskBuffer = nullptr;
        // With no stored mask all bits are set, so every pixel shows; otherwise they start clear
        // for the decoder to fill.
        mask = LRdisplay->createImage(1, storedWidth, storedHeight, true, storedMask.empty() ? 0xFF : 0,
                                      false);
        if (mask == nullptr)
            return;
        if (!storedMask.empty())
            rleDecodeRows(storedMask.data(), uint32_t(storedMask.size()), mask);
    }
    LRDrawable *pixmap = pixmapFromBuffer(mask);
    if (maskOut != nullptr) {
        *maskOut = pixmap;
    } else {
        if (maskPixmap != nullptr)
            dropPixmap(maskPixmap);
        maskPixmap = pixmap;
    }
    // The caller must never share the member's buffer, so it gets a copy of that one, or the fresh
    // mask itself. A fresh mask nobody asked for is freed if only the pixmap was wanted, and
    // otherwise becomes the member.
    if (maskBufferOut != nullptr)
        *maskBufferOut = own ? LRdisplay->copyImage(mask, false) : mask;
    else if (maskOut != nullptr && !own)
        LRdisplay->destroyImage(mask);
    else
        maskBuffer = mask;
}

// Decodes the stored form either into the image's members, when the arguments are null as in
// openPixmaps, or into the caller's variables, as makeCursor does with its copy. Pixmaps and
// buffers handed out belong to the caller.
void LRImage::decompressData(LRDrawable **maskOut, LRDrawable **imageOut, LRImageBuffer **maskBufferOut)
{
    uint32_t format = flags & IF_FORMAT;
    // PICT data is not decoded here; makePixmaps plays it at the rectangle's size.
    if (blocks.empty() || format == IF_FORMAT_PICT) {
        if (maskOut != nullptr)
            *maskOut = nullptr;
        if (imageOut != nullptr)
            *imageOut = nullptr;
        if (maskBufferOut != nullptr) {
            // The stored size has to follow the blank 32 by 32 mask, since callers take the
            // dimensions from it.
            storedWidth = storedHeight = 32;
            *maskBufferOut = LRdisplay->createImage(1, 32, 32, true, 0, false);
        }
        return;
    }
    // Masks and some pixels reach their pixmaps by drawing, which a clip left by earlier drawing
    // could cut.
    LRdisplay->clearClip();
    uint16_t depth = LRdisplay->getImageDepth();
    LRImageBuffer *pixels = nullptr;
    if (format != IF_FORMAT_RLE) {
        // On failure the results asked for are set to null, so the caller can test them.
        if (!decodeStoredPicture(depth, maskOut, imageOut, maskBufferOut)) {
            if (maskOut != nullptr)
                *maskOut = nullptr;
            if (imageOut != nullptr)
                *imageOut = nullptr;
            if (maskBufferOut != nullptr)
                *maskBufferOut = nullptr;
        }
        return;
    }
    pixels = decodeRunLength(depth);
    // When the image itself is being opened, failed pixels end the work before its mask is
    // touched; a caller that asked for a mask still gets one.
    if (pixels == nullptr && maskOut == nullptr && maskBufferOut == nullptr)
        return;
    decodeMask(maskOut, maskBufferOut);
    if (pixels == nullptr)
        return;
    // Pixels outside the mask are 0.
    const LRImageBuffer *mask = maskBufferOut != nullptr ? *maskBufferOut : maskBuffer;
    // Has to run before pixmapTaking, which uses up the buffer. Pixels reduced to 16 bits are left
    // as decoded.
    if (mask != nullptr && pixels->bitsPerPixel == 32)
        for (uint16_t y = 0; y < pixels->height && y < mask->height; y++)
            for (uint16_t x = 0; x < pixels->width && x < mask->width; x++)
                if (LRDisplay::getPixel(mask, x, y) == 0)
                    LRDisplay::setPixel(pixels, x, y, 0);
    LRDrawable *pixmap = pixmapTaking(pixels);
    if (imageOut != nullptr) {
        *imageOut = pixmap;
    } else {
        if (imagePixmap != nullptr)
            dropPixmap(imagePixmap);
        imagePixmap = pixmap;
    }
    LRdisplay->resetDrawTarget();
}

// Decodes a closed image for display, checking the room before and after, then fits picture and
// rectangle to each other and turns the result. decodeRefused tells afterwards whether size or
// room stopped it.
void LRImage::openPixmaps()
{
    bool fileFoundNoRoom = false;
    if (getFlag(IF_FILE_REFERENCE) && blocks.empty()) {
        loadReferencedFile();
        // Saved because decodeRefused is assigned afresh below, which would lose the file's own
        // failure.
        fileFoundNoRoom = decodeRefused;
    }
    // Room for the picture at its stored size before decoding (run-length
    // data larger than any picture is refused too), and for what it holds
    // once decoded (a GIF's frames, a size of its own).
    uint64_t stored = uint64_t(storedWidth) * storedHeight;
    bool tooLarge = (flags & IF_FORMAT) == IF_FORMAT_RLE && stored > LR_MAX_IMAGE_PIXELS;
    // The order counts: makeRoom is not called for a picture already refused.
    decodeRefused = fileFoundNoRoom || tooLarge || !LRDecodedPictures::makeRoom(this, stored);
    if (decodeRefused)
        return;
    decompressData(nullptr, nullptr, nullptr);
    // Decoding may have changed the size or added frames, so the room is asked for again with what
    // is really held.
    if (imagePixmap != nullptr && !LRDecodedPictures::makeRoom(this, heldPixels())) {
        freePixmaps();
        decodeRefused = true;
        return;
    }
    if (imagePixmap != nullptr && (storedWidth != rect.width || storedHeight != rect.height)) {
        if (getFlag(F_LOCK_LOCATION)) {
            rescale();
        } else {
            // Keeps the centre in place: from width 100 to a stored 60, x moves right by 20. Both
            // offsets need the old width and height, so these are replaced only afterwards.
            rect.x = int16_t(rect.x + ((int32_t(rect.width) - storedWidth) >> 1));
            rect.y = int16_t(rect.y + ((int32_t(rect.height) - storedHeight) >> 1));
            rect.width = storedWidth;
            rect.height = storedHeight;
        }
    }
    // Follows the fitting above, so the turn starts from a picture that already agrees with its
    // rectangle.
    if (imagePixmap != nullptr && angle != 0)
        applyAngle(0);
    if (frames.size() > 1)
        state |= IS_ANIMATION_ARMED;
    if (imagePixmap != nullptr)
        LRDecodedPictures::noteDecoded(this);
}

// Edits must be stored first, since flushEdits reads them from the pixmaps that are freed next.
void LRImage::closePixmaps()
{
    flushEdits();
    freePixmaps();
    // Read after flushEdits, because storing edits can change the format.
    uint32_t format = flags & IF_FORMAT;
    // Plain run-length images keep their palette: decodeRunLength cannot turn indices into colours
    // without it.
    if (getFlag(IF_FILE_REFERENCE) || format == IF_FORMAT_GIF || format == IF_FORMAT_PNG) {
        colors.clear();
        colorNames.clear();
    }
}

// Supplies whichever of the two pixmaps is lacking and leaves an existing one alone.
void LRImage::makePixmaps()
{
    // An empty rectangle still gets a pixmap of one pixel each way.
    uint16_t width = std::max<uint16_t>(rect.width, 1), height = std::max<uint16_t>(rect.height, 1);
    if (uint64_t(width) * height > LR_MAX_IMAGE_PIXELS)
        return;
    // A PICT picture's pixels are the picture played at the rectangle's
    // size, the whole of it shown.
    bool picture = (flags & IF_FORMAT) == IF_FORMAT_PICT && !blocks.empty();
    if (maskPixmap == nullptr) {
        // A mask for pixels that exist or are about to be played shows everything; for a new,
        // blank image it starts empty.
        uint8_t fill = imagePixmap != nullptr || picture ? 0xFF : 0;
        LRdisplay->destroyImage(maskBuffer);
        maskBuffer = LRdisplay->createImage(1, width, height, true, fill, false);
        if (maskBuffer != nullptr)
            maskPixmap = pixmapFromBuffer(maskBuffer);
    }
    if (imagePixmap == nullptr) {
        imagePixmap = LRdisplay->createPixmap(width, height, 0);
        // The stored size follows the new pixmap, as later steps compare it with the rectangle and
        // the mask.
        storedWidth = width;
        storedHeight = height;
        if (picture)
            playPictureInto(imagePixmap);
    }
}

// Reads blocks[0] unchecked, so the caller must have made sure there is a block, as makePixmaps
// does.
void LRImage::playPictureInto(LRDrawable *pixmap)
{
    if (pixmap == nullptr || pixmap->surface == nullptr)
        return;
    // On white, as the picture shows on paper.
    platform::Surface &s = *pixmap->surface;
    for (int y = 0; y < s.getHeight(); y++)
        for (int x = 0; x < s.getWidth(); x++)
            s.setColor(x, y, 0xFFFFFF);
    // Given as both rectangles of the call, it covers the whole pixmap.
    LRRect frame{0, 0, uint16_t(s.getWidth()), uint16_t(s.getHeight())};
    LRdisplay->setDrawTarget(pixmap, 0);
    LRdisplay->clearClip();
    LRdisplay->drawPicture(blocks[0].data(), uint32_t(blocks[0].size()), frame, frame);
    // Ends drawing into the pixmap, so that later drawing does not land in it.
    LRdisplay->resetDrawTarget();
}
