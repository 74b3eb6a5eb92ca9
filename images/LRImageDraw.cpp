// Drawing an image: through the display's own copy with the image's ink
// and mask, as a played picture for PICT data, or blended pixel by pixel
// in software when the picture has an alpha channel or the blend ink meets
// a screen shallower than 32 bits; drawing it centred for icons, copying
// it into two ports and turning its mask into a region.
#include <algorithm>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacDisplay.h"
#include "images/LRImage.h"
#include "images/LRDecodedPictures.h"
#include "images/LRImageBlend.h"
#include "images/LRMagnifier.h"
#include "objects/LRPendingMessages.h"
#include "platform/Raster.h"
#include "platform/RasterDraw.h"

const char LRimageframemessage[] = "internal";

namespace {

// The blendLevel of the display's default blend weight.
constexpr uint16_t kDefaultBlendLevel = 50;

// The colour of a pixel read from a buffer of the surface's depth.
uint32_t colorOfPixel(const LRImageBuffer *buffer, uint32_t pixel)
{
    switch (buffer->bitsPerPixel) {
    case 1: return (pixel & 1) ? 0x000000 : 0xFFFFFF;
    case 8: return platform::standardPalette()[pixel & 0xFF];
    default: return pixel & 0xFFFFFF;
    }
}

// A 16-bit pixel as a colour and back, by the display's channel shifts
// and widths.
struct ChannelLayout {
    uint16_t shift[3];
    uint16_t bits[3];

    uint32_t unpack(uint32_t pixel) const
    {
        uint32_t out = 0;
        for (int c = 0; c < 3; c++) {
            uint32_t width = std::clamp<uint32_t>(bits[c], 1, 8);
            uint32_t v = (pixel >> shift[c]) & ((1u << width) - 1);
            v = (v << (8 - width)) | (v >> (2 * width >= 8 ? 2 * width - 8 : 0));
            out |= (v & 0xFF) << (16 - 8 * c);
        }
        return out;
    }
    uint32_t pack(uint32_t rgb) const
    {
        uint32_t out = 0;
        for (int c = 0; c < 3; c++) {
            uint32_t width = std::clamp<uint32_t>(bits[c], 1, 8);
            out |= (((rgb >> (16 - 8 * c)) & 0xFF) >> (8 - width)) << shift[c];
        }
        return out;
    }
};

// The colour cube's level of a component with its carried error.
int cubeLevel(int value)
{
    if (value < -25)
        return 0;
    return std::min((value * 5 + 128) >> 8, 5) * 51;
}

// The 8-bit pixel of a colour through the colour cube, carrying each
// component's error on to the next pixel of the row.
uint8_t cubePixel(uint32_t rgb, int error[3], bool dither)
{
    uint32_t chosen = 0;
    for (int c = 0; c < 3; c++) {
        int value = int((rgb >> (16 - 8 * c)) & 0xFF) + error[c];
        int level = cubeLevel(value);
        error[c] = dither ? value - level : 0;
        chosen |= uint32_t(level) << (16 - 8 * c);
    }
    return platform::nearestPaletteIndex(chosen);
}

// Whether a pixel of a 1-bit buffer is set; false outside it.
bool maskBitAt(const LRImageBuffer *mask, int x, int y)
{
    if (x < 0 || y < 0 || x >= mask->width || y >= mask->height)
        return false;
    return (mask->data[size_t(y) * mask->bytesPerRow + size_t(x) / 8] >> (7 - x % 8)) & 1;
}

// The width and height of a drawing target.
bool targetSize(LRDisplay *display, LRDrawable *target, int &width, int &height)
{
    if (target == nullptr)
        return false;
    if (target->kind == DK_PIXMAP || target->surface != nullptr) {
        uint16_t w, h, depth;
        if (!display->getPixmapGeometry(target, w, h, depth))
            return false;
        width = w, height = h;
        return true;
    }
    LRRect r;
    if (!display->getWindowGeometry(target, r))
        return false;
    width = r.width, height = r.height;
    return true;
}

} // namespace

