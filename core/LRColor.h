// A colour as objects and the display keep it: the display's pixel and the
// 16-bit red, green and blue components.
#pragma once

#include <cstdint>
#include <string>

struct LRColor {
    uint32_t pixel = 0;
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint8_t flags = 0; // 7: all three components given; 0: unset

    bool operator==(const LRColor &) const = default;
};

// A colour setting: the colour and the name it was given by, if any.
struct LRNamedColor {
    LRColor color;
    std::string name;

    bool operator==(const LRNamedColor &) const = default;
};

// The colours of link text: normal, hilited and visited, and whether links
// are underlined (the engine's defaults, or a stack's own).
struct LRLinkColors {
    LRNamedColor color, hilite, visited;
    uint8_t underline = 1;

    bool operator==(const LRLinkColors &) const = default;
};
