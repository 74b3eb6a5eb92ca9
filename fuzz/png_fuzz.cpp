// libFuzzer entry point: arbitrary bytes decoded as a PNG file. What
// decodes must encode and decode back to the same pixels and alpha. Built
// only with -DLR_FUZZ=ON and clang.
#include "images/LRImageCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LRDecodedImage picture;
    if (!decodePNG(data, size, 1.7, picture))
        return 0;
    if (uint32_t(picture.width) * picture.height > 1u << 16)
        return 0;
    const LRDecodedFrame &frame = picture.frames.at(0);
    LREncodeInput in = encodeInputOf(picture, frame);
    std::vector<uint8_t> png;
    LRDecodedImage again;
    if (!encodePNG(in, 1.7, png) || !decodePNG(png.data(), png.size(), 1.7, again) ||
        again.frames.at(0).pixels != frame.pixels || again.frames.at(0).alpha != frame.alpha)
        __builtin_trap();
    return 0;
}
