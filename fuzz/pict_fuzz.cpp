// libFuzzer entry point: arbitrary bytes played as a stored picture (its
// size, frame and opcodes) into a small surface, at its frame's size and
// scaled, through a clip. Nothing may be read past the data and the
// surface's pixels stay its own. Built only with -DLR_FUZZ=ON and clang.
#include "display/mac/LRPictPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::Surface surface(64, 48, 32);
    if (!surface.valid())
        return 0;
    playPicture(surface, data, size, platform::Rect{0, 0, 64, 48}, platform::Rect{0, 0, 64, 48});
    playPicture(surface, data, size, platform::Rect{-20, 10, 300, 30}, platform::Rect{5, 5, 40, 40});
    return 0;
}
