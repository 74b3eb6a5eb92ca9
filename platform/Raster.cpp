#include "platform/Raster.h"

#include <cstring>
#include <new>

namespace platform {

uint32_t Surface::rowBytesFor(uint16_t w, uint8_t d)
{
    return ((uint32_t(d) * w + 31) / 32) * 4;
}

Surface::Surface(uint16_t w, uint16_t h, uint8_t d)
    : width(w), height(h), depth(d), rowBytes(rowBytesFor(w, d))
{
    size_t size = size_t(rowBytes) * h;
    data = new (std::nothrow) uint8_t[size > 0 ? size : 1];
    if (data != nullptr)
        memset(data, 0, size > 0 ? size : 1);
}

Surface::~Surface()
{
    delete[] data;
}

} // namespace platform
