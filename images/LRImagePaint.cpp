// The paint tools: pencil, brush, eraser, spray, bucket, line, rectangle,
// rounded rectangle, oval, regular polygon, curve and polygon paint into
// the image's two pixmaps, the colours and the 1-bit mask (a set bit is an
// opaque pixel). Shapes are drawn twice, into the mask in black (opaque) and
// into the pixels with the pen and brush settings; with the erase flag (a
// button-3 start) both passes paint white, which in the mask is
// transparency. Strokes and fills are collected in a 1-bit cover and
// applied over their bounds only; rubber-band shapes restore the union of
// their old and new bounds from copies taken at the mouse down.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/LRGlobals.h"
#include "core/LRRect.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "images/LRMagnifier.h"
#include "images/LRToolShapes.h"
#include "objects/LRSystemSettings.h"
#include "objects/LRUndoList.h"
#include "platform/Raster.h"
#include "stacks/LRStack.h"

namespace {

// The state of the one paint action under way.
struct LRPaintState {
    int16_t startX = 0, startY = 0; // card coordinates
    LRRect shape{};                 // the last shape's bounds, image coordinates
    LRDrawable *savedImage = nullptr;
    LRDrawable *savedMask = nullptr;
    LRImageBuffer *cover = nullptr; // 1 bit, the image's size
    std::vector<LRPoint> points;    // curve and polygon, card coordinates
    bool erase = false;
    int tool = 0;
};

LRPaintState paint;
// The pixels before the latest paint action.
LRDrawable *undoImage = nullptr;
LRDrawable *undoMask = nullptr;

uint32_t rgbOf(const LRColor &color)
{
    return uint32_t(color.red >> 8) << 16 | uint32_t(color.green >> 8) << 8 | uint32_t(color.blue >> 8);
}


void freeSaved()
{
    LRdisplay->destroyPixmap(paint.savedImage);
    LRdisplay->destroyPixmap(paint.savedMask);
    paint.savedImage = paint.savedMask = nullptr;
}

void freeCover()
{
    LRdisplay->destroyImage(paint.cover);
    paint.cover = nullptr;
}

// The fill: the brush pattern tiled, else the brush colour; white when
// erasing; the mask pass paints opaque.
void fillSetup(bool maskPass)
{
    LRDisplay *d = LRdisplay;
    d->setInk(3);
    if (paint.erase) {
        d->setForeground(*d->getWhite());
        d->setFillStyle(FS_SOLID, nullptr, 0, 0);
    } else if (maskPass) {
        d->setForeground(*d->getBlack());
        d->setFillStyle(FS_SOLID, nullptr, 0, 0);
    } else if (LRbrushpatternpixmap != nullptr) {
        d->setFillStyle(FS_TILED, LRbrushpatternpixmap, 0, 0);
    } else {
        d->setForeground(LRbrushcolor);
        d->setFillStyle(FS_SOLID, nullptr, 0, 0);
    }
}

// The pen: lineSize wide; with the option key the brush instead of the pen.
void penSetup(bool maskPass, uint16_t width)
{
    LRDisplay *d = LRdisplay;
    bool rounded = paint.tool == T_ROUND_RECT || paint.tool == T_REGULAR;
    d->setLineAttributes(width, 1, LRroundends ? 1 : 2, LRroundends ? 0 : rounded ? 1 : 2);
    if (paint.erase || maskPass || (LRmodifiers & 4)) {
        fillSetup(maskPass);
        return;
    }
    d->setInk(3);
    if (LRpenpatternpixmap != nullptr) {
        d->setFillStyle(FS_TILED, LRpenpatternpixmap, 0, 0);
    } else {
        d->setForeground(LRpencolor);
        d->setFillStyle(FS_SOLID, nullptr, 0, 0);
    }
}

void resetPen()
{
    LRdisplay->setLineAttributes(0, 1, 0, 2);
    LRdisplay->setFillStyle(FS_SOLID, nullptr, 0, 0);
}

uint16_t lineWidth()
{
    return uint16_t(std::max<int16_t>(LRlinesize, 1));
}

// Rounds a double toward zero into the 16-bit coordinate range.
int16_t coordinate(double v)
{
    return int16_t(std::clamp(std::trunc(v), -32768.0, 32767.0));
}

// The end point moved onto the nearest of slices directions from the start.
void snapDirection(int sx, int sy, int &ex, int &ey)
{
    int slices = std::max<int16_t>(LRslices, 1);
    double dx = ex - sx, dy = ey - sy;
    double distance = std::hypot(dx, dy);
    double step = 2 * M_PI / slices;
    double angle = std::floor((std::atan2(dy, dx) + step / 2) / step) * step;
    ex = coordinate(sx + distance * std::cos(angle));
    ey = coordinate(sy + distance * std::sin(angle));
}

} // namespace

