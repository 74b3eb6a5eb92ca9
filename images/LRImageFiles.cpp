// Pictures kept as files: decoding stored GIF, PNG and JPEG data into the
// image's pixmaps, encoding edited pixels by the paintCompression setting,
// and importing picture files by their first bytes.
#include <algorithm>
#include <cstring>
#include <new>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRImageCodecs.h"
#include "objects/LRGlobalProperties.h"
#include "objects/LRPropertyValues.h"
#include "objects/LRSystemSettings.h"
#include "platform/Raster.h"
#include "script/LRExecContext.h"
#include "system/LRStream.h"
#include "system/LRUrl.h"

namespace {

// Files larger than this are not read as pictures.
constexpr uint64_t kMaxPictureFileBytes = uint64_t(1) << 28;

LRImageBuffer *bufferFromPixels(const std::vector<uint32_t> &pixels, uint16_t width, uint16_t height)
{
    // Every row is copied whole: the buffer needs no clearing first.
    LRImageBuffer *buffer = LRdisplay->createImage(32, width, height, false, 0, false);
    if (buffer == nullptr)
        return nullptr;
    for (uint32_t y = 0; y < height; y++)
        memcpy(buffer->data + size_t(y) * buffer->bytesPerRow, pixels.data() + size_t(y) * width, size_t(width) * 4);
    return buffer;
}

// The 1-bit mask of the pixels whose alpha is not 0.
LRImageBuffer *maskFromAlpha(const std::vector<uint8_t> &alpha, uint16_t width, uint16_t height)
{
    LRImageBuffer *mask = LRdisplay->createImage(1, width, height, true, 0, false);
    for (uint16_t y = 0; mask != nullptr && y < height; y++)
        for (uint16_t x = 0; x < width; x++)
            if (alpha[size_t(y) * width + x] != 0)
                LRDisplay::setPixel(mask, x, y, 1);
    return mask;
}

// The alpha bytes as an 8-bit buffer, or null when every alpha is 0 or 255.
LRImageBuffer *partialAlpha(const std::vector<uint8_t> &alpha, uint16_t width, uint16_t height)
{
    bool partial = false;
    for (uint8_t a : alpha)
        partial = partial || (a != 0 && a != 0xFF);
    if (!partial)
        return nullptr;
    LRImageBuffer *buffer = LRdisplay->createImage(8, width, height, true, 0, false);
    for (uint32_t y = 0; buffer != nullptr && y < height; y++)
        memcpy(buffer->data + size_t(y) * buffer->bytesPerRow, alpha.data() + size_t(y) * width, width);
    return buffer;
}

// Pixels outside the mask are 0.
void clearOutsideMask(LRImageBuffer *pixels, const LRImageBuffer *mask)
{
    for (uint16_t y = 0; y < pixels->height && y < mask->height; y++)
        for (uint16_t x = 0; x < pixels->width && x < mask->width; x++)
            if (LRDisplay::getPixel(mask, x, y) == 0)
                LRDisplay::setPixel(pixels, x, y, 0);
}

// The rows of a new 32-bit pixmap, for a decoder to write into (a check
// that keeps the picture); the pixmap goes with the object unless taken.
class PixmapRows : public LRCheckRows {
public:
    PixmapRows() = default;
    PixmapRows(const PixmapRows &) = delete;
    PixmapRows &operator=(const PixmapRows &) = delete;
    ~PixmapRows() override { LRdisplay->destroyPixmap(pixmap); }
    uint32_t *rowsFor(uint16_t w, uint16_t h, size_t &rowWords) override
    {
        LRdisplay->destroyPixmap(pixmap);
        first = nullptr;
        pixmap = LRdisplay->createPixmap(w, h, 32);
        if (pixmap == nullptr || pixmap->surface == nullptr || pixmap->surface->getDepth() != 32) {
            lackedMemory = pixmap == nullptr;
            return nullptr;
        }
        width = w, height = h;
        rowWords = words = pixmap->surface->getRowBytes() / 4;
        first = reinterpret_cast<uint32_t *>(pixmap->surface->getData());
        return first;
    }
    // The pixmap, its pixels of alpha 0 (when alpha is given) made 0.
    LRDrawable *take(const std::vector<uint8_t> &alpha = {})
    {
        if (first != nullptr && alpha.size() == size_t(width) * height)
            for (uint32_t y = 0; y < height; y++)
                for (uint32_t x = 0; x < width; x++)
                    if (alpha[size_t(y) * width + x] == 0)
                        first[size_t(y) * words + x] = 0;
        LRDrawable *taken = pixmap;
        pixmap = nullptr;
        first = nullptr;
        return taken;
    }

private:
    LRDrawable *pixmap = nullptr;
    uint32_t *first = nullptr;
    size_t words = 0;
};

// The rows of a new 32-bit image buffer, which goes with the object unless
// taken.
class BufferRows : public LRPixelRows {
public:
    BufferRows() = default;
    BufferRows(const BufferRows &) = delete;
    BufferRows &operator=(const BufferRows &) = delete;
    ~BufferRows() override { LRdisplay->destroyImage(buffer); }
    uint32_t *rowsFor(uint16_t width, uint16_t height, size_t &rowWords) override
    {
        LRdisplay->destroyImage(buffer);
        buffer = LRdisplay->createImage(32, width, height, true, 0, false);
        if (buffer == nullptr) {
            lackedMemory = true;
            return nullptr;
        }
        rowWords = buffer->bytesPerRow / 4;
        return reinterpret_cast<uint32_t *>(buffer->data);
    }
    LRImageBuffer *take()
    {
        LRImageBuffer *taken = buffer;
        buffer = nullptr;
        return taken;
    }

private:
    LRImageBuffer *buffer = nullptr;
};

bool decodeByFormatOnce(uint32_t format, const uint8_t *bytes, size_t length, LRDecodedImage &picture,
                        PixmapRows *rows)
{
    switch (format) {
    case IF_FORMAT_GIF: return decodeGIF(bytes, length, picture, rows);
    case IF_FORMAT_PNG: return decodePNG(bytes, length, LRscreengamma, picture, rows);
    case IF_FORMAT_JPEG:
        if (rows == nullptr)
            return decodeJPEG(bytes, length, picture);
        picture = LRDecodedImage();
        if (!decodeJPEGRows(bytes, length, *rows))
            return false;
        picture.width = rows->width, picture.height = rows->height;
        picture.frames.emplace_back();
        return true;
    default: return false;
    }
}

// A GIF, PNG or JPEG picture decoded, straight into the rows when given
// (a JPEG picture then leaves a frame without pixels too). A picture that
// finds no memory is not decoded, which the picture's lackedMemory says;
// the engine goes on.
bool decodeByFormat(uint32_t format, const uint8_t *bytes, size_t length, LRDecodedImage &picture,
                    PixmapRows *rows = nullptr)
{
    bool decoded = false, lackedMemory = false;
    try {
        decoded = decodeByFormatOnce(format, bytes, length, picture, rows);
    } catch (const std::bad_alloc &) {
        lackedMemory = true;
    }
    if (!decoded) {
        lackedMemory = lackedMemory || picture.lackedMemory || (rows != nullptr && rows->lackedMemory);
        picture = LRDecodedImage();
        picture.lackedMemory = lackedMemory;
    }
    return decoded;
}

// Whether a GIF, PNG or JPEG file decodes, and its size; with a place for
// them, the decoded picture and the pixmap its first frame went into.
bool trialDecode(uint32_t format, const uint8_t *bytes, size_t length, uint16_t &width, uint16_t &height,
                 PixmapRows *pixmap, LRDecodedImage *kept, bool &lackedMemory)
{
    if (format == IF_FORMAT_JPEG && pixmap == nullptr) {
        LRCheckRows rows;
        if (!decodeJPEGRows(bytes, length, rows)) {
            lackedMemory = rows.lackedMemory;
            return false;
        }
        width = rows.width, height = rows.height;
        return true;
    }
    LRDecodedImage own;
    LRDecodedImage &picture = kept != nullptr ? *kept : own;
    if (!decodeByFormat(format, bytes, length, picture, pixmap)) {
        lackedMemory = picture.lackedMemory;
        return false;
    }
    width = picture.width, height = picture.height;
    return true;
}

} // namespace

