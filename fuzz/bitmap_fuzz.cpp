// libFuzzer entry point: arbitrary bytes read as a BMP file, as a PBM,
// PGM or PPM file and as an XBM and XPM file, as importing does. What reads must hold a pixel for
// every place of its size. Built only with -DLR_FUZZ=ON and clang.
#include "images/LRImageCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LRDecodedImage picture;
    int16_t hotX, hotY;
    if (decodeBMP(data, size, picture, hotX, hotY) &&
        picture.frames.at(0).pixels.size() != size_t(picture.width) * picture.height)
        __builtin_trap();
    if (decodePNM(data, size, picture) &&
        picture.frames.at(0).pixels.size() != size_t(picture.width) * picture.height)
        __builtin_trap();
    std::string name;
    if (decodeXBM(data, size, picture, name, hotX, hotY) &&
        picture.frames.at(0).pixels.size() != size_t(picture.width) * picture.height)
        __builtin_trap();
    if (decodeXPM(data, size, picture) &&
        (picture.frames.at(0).pixels.size() != size_t(picture.width) * picture.height ||
         (!picture.frames[0].alpha.empty() && picture.frames[0].alpha.size() != picture.frames[0].pixels.size())))
        __builtin_trap();
    return 0;
}