// ---------------------------------------------------------------------------
// Pixmaps, undo and redrawing

void LRImage::detachFrames()
{
    if (frames.empty())
        return;
    LRDrawable *image = copyOfPixmap(imagePixmap);
    LRDrawable *mask = copyOfPixmap(maskPixmap);
    freePixmaps();
    imagePixmap = image;
    maskPixmap = mask;
}

void LRImage::refreshMaskBuffer()
{
    if (maskPixmap == nullptr || maskPixmap->surface == nullptr)
        return;
    LRdisplay->destroyImage(maskBuffer);
    maskBuffer = LRdisplay->getImage(maskPixmap, 0, 0, maskPixmap->surface->getWidth(),
                                     maskPixmap->surface->getHeight(), false);
}

void LRImage::redrawImageArea(const LRRect &area)
{
    LRRect bounds{0, 0, rect.width, rect.height}, part;
    rectIntersect(part, area, bounds);
    if (part.width == 0 || part.height == 0)
        return;
    part.x = int16_t(part.x + rect.x);
    part.y = int16_t(part.y + rect.y);
    redraw(part, true);
    updateMagnified(part);
}

// Makes the image paintable: this image's pixmaps at the rectangle's size,
// the previous painted image's edits stored, the stored picture dropped.
bool LRImage::beginPainting()
{
    ownSupplied();
    if (LRdisplay == nullptr)
        return false;
    if (LRpaintimage != nullptr && LRpaintimage != this)
        LRpaintimage->flushEdits();
    LRimagestate.setPaintImage(this);
    LRdisplay->clearClip();
    freeAlpha();
    detachFrames();
    makePixmaps();
    if (imagePixmap == nullptr || maskPixmap == nullptr)
        return false;
    angle = 0;
    flags &= ~IF_ANGLE;
    freeDecodedData(true);
    state |= IS_EDITED;
    return true;
}

void LRImage::undo(LRUndoRecord *record)
{
    if (record->data == nullptr || record->data->kind != UK_PAINT) {
        LRControl::undo(record);
        return;
    }
    if (getStateBit(IS_POLYGON) || undoImage == nullptr || undoMask == nullptr)
        return;
    // A floating selection lands first, so that undoing again redoes.
    endSelection();
    ownSupplied();
    detachFrames();
    std::swap(imagePixmap, undoImage);
    std::swap(maskPixmap, undoMask);
    refreshMaskBuffer();
    freeDecodedData(true);
    state |= IS_EDITED;
    redrawImageArea(LRRect{0, 0, rect.width, rect.height});
}

void LRImage::freeUndo(LRUndoRecord *record)
{
    if (record->data != nullptr && record->data->kind == UK_PAINT && LRdisplay != nullptr) {
        LRdisplay->destroyPixmap(undoImage);
        LRdisplay->destroyPixmap(undoMask);
        undoImage = undoMask = nullptr;
    }
}