bool LRImage::decodeStoredPicture(uint16_t depth, LRDrawable **maskOut, LRDrawable **imageOut,
                                  LRImageBuffer **maskBufferOut)
{
    uint32_t format = flags & IF_FORMAT;
    bool outputs = maskOut != nullptr || imageOut != nullptr || maskBufferOut != nullptr;
    std::vector<LRImageFrame> made;
    if (blocks.empty() || !decodeFrames(format, depth, outputs, made))
        return false;
    LRdisplay->resetDrawTarget();
    LRImageFrame first = made[0];
    if (outputs) {
        if (maskOut != nullptr)
            *maskOut = first.maskPixmap;
        else
            LRdisplay->destroyPixmap(first.maskPixmap);
        if (imageOut != nullptr)
            *imageOut = first.imagePixmap;
        else
            LRdisplay->destroyPixmap(first.imagePixmap);
        if (maskBufferOut != nullptr)
            *maskBufferOut = first.mask;
        else
            LRdisplay->destroyImage(first.mask);
        return true;
    }
    installFrames(made);
    return true;
}

void LRImage::installFrames(std::vector<LRImageFrame> &made)
{
    LRImageFrame first = made[0];
    LRdisplay->destroyImage(maskBuffer);
    if (maskPixmap != nullptr)
        dropPixmap(maskPixmap);
    if (imagePixmap != nullptr)
        dropPixmap(imagePixmap);
    maskBuffer = first.mask;
    maskPixmap = first.maskPixmap;
    imagePixmap = first.imagePixmap;
    if (made.size() > 1) {
        frames = made;
        currentFrame = 0;
        if (!getFlag(IF_REPEAT_COUNT))
            repeatCount = -1;
        repeatsLeft = repeatCount;
    }
}