void LRImage::draw(LRDisplay *display, const LRRect &dirty)
{
    if (ink == INK_NOOP) {
        if (state & CS_SELECTED)
            drawSelectionHandles(display);
        return;
    }
    if (ink != INK_SRC_COPY)
        display->setInk(ink);
    LRRect part;
    rectIntersect(part, rect, dirty);
    setFlag(F_OPAQUE, alphaBuffer == nullptr);
    int16_t sx, sy;
    if (getStateBit(CS_SIZING) && getStateBit(IS_EDITED) &&
        (rect.width != storedWidth || rect.height != storedHeight)) {
        LRRect shown;
        getDisplayedPart(shown, sx, sy);
        rectIntersect(part, shown, dirty);
        sx = int16_t(sx + part.x - shown.x);
        sy = int16_t(sy + part.y - shown.y);
    } else {
        sx = int16_t(part.x - rect.x);
        sy = int16_t(part.y - rect.y);
    }
    if (part.width != 0 && part.height != 0)
        drawWithInk(display, sx, sy, part.width, part.height, part.x, part.y, display->getDrawTarget());
    drawFloatingSelection(display);
    if (getStateBit(IS_MAGNIFIED)) {
        drawMagnifiedFrame(display);
        display->setInk(ink);
    }
    if (state & CS_SELECTED)
        drawSelectionHandles(display);
    if (state & CS_KFOCUSED)
        drawFocusBorder(display, rect, uint16_t(LRfocusborderwidth));
    if (getFlag(F_SHOW_BORDER) && borderWidth != 0)
        // Bevelled borders come with the object borders; a plain border in
        // the border colour stands in for both.
        drawPlainBorder(display, rect, borderWidth);
    if (ink != INK_SRC_COPY)
        display->setInk(INK_SRC_COPY);
}

void LRImage::drawWithInk(LRDisplay *display, int16_t sx, int16_t sy, uint16_t width, uint16_t height,
                          int16_t dx, int16_t dy, LRDrawable *target)
{
    if ((flags & IF_FORMAT) == IF_FORMAT_PICT && !blocks.empty()) {
        LRRect frame{int16_t(dx - sx), int16_t(dy - sy), rect.width, rect.height};
        LRRect clipTo{dx, dy, width, height};
        display->drawPicture(blocks[0].data(), uint32_t(blocks[0].size()), frame, clipTo);
        return;
    }
    if (imagePixmap == nullptr) {
        LRRect before = rect;
        // Decoding draws into pixmaps of its own and clears the clip: the
        // screen's target and the target's clip come back afterwards.
        bool screen = display == LRdisplay;
        LRDrawable *savedTarget = screen ? display->getDrawTarget() : nullptr;
        platform::Port *port = target != nullptr && target->surface != nullptr ? &target->surface->port : nullptr;
        platform::Port savedClip;
        if (port != nullptr)
            savedClip = *port;
        openPixmaps();
        if (screen)
            display->setDrawTarget(savedTarget, 0);
        if (port != nullptr) {
            port->clip = savedClip.clip;
            port->hasClipRegion = savedClip.hasClipRegion;
            port->clipRegion = savedClip.clipRegion;
        }
        // Decoding may have moved the rectangle: the part moves with it,
        // and a draw of the whole old rectangle draws the whole new one.
        if (before.x != rect.x || before.y != rect.y || before.width != rect.width ||
            before.height != rect.height) {
            bool whole = sx == 0 && sy == 0 && width == before.width && height == before.height;
            dx = int16_t(dx + rect.x - before.x);
            dy = int16_t(dy + rect.y - before.y);
            sx = sy = 0;
            if (whole) {
                width = rect.width;
                height = rect.height;
            }
        }
    }
    LRDecodedPictures::noteUsed(this);
    if (getStateBit(IS_PLACEHOLDER)) {
        LRColor back = *display->getBackground();
        uint16_t i;
        if (getColorIndex(SLOT_BACK, i))
            back = colors[i];
        display->setForeground(back);
        display->setFillStyle(FS_OPAQUE_STIPPLED, nullptr, 0, 0);
        display->fillRect(LRRect{dx, dy, width, height});
        display->setFillStyle(FS_SOLID, nullptr, 0, 0);
    } else if (imagePixmap != nullptr) {
        uint8_t level = imageBlendLevel(ink, blendLevel);
        bool blendWeight = ink == LR_INK_BLEND && blendLevel != kDefaultBlendLevel;
        if (blendWeight)
            // The weight as a 16-bit component: the level repeated into
            // both bytes, so that level 255 takes the source whole.
            display->setBlendColor(uint16_t(level * 257));
        if (alphaBuffer != nullptr || (ink == LR_INK_BLEND && display->getDepth() < 32))
            blendInto(display, sx, sy, width, height, dx, dy, target, level);
        else
            display->drawImage(maskPixmap, imagePixmap, sx, sy, width, height, dx, dy, nullptr, ink);
        if (blendWeight)
            display->setBlendColor(LRMacDisplay::kDefaultBlendComponent);
    }
    if (getStateBit(IS_ANIMATION_ARMED) && size_t(currentFrame) < frames.size()) {
        state &= ~IS_ANIMATION_ARMED;
        if (LRdisplay != nullptr)
            LRpendingmessages.addTimer(this, LRimageframemessage, int32_t(uint16_t(frames[size_t(currentFrame)].delay * 10)));
    }
}

