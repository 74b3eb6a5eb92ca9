// libFuzzer entry point: arbitrary bytes decoded as a GIF file. The first
// frame of what decodes, encoded as true colour, must decode back within
// the colour cube's step, its transparent pixels transparent. Built only
// with -DLR_FUZZ=ON and clang.
#include <cstdlib>

#include "images/LRImageCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LRDecodedImage picture;
    if (!decodeGIF(data, size, picture))
        return 0;
    if (uint32_t(picture.width) * picture.height > 1u << 16)
        return 0;
    const LRDecodedFrame &frame = picture.frames.at(0);
    LREncodeInput in = encodeInputOf(picture, frame);
    std::vector<uint8_t> gif;
    LRDecodedImage again;
    if (!encodeGIF(in, gif) || !decodeGIF(gif.data(), gif.size(), again))
        __builtin_trap();
    const LRDecodedFrame &back = again.frames.at(0);
    bool masked = !frame.alpha.empty();
    for (size_t i = 0; i < frame.pixels.size(); i++) {
        if (masked && frame.alpha[i] == 0) {
            if (back.alpha.empty() || back.alpha[i] != 0)
                __builtin_trap();
            continue;
        }
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((frame.pixels[i] >> shift) & 0xFF) - int((back.pixels[i] >> shift) & 0xFF)) > 51)
                __builtin_trap();
    }
    return 0;
}
