#include "images/LRImageBlend.h"

#include <algorithm>
#include <array>
#include <utility>

#include "images/LRImage.h"

namespace {

template <size_t... K>
constexpr std::array<LRBlendFunction, sizeof...(K)> makeBlendTable(std::index_sequence<K...>)
{
    return {&blendAtLevel<unsigned(K)>...};
}

} // namespace

const std::array<LRBlendFunction, 256> LRblendtable = makeBlendTable(std::make_index_sequence<256>());

uint8_t imageBlendLevel(uint8_t ink, uint16_t blendLevel)
{
    if (ink != LR_INK_BLEND)
        return 255;
    return uint8_t((100 - std::min<uint16_t>(blendLevel, 100)) * 255 / 100);
}
