// Speed of the image code on a 4000 x 3000 picture, against Qt's QImage on
// the same pixels: turning by 30 degrees (three shears against
// QImage::transformed), rescaling to half and to one and a half times the
// size (nearest neighbour and filtered against QImage::scaled), and the
// run-length codec of stored true-colour pixels in MB/s of pixels. Ratios
// are engine time over Qt time (lower is better); every time is the best of
// three runs. Built only when Qt 6 is installed.
#include <QImage>
#include <QTransform>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "images/LRImage.h"
#include "bench/BestSeconds.h"
#include "images/LRRunLength.h"

namespace {

constexpr uint16_t kWidth = 4000, kHeight = 3000;

// Flat areas, a gradient band and a noisy band: runs and literals both.
void paint(LRImageBuffer *image)
{
    uint32_t seed = 29;
    for (uint32_t y = 0; y < image->height; y++) {
        auto *row = reinterpret_cast<uint32_t *>(image->data + size_t(y) * image->bytesPerRow);
        for (uint32_t x = 0; x < image->width; x++) {
            uint32_t v;
            if (y < image->height / 2)
                v = ((x / 250) * 0x1F3D5B + (y / 200) * 0x0A0B0C) & 0xFFFFFF;
            else if (y < image->height * 3 / 4)
                v = (x * 255 / image->width) << 16 | (y & 0xFF) << 8 | 0x40;
            else
                v = (seed = seed * 1103515245 + 12345) >> 8;
            row[x] = v;
        }
    }
}

void compare(const char *what, double engine, double qt)
{
    printf("%-34s engine %7.3f s   Qt %7.3f s   ratio %5.2f\n", what, engine, qt, engine / qt);
}

} // namespace

int main()
{
    LRdisplay = new LRDisplay;
    LRImageBuffer *source = LRdisplay->createImage(32, kWidth, kHeight, true, 0, false);
    if (source == nullptr) {
        fprintf(stderr, "image_bench: no memory for the picture\n");
        return 1;
    }
    paint(source);
    QImage picture(source->data, kWidth, kHeight, int(source->bytesPerRow), QImage::Format_RGB32);

    double engine = bestSeconds([&] { LRdisplay->destroyImage(rotateBitmap(source, 30, 0)); });
    double qt = bestSeconds([&] {
        QImage turned = picture.transformed(QTransform().rotate(30), Qt::SmoothTransformation);
    });
    compare("rotate 30 (smooth)", engine, qt);

    for (double factor : {0.5, 1.5}) {
        auto w = uint16_t(kWidth * factor), h = uint16_t(kHeight * factor);
        LRImageBuffer *to = LRdisplay->createImage(32, w, h, true, 0, false);
        engine = bestSeconds([&] { LRDisplay::scaleImage(source, to); });
        qt = bestSeconds([&] { QImage s = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation); });
        char label[64];
        snprintf(label, sizeof label, "rescale x%.1f (nearest)", factor);
        compare(label, engine, qt);
        engine = bestSeconds([&] { LRdisplay->scaleImageFiltered(source, to); });
        qt = bestSeconds([&] { QImage s = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); });
        snprintf(label, sizeof label, "rescale x%.1f (filtered)", factor);
        compare(label, engine, qt);
        LRdisplay->destroyImage(to);
    }

    uint32_t bytes = uint32_t(kWidth) * kHeight * 4;
    std::vector<uint8_t> block;
    double encode = bestSeconds([&] {
        rleEncodePixels(reinterpret_cast<const uint32_t *>(source->data), bytes, block);
    });
    std::vector<uint32_t> back(size_t(kWidth) * kHeight);
    double decode = bestSeconds([&] {
        rleDecodePixels(block.data(), uint32_t(block.size()), back.data(), uint32_t(back.size()));
    });
    bool same = memcmp(back.data(), source->data, bytes) == 0;
    printf("run-length pixels: %u MB to %zu MB; encode %.0f MB/s, decode %.0f MB/s%s\n", bytes >> 20,
           block.size() >> 20, bytes / encode / 1e6, bytes / decode / 1e6, same ? "" : " (MISMATCH)");
    LRdisplay->destroyImage(source);
    return same ? 0 : 1;
}
