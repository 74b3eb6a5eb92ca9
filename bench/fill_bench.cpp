// The bucket's seed fill over a maze-like picture (one-pixel corridors
// joined at alternate ends, so every row holds thousands of separate runs)
// at two sizes: the time per filled pixel should stay the same, the fill
// being linear in the pixels it fills. Each time is the best of three runs.
#include <cstdio>
#include <vector>

#include "bench/BestSeconds.h"
#include "display/LRImageBuffer.h"
#include "images/LRImage.h"

namespace {

struct Maze {
    std::vector<uint8_t> pixels, bits;
    LRImageBuffer source, fill;
    uint64_t open = 0;
};

void makeMaze(Maze &m, uint16_t w, uint16_t h)
{
    m.pixels.assign(size_t(w) * h, 1);
    for (int x = 0; x < w; x += 2) {
        for (int y = 1; y < h - 1; y++)
            m.pixels[size_t(y) * w + size_t(x)] = 0;
        if (x + 2 < w)
            m.pixels[size_t((x / 2) % 2 == 0 ? h - 2 : 1) * w + size_t(x) + 1] = 0;
    }
    m.open = 0;
    for (uint8_t p : m.pixels)
        m.open += p == 0;
    m.source.width = w, m.source.height = h, m.source.depth = 8, m.source.bitsPerPixel = 8;
    m.source.bytesPerRow = w;
    m.source.data = m.pixels.data();
    m.fill = m.source;
    m.fill.depth = 1, m.fill.bitsPerPixel = 1, m.fill.bytesPerRow = uint32_t((w + 31) / 32 * 4);
    m.bits.assign(size_t(m.fill.bytesPerRow) * h, 0);
    m.fill.data = m.bits.data();
}

double nanosPerPixel(uint16_t w, uint16_t h)
{
    Maze m;
    makeMaze(m, w, h);
    uint64_t filled = 0;
    double seconds = bestSeconds([&] {
        std::fill(m.bits.begin(), m.bits.end(), 0);
        filled = floodFillMask(&m.source, 0, &m.fill, 0, 1);
    });
    if (filled != m.open)
        fprintf(stderr, "fill_bench: %llu of %llu pixels filled\n", (unsigned long long)filled,
                (unsigned long long)m.open);
    double ns = seconds * 1e9 / double(filled);
    printf("bucket fill %ux%u maze: %llu pixels in %.3f s, %.2f ns per filled pixel\n", w, h,
           (unsigned long long)filled, seconds, ns);
    return ns;
}

} // namespace

int main()
{
    double small = nanosPerPixel(2000, 1500);
    double large = nanosPerPixel(4000, 3000);
    printf("bucket fill: time per pixel at 4000x3000 over 2000x1500 %.2fx (1.00x is linear)\n",
           large / small);
    return 0;
}
