// Writes the seed records of the imagedata_fuzz corpus, each saved by the
// engine itself: true colour with and without a mask, two colours (one
// plane per colour), nine colours (nibbles), 200 colours (bytes), a turned
// and blended image, and the same 16-colour picture as a version 1.4 record
// (first byte "4"). Built with the fuzz targets; run by hand after the
// record changes:
//
//   build-fuzz/fuzz/make_imagedata_seeds fuzz/corpus/imagedata_fuzz
#include <cstdio>
#include <string>
#include <vector>

#include "images/LRImage.h"
#include "system/LRStream.h"
#include "tests/support/EngineGlobals.h"

namespace {

// An image of width x height whose pixels take `colours` values.
LRImage *makeImage(uint16_t width, uint16_t height, uint32_t colours)
{
    auto *image = new LRImage;
    image->setRect(LRRect{10, 20, width, height});
    std::string data;
    for (uint32_t i = 0; i < uint32_t(width) * height; i++) {
        uint32_t v = (i * 7 / 3 % colours) * 0x030507;
        data += {'\0', char(v >> 16), char(v >> 8), char(v)};
    }
    image->setPropertyText(P_IMAGE_DATA, LRStringRef(data.data(), uint32_t(data.size())));
    return image;
}

// Stores the pixels indexed through a palette of the colours they have.
void index(LRImage *image)
{
    image->setFlag(IF_ALWAYS_BUFFER, true);
    image->open();
    LRImageBuffer *indices = image->readPixels(true);
    if (indices != nullptr)
        image->compressData(indices);
    LRdisplay->destroyImage(indices);
    image->close();
}

bool save(LRImage *image, const std::string &path, char first = 0)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    LRStream *stream = openStreamOnFile(file);
    bool ok = image->save(stream) == 0;
    if (first != 0 && ok) {
        flushStream(stream);
        ok = fseek(file, 0, SEEK_SET) == 0 && fputc(first, file) != EOF;
    }
    closeStream(stream);
    delete image;
    if (!ok)
        fprintf(stderr, "make_imagedata_seeds: cannot write %s\n", path.c_str());
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_imagedata_seeds FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    makeEngineGlobals();
    bool ok = save(makeImage(7, 5, 1000), folder + "/truecolour.rec");
    LRImage *masked = makeImage(9, 4, 1000);
    std::string mask = std::string(18, '\1').append(18, '\0');
    masked->setPropertyText(P_MASK_DATA, LRStringRef(mask.data(), uint32_t(mask.size())));
    ok = save(masked, folder + "/masked.rec") && ok;
    for (uint32_t colours : {2u, 9u, 200u}) {
        LRImage *indexed = makeImage(33, 9, colours);
        index(indexed);
        ok = save(indexed, folder + "/colours" + std::to_string(colours) + ".rec") && ok;
    }
    LRImage *turned = makeImage(6, 3, 1000);
    turned->setPropertyText(P_ANGLE, LRStringRef("45"));
    turned->setPropertyText(P_BLEND_LEVEL, LRStringRef("30"));
    ok = save(turned, folder + "/turned.rec") && ok;
    LRImage *old = makeImage(5, 5, 16);
    index(old);
    ok = save(old, folder + "/version14.rec", '4') && ok;
    return ok ? 0 : 1;
}
