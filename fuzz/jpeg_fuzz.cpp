// libFuzzer entry point: arbitrary bytes decoded as a JPEG file. What
// decodes holds 0x00RRGGBB words, decodes to the same size when every row
// falls on one, and must encode and decode again at its size. Built only
// with -DLR_FUZZ=ON and clang.
#include "images/LRImageCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LRDecodedImage picture;
    if (!decodeJPEG(data, size, picture))
        return 0;
    for (uint32_t pixel : picture.frames.at(0).pixels)
        if (pixel > 0xFFFFFF)
            __builtin_trap();
    LRCheckRows rows;
    if (!decodeJPEGRows(data, size, rows) || rows.width != picture.width || rows.height != picture.height)
        __builtin_trap();
    if (uint32_t(picture.width) * picture.height > 1u << 16)
        return 0;
    LREncodeInput in = encodeInputOf(picture, picture.frames.at(0));
    std::vector<uint8_t> jpeg;
    LRDecodedImage again;
    if (!encodeJPEG(in, 75, jpeg) || !decodeJPEG(jpeg.data(), jpeg.size(), again) ||
        again.width != picture.width || again.height != picture.height)
        __builtin_trap();
    return 0;
}