void rememberForUndo(LRImage *image)
{
    if (LRundolist == nullptr)
        return;
    LRundolist->clear();
    // Pixmaps whose record went with its image are replaced.
    LRdisplay->destroyPixmap(undoImage);
    LRdisplay->destroyPixmap(undoMask);
    undoImage = copyOfPixmap(image->getImagePixmap());
    undoMask = copyOfPixmap(image->getMaskPixmap());
    auto *data = new LRUndoData;
    data->kind = UK_PAINT;
    LRundolist->push(image, data);
}

namespace {

// Sets or clears the bits of a shape in the cover with its top left at
// (x + 1 - hot x, y + 1 - hot y); the bounds of what it covered grow.
void stamp(const LRToolShape &shape, int x, int y, LRRect &changed)
{
    LRImageBuffer *cover = paint.cover;
    int left = x + 1 - shape.hotX, top = y + 1 - shape.hotY;
    for (int row = 0; row < shape.height; row++) {
        int cy = top + row;
        if (cy < 0 || cy >= cover->height)
            continue;
        const uint8_t *bits = shape.bits.data() + size_t(row) * shape.bytesPerRow;
        uint8_t *to = cover->data + size_t(cy) * cover->bytesPerRow;
        for (int col = 0; col < shape.width; col++) {
            int cx = left + col;
            if (cx < 0 || cx >= cover->width || !((bits[col >> 3] >> (7 - (col & 7))) & 1))
                continue;
            to[cx >> 3] |= uint8_t(0x80 >> (cx & 7));
        }
    }
    LRRect area{int16_t(left), int16_t(top), shape.width, shape.height};
    if (changed.width == 0)
        changed = area;
    else
        rectUnion(changed, changed, area);
}

// Paints (or erases) the covered pixels inside the area: the mask becomes
// opaque there and the pixels take the brush colour or pattern; erasing
// makes them transparent and clears them.
void applyCover(LRDrawable *image, LRDrawable *mask, const LRRect &area, bool erase)
{
    platform::Surface *pixels = image->surface, *bits = mask->surface;
    const LRImageBuffer *cover = paint.cover;
    int x0 = std::max<int>(area.x, 0), y0 = std::max<int>(area.y, 0);
    int x1 = std::min<int>(area.x + area.width, cover->width);
    int y1 = std::min<int>(area.y + area.height, cover->height);
    platform::Surface *pattern =
        LRbrushpatternpixmap != nullptr ? LRbrushpatternpixmap->surface : nullptr;
    uint32_t color = pixels->pixelFor(rgbOf(LRbrushcolor));
    for (int y = y0; y < y1; y++) {
        const uint8_t *row = cover->data + size_t(y) * cover->bytesPerRow;
        for (int x = x0; x < x1; x++) {
            if (!((row[x >> 3] >> (7 - (x & 7))) & 1))
                continue;
            bits->setPixel(x, y, erase ? 0 : 1);
            if (erase)
                pixels->setPixel(x, y, 0);
            else if (pattern != nullptr && pattern->getWidth() != 0 && pattern->getHeight() != 0)
                pixels->setColor(x, y, pattern->getColor(x % pattern->getWidth(), y % pattern->getHeight()));
            else
                pixels->setPixel(x, y, color);
        }
    }
}

// Whether the tool draws a shape from the start point, restored each move.
bool isShapeTool(int tool)
{
    return tool == T_LINE || tool == T_RECTANGLE || tool == T_OVAL || tool == T_ROUND_RECT ||
           tool == T_REGULAR || tool == T_POLYGON;
}

} // namespace

// ---------------------------------------------------------------------------
// Shapes