void LRImage::blendIntoScaled(const platform::Surface &source, int fromX, int fromY, int w, int h, int x0, int y0,
                              platform::Surface &onto, int k, uint8_t level) const
{
    // The card pixels under the image, blended at the card's size and put
    // back as blocks of device pixels.
    platform::Surface part(uint16_t(w), uint16_t(h), 32);
    if (!part.valid() || source.getDepth() != 32)
        return;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            part.setColor(x, y, onto.getColor((x0 + x) * k, (y0 + y) * k));
    size_t fromStride = source.getRowBytes();
    blendRows32(source.getData() + size_t(fromY) * fromStride + size_t(fromX) * 4, fromStride, part.getData(),
                part.getRowBytes(), w, h, fromX, fromY, 0, 0, level, nullptr);
    platform::copyBits(part, onto, platform::Rect{0, 0, w, h},
                       platform::Rect{x0 * k, y0 * k, (x0 + w) * k, (y0 + h) * k}, platform::srcCopy);
}

void LRImage::blendInto(LRDisplay *display, int16_t sx, int16_t sy, uint16_t width, uint16_t height,
                        int16_t dx, int16_t dy, LRDrawable *target, uint8_t level)
{
    if (imagePixmap == nullptr || imagePixmap->surface == nullptr)
        return;
    const platform::Surface &source = *imagePixmap->surface;
    int targetWidth, targetHeight;
    if (!targetSize(display, target, targetWidth, targetHeight))
        return;
    // The part inside the clip, the target and the source pixmap.
    int x0 = dx, y0 = dy, x1 = dx + int(width), y1 = dy + int(height);
    const platform::Port *port = target->surface != nullptr ? &target->surface->port : nullptr;
    // A target drawn at a device scale holds k x k pixels for each pixel
    // of the card.
    int k = std::max(display->getDeviceScale(), 1);
    targetWidth /= k, targetHeight /= k;
    if (port != nullptr) {
        x0 = std::max(x0, port->clip.left / k), y0 = std::max(y0, port->clip.top / k);
        x1 = std::min(x1, port->clip.right / k), y1 = std::min(y1, port->clip.bottom / k);
    }
    x0 = std::max({x0, 0, dx - sx}), y0 = std::max({y0, 0, dy - sy});
    x1 = std::min({x1, targetWidth, dx - sx + int(source.getWidth())});
    y1 = std::min({y1, targetHeight, dy - sy + int(source.getHeight())});
    if (x0 >= x1 || y0 >= y1)
        return;
    int w = x1 - x0, h = y1 - y0;
    int fromX = sx + (x0 - dx), fromY = sy + (y0 - dy);
    bool region = port != nullptr && port->hasClipRegion;
    platform::Surface *onto = target->surface;
    if (k != 1 && onto != nullptr) {
        blendIntoScaled(source, fromX, fromY, w, h, x0, y0, *onto, k, level);
        return;
    }
    if (onto != nullptr && onto->getDepth() == 32 && source.getDepth() == 32) {
        // Between the two surfaces themselves: each pixel read and written
        // once, without copies of the part.
        size_t toStride = onto->getRowBytes(), fromStride = source.getRowBytes();
        blendRows32(source.getData() + size_t(fromY) * fromStride + size_t(fromX) * 4, fromStride,
                    onto->getData() + size_t(y0) * toStride + size_t(x0) * 4, toStride, w, h, fromX, fromY, x0,
                    y0, level, region ? port : nullptr);
        return;
    }
    LRImageBuffer *to = display->getImage(target, int16_t(x0), int16_t(y0), uint16_t(w), uint16_t(h), false);
    LRImageBuffer *from = display->getImage(imagePixmap, int16_t(fromX), int16_t(fromY), uint16_t(w),
                                            uint16_t(h), false);
    if (to == nullptr || from == nullptr || to->width < w || to->height < h || from->width < w ||
        from->height < h) {
        display->destroyImage(to);
        display->destroyImage(from);
        return;
    }
    if (to->bitsPerPixel == 32 && from->bitsPerPixel == 32)
        blendRows32(from->data, from->bytesPerRow, to->data, to->bytesPerRow, w, h, fromX, fromY, x0, y0, level,
                    region ? port : nullptr);
    else
        blendRowsShallow(display, from, to, fromX, fromY, x0, y0, level, region ? port : nullptr);
    LRDrawable *previous = display->getDrawTarget();
    if (previous != target)
        display->setDrawTarget(target, 0);
    display->putImage(to, 0, 0, int16_t(x0), int16_t(y0), uint16_t(w), uint16_t(h));
    if (previous != target)
        display->setDrawTarget(previous, 0);
    display->destroyImage(to);
    display->destroyImage(from);
}

