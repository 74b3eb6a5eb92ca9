// Screens, the pointer and window helpers of the screen display: fitting
// a window onto a screen, the channel masks, raw pixel copies and the
// theme background tile.
#include <algorithm>

#include "display/mac/LRMacDisplay.h"
#include "display/LRWindowEvents.h"
#include "platform/Raster.h"
#include "platform/RasterDraw.h"
#include "platform/Screens.h"
#include "platform/Window.h"

namespace {

// Title-bar allowances and the margins kept free of windows.
constexpr int kTitleBar = 22;
// Windows in WM_PALETTE mode get this smaller bar, while the other decorated windows that
// constrainWindowRect adjusts get kTitleBar.
constexpr int kPaletteTitleBar = 13;
constexpr int kEdgeMargin = 10;
// Twice the edge margin, so a window cut to the width limit keeps 10 pixels free on either side.
constexpr int kWidthAllowance = 20;
constexpr int kHeightAllowance = 12;

// Theme brushes of window backgrounds and their colours.
constexpr int BRUSH_DIALOG = 1;
// The number after a brush stands for its inactive look: getThemeBackground adds one, so 5 becomes
// 6, which brushColor answers from its default case.
constexpr int BRUSH_MODELESS = 5;
constexpr int BRUSH_UTILITY = 7;
constexpr int BRUSH_DOCUMENT = 15;
constexpr int BRUSH_DRAWER = 51;
constexpr int kTileSize = 64;

uint32_t brushColor(int brush)
{
    switch (brush) {
    case BRUSH_DOCUMENT: return 0xFFFFFF;
    case BRUSH_DIALOG: case BRUSH_MODELESS: case BRUSH_UTILITY: case BRUSH_DRAWER: return 0xEEEEEE;
    default: return 0xDDDDDD; // inactive
    }
}

// The right and bottom edges are exclusive, so a point on the border between two adjoining screens
// belongs to just one of them.
bool holds(const platform::Rect &r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The zoom box's parts and the room a zoomed window leaves on its screen.
constexpr int ZOOM_IN = 7;
constexpr int ZOOM_OUT = 8;
constexpr int kZoomWidthAllowance = 20;
constexpr int kZoomHeightAllowance = 16;
constexpr int kZoomTopAllowance = 6;

// Gives the shared area in pixels, or 0 when the rectangles are apart or merely touch. Testing
// both sides matters: two negative extents would otherwise multiply to a positive area. The
// product is formed in 64 bits so that large rectangles can't overflow it.
int64_t overlap(const platform::Rect &a, const platform::Rect &b)
{
    int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

// Picks the area the window has to fit, then treats each axis alone: the near edge is pulled
// inside first, and the size is cut only if the far edge still sticks out and moving the window
// isn't enough. The rectangle is changed in place.
void LRMacDisplay::constrainWindowRect(LRRect &rect, bool decorated, int mode)
{
    std::vector<platform::Screen> screens = platform::screens();
    const platform::Screen &main = screens.front();
    // The centre decides which screen the window belongs to; the top left corner is asked only
    // when the centre lies on no screen.
    int cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
    int found = -1;
    for (size_t i = 0; i < screens.size() && found < 0; i++)
        if (holds(screens[i].bounds, cx, cy))
            found = int(i);
    for (size_t i = 0; i < screens.size() && found < 0; i++)
        if (holds(screens[i].bounds, rect.x, rect.y))
            found = int(i);
    platform::Rect area;
    // Index 0 is left out on purpose of this branch: the main screen and "on no screen" (-1) both
    // go on to the choices below, which respect the usable area or the menu bar. Other screens are
    // used to their full bounds.
    if (found > 0) {
        area = screens[size_t(found)].bounds;
    } else if (mode < WM_MODAL) {
        // A screenRect of width 0 counts as not set, and the main screen's available area takes
        // its place.
        area = screenRect.width != 0 ? platform::Rect{screenRect.x, screenRect.y,
                                                      screenRect.x + screenRect.width,
                                                      screenRect.y + screenRect.height}
                                     : main.available;
    } else {
        area = main.bounds;
        area.top += menuBarHeight;
    }
    int margin = 0, widthLimit = area.right - area.left, heightLimit;
    if (decorated && mode <= WM_SHEET && mode != WM_DRAWER) {
        // The rectangle describes the content, so the top limit moves down to leave room for the
        // title bar above it.
        area.top += mode == WM_PALETTE ? kPaletteTitleBar : kTitleBar;
        margin = kEdgeMargin;
        widthLimit -= kWidthAllowance;
        heightLimit = area.bottom - area.top - kHeightAllowance;
    } else {
        heightLimit = area.bottom - area.top;
    }
    int x = std::max(int(rect.x), area.left);
    int width = rect.width;
    // With a decorated window on an area from 0 to 1440, x 1000 and width 600 end at 1600, past
    // 1430. The width is under the limit of 1420 and stays, and x becomes 1440 - 600 - 10 = 830.
    if (x + width > area.right - margin) {
        width = std::min(width, std::max(widthLimit, 0));
        x = area.right - width - margin;
    }
    int y = std::max(int(rect.y), area.top);
    int height = rect.height;
    // For an area from 0 to 900 and a normal title bar, the top is 22 and the height limit 866. A
    // height of 1000 is cut to 866 and y becomes 24, which leaves 10 pixels below and 2 under the
    // title bar.
    if (y + height > area.bottom - margin) {
        height = std::min(height, std::max(heightLimit, 0));
        y = area.bottom - height - margin;
    }
    rect = LRRect{int16_t(x), int16_t(y), uint16_t(width), uint16_t(height)};
}

// Works out the content rectangle of a zoomed window. It uses only its arguments, and the window
// keeps its top left corner if the new size fits there.
platform::Rect zoomStandardState(const platform::Rect &content, int titleBar,
                                 const std::vector<platform::Screen> &screens, const platform::Rect &usable,
                                 int maxWidth, int maxHeight)
{
    size_t best = 0;
    // Starting below zero lets the first screen win even when the window overlaps none; on a tie
    // the earlier screen stays.
    int64_t bestArea = -1;
    for (size_t i = 0; i < screens.size(); i++) {
        int64_t a = overlap(content, screens[i].bounds);
        if (a > bestArea) {
            best = i;
            bestArea = a;
        }
    }
    // The first screen is represented by the caller's usable area, the others by their full
    // bounds.
    platform::Rect area = best == 0 || screens.empty() ? usable : screens[best].bounds;
    // The lower bound of 1 keeps the size positive on an area smaller than the allowances.
    int width = std::max(std::min(maxWidth, area.right - area.left - kZoomWidthAllowance), 1);
    int height = std::max(std::min(maxHeight, area.bottom - area.top - titleBar - kZoomHeightAllowance), 1);
    int x = content.left, y = content.top;
    // If either axis runs into the margin, both coordinates move to the corner. On a 1440 by 900
    // area with a title bar of 20 and larger limits, the size is 1420 by 864 and the corner 10,
    // 26, so the window ends at 1430 and 890.
    if (x + width > area.right - kEdgeMargin || y + height > area.bottom - kEdgeMargin) {
        x = area.left + kEdgeMargin;
        y = area.top + titleBar + kZoomTopAllowance;
    }
    return platform::Rect{x, y, x + width, y + height};
}

void LRMacDisplay::zoomWindow(LRDrawable *window, int part)
{
    platform::Window *w = platformWindowOf(window);
    LRStack *stack = stackOf(window);
    if (w == nullptr || stack == nullptr)
        return;
    // The standard state is worked out afresh at each zoom out, before zoom() below uses it, so
    // changed screens or size limits are taken into account. Zooming in needs none of this.
    if (part == ZOOM_OUT) {
        std::vector<platform::Screen> screens = platform::screens();
        platform::Rect usable = screenRect.width != 0
                                    ? platform::Rect{screenRect.x, screenRect.y, screenRect.x + screenRect.width,
                                                     screenRect.y + screenRect.height}
                                    : screens.front().available;
        uint16_t limits[4];
        LRwindowevents->windowSizeLimits(stack, limits);
        // The limits are passed with index 3 as the maximum width and index 2 as the maximum
        // height, so the order here is deliberate.
        w->setStandardState(zoomStandardState(w->unmaximizedGeometry(), std::max(w->titleBarHeight() - 2, 0), screens,
                                              usable, limits[3], limits[2]));
    }
    w->zoom(part == ZOOM_OUT);
}

void LRMacDisplay::toggleZoom(LRDrawable *window)
{
    platform::Window *w = platformWindowOf(window);
    if (w != nullptr)
        zoomWindow(window, w->isInStandardState() ? ZOOM_IN : ZOOM_OUT);
}

void LRMacDisplay::queryMouse(int16_t &x, int16_t &y)
{
    int px, py;
    platform::pointerPosition(px, py);
    // Saturates instead of wrapping: a pointer at 40000 reads as 32767, not as a negative
    // coordinate.
    x = int16_t(std::clamp(px, -32768, 32767));
    y = int16_t(std::clamp(py, -32768, 32767));
}

void LRMacDisplay::setMouse(int16_t x, int16_t y)
{
    platform::setPointerPosition(x, y);
}

void LRMacDisplay::getPixelMasks(uint32_t &red, uint32_t &green, uint32_t &blue)
{
    red = channelMasks[0];
    green = channelMasks[1];
    blue = channelMasks[2];
}

uint16_t LRMacDisplay::getWidth()
{
    platform::Rect b = platform::screens().front().bounds;
    return uint16_t(std::clamp(b.right - b.left, 0, 65535));
}

uint16_t LRMacDisplay::getHeight()
{
    platform::Rect b = platform::screens().front().bounds;
    return uint16_t(std::clamp(b.bottom - b.top, 0, 65535));
}

uint16_t LRMacDisplay::getWidthMM()
{
    return uint16_t(std::clamp(platform::screens().front().widthMM, 0, 65535));
}

uint16_t LRMacDisplay::getHeightMM()
{
    return uint16_t(std::clamp(platform::screens().front().heightMM, 0, 65535));
}

void LRMacDisplay::copyBits(LRDrawable *source, LRDrawable *destination, int16_t sx, int16_t sy,
                            uint16_t width, uint16_t height, int16_t dx, int16_t dy, int mode)
{
    if (source == nullptr || destination == nullptr || source->surface == nullptr ||
        destination->surface == nullptr)
        return;
    platform::copyBits(*source->surface, *destination->surface,
                       platform::Rect{sx, sy, sx + int(width), sy + int(height)},
                       platform::Rect{dx, dy, dx + int(width), dy + int(height)}, mode);
}

// One tile is kept and repainted when the brush changes, so the returned pixmap belongs to the
// display and its contents last only until a call that needs another brush.
LRDrawable *LRMacDisplay::getThemeBackground(int mode, bool active)
{
    int brush;
    switch (mode) {
    case WM_TOPLEVEL: case WM_TOPLEVEL_LOCKED: brush = BRUSH_DOCUMENT; break;
    case WM_MODELESS: brush = BRUSH_MODELESS; break;
    case WM_PALETTE: brush = BRUSH_UTILITY; break;
    case WM_DRAWER: brush = BRUSH_DRAWER; break;
    default: brush = BRUSH_DIALOG; break;
    }
    // Document windows look the same whether active or not, so their brush has no inactive
    // partner.
    if (!active && brush != BRUSH_DOCUMENT)
        brush++;
    if (brush == themeBrush && themeTile != nullptr)
        return themeTile;
    // The tile is created once and keeps that depth; later brushes only recolour it.
    if (themeTile == nullptr)
        themeTile = LRDisplay::createPixmap(kTileSize, kTileSize, getDepth() > 8 ? 32 : 8);
    if (themeTile == nullptr)
        return nullptr;
    platform::Surface &s = *themeTile->surface;
    for (int y = 0; y < kTileSize; y++)
        for (int x = 0; x < kTileSize; x++)
            s.setColor(x, y, brushColor(brush));
    // Recorded only once the pixels are filled, because the early return above takes a matching
    // brush as proof that the tile is ready.
    themeBrush = brush;
    return themeTile;
}
