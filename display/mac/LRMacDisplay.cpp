// Drawing of the screen display: clipping, fonts and text, colours, fill
// styles and patterns, line attributes, lines, rectangles, polygons, round
// rectangles, arcs, image copies and the ink of each.
#include "display/mac/LRMacDisplay.h"

#include <algorithm>
#include <vector>

#include "display/LRFont.h"
#include "display/mac/LRPictPlayer.h"
#include "platform/Fonts.h"
#include "platform/GuiApp.h"
#include "platform/Raster.h"
#include "platform/RasterDraw.h"

namespace {

// The transfer modes of one ink: one for targets of several bits, one for 1-bit targets. drawImage
// chooses by targetDepth, while setInk takes the colour mode for the pen at every depth.
struct InkModes {
    int color;
    int oneBit;
};

// The transfer modes of the inks, in ink order.
constexpr InkModes kInkModes[INK_COUNT] = {
    {platform::srcXor, platform::srcXor},        // clear
    {platform::notSrcBic, platform::adMin},      // srcAnd
    {platform::srcCopy, platform::srcCopy},      // srcAndReverse
    {platform::srcCopy, platform::srcCopy},      // srcCopy
    {platform::srcBic, platform::notSrcOr},      // notSrcAnd
    {platform::notSrcXor, platform::notSrcXor},  // noop
    {platform::srcXor, platform::subOver},       // srcXor
    {platform::srcOr, platform::addOver},        // srcOr
    {platform::srcCopy, platform::srcBic},       // notSrcAndReverse
    {platform::notSrcXor, platform::srcXor},     // notSrcXor
    {platform::srcXor, platform::srcXor},        // reverse
    {platform::srcOr, platform::srcOr},          // srcOrReverse
    {platform::notSrcCopy, platform::notSrcCopy}, // notSrcCopy
    {platform::notSrcOr, platform::notSrcOr},    // notSrcOr
    {platform::srcCopy, platform::notSrcCopy},   // notSrcOrReverse
    {platform::notSrcXor, platform::srcBic},     // set
    {platform::srcBic, platform::srcBic},        // srcBic
    {platform::notSrcBic, platform::notSrcBic},  // notSrcBic
    {platform::blend, platform::blend},
    {platform::addPin, platform::addPin},
    {platform::addOver, platform::addOver},
    {platform::subPin, platform::subPin},
    {platform::transparent, platform::transparent},
    {platform::addMax, platform::addMax},
    {platform::subOver, platform::subOver},
    {platform::adMin, platform::adMin},
};

// The pen pattern of dashed lines and the stipple of stippled fills.
constexpr platform::Pattern kDashPattern{{0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}};
constexpr platform::Pattern kStipplePattern{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
constexpr platform::Pattern kGrayPattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr platform::Pattern kBlackPattern{};

// A tile larger than this many pixels leaves the fill without a pattern.
constexpr size_t kLargestTile = size_t(4096) * 4096;

// The blend weight and pin limits of the pen: half of full intensity.
constexpr uint16_t kOpComponent = LRMacDisplay::kDefaultBlendComponent;

// Turns origin and size into edges. The sums are made as int, so 32000 plus a width of 1000 gives
// 33000 and doesn't wrap at 16 bits.
platform::Rect platformRect(const LRRect &r)
{
    return platform::Rect{r.x, r.y, r.x + int(r.width), r.y + int(r.height)};
}

// Keeps the top byte of each component: 0x8080 becomes 0x80.
uint32_t rgbOf(const LRColor &c)
{
    return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

} // namespace

// An ink outside the table falls back to a plain copy, which also keeps the index in range.
int inkColorMode(uint8_t ink)
{
    return ink < INK_COUNT ? kInkModes[ink].color : platform::srcCopy;
}

int inkOneBitMode(uint8_t ink)
{
    return ink < INK_COUNT ? kInkModes[ink].oneBit : platform::srcCopy;
}

// Right and bottom are cut to 16 bits, so origin plus size must stay within 32767: x 10 and width
// 20 give a right edge of 30.
void toPlatformRect(const LRRect &rect, LRPlatformRect &out)
{
    out.top = rect.y;
    out.left = rect.x;
    out.bottom = int16_t(rect.y + rect.height);
    out.right = int16_t(rect.x + rect.width);
}

// The edges must be in order: left 10 and right 30 give a width of 20, but a right edge below the
// left one would wrap to a huge unsigned width.
void fromPlatformRect(const LRPlatformRect &rect, LRRect &out)
{
    out.x = rect.left;
    out.y = rect.top;
    out.width = uint16_t(rect.right - rect.left);
    out.height = uint16_t(rect.bottom - rect.top);
}

// The delegated constructor sets up the object; this one then also starts the GUI application,
// which the other leaves out.
LRMacDisplay::LRMacDisplay() : LRMacDisplay(LazyGui{})
{
    platform::ensureGuiApplication(); // its fonts measure and draw text
}

LRMacDisplay::LRMacDisplay(LazyGui)
{
    // port() falls back on this small pixmap when there is no target with a surface, so it must
    // exist before anything draws.
    root = LRDisplay::createPixmap(20, 20, 32);
    foreground = black;
}

LRMacDisplay::~LRMacDisplay()
{
    closeColorModel();
    LRDisplay::destroyPixmap(themeTile);
    LRDisplay::destroyPixmap(root);
}

// Gives the surface that drawing goes to. The answer follows drawTarget, so clip, pen, font and
// colours set through it belong to that surface and don't move along to the next target.
platform::Surface &LRMacDisplay::port()
{
    if (drawTarget != nullptr && drawTarget->surface != nullptr)
        return *drawTarget->surface;
    return *root->surface;
}

bool LRMacDisplay::setDrawTarget(LRDrawable *drawable, uint16_t flags)
{
    LRDisplay::setDrawTarget(drawable, flags);
    // Read after the base class has taken the new target, because port() depends on it. drawImage
    // chooses its transfer mode by this depth.
    targetDepth = port().getDepth();
    return true;
}

void LRMacDisplay::resetDrawTarget()
{
    LRDisplay::resetDrawTarget();
    targetDepth = port().getDepth();
}

// Scales the edges, not the size, so rectangles that touch still touch when scaled: at scale 2,
// edges 10 and 30 become 20 and 60.
platform::Rect LRMacDisplay::deviceRect(const platform::Rect &r) const
{
    int k = deviceScale;
    return platform::Rect{r.left * k, r.top * k, r.right * k, r.bottom * k};
}

platform::Rect LRMacDisplay::deviceRect(const LRRect &rect) const
{
    return deviceRect(platformRect(rect));
}

LRDrawable *LRMacDisplay::getDrawTarget()
{
    return drawTarget != nullptr ? drawTarget : root;
}

LRDrawable *LRMacDisplay::getRootDrawable()
{
    return root;
}

void LRMacDisplay::setClip(const LRRect &rect)
{
    // The member keeps the unscaled rectangle; the port gets the one in device pixels.
    clip = rect;
    port().port.clip = deviceRect(rect);
    port().port.hasClipRegion = false;
}

// Opens the clip to the whole surface. Without a draw target it does nothing, so the root's clip
// stays as it is.
void LRMacDisplay::clearClip()
{
    if (drawTarget == nullptr)
        return;
    port().port.clip = port().bounds();
    port().port.hasClipRegion = false;
}

int32_t LRMacDisplay::textWidth(LRFontMetrics *metrics, const char *text, uint32_t length)
{
    return measureText(metrics, text, length);
}

// Only the metrics count; the name and the two numbers before them are ignored. Without metrics
// the port keeps its font.
void LRMacDisplay::setFont(const char *, uint16_t, uint16_t, LRFontMetrics *metrics)
{
    if (metrics == nullptr)
        return;
    platform::Port &p = port().port;
    p.textFont = metrics->fontNumber;
    p.textSize = metrics->size;
    p.textFace = metrics->face;
}

void LRMacDisplay::drawString(int16_t x, int16_t y, const char *text, uint32_t length,
                              LRFontMetrics *metrics, bool image)
{
    if (ink == INK_NOOP || metrics == nullptr || text == nullptr || length == 0)
        return;
    platform::Surface &s = port();
    // With image set, the text's box is erased below and the characters are copied over it;
    // otherwise they are drawn over what is there.
    s.port.textMode = image ? platform::srcCopy : platform::srcOr;
    // The characters keep their card advances; a scaled drawing draws
    // them in the font of the scaled size.
    platform::Font *font = platformFontOf(metrics);
    std::vector<uint32_t> chars;
    std::vector<int> advances;
    textCharacters(metrics, text, length, chars);
    // Measured with the unscaled font and multiplied later, so a line has the same relative width
    // at every scale: an advance of 7 becomes 14 at scale 2, whatever the larger font's own
    // advance is.
    textAdvances(metrics, text, chars, font, advances);
    if (image) {
        int width = 0;
        for (int a : advances)
            width += a;
        // The box is as wide as all advances together and runs from the ascent above the baseline
        // y to the descent below it.
        platform::eraseRect(s, deviceRect(platform::Rect{x, y - metrics->ascent, x + width, y + metrics->descent}));
    }
    if (deviceScale != 1) {
        font = platformFontOf(metrics, deviceScale);
        for (int &a : advances)
            a *= deviceScale;
    }
    if (font != nullptr)
        font->draw(s, x * deviceScale, y * deviceScale, chars.data(), chars.size(), advances.data());
}

// With a palette the pixel decides and the components are ignored, so the colour is the one the
// entry holds now; a pixel outside the palette gives black. Without a palette the components are
// used.
void LRMacDisplay::setPortColor(const LRColor &color, bool toBackground)
{
    uint32_t rgb = rgbOf(color);
    if (hasPalette) {
        uint16_t index = uint16_t(color.pixel & 0xFFFF);
        rgb = index < paletteEntries.size() ? rgbOf(paletteEntries[index]) : 0;
    }
    platform::Port &p = port().port;
    (toBackground ? p.backColor : p.foreColor) = rgb;
}

void LRMacDisplay::setForeground(const LRColor &color)
{
    // Remembered because drawImage and drawPicture set it again when they are done.
    foreground = color;
    // In background colour mode without a palette, the foreground goes into the port's back
    // colour, the same field setBackground writes.
    setPortColor(color, backgroundColorMode && !hasPalette);
}

void LRMacDisplay::setBackground(const LRColor &color)
{
    setPortColor(color, true);
}

void LRMacDisplay::setFillStyle(int style, LRDrawable *pattern, int16_t x, int16_t y)
{
    platform::Port &p = port().port;
    // The old tile goes first, so every early return below leaves the pen without one.
    p.penTile = platform::Tile{};
    bool hasPixmap = pattern != nullptr && pattern->surface != nullptr;
    // A tiled fill without a pixmap has nothing to repeat and becomes solid, as does any fill
    // under the noop ink.
    if (ink == INK_NOOP || (style == FS_TILED && !hasPixmap))
        style = FS_SOLID;
    if (style > FS_OPAQUE_STIPPLED || backgroundColorMode)
        return;
    switch (style) {
    case FS_SOLID:
        // fillPattern keeps a second copy, from which setLineAttributes restores the pen after
        // dashed lines.
        p.penPattern = fillPattern = kBlackPattern;
        break;
    case FS_STIPPLED:
    case FS_OPAQUE_STIPPLED:
        p.penPattern = fillPattern = hasPixmap ? kStipplePattern : kGrayPattern;
        break;
    case FS_TILED: {
        // The tile repeats at its own size, its top left corner at the
        // origin and every whole tile from it.
        const platform::Surface &tile = *pattern->surface;
        if (tile.getWidth() == 0 || tile.getHeight() == 0 ||
            size_t(tile.getWidth()) * tile.getHeight() > kLargestTile)
            return;
        // A scaled drawing repeats the tile with each pixel a block.
        int k = deviceScale;
        // The limit is checked again at the scaled size: a tile of 2048 by 2048 just fits at scale
        // 2, with 4096 by 4096 pixels, and is left out at scale 3.
        if (size_t(tile.getWidth()) * tile.getHeight() * size_t(k) * size_t(k) > kLargestTile)
            return;
        platform::Tile t;
        t.width = uint16_t(tile.getWidth() * k);
        t.height = uint16_t(tile.getHeight() * k);
        t.originX = x * k;
        t.originY = y * k;
        t.pixels.resize(size_t(t.width) * t.height);
        // Dividing by k turns each source pixel into a block of k by k: at scale 2, columns 0 and
        // 1 both read source column 0.
        for (int ty = 0; ty < t.height; ty++)
            for (int tx = 0; tx < t.width; tx++)
                t.pixels[size_t(ty) * t.width + size_t(tx)] = tile.getColor(tx / k, ty / k);
        p.penTile = std::move(t);
        break;
    }
    default:
        break;
    }
}

void LRMacDisplay::setLineAttributes(uint16_t width, int lineStyle, int, int)
{
    // Width 0 draws as one pixel. The member stays unscaled because the outlines are grown by it
    // before deviceRect scales them; only the pen size is in device pixels.
    lineWidth = width == 0 ? 1 : width;
    platform::Port &p = port().port;
    p.penWidth = p.penHeight = lineWidth * deviceScale;
    // Dashed lines draw with the dash pattern; a solid line style brings
    // back the fill style's pattern, so dashes do not outlast the line.
    if (lineStyle == LINE_ON_OFF_DASH || lineStyle == LINE_DOUBLE_DASH)
        p.penPattern = kDashPattern;
    else
        p.penPattern = fillPattern;
}

void LRMacDisplay::drawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    // The offset is taken off before scaling, so it grows with the scale: x 10 with an offset of 1
    // starts at 18 when the scale is 2.
    int h = penOffset(), k = deviceScale;
    platform::moveTo(port(), (x1 - h) * k, (y1 - h) * k);
    platform::lineTo(port(), (x2 - h) * k, (y2 - h) * k);
}

void LRMacDisplay::drawLines(const LRPoint *points, uint16_t count)
{
    // The first point is read before the loop, so an empty list must stop here. The line isn't
    // closed: the last point is not joined to the first.
    if (count == 0)
        return;
    int h = penOffset(), k = deviceScale;
    platform::moveTo(port(), (points[0].x - h) * k, (points[0].y - h) * k);
    for (uint16_t i = 1; i < count; i++)
        platform::lineTo(port(), (points[i].x - h) * k, (points[i].y - h) * k);
}

void LRMacDisplay::drawSegments(const LRRect *segments, uint16_t count)
{
    // Each record holds x1, y1, x2, y2.
    int h = penOffset(), k = deviceScale;
    for (uint16_t i = 0; i < count; i++) {
        const LRRect &s = segments[i];
        platform::moveTo(port(), (s.x - h) * k, (s.y - h) * k);
        // Width and height hold the end point, not a size. The cast brings back negative
        // coordinates: 65531 stands for -5.
        platform::lineTo(port(), (int16_t(s.width) - h) * k, (int16_t(s.height) - h) * k);
    }
}

// The rectangle grown by half the line width.
static LRRect grown(const LRRect &rect, int lineWidth)
{
    LRRect g;
    // A negative inset grows the rectangle. The division drops the remainder: a width of 3 adds 1
    // on each side, a width of 1 adds nothing.
    rectInset(g, rect, -(lineWidth / 2));
    return g;
}

void LRMacDisplay::drawRect(const LRRect &rect)
{
    platform::frameRect(port(), deviceRect(grown(rect, lineWidth)));
}

// Fills exactly the given rectangle; fillRoundRect and fillArc grow theirs by half the line width
// first.
void LRMacDisplay::fillRect(const LRRect &rect)
{
    platform::paintRect(port(), deviceRect(rect));
}

void LRMacDisplay::fillRects(const LRRect *rects, uint16_t count)
{
    for (uint16_t i = 0; i < count; i++)
        platform::paintRect(port(), deviceRect(rects[i]));
}

void LRMacDisplay::fillPolygon(const LRPoint *points, uint16_t count)
{
    std::vector<platform::Point> pts(count);
    for (uint16_t i = 0; i < count; i++)
        pts[i] = platform::Point{points[i].x * deviceScale, points[i].y * deviceScale};
    platform::paintPolygon(port(), pts.data(), int(count));
}

void LRMacDisplay::drawRoundRect(const LRRect &rect, uint16_t radius)
{
    // One is added before scaling, so radius 9 at scale 2 gives corners of 20 and radius 0 still
    // gives a corner of one unscaled pixel.
    int corner = (radius + 1) * deviceScale;
    platform::frameRoundRect(port(), deviceRect(grown(rect, lineWidth)), corner, corner);
}

// Uses the same grown rectangle and corner as drawRoundRect, so a fill and an outline made with
// the same line width share their outer shape.
void LRMacDisplay::fillRoundRect(const LRRect &rect, uint16_t radius)
{
    int corner = (radius + 1) * deviceScale;
    platform::paintRoundRect(port(), deviceRect(grown(rect, lineWidth)), corner, corner);
}

// Engine angles run anticlockwise from 3 o'clock, the rasteriser's
// clockwise from 12.
static int platformStartAngle(int16_t start)
{
    // Start 0 gives 90, 90 gives 0 and 180 gives 270. Using 450 instead of 90 keeps the dividend
    // from going negative for starts up to 450, since % keeps the sign.
    return (450 - int(start)) % 360;
}

void LRMacDisplay::drawArc(const LRRect &rect, int16_t start, int16_t arc)
{
    // The negated sweep reverses the direction: start 0 with an arc of 90 runs from 90 back to 0,
    // from 3 o'clock up to 12.
    platform::frameArc(port(), deviceRect(grown(rect, lineWidth)), platformStartAngle(start), -int(arc));
}

void LRMacDisplay::fillArc(const LRRect &rect, int16_t start, int16_t arc)
{
    platform::paintArc(port(), deviceRect(grown(rect, lineWidth)), platformStartAngle(start), -int(arc));
}

void LRMacDisplay::drawImage(LRDrawable *mask, LRDrawable *image, int16_t sx, int16_t sy,
                             uint16_t width, uint16_t height, int16_t dx, int16_t dy, LRDrawable *,
                             uint8_t imageInk)
{
    if (image == nullptr || image->surface == nullptr || imageInk == INK_NOOP)
        return;
    platform::Surface &s = port();
    // Black on white, so the copy is not coloured; both colours come back
    // after it.
    uint32_t fore = s.port.foreColor, back = s.port.backColor;
    // The port's blend components are saved too, since the copy uses blendComponent in place of
    // those setInk left for the pen.
    uint16_t op[3] = {s.port.opRed, s.port.opGreen, s.port.opBlue};
    s.port.foreColor = 0x000000;
    s.port.backColor = 0xFFFFFF;
    s.port.opRed = s.port.opGreen = s.port.opBlue = blendComponent;
    int mode = targetDepth == 1 ? inkOneBitMode(imageInk) : inkColorMode(imageInk);
    platform::Rect from{sx, sy, sx + int(width), sy + int(height)};
    // Only the destination is scaled: a 10 by 10 piece of the image fills 20 by 20 device pixels
    // at scale 2.
    platform::Rect to = deviceRect(platform::Rect{dx, dy, dx + int(width), dy + int(height)});
    // Through a mask: a 1-bit mask copies where it is set, an 8-bit one
    // blends by its values.
    const platform::Surface *m = mask != nullptr ? mask->surface : nullptr;
    platform::copyBits(*image->surface, s, from, to, mode, m);
    s.port.foreColor = fore;
    s.port.backColor = back;
    s.port.opRed = op[0], s.port.opGreen = op[1], s.port.opBlue = op[2];
    // Sets the remembered foreground through setPortColor once more, which reads a palette colour
    // afresh from its entry.
    setForeground(foreground);
}

void LRMacDisplay::drawPicture(const uint8_t *data, uint32_t length, const LRRect &frame, const LRRect &clipTo)
{
    if (ink == INK_NOOP)
        return;
    playPicture(port(), data, length, deviceRect(frame), deviceRect(clipTo));
    // The picture plays into the same port as other drawing, so the display's foreground is set
    // again for what follows.
    setForeground(foreground);
}

void LRMacDisplay::setInk(uint8_t newInk)
{
    int mode = inkColorMode(newInk);
    platform::Port &p = port().port;
    // The pen needs the pattern form of a mode, which in QuickDraw's numbering lies 8 above the
    // source form: mode 1 becomes 9. Modes from 8 up are the same for both and pass unchanged.
    p.penMode = mode < 8 ? mode + 8 : mode;
    p.opRed = p.opGreen = p.opBlue = kOpComponent;
    ink = newInk;
    // Also takes any tile off the pen, because setFillStyle clears it before anything else.
    if (newInk == INK_NOOP)
        setFillStyle(FS_SOLID, nullptr, 0, 0);
}
