// The tips of the brush, spray and eraser: 1-bit shapes stamped by the
// paint tools, with their hot spots (1-based, as images give them).
#pragma once

#include <cstdint>
#include <vector>

struct LRToolShape {
    std::vector<uint8_t> bits; // height x bytesPerRow, most significant bit left, set = painted
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t bytesPerRow = 0;
    int16_t hotX = 1;
    int16_t hotY = 1;
};

// The shape of the brush, spray or eraser tool (by tool number); until an
// image gives one, the built-in tip: the brush an 8 x 8 disc with its hot
// spot 4,4, the eraser a 16 x 16 square with 8,8, the spray a 16 x 16
// scatter of dots with 8,8.
const LRToolShape &toolShape(int tool);
// Replaces a tool's shape.
void setToolShapeBits(int tool, LRToolShape shape);
// The built-in tips again.
void resetToolShapes();
// The cursor table's entry of the brush (2), spray (3) or eraser (4) tool.
uint16_t toolCursorEntry(int tool);
// A tool's tip from the image with that id among the open stacks, else
// its built-in tip, with the tool's cursor made from it. The property
// number names the tool (brush, eraser or spray).
void restoreToolShape(int which, uint32_t imageId);
