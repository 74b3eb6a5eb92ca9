#include "images/LRToolShapes.h"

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

LRToolShape &shapeSlot(int tool)
{
    static LRToolShape brush = makeShape(8, 8, 4, 4, [](int x, int y) {
        int dx = 2 * x - 7, dy = 2 * y - 7;
        return dx * dx + dy * dy <= 64;
    });
    static LRToolShape eraser = makeShape(16, 16, 8, 8, [](int, int) { return true; });
    static LRToolShape spray = makeShape(16, 16, 8, 8, [](int x, int y) {
        // A fixed scatter: about one pixel in eight, none in a row.
        return ((x * 7 + y * 13 + (x * y) % 5) % 8) == 0;
    });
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
