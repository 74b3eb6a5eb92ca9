// Writes stored pictures for the tests: the size word, the frame, the
// version (with its header for version 2), then opcodes and their data as
// the test gives them; and plays them into a white surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/mac/LRPictPlayer.h"

class PictWriter {
public:
    PictWriter(int version, int width, int height) : v2(version == 2)
    {
        u16(0);
        rect(0, 0, width, height);
        if (v2) {
            u16(0x0011);
            u16(0x02FF);
            op(0x0C00);
            for (int i = 0; i < 24; i++)
                u8(0);
        } else {
            u8(0x11);
            u8(0x01);
        }
    }
    void u8(int v) { bytes.push_back(uint8_t(v)); }
    void u16(int v)
    {
        u8(v >> 8);
        u8(v);
    }
    void u32(uint32_t v)
    {
        u16(int(v >> 16));
        u16(int(v & 0xFFFF));
    }
    // left, top, right, bottom written as QuickDraw's top, left, bottom, right.
    void rect(int left, int top, int right, int bottom) { u16(top), u16(left), u16(bottom), u16(right); }
    void op(int code)
    {
        if (v2) {
            if (bytes.size() & 1)
                u8(0);
            u16(code);
        } else {
            u8(code);
        }
    }
    // A colour as three 16-bit components.
    void rgb48(uint32_t c) { u16(int((c >> 16) & 0xFF) * 257), u16(int((c >> 8) & 0xFF) * 257), u16(int(c & 0xFF) * 257); }
    void rgb(int code, uint32_t c)
    {
        op(code);
        rgb48(c);
    }
    // The fields of a pixel map after its row bytes and bounds.
    void pixMapFields(int packType, int pixelSize, int cmpCount, int cmpSize)
    {
        u16(0), u16(packType), u32(0), u32(0x00480000), u32(0x00480000);
        u16(pixelSize > 8 ? 16 : 0), u16(pixelSize), u16(cmpCount), u16(cmpSize), u32(0), u32(0), u32(0);
    }
    void pascal(const std::string &text)
    {
        u8(int(text.size()));
        for (char c : text)
            u8(uint8_t(c));
    }
    std::vector<uint8_t> end()
    {
        op(0x00FF);
        return bytes;
    }
    std::vector<uint8_t> bytes;
    bool v2;
};

// A white surface with the picture played into it at the rectangle.
struct PlayedPicture {
    platform::Surface surface;
    bool ok;
    PlayedPicture(const std::vector<uint8_t> &pict, int w, int h, platform::Rect dest,
                  platform::Rect clip = platform::Rect{0, 0, 1000, 1000})
        : surface(uint16_t(w), uint16_t(h), 32)
    {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                surface.setColor(x, y, 0xFFFFFF);
        ok = playPicture(surface, pict.data(), pict.size(), dest, clip);
    }
    uint32_t at(int x, int y) const { return surface.getColor(x, y); }
};
