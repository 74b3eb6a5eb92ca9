/*
 * Keeps the current tip of the brush, eraser and spray in three static slots, which toolShape()
 * reads and the setters overwrite in place. A tip comes from a formula that is asked about each
 * pixel, or from an image, decoded and read bit by bit. restoreToolShape() chooses between the two
 * and also has the tool's cursor rebuilt; setToolShapeBits() and resetToolShapes() change the
 * slots and leave the cursors alone. Tool and property numbers that are not known here count as
 * the brush.
 */
#include "images/LRToolShapes.h"

#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "objects/LRDispatch.h"
#include "script/LRPropertyList.h"
#include "platform/Raster.h"
#include "stacks/LRStack.h"

namespace {

LRToolShape makeShape(uint16_t width, uint16_t height, int16_t hotX, int16_t hotY,
                      bool (*painted)(int x, int y))
{
    LRToolShape shape;
    shape.width = width;
    shape.height = height;
    // Rows are padded to whole 32-bit words: widths 8 and 16 both give 4 bytes, a width of 33
    // would give 8. Code that reads the bits must step by bytesPerRow, not by width / 8.
    shape.bytesPerRow = uint16_t(((width + 31) / 32) * 4);
    shape.hotX = hotX;
    shape.hotY = hotY;
    shape.bits.assign(size_t(shape.bytesPerRow) * height, 0);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (painted(x, y))
                shape.bits[size_t(y) * shape.bytesPerRow + size_t(x >> 3)] |= uint8_t(0x80 >> (x & 7));
    return shape;
}

LRToolShape builtInShape(int tool)
{
    switch (tool) {
    case T_ERASER: return makeShape(16, 16, 8, 8, [](int, int) { return true; });
    case T_SPRAY:
        return makeShape(16, 16, 8, 8, [](int x, int y) {
            // A fixed scatter of about one pixel in eight.
            return ((x * 7 + y * 13 + (x * y) % 5) % 8) == 0;
        });
    default:
        return makeShape(8, 8, 4, 4, [](int x, int y) {
            // Doubling the coordinates puts the centre between pixels 3 and 4 without fractions.
            // In row 0 dy is -7, so x = 1 gives 25 + 49 = 74 and stays clear, while x = 2 gives 9
            // + 49 = 58 and is painted.
            int dx = 2 * x - 7, dy = 2 * y - 7;
            return dx * dx + dy * dy <= 64;
        });
    }
}

// The first call builds the three tips, whichever tool is asked for. The reference stays valid for
// the whole run, but what it shows changes when the slot is assigned.
LRToolShape &shapeSlot(int tool)
{
    static LRToolShape brush = builtInShape(T_BRUSH);
    static LRToolShape eraser = builtInShape(T_ERASER);
    static LRToolShape spray = builtInShape(T_SPRAY);
    switch (tool) {
    case T_ERASER: return eraser;
    case T_SPRAY: return spray;
    default: return brush;
    }
}

} // namespace

const LRToolShape &toolShape(int tool)
{
    return shapeSlot(tool);
}

void setToolShapeBits(int tool, LRToolShape shape)
{
    shapeSlot(tool) = std::move(shape);
}

void resetToolShapes()
{
    for (int tool : {T_BRUSH, T_ERASER, T_SPRAY})
        shapeSlot(tool) = builtInShape(tool);
}

uint16_t toolCursorEntry(int tool)
{
    return tool == T_SPRAY ? 3 : tool == T_ERASER ? 4 : 2;
}

