// Writing an image out as GIF, JPEG, PNG or PPM with an optional PBM mask,
// and taking a picture of the screen into an image.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRImageCodecs.h"
#include "objects/LRGlobalProperties.h"
#include "platform/Raster.h"
#include "objects/LRSystemSettings.h"
#include "script/LRExecContext.h"
#include "system/LRStream.h"

// Turns an image's pixels into file bytes, and outside pixels into the image's stored picture.
// Export lends the encoders the pixmap's own pixels with an alpha plane built from the mask and
// alpha buffers, then writes the mask and after it the picture. The screen grab and the mask
// import each build a decoded picture of one frame and hand it to storeDecodedPixels. Reading the
// image's pixels happens between decodeForProperty and afterProperty, so code added there must not
// return early and skip the second call.
void LRImage::exportPPM(const LREncodeInput &in, std::vector<uint8_t> &out)
{
    char header[32];
    int n = snprintf(header, sizeof header, "P6\n%d %d\n255\n", in.width, in.height);
    size_t count = size_t(in.width) * in.height;
    out.resize(size_t(n) + count * 3);
    memcpy(out.data(), header, size_t(n));
    uint8_t *to = out.data() + n;
    for (size_t i = 0; i < count; i++, to += 3) {
        uint32_t v = in.pixels[i];
        to[0] = uint8_t(v >> 16);
        to[1] = uint8_t(v >> 8);
        to[2] = uint8_t(v);
    }
}

// Any alpha other than 0 counts as opaque, so a half-transparent pixel is set in the mask. Set
// bits are black in PBM, which importMask reads back as opaque.
void LRImage::exportPBMMask(const LREncodeInput &in, std::vector<uint8_t> &out)
{
    char header[32];
    int n = snprintf(header, sizeof header, "P4\n%d %d\n", in.width, in.height);
    // Rows are padded to whole bytes: a width of 10 takes (10 + 7) / 8 = 2 bytes, and pixel 9 is
    // bit 0x40 of the second.
    size_t rowBytes = (size_t(in.width) + 7) / 8;
    // Without alpha every bit is set, padding included, and the rows are finished here; with alpha
    // they start clear and the loop sets the opaque pixels.
    out.assign(size_t(n) + rowBytes * in.height, in.alpha == nullptr ? 0xFF : 0x00);
    memcpy(out.data(), header, size_t(n));
    if (in.alpha == nullptr)
        return;
    for (size_t y = 0; y < in.height; y++) {
        uint8_t *row = out.data() + n + y * rowBytes;
        const uint8_t *alpha = in.alpha + y * in.width;
        for (size_t x = 0; x < in.width; x++)
            if (alpha[x] != 0)
                row[x >> 3] |= uint8_t(0x80 >> (x & 7));
    }
}

namespace {

bool encodeAs(uint16_t format, const LREncodeInput &in, std::vector<uint8_t> &out)
{
    switch (format) {
    case PC_GIF: return encodeGIF(in, out);
    case PC_JPEG: return encodeJPEG(in, LRjpegquality, out);
    case PC_PNG: return encodePNG(in, LRscreengamma, out);
    default: LRImage::exportPPM(in, out); return true;
    }
}

// Stops at the first failed piece, leaving earlier pieces in the stream; an empty vector succeeds
// without a write.
bool writeAll(const std::vector<uint8_t> &bytes, LRStream *stream)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // Pieces of at most 1 GiB keep the count within 32 bits.
        uint32_t piece = uint32_t(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (writeStream(bytes.data() + done, 1, piece, stream) != 0)
            return false;
        done += piece;
    }
    return true;
}

} // namespace

// Returns 0 when everything asked for was written and 2 otherwise. With no file stream the encoded
// bytes go into value instead.
int LRImage::exportImage(LRStream *file, LRStream *mask, LRExecContext &value, uint16_t format)
{
    bool wasClosed = decodeForProperty();
    // makePixmaps may set the stored size anew; putting it back keeps an export from changing the
    // image's stored size.
    uint16_t keptWidth = storedWidth, keptHeight = storedHeight;
    bool outOfMemory = pictureOutOfMemory();
    if (!outOfMemory && imagePixmap == nullptr && (flags & IF_FORMAT) == IF_FORMAT_PICT)
        makePixmaps();
    storedWidth = keptWidth, storedHeight = keptHeight;
    platform::Surface *surface = imagePixmap != nullptr && !outOfMemory ? imagePixmap->surface : nullptr;
    int result = 2;
    // The encoders read the pixmap's rows where they are: a 32-bit surface
    // holds its pixels as unpadded 0x00RRGGBB words.
    if (surface != nullptr && surface->getDepth() == 32 && surface->getWidth() != 0 && surface->getHeight() != 0) {
        // alphaForEncoding reads maskBuffer, not the pixmap, so the buffer is read anew from the
        // mask pixmap first. An image with frames keeps the buffer it has.
        if (maskPixmap != nullptr && frames.empty()) {
            LRdisplay->destroyImage(maskBuffer);
            maskBuffer = LRdisplay->getImage(maskPixmap, 0, 0, maskPixmap->surface->getWidth(),
                                             maskPixmap->surface->getHeight(), false);
        }
        LREncodeInput in;
        in.width = surface->getWidth();
        in.height = surface->getHeight();
        // Borrowed, not copied: the pixmap must stay alive until encodeAs is done.
        in.pixels = reinterpret_cast<const uint32_t *>(surface->getData());
        in.dither = !getFlag(IF_DONT_DITHER);
        // The pixels are read back with a fresh palette: a picture of at
        // most 256 colours is written with one where the format has one
        // (PNG only without alpha data), in the order its colours are met.
        in.paletted = format == PC_GIF || alphaBuffer == nullptr;
        std::vector<uint8_t> alpha, bytes, maskBytes;
        alphaForEncoding(in.width, in.height, alpha);
        // A picture opaque everywhere is written without alpha.
        if (!alpha.empty() && !std::all_of(alpha.begin(), alpha.end(), [](uint8_t a) { return a == 0xFF; }))
            in.alpha = alpha.data();
        // Encoding comes before any writing, so a picture that can't be encoded leaves both
        // streams untouched; a failed mask write likewise keeps the picture from being written.
        if (encodeAs(format, in, bytes)) {
            bool written = true;
            if (mask != nullptr) {
                exportPBMMask(in, maskBytes);
                written = writeAll(maskBytes, mask);
            }
            if (file != nullptr)
                written = written && writeAll(bytes, file);
            else if (written)
                value.copyText(reinterpret_cast<const char *>(bytes.data()), uint32_t(bytes.size()));
            result = written ? 0 : 2;
        }
    }
    afterProperty(wasClosed);
    return result;
}