namespace {

// The shape's points and bounds for the mouse point (image coordinates).
struct LRShapeGeometry {
    LRRect bounds{};
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a line's ends
    std::vector<LRPoint> polygon;       // rounded rectangles and regular polygons
};

void shapeGeometry(int tool, int sx, int sy, int ex, int ey, LRShapeGeometry &g)
{
    bool shift = (LRmodifiers & 1) != 0;
    if (tool == T_LINE || tool == T_POLYGON) {
        if (shift)
            snapDirection(sx, sy, ex, ey);
        g.x1 = sx, g.y1 = sy, g.x2 = ex, g.y2 = ey;
        if (tool == T_LINE && LRcentered)
            g.x1 = 2 * sx - ex, g.y1 = 2 * sy - ey;
        rectFromCorners(g.bounds, g.x1, g.y1, g.x2, g.y2);
        return;
    }
    if (tool == T_REGULAR) {
        if (shift)
            snapDirection(sx, sy, ex, ey);
        double radius = std::hypot(double(ex - sx), double(ey - sy));
        double angle = std::atan2(double(ey - sy), double(ex - sx));
        int sides = std::max<int16_t>(LRpolysides, 3);
        g.polygon.resize(size_t(sides) + 1);
        for (int i = 0; i < sides; i++) {
            double a = angle + i * 2 * M_PI / sides;
            g.polygon[size_t(i)] = LRPoint{coordinate(sx + radius * std::cos(a)),
                                           coordinate(sy + radius * std::sin(a))};
        }
        g.polygon[size_t(sides)] = g.polygon[0];
        int left = 32767, top = 32767, right = -32768, bottom = -32768;
        for (const LRPoint &p : g.polygon) {
            left = std::min<int>(left, p.x), right = std::max<int>(right, p.x);
            top = std::min<int>(top, p.y), bottom = std::max<int>(bottom, p.y);
        }
        rectFromCorners(g.bounds, left, top, right, bottom);
        return;
    }
    int dx = ex - sx, dy = ey - sy;
    if (shift) {
        int side = std::min(std::abs(dx), std::abs(dy));
        dx = dx < 0 ? -side : side;
        dy = dy < 0 ? -side : side;
    }
    if (LRcentered)
        rectFromCorners(g.bounds, sx - dx, sy - dy, sx + dx, sy + dy);
    else
        rectFromCorners(g.bounds, sx, sy, sx + dx, sy + dy);
    if (tool == T_ROUND_RECT)
        roundRectPolygon(g.polygon, g.bounds, LRroundradius);
}

// One pass of the shape into the draw target.
void drawShapePass(int tool, const LRShapeGeometry &g, bool maskPass)
{
    LRDisplay *d = LRdisplay;
    uint16_t width = lineWidth();
    bool filled = LRfilled && tool != T_LINE && tool != T_POLYGON;
    if (filled) {
        fillSetup(maskPass);
        if (tool == T_RECTANGLE)
            d->fillRect(g.bounds);
        else if (tool == T_OVAL)
            d->fillArc(g.bounds, LRstartangle, LRarcangle);
        else
            d->fillPolygon(g.polygon.data(), uint16_t(g.polygon.size()));
    }
    penSetup(maskPass, width);
    switch (tool) {
    case T_LINE:
    case T_POLYGON: d->drawLine(int16_t(g.x1), int16_t(g.y1), int16_t(g.x2), int16_t(g.y2)); break;
    case T_RECTANGLE: d->drawRect(g.bounds); break;
    case T_OVAL: d->drawArc(g.bounds, LRstartangle, LRarcangle); break;
    default: d->drawLines(g.polygon.data(), uint16_t(g.polygon.size())); break;
    }
    resetPen();
}

} // namespace

void dragRectangle(LRRect &bounds, int sx, int sy, int ex, int ey)
{
    LRShapeGeometry g;
    shapeGeometry(T_RECTANGLE, sx, sy, ex, ey, g);
    bounds = g.bounds;
}