namespace {

int toolOfProperty(int which)
{
    return which == P_ERASER ? T_ERASER : which == P_SPRAY ? T_SPRAY : T_BRUSH;
}

// The tool's cursor replaced by one made from the pixmaps.
void replaceToolCursor(int tool, LRDrawable *mask, LRDrawable *image, uint16_t width, uint16_t height,
                       int16_t hotX, int16_t hotY)
{
    uint16_t entry = toolCursorEntry(tool);
    LRCursor made = LRdisplay->createCursor(mask, image, width, height, hotX, hotY, *LRdisplay->getBlack(), false);
    // The old cursor is freed after the new one exists, so a failed creation leaves the tool with
    // the cursor it had.
    if (made == nullptr)
        return;
    LRdisplay->freeCursor(LRcursors[entry]);
    LRdisplaystate.setCursor(entry, made);
}

// The tool's cursor in black, the shape of its tip.
void makeShapeCursor(int tool)
{
    const LRToolShape &shape = toolShape(tool);
    LRDrawable *bits = LRdisplay->createPixmap(shape.width, shape.height, 1);
    if (bits == nullptr || bits->surface == nullptr) {
        LRdisplay->destroyPixmap(bits);
        return;
    }
    for (uint16_t y = 0; y < shape.height; y++)
        for (uint16_t x = 0; x < shape.width; x++)
            if ((shape.bits[size_t(y) * shape.bytesPerRow + size_t(x >> 3)] >> (7 - (x & 7))) & 1)
                bits->surface->setPixel(x, y, 1);
    // The same bitmap serves as mask and image, so the cursor covers exactly the painted pixels of
    // the tip.
    replaceToolCursor(tool, bits, bits, shape.width, shape.height, shape.hotX, shape.hotY);
    LRdisplay->destroyPixmap(bits);
}

} // namespace

void restoreToolShape(int which, uint32_t imageId)
{
    LRObject *found = LRdispatcher != nullptr ? LRdispatcher->findObjectById(CT_IMAGE, imageId) : nullptr;
    if (found != nullptr) {
        static_cast<LRImage *>(found)->setToolShape(which);
        return;
    }
    int tool = toolOfProperty(which);
    // The slot must be set before makeShapeCursor(), which reads the tip back through toolShape().
    // Without a display the tip is still reset, with no cursor made.
    shapeSlot(tool) = builtInShape(tool);
    if (LRdisplay != nullptr)
        makeShapeCursor(tool);
}

void LRImage::setDefaultToolShapes()
{
    restoreToolShape(P_BRUSH, 108);
    restoreToolShape(P_ERASER, 102);
    restoreToolShape(P_SPRAY, 134);
}

void LRImage::setToolShape(int which)
{
    if (LRdisplay == nullptr)
        return;
    int tool = toolOfProperty(which);
    // Edits of an open image are flushed before the copy is taken, because the tip is decoded from
    // the copy.
    if (openCount != 0)
        flushEdits();
    // A copy decodes, so the image's own pixmaps and stored size stay.
    LRImage copy(*this);
    LRDrawable *mask = nullptr, *image = nullptr;
    LRImageBuffer *bits = nullptr;
    copy.decompressData(&mask, &image, &bits);
    LRToolShape shape;
    shape.width = copy.storedWidth;
    shape.height = copy.storedHeight;
    shape.bytesPerRow = uint16_t(((shape.width + 31) / 32) * 4);
    shape.hotX = xhot;
    shape.hotY = yhot;
    shape.bits.assign(size_t(shape.bytesPerRow) * shape.height, 0);
    // No stored mask: a solid shape of the picture's size; no picture: an
    // empty 32 x 32 one.
    for (uint16_t y = 0; y < shape.height; y++)
        for (uint16_t x = 0; x < shape.width; x++) {
            // The bounds are tested before getPixel(), so where the decoded mask is smaller than
            // the stored size the remaining pixels stay clear.
            bool set = bits != nullptr ? x < bits->width && y < bits->height && LRDisplay::getPixel(bits, x, y) != 0
                                       : image != nullptr;
            if (set)
                shape.bits[size_t(y) * shape.bytesPerRow + size_t(x >> 3)] |= uint8_t(0x80 >> (x & 7));
        }
    // A picture gives the tool's cursor as well.
    if (image != nullptr)
        replaceToolCursor(tool, mask, image, shape.width, shape.height, shape.hotX, shape.hotY);
    LRdisplay->destroyPixmap(mask);
    LRdisplay->destroyPixmap(image);
    LRdisplay->destroyImage(bits);
    // The move comes last because the cursor call above still needs the shape's size and hot spot.
    setToolShapeBits(tool, std::move(shape));
}