// An id of 0 leaves window null. On failure the rectangle keeps its size.
bool LRImage::grabScreenRect(LRRect area, uint32_t windowId)
{
    if (LRdisplay == nullptr)
        return false;
    // A window given by its id must be one of the engine's own.
    LRDrawable *window = nullptr;
    if (windowId != 0 && !LRdisplay->windowFromId(windowId, window))
        return false;
    LRImageBuffer *grabbed = LRdisplay->snapshot(area, window, this);
    if (grabbed == nullptr)
        return false;
    LRDecodedImage picture;
    picture.width = grabbed->width;
    picture.height = grabbed->height;
    picture.frames.resize(1);
    std::vector<uint32_t> &to = picture.frames[0].pixels;
    to.resize(size_t(grabbed->width) * grabbed->height);
    for (uint16_t y = 0; y < grabbed->height; y++)
        for (uint16_t x = 0; x < grabbed->width; x++)
            to[size_t(y) * grabbed->width + x] = LRDisplay::getPixel(grabbed, x, y) & 0xFFFFFF;
    LRdisplay->destroyImage(grabbed);
    if (!storeDecodedPixels(picture))
        return false;
    // Storing does not size the rectangle. Only width and height follow the grab; the position
    // stays, and F_LOCK_LOCATION is not consulted as it is in importFileBytes.
    rect.width = picture.width;
    rect.height = picture.height;
    return true;
}

// Gives the first frame's colours, and alpha only if the image has a mask or alpha buffer; out is
// left untouched on failure.
bool LRImage::decodedPixels(LRDecodedImage &out)
{
    bool wasClosed = decodeForProperty();
    LRImageBuffer *pixels = nullptr;
    if (!pictureOutOfMemory() && imagePixmap != nullptr && imagePixmap->surface != nullptr)
        pixels = LRdisplay->getImage(imagePixmap, 0, 0, imagePixmap->surface->getWidth(),
                                     imagePixmap->surface->getHeight(), false);
    bool done = pixels != nullptr && pixels->bitsPerPixel == 32 && pixels->width != 0 && pixels->height != 0;
    if (done) {
        out = LRDecodedImage();
        out.width = pixels->width;
        out.height = pixels->height;
        out.frames.resize(1);
        // Needed only as an argument: the results wanted are the two vectors of the frame.
        LREncodeInput in;
        pixelsForEncoding(pixels, true, out.frames[0].pixels, out.frames[0].alpha, in);
    }
    LRdisplay->destroyImage(pixels);
    afterProperty(wasClosed);
    return done;
}

int LRImage::importMask(const std::string &name, const uint8_t *bytes, size_t length)
{
    LRImage maskImage;
    LRDecodedImage mask, picture;
    if (maskImage.importFile(name, bytes, length) != 0) {
        // The refusal was noted on the temporary image and would be lost with it.
        decodeRefused = maskImage.wasDecodeRefused();
        return 2;
    }
    if (!maskImage.decodedPixels(mask) || !decodedPixels(picture))
        return 2;
    std::vector<uint8_t> &alpha = picture.frames[0].alpha;
    // The mask replaces any earlier transparency, and picture pixels beyond a smaller mask stay
    // opaque.
    alpha.assign(size_t(picture.width) * picture.height, 0xFF);
    // Dark pixels of the mask picture (black in a PBM file) are opaque.
    for (uint16_t y = 0; y < picture.height && y < mask.height; y++)
        for (uint16_t x = 0; x < picture.width && x < mask.width; x++) {
            uint32_t v = mask.frames[0].pixels[size_t(y) * mask.width + x];
            // The threshold is about half of the largest sum, 765: grey 127 gives 381 and stays
            // opaque, grey 128 gives 384 and becomes transparent.
            if (((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF) >= 384)
                alpha[size_t(y) * picture.width + x] = 0;
        }
    if (!storeDecodedPixels(picture))
        return noMemoryToStore();
    return 0;
}