void LRImage::blendRowsShallow(LRDisplay *display, const LRImageBuffer *from, LRImageBuffer *to, int fromX,
                               int fromY, int x0, int y0, uint8_t level, const platform::Port *region) const
{
    ChannelLayout layout;
    display->getChannelShifts(layout.shift[0], layout.shift[1], layout.shift[2], layout.bits[0],
                              layout.bits[1], layout.bits[2]);
    bool dither = !getFlag(IF_DONT_DITHER);
    int w = to->width, h = to->height;
    for (int y = 0; y < h; y++) {
        int error[3] = {0, 0, 0};
        int py = fromY + y;
        for (int x = 0; x < w; x++) {
            int px = fromX + x;
            if (maskBuffer != nullptr && !maskBitAt(maskBuffer, px, py))
                continue;
            if (region != nullptr && !region->clipRegion.contains(x0 + x, y0 + y))
                continue;
            uint8_t pixelLevel = level;
            if (alphaBuffer != nullptr) {
                // Pixels past the alpha buffer are left alone.
                if (px >= alphaBuffer->width || py >= alphaBuffer->height)
                    continue;
                pixelLevel = pixelBlendLevel(level, alphaBuffer->data[size_t(py) * alphaBuffer->bytesPerRow + size_t(px)]);
            }
            uint32_t s = colorOfPixel(from, LRDisplay::getPixel(from, uint16_t(x), uint16_t(y)));
            uint32_t d = LRDisplay::getPixel(to, uint16_t(x), uint16_t(y));
            switch (to->bitsPerPixel) {
            case 16:
                LRDisplay::setPixel(to, uint16_t(x), uint16_t(y),
                                    layout.pack(LRblendtable[pixelLevel](s, layout.unpack(d))));
                break;
            case 8:
                LRDisplay::setPixel(to, uint16_t(x), uint16_t(y),
                                    cubePixel(LRblendtable[pixelLevel](s, colorOfPixel(to, d)), error, dither));
                break;
            default:
                break;
            }
        }
    }
}