bool LRImage::decodeFrames(uint32_t format, uint16_t depth, bool outputs, std::vector<LRImageFrame> &made)
{
    // At full depth a picture of one frame goes straight into its pixmap.
    PixmapRows rows;
    LRDecodedImage picture;
    if (!decodeByFormat(format, blocks[0].data(), blocks[0].size(), picture, depth >= 24 ? &rows : nullptr)) {
        decodeRefused = decodeRefused || picture.lackedMemory;
        return false;
    }
    framesFromPicture(format, depth, outputs, picture, made, rows.take(picture.frames[0].alpha));
    return true;
}

void LRImage::framesFromPicture(uint32_t format, uint16_t depth, bool outputs, LRDecodedImage &picture,
                                std::vector<LRImageFrame> &made, LRDrawable *firstPixmap)
{
    storedWidth = picture.width;
    storedHeight = picture.height;
    if (format != IF_FORMAT_JPEG) {
        colors.clear();
        for (uint32_t value : picture.palette) {
            LRColor color;
            color.red = uint16_t(((value >> 16) & 0xFF) * 257);
            color.green = uint16_t(((value >> 8) & 0xFF) * 257);
            color.blue = uint16_t((value & 0xFF) * 257);
            color.pixel = value;
            color.flags = 7;
            colors.push_back(color);
        }
        colorNames.assign(colors.size(), std::string());
    }
    // Only the first frame goes to the outputs; the image keeps them all.
    size_t count = outputs ? 1 : picture.frames.size();
    for (size_t k = 0; k < count; k++) {
        LRDecodedFrame &frame = picture.frames[k];
        LRImageFrame entry;
        entry.delay = frame.delay;
        if (!frame.alpha.empty()) {
            entry.mask = maskFromAlpha(frame.alpha, picture.width, picture.height);
            if (entry.mask != nullptr)
                entry.maskPixmap = pixmapFromBuffer(entry.mask);
        }
        if (k == 0 && frame.pixels.empty()) {
            entry.imagePixmap = firstPixmap;
            firstPixmap = nullptr;
        } else {
            LRImageBuffer *pixels = bufferFromPixels(frame.pixels, picture.width, picture.height);
            std::vector<uint32_t>().swap(frame.pixels); // copied: gone before the pixmap is made
            if (pixels != nullptr && entry.mask != nullptr)
                clearOutsideMask(pixels, entry.mask);
            pixels = pixels != nullptr ? toDisplayDepth(depth, pixels) : nullptr;
            if (pixels != nullptr) {
                entry.imagePixmap = pixmapFromBuffer(pixels);
                LRdisplay->destroyImage(pixels);
            }
        }
        if (k == 0 && format == IF_FORMAT_PNG && !outputs) {
            freeAlpha();
            alphaBuffer = partialAlpha(frame.alpha, picture.width, picture.height);
        }
        made.push_back(entry);
        frame = LRDecodedFrame(); // its memory is not needed any more
    }
    if (firstPixmap != nullptr)
        LRdisplay->destroyPixmap(firstPixmap);
}

