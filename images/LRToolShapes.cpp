#include "images/LRToolShapes.h"

#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "objects/LRPropertyList.h"
#include "stacks/LRStack.h"

namespace {

LRToolShape makeShape(uint16_t width, uint16_t height, int16_t hotX, int16_t hotY,
                      bool (*painted)(int x, int y))
{
    LRToolShape shape;
    shape.width = width;
    shape.height = height;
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
            int dx = 2 * x - 7, dy = 2 * y - 7;
            return dx * dx + dy * dy <= 64;
        });
    }
}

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

void LRImage::setToolShape(int which)
{
    if (LRdisplay == nullptr)
        return;
    int tool = which == P_ERASER ? T_ERASER : which == P_SPRAY ? T_SPRAY : T_BRUSH;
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
            bool set = bits != nullptr ? x < bits->width && y < bits->height && LRDisplay::getPixel(bits, x, y) != 0
                                       : image != nullptr;
            if (set)
                shape.bits[size_t(y) * shape.bytesPerRow + size_t(x >> 3)] |= uint8_t(0x80 >> (x & 7));
        }
    LRdisplay->destroyPixmap(mask);
    LRdisplay->destroyPixmap(image);
    LRdisplay->destroyImage(bits);
    setToolShapeBits(tool, std::move(shape));
}