void LRImage::blendRows32(const uint8_t *from, size_t fromStride, uint8_t *to, size_t toStride, int w, int h,
                          int fromX, int fromY, int x0, int y0, uint8_t level, const platform::Port *region) const
{
    // The mask and alpha buffers may be smaller than the picture: pixels
    // past them are left alone.
    int maskWidth = maskBuffer != nullptr ? maskBuffer->width : 0x10000;
    int maskHeight = maskBuffer != nullptr ? maskBuffer->height : 0x10000;
    int alphaWidth = alphaBuffer != nullptr ? alphaBuffer->width : 0x10000;
    int alphaHeight = alphaBuffer != nullptr ? alphaBuffer->height : 0x10000;
    int end = std::min({w, maskWidth - fromX, alphaWidth - fromX});
    for (int y = 0; y < h; y++) {
        int py = fromY + y;
        if (py >= maskHeight || py >= alphaHeight || end <= 0)
            break;
        const uint32_t *s = reinterpret_cast<const uint32_t *>(from + size_t(y) * fromStride);
        uint32_t *d = reinterpret_cast<uint32_t *>(to + size_t(y) * toStride);
        const uint8_t *mask = maskBuffer != nullptr ? maskBuffer->data + size_t(py) * maskBuffer->bytesPerRow : nullptr;
        const uint8_t *alpha =
            alphaBuffer != nullptr ? alphaBuffer->data + size_t(py) * alphaBuffer->bytesPerRow : nullptr;
        if (region != nullptr) {
            for (int x = 0; x < end; x++) {
                int px = fromX + x;
                if ((mask != nullptr && !((mask[px >> 3] >> (7 - (px & 7))) & 1)) ||
                    !region->clipRegion.contains(x0 + x, y0 + y))
                    continue;
                d[x] = blendPixel(alpha != nullptr ? pixelBlendLevel(level, alpha[px]) : level, s[x], d[x]);
            }
            continue;
        }
        // Without a region the row has no branch: a clear mask bit blends
        // at level 0, which keeps the destination.
        blendRow(level, alpha != nullptr ? alpha + fromX : nullptr, mask, size_t(fromX), s, d, size_t(end));
    }
}

void LRImage::drawCentered(LRDisplay *display, int16_t cx, int16_t cy, LRDrawable *target)
{
    uint32_t keptFlags = flags & F_SHOW_BORDER;
    uint32_t keptState = state & (CS_SELECTED | CS_NO_MESSAGES);
    flags &= ~F_SHOW_BORDER;
    state &= ~(CS_SELECTED | CS_NO_MESSAGES);
    drawWithInk(display, 0, 0, rect.width, rect.height, int16_t(cx - rect.width / 2),
                int16_t(cy - rect.height / 2), target);
    flags |= keptFlags;
    state |= keptState;
}

void LRImage::drawIntoPorts(LRDrawable *imagePort, LRDrawable *maskPort, const LRRect &area)
{
    if (imagePixmap == nullptr)
        makePixmaps();
    int16_t x = int16_t(area.width / 2 - rect.width / 2), y = int16_t(area.height / 2 - rect.height / 2);
    auto copyInto = [&](LRDrawable *pixmap, LRDrawable *port) {
        if (pixmap == nullptr || pixmap->surface == nullptr || port == nullptr)
            return;
        copyPixmapPart(pixmap, port, 0, 0, x, y, pixmap->surface->getWidth(), pixmap->surface->getHeight());
    };
    copyInto(imagePixmap, imagePort);
    copyInto(maskPixmap, maskPort);
}

LRRegion LRImage::maskToRegion()
{
    if (maskBuffer == nullptr || LRdisplay == nullptr)
        return nullptr;
    LRRegion region = LRdisplay->createRegion();
    if (region == nullptr)
        return nullptr;
    // One rectangle per run of set bits in a row.
    for (int y = 0; y < maskBuffer->height; y++)
        for (int x = 0; x < maskBuffer->width;) {
            if (!maskBitAt(maskBuffer, x, y)) {
                x++;
                continue;
            }
            int start = x;
            while (x < maskBuffer->width && maskBitAt(maskBuffer, x, y))
                x++;
            LRdisplay->unionRectWithRegion(LRRect{int16_t(start), int16_t(y), uint16_t(x - start), 1}, region,
                                           region);
        }
    return region;
}

void LRImage::timer(LRStringRef message, LRParameter *params)
{
    if (message.ptr == LRmagnifiermessage) {
        stepMagnifiedFrame();
        return;
    }
    if (message.ptr != LRimageframemessage) {
        LRControl::timer(message, params);
        return;
    }
    if (LRselectimage == this) {
        marqueeTick();
        return;
    }
    if ((!isShown() && users.empty()) || repeatsLeft == 0 || frames.size() < 2) {
        // A hidden animation stops at its frame and goes on from there
        // once it is drawn again.
        if (repeatsLeft != 0 && frames.size() > 1)
            state |= IS_ANIMATION_ARMED;
        return;
    }
    setCurrentFrame(currentFrame + (palindromeBackwards ? -1 : 1));
    if (repeatsLeft != 0 && LRdisplay != nullptr && size_t(currentFrame) < frames.size())
        LRpendingmessages.addTimer(this, LRimageframemessage,
                            int32_t(uint16_t(frames[size_t(currentFrame)].delay * 10)));
}