void LRImage::alphaForEncoding(uint16_t width, uint16_t height, std::vector<uint8_t> &alpha) const
{
    alpha.clear();
    if (maskBuffer == nullptr && alphaBuffer == nullptr)
        return;
    alpha.assign(size_t(width) * height, 0xFF);
    bool plainMask = maskBuffer != nullptr && maskBuffer->bitsPerPixel == 1 && maskBuffer->depth <= 1;
    for (uint16_t y = 0; y < height; y++) {
        uint8_t *to = alpha.data() + size_t(y) * width;
        if (alphaBuffer != nullptr && y < alphaBuffer->height) {
            memcpy(to, alphaBuffer->data + size_t(y) * alphaBuffer->bytesPerRow, std::min(width, alphaBuffer->width));
            continue;
        }
        if (maskBuffer == nullptr || y >= maskBuffer->height)
            continue;
        uint16_t w = std::min(width, maskBuffer->width);
        const uint8_t *bits = maskBuffer->data + size_t(y) * maskBuffer->bytesPerRow;
        for (uint16_t x = 0; x < w; x++) {
            // Whole opaque bytes of the mask are skipped.
            if (plainMask && (x & 7) == 0 && x + 8 <= w && bits[x >> 3] == 0xFF) {
                x = uint16_t(x + 7);
                continue;
            }
            if (LRDisplay::getPixel(maskBuffer, x, y) == 0)
                to[x] = 0;
        }
    }
}

void LRImage::pixelsForEncoding(const LRImageBuffer *pixels, bool trueColor, std::vector<uint32_t> &values,
                                 std::vector<uint8_t> &alpha, LREncodeInput &in) const
{
    uint16_t width = pixels->width, height = pixels->height;
    size_t count = size_t(width) * height;
    values.resize(count);
    for (uint16_t y = 0; y < height; y++) {
        uint32_t *to = values.data() + size_t(y) * width;
        if (trueColor && pixels->bitsPerPixel == 32) {
            const auto *row = reinterpret_cast<const uint32_t *>(pixels->data + size_t(y) * pixels->bytesPerRow);
            for (uint16_t x = 0; x < width; x++)
                to[x] = row[x] & 0xFFFFFF;
            continue;
        }
        for (uint16_t x = 0; x < width; x++) {
            uint32_t v = LRDisplay::getPixel(pixels, x, y);
            if (!trueColor)
                v = v < colors.size() ? uint32_t(colors[v].red >> 8) << 16 | uint32_t(colors[v].green >> 8) << 8 |
                                            (colors[v].blue >> 8)
                                      : 0;
            to[x] = v & 0xFFFFFF;
        }
    }
    alphaForEncoding(width, height, alpha);
    in = LREncodeInput();
    in.width = width;
    in.height = height;
    in.pixels = values.data();
    in.alpha = alpha.empty() ? nullptr : alpha.data();
    in.dither = !getFlag(IF_DONT_DITHER);
}

bool LRImage::encodeStoredPicture(LRImageBuffer *pixels)
{
    bool png = alphaBuffer != nullptr || LRpaintcompression == PC_PNG;
    if (!png && LRpaintcompression != PC_JPEG && LRpaintcompression != PC_GIF)
        return false;
    uint16_t width = pixels->width, height = pixels->height;
    bool trueColor = getFlag(IF_TRUE_COLOR);
    std::vector<uint32_t> values;
    std::vector<uint8_t> alpha;
    LREncodeInput in;
    pixelsForEncoding(pixels, trueColor, values, alpha, in);
    in.paletted = !trueColor && alphaBuffer == nullptr;
    std::vector<uint8_t> file;
    uint32_t format = png ? IF_FORMAT_PNG : LRpaintcompression == PC_JPEG ? IF_FORMAT_JPEG : IF_FORMAT_GIF;
    bool written = format == IF_FORMAT_PNG    ? encodePNG(in, LRscreengamma, file)
                   : format == IF_FORMAT_JPEG ? encodeJPEG(in, LRjpegquality, file)
                                              : encodeGIF(in, file);
    if (!written)
        return false;
    blocks.clear();
    blocks.push_back(std::move(file));
    storedMask.clear();
    storedWidth = width;
    storedHeight = height;
    flags = (flags & ~(IF_FORMAT | IF_DEPTH | IF_WIDE_INDICES | IF_ANGLE | IF_TRUE_COLOR)) | format;
    return true;
}

int LRImage::importFile(const std::string &name, const uint8_t *bytes, size_t length, std::string *release)
{
    // A picture whose decoding finds no memory fails to import (the image
    // left without a picture, decodeRefused set); the engine goes on.
    decodeRefused = false;
    try {
        return importFileBytes(name, bytes, length, release);
    } catch (const std::bad_alloc &) {
        freePixmaps();
        dropStoredPicture();
        decodeRefused = true;
        return 2;
    }
}