namespace {

void drawShape(LRImage *image, int tool, const LRShapeGeometry &g)
{
    LRdisplay->setDrawTarget(image->getMaskPixmap(), 0);
    drawShapePass(tool, g, true);
    LRdisplay->setDrawTarget(image->getImagePixmap(), 0);
    drawShapePass(tool, g, false);
    LRdisplay->resetDrawTarget();
}

// A 1-pixel line into both pixmaps: penColor, or white when erasing.
void drawPencil(LRImage *image, int x1, int y1, int x2, int y2)
{
    LRDisplay *d = LRdisplay;
    for (bool maskPass : {true, false}) {
        d->setDrawTarget(maskPass ? image->getMaskPixmap() : image->getImagePixmap(), 0);
        d->setInk(3);
        d->setLineAttributes(1, 1, 2, 2);
        d->setFillStyle(FS_SOLID, nullptr, 0, 0);
        if (paint.erase)
            d->setForeground(*d->getWhite());
        else
            d->setForeground(maskPass ? *d->getBlack() : LRpencolor);
        d->drawLine(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
        resetPen();
    }
    d->resetDrawTarget();
}

// Grows an area by the pen's half width and a pixel, one more to the right
// and bottom.
LRRect penArea(const LRRect &area)
{
    int grow = lineWidth() / 2 + 1;
    LRRect out = area;
    out.x = int16_t(out.x - grow);
    out.y = int16_t(out.y - grow);
    out.width = uint16_t(std::min(out.width + 2 * grow + 1, 65535));
    out.height = uint16_t(std::min(out.height + 2 * grow + 1, 65535));
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// The mouse

void LRImage::paintMouseDown()
{
    int tool = currentTool();
    if (startAreaDrag())
        return;
    bool command = (LRmodifiers & 2) != 0;
    if ((tool == T_BRUSH || tool == T_ERASER || tool == T_SPRAY || tool == T_PENCIL) && command) {
        // The magnifying glass opens or closes the enlarged view.
        paint.erase = false;
        state &= ~IS_RIGHT_START;
        if (getStateBit(IS_MAGNIFIED))
            closeMagnifier(true);
        else
            openMagnifier(int16_t(mousex - rect.x), int16_t(mousey - rect.y));
        return;
    }
    if (tool == T_SELECT) {
        selectMouseDown();
        return;
    }
    if (!beginPainting())
        return;
    paint.tool = tool;
    paint.erase = getStateBit(IS_RIGHT_START);
    paint.startX = mousex;
    paint.startY = mousey;
    rememberForUndo(this);
    int x = mousex - rect.x, y = mousey - rect.y;
    switch (tool) {
    case T_BRUSH:
    case T_ERASER:
    case T_SPRAY:
        freeCover();
        paint.cover = LRdisplay->createImage(1, rect.width, rect.height, true, 0, false);
        if (paint.cover == nullptr)
            return;
        state |= IS_PAINTING;
        paintMouseMove();
        return;
    case T_BUCKET: {
        if (x < 0 || y < 0 || x >= rect.width || y >= rect.height)
            return;
        freeCover();
        paint.cover = LRdisplay->createImage(1, rect.width, rect.height, true, 0, false);
        bool opaque = maskPixmap->surface->getPixel(x, y) != 0;
        LRDrawable *source = opaque ? imagePixmap : maskPixmap;
        LRImageBuffer *pixels = LRdisplay->getImage(source, 0, 0, rect.width, rect.height, false);
        if (paint.cover != nullptr && pixels != nullptr) {
            uint32_t seed = LRDisplay::getPixel(pixels, uint16_t(x), uint16_t(y));
            if (pixels->bitsPerPixel == 32)
                seed &= 0xFFFFFF;
            floodFillMask(pixels, seed, paint.cover, x, y);
            applyCover(imagePixmap, maskPixmap, LRRect{0, 0, rect.width, rect.height}, paint.erase);
        }
        LRdisplay->destroyImage(pixels);
        freeCover();
        refreshMaskBuffer();
        redrawImageArea(LRRect{0, 0, rect.width, rect.height});
        return;
    }
    case T_PENCIL:
        state |= IS_PAINTING;
        drawPencil(this, x, y, x, y);
        redrawImageArea(LRRect{int16_t(x), int16_t(y), 1, 1});
        return;
    case T_CURVE:
        paint.points.clear();
        paint.points.push_back(LRPoint{mousex, mousey});
        state |= IS_PAINTING;
        return;
    default:
        break;
    }
    if (!isShapeTool(tool))
        return;
    // A shape: drawn from the (snapped) start point, restored each move
    // from copies of the pixmaps.
    state |= IS_PAINTING;
    snapToGrid(paint.startX);
    snapToGrid(paint.startY);
    paint.shape = LRRect{int16_t(paint.startX - rect.x), int16_t(paint.startY - rect.y), 1, 1};
    freeSaved();
    paint.savedImage = copyOfPixmap(imagePixmap);
    paint.savedMask = copyOfPixmap(maskPixmap);
    if (tool == T_POLYGON) {
        paint.points.clear();
        paint.points.push_back(LRPoint{paint.startX, paint.startY});
        state |= IS_POLYGON;
    }
    paintMouseMove();
}

void LRImage::paintMouseMove()
{
    if (getStateBit(IS_DRAGGING_AREA)) {
        moveArea();
        return;
    }
    if (!getStateBit(IS_PAINTING) || imagePixmap == nullptr || maskPixmap == nullptr)
        return;
    if (getStateBit(IS_SELECTING | IS_MOVING_SELECTION)) {
        selectMouseMove();
        return;
    }
    LRdisplay->clearClip();
    int x = mousex - rect.x, y = mousey - rect.y;
    int px = paint.startX - rect.x, py = paint.startY - rect.y;
    switch (paint.tool) {
    case T_BRUSH:
    case T_ERASER:
    case T_SPRAY: {
        if (paint.cover == nullptr)
            return;
        const LRToolShape &shape = toolShape(paint.tool);
        LRRect changed{};
        if (paint.tool == T_SPRAY) {
            stamp(shape, x, y, changed);
        } else {
            // Every point of the line from the previous point.
            int dx = std::abs(x - px), dy = std::abs(y - py);
            int steps = std::max(dx, dy);
            for (int i = 0; i <= steps; i++) {
                int cx = steps == 0 ? x : px + (x - px) * i / steps;
                int cy = steps == 0 ? y : py + (y - py) * i / steps;
                stamp(shape, cx, cy, changed);
            }
        }
        applyCover(imagePixmap, maskPixmap, changed, paint.erase || paint.tool == T_ERASER);
        paint.startX = mousex;
        paint.startY = mousey;
        redrawImageArea(changed);
        return;
    }
    case T_PENCIL: {
        drawPencil(this, px, py, x, y);
        LRRect changed;
        rectFromCorners(changed, px, py, x, y);
        changed.width++, changed.height++;
        paint.startX = mousex;
        paint.startY = mousey;
        redrawImageArea(changed);
        return;
    }
    case T_CURVE: {
        if (paint.points.size() + 1 >= LRdisplay->getMaxPoints())
            return;
        LRPoint last = paint.points.back();
        paint.points.push_back(LRPoint{mousex, mousey});
        LRShapeGeometry g;
        g.x1 = last.x - rect.x, g.y1 = last.y - rect.y, g.x2 = x, g.y2 = y;
        rectFromCorners(g.bounds, g.x1, g.y1, g.x2, g.y2);
        drawShape(this, T_LINE, g);
        redrawImageArea(penArea(g.bounds));
        return;
    }
    default:
        break;
    }
    if (!isShapeTool(paint.tool) || paint.savedImage == nullptr || paint.savedMask == nullptr)
        return;
    int16_t mx = mousex, my = mousey;
    snapToGrid(mx);
    snapToGrid(my);
    int fromX = px, fromY = py;
    if (paint.tool == T_POLYGON && !paint.points.empty())
        fromX = paint.points.back().x - rect.x, fromY = paint.points.back().y - rect.y;
    LRShapeGeometry g;
    shapeGeometry(paint.tool, fromX, fromY, mx - rect.x, my - rect.y, g);
    LRRect both;
    rectUnion(both, paint.shape, g.bounds);
    LRRect restore = penArea(both), part;
    rectIntersect(part, restore, LRRect{0, 0, rect.width, rect.height});
    if (part.width != 0 && part.height != 0) {
        copyPixmapPart(paint.savedImage, imagePixmap, part.x, part.y, part.x, part.y, part.width,
                       part.height);
        copyPixmapPart(paint.savedMask, maskPixmap, part.x, part.y, part.x, part.y, part.width,
                       part.height);
    }
    drawShape(this, paint.tool, g);
    paint.shape = g.bounds;
    redrawImageArea(restore);
}

void LRImage::addPolygonVertex(bool close)
{
    if (!getStateBit(IS_POLYGON) || paint.points.empty())
        return;
    LRPoint first = paint.points.front();
    bool onFirst = std::abs(mousex - first.x) <= 1 && std::abs(mousey - first.y) <= 1;
    if (close || onFirst) {
        if (onFirst)
            paint.points.push_back(first);
        paintMouseUp();
        return;
    }
    if (paint.points.size() + 1 >= LRdisplay->getMaxPoints())
        return;
    // The segment to the new vertex stays: the copies take it.
    paintMouseMove();
    paint.points.push_back(LRPoint{mousex, mousey});
    freeSaved();
    paint.savedImage = copyOfPixmap(imagePixmap);
    paint.savedMask = copyOfPixmap(maskPixmap);
    paint.shape = LRRect{int16_t(mousex - rect.x), int16_t(mousey - rect.y), 1, 1};
}

void LRImage::paintMouseUp()
{
    if (!getStateBit(IS_PAINTING))
        return;
    state &= ~(IS_PAINTING | IS_POLYGON);
    if (getStateBit(IS_DRAGGING_AREA)) {
        endAreaDrag();
        return;
    }
    if (getStateBit(IS_SELECTING | IS_MOVING_SELECTION)) {
        selectMouseUp();
        return;
    }
    switch (paint.tool) {
    case T_BRUSH:
    case T_ERASER:
    case T_SPRAY: freeCover(); break;
    case T_LINE:
    case T_RECTANGLE:
    case T_OVAL:
    case T_REGULAR:
    case T_ROUND_RECT: freeSaved(); break;
    case T_POLYGON:
        // The rubber band goes; the whole outline is drawn as a curve.
        if (paint.savedImage != nullptr && paint.savedMask != nullptr) {
            copyPixmapPart(paint.savedImage, imagePixmap, 0, 0, 0, 0, rect.width, rect.height);
            copyPixmapPart(paint.savedMask, maskPixmap, 0, 0, 0, 0, rect.width, rect.height);
        }
        freeSaved();
        LRdisplay->ungrabPointer();
        [[fallthrough]];
    case T_CURVE: {
        std::vector<LRPoint> points = paint.points;
        for (LRPoint &p : points)
            p = LRPoint{int16_t(p.x - rect.x), int16_t(p.y - rect.y)};
        if (LRfilled && points.size() > 2) {
            if (points.back().x != points.front().x || points.back().y != points.front().y)
                points.push_back(points.front());
            for (bool maskPass : {true, false}) {
                LRdisplay->setDrawTarget(maskPass ? maskPixmap : imagePixmap, 0);
                fillSetup(maskPass);
                LRdisplay->fillPolygon(points.data(), uint16_t(points.size()));
                resetPen();
            }
            LRdisplay->resetDrawTarget();
        }
        if (points.size() > 1) {
            for (bool maskPass : {true, false}) {
                LRdisplay->setDrawTarget(maskPass ? maskPixmap : imagePixmap, 0);
                penSetup(maskPass, lineWidth());
                LRdisplay->drawLines(points.data(), uint16_t(points.size()));
                resetPen();
            }
            LRdisplay->resetDrawTarget();
        }
        paint.points.clear();
        redrawImageArea(LRRect{0, 0, rect.width, rect.height});
        break;
    }
    default: break;
    }
    paint.erase = false;
    state &= ~IS_RIGHT_START;
    refreshMaskBuffer();
}

// Called when the image goes away: the paint state lets go of it.
void forgetPaintImage(const LRImage *image)
{
    LRimagestate.forgetImage(image);
}