int LRImage::importFileBytes(const std::string &name, const uint8_t *bytes, size_t length, std::string *release)
{
    // The file's bytes go once its pixels are out of them.
    auto decoded = [release]() {
        if (release != nullptr)
            std::string().swap(*release);
        return true;
    };
    // The smallest picture files (a PBM of one pixel) have a few bytes.
    if (length < 4)
        return 2;
    uint32_t format = 0;
    if (memcmp(bytes, "GIF", 3) == 0) {
        if (length < 6)
            return 2;
        if (memcmp(bytes + 3, "87a", 3) != 0 && memcmp(bytes + 3, "89a", 3) != 0)
            return 2;
        format = IF_FORMAT_GIF;
    } else if (bytes[0] == 0x89 && memcmp(bytes + 1, "PNG", 3) == 0) {
        format = IF_FORMAT_PNG;
    } else if (bytes[0] == 0xFF && bytes[1] == 0xD8) {
        format = IF_FORMAT_JPEG;
    }
    uint16_t width = 0, height = 0;
    if (format != 0) {
        // Kept as it is; the size comes from a trial decode, which also
        // refuses a file that is not a picture. A picture about to be shown
        // as it is keeps what that decode made (at full depth its first
        // frame straight in its pixmap), so that opening does not decode it
        // again.
        uint16_t depth = LRdisplay != nullptr ? LRdisplay->getImageDepth() : 0;
        bool keep = shownAsImported() && (format != IF_FORMAT_JPEG || depth >= 24);
        PixmapRows rows;
        LRDecodedImage picture;
        if (!trialDecode(format, bytes, length, width, height, keep && depth >= 24 ? &rows : nullptr,
                         keep ? &picture : nullptr, decodeRefused))
            return 2;
        freePixmaps();
        dropStoredPicture();
        blocks.emplace_back(bytes, bytes + length);
        flags = (flags & ~(IF_TRUE_COLOR | IF_WIDE_INDICES)) | format;
        storedWidth = width, storedHeight = height;
        if (keep) {
            std::vector<LRImageFrame> made;
            framesFromPicture(format, depth, false, picture, made, rows.take(picture.frames[0].alpha));
            LRdisplay->resetDrawTarget();
            if (!made.empty() && made[0].imagePixmap != nullptr)
                installFrames(made);
            else
                for (LRImageFrame &frame : made) {
                    LRdisplay->destroyImage(frame.mask);
                    LRdisplay->destroyPixmap(frame.maskPixmap);
                }
        }
    } else if (bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6') {
        LRDecodedImage picture;
        if (!decodePNM(bytes, length, picture) || !decoded())
            return 2;
        if (!storeDecodedPixels(picture))
            return noMemoryToStore();
    } else if (bytes[0] == 'B' && bytes[1] == 'M') {
        BufferRows rows;
        int16_t hotX = 1, hotY = 1;
        if (!decodeBMPRows(bytes, length, rows, hotX, hotY) || !decoded()) {
            decodeRefused = rows.lackedMemory;
            return 2;
        }
        if (!storeDecodedBuffer(rows.take(), {}))
            return noMemoryToStore();
        xhot = hotX, yhot = hotY;
    } else if (length >= 7 && memcmp(bytes, "#define", 7) == 0) {
        LRDecodedImage picture;
        std::string bitmapName;
        int16_t hotX = 1, hotY = 1;
        if (!decodeXBM(bytes, length, picture, bitmapName, hotX, hotY) || !decoded())
            return 2;
        if (!storeDecodedPixels(picture))
            return noMemoryToStore();
        xhot = hotX, yhot = hotY;
        if (!bitmapName.empty())
            setName(bitmapName);
    } else if (length >= 9 && memcmp(bytes, "/* XPM */", 9) == 0) {
        LRDecodedImage picture;
        if (!decodeXPM(bytes, length, picture) || !decoded())
            return 2;
        if (!storeDecodedPixels(picture))
            return noMemoryToStore();
    } else {
        // Anything else must be a PICT picture: it is kept as it is.
        const uint8_t *picture = bytes;
        size_t pictureLength = length;
        if (!findPicture(picture, pictureLength, width, height))
            return 2;
        freePixmaps();
        dropStoredPicture();
        blocks.emplace_back(picture, picture + pictureLength);
        flags = (flags & ~(IF_TRUE_COLOR | IF_WIDE_INDICES)) | IF_FORMAT_PICT;
        storedWidth = width, storedHeight = height;
    }
    if (!getFlag(F_LOCK_LOCATION)) {
        rect.width = storedWidth;
        rect.height = storedHeight;
    }
    if (getName().empty()) {
        size_t slash = name.rfind('/');
        setName(slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1));
    }
    return 0;
}

bool LRImage::shownAsImported() const
{
    return openCount == 0 && getFlag(IF_ALWAYS_BUFFER) && !getFlag(F_LOCK_LOCATION) && angle == 0 &&
           LRdisplay != nullptr;
}

int LRImage::noMemoryToStore()
{
    decodeRefused = true;
    return 2;
}

bool LRImage::storeDecodedPixels(LRDecodedImage &picture)
{
    LRImageBuffer *pixels = bufferFromPixels(picture.frames[0].pixels, picture.width, picture.height);
    if (pixels == nullptr)
        return false;
    std::vector<uint32_t>().swap(picture.frames[0].pixels); // copied: freed before the indices are made
    return storeDecodedBuffer(pixels, picture.frames[0].alpha);
}

bool LRImage::storeDecodedBuffer(LRImageBuffer *pixels, const std::vector<uint8_t> &alpha)
{
    if (pixels == nullptr)
        return false;
    bool keep = shownAsImported() && LRdisplay->getImageDepth() >= 24;
    freePixmaps();
    dropStoredPicture();
    flags &= ~(IF_TRUE_COLOR | IF_WIDE_INDICES);
    // Transparent pixels (XPM's "None") are outside the mask.
    if (!alpha.empty())
        maskBuffer = maskFromAlpha(alpha, pixels->width, pixels->height);
    LRImageBuffer *indices = buildColorTable(pixels, true);
    bool indexed = indices != pixels;
    if (indexed) {
        // Only the indices are stored.
        LRdisplay->destroyImage(pixels);
        pixels = nullptr;
    }
    if (indices != nullptr)
        compressData(indices);
    if (indexed)
        LRdisplay->destroyImage(indices);
    // A true-colour picture without a mask, stored run-length coded and
    // about to be shown, is made into its pixmap from these pixels: they
    // are the ones its stored form decodes to.
    if (keep && !indexed && getFlag(IF_TRUE_COLOR) && maskBuffer == nullptr &&
        (flags & IF_FORMAT) == IF_FORMAT_RLE) {
        pixels = toDisplayDepth(LRdisplay->getImageDepth(), pixels);
        imagePixmap = LRdisplay->adoptAsPixmap(pixels);
        if (imagePixmap == nullptr && pixels != nullptr) {
            LRdisplay->clearClip();
            imagePixmap = pixmapFromBuffer(pixels);
            LRdisplay->resetDrawTarget();
        }
    }
    LRdisplay->destroyImage(pixels);
    return indices != nullptr;
}

// The bytes of the file named, or else of the name taken as a URL (one
// with a scheme); false when neither gives a picture's worth.
bool LRImage::readReferencedBytes(std::vector<uint8_t> &bytes)
{
    if (LRStream *stream = openRegularFileStream(fileName.c_str())) {
        uint64_t size = streamSize(stream);
        bool read = false;
        if (size >= 4 && size <= kMaxPictureFileBytes) {
            bytes.resize(size_t(size));
            uint32_t got = uint32_t(size);
            read = readStream(bytes.data(), 1, got, stream) == 0 && got == size;
        }
        closeStream(stream);
        return read;
    }
    if (fileName.find(':') == std::string::npos)
        return false;
    LRExecContext url;
    url.object = this;
    url.copyText(fileName.data(), uint32_t(fileName.size()));
    getUrl(url);
    LRStringRef got = propertyValueText(url);
    if (got.length < 4 || got.length > kMaxPictureFileBytes || got.view() == fileName)
        return false;
    bytes.assign(got.ptr, got.ptr + got.length);
    return true;
}

int LRImage::loadReferencedFile()
{
    decodeRefused = false;
    std::vector<uint8_t> bytes;
    if (!readReferencedBytes(bytes))
        return 2;
    std::string name = fileName;
    uint32_t keep = flags & IF_FILE_REFERENCE;
    int result = importFile(name, bytes.data(), bytes.size());
    fileName = name;
    flags |= keep;
    return result;
}
