// PNG decoding and encoding through libpng's accessor interface. libpng
// reports errors by a long jump back into the function that set it up, so
// those functions keep no object with a destructor: everything they fill
// lives in a context owned by the caller.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "images/LRImageCodecs.h"

namespace {

struct PNGReadContext {
    const uint8_t *bytes;
    size_t length;
    size_t position;
    double screenGamma;
    LRDecodedImage *out;
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
};

void readBytes(png_structp png, png_bytep data, size_t count)
{
    auto *ctx = static_cast<PNGReadContext *>(png_get_io_ptr(png));
    if (count > ctx->length - ctx->position)
        png_error(png, "read past the end of the data");
    memcpy(data, ctx->bytes + ctx->position, count);
    ctx->position += count;
}

void quietWarning(png_structp, png_const_charp) {}

void errorExit(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Reads the whole picture into ctx->rgba as 8-bit RGBA rows.
bool readPicture(PNGReadContext *ctx)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, errorExit, quietWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, ctx, readBytes);
    png_set_user_limits(png, 65535, 65535);
    png_set_chunk_malloc_max(png, 64u << 20);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!pictureSizeAllowed(width, height))
        png_error(png, "too many pixels");
    int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) != 0)
            for (int i = 0; i < count; i++)
                ctx->out->palette.push_back(uint32_t(palette[i].red) << 16 | uint32_t(palette[i].green) << 8 |
                                            palette[i].blue);
    } else if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) <= 8) {
        // The grey levels of the depth: 2 for 1 bit, 256 for 8.
        uint32_t levels = 1u << png_get_bit_depth(png, info);
        for (uint32_t i = 0; i < levels; i++)
            ctx->out->palette.push_back((i * 255 / (levels - 1)) * 0x010101u);
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    double fileGamma = 0.45;
    if (png_get_gAMA(png, info, &fileGamma) == 0)
        fileGamma = 0.45;
    png_set_gamma(png, ctx->screenGamma, fileGamma);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected row size");
    ctx->rgba.resize(size_t(width) * height * 4);
    ctx->rows.resize(height);
    for (png_uint_32 y = 0; y < height; y++)
        ctx->rows[y] = ctx->rgba.data() + size_t(y) * width * 4;
    png_read_image(png, ctx->rows.data());
    png_read_end(png, nullptr);
    ctx->out->width = uint16_t(width);
    ctx->out->height = uint16_t(height);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct PNGWriteContext {
    const LREncodeInput *in;
    double screenGamma;
    std::vector<uint8_t> *out;
    std::vector<uint8_t> row;
    // Palette mode: the colours in the order met, a white transparent
    // entry last when the picture has alpha, and an index per pixel.
    std::vector<png_color> palette;
    std::vector<png_byte> opacity;
    std::vector<uint8_t> indices;
};

// Fills the palette and indices of a paletted picture; false (RGBA is
// written then) when the colours and the transparent entry need more than
// 256 entries or the alpha is not only 0 and 255.
bool makePalette(PNGWriteContext *ctx)
{
    const LREncodeInput &in = *ctx->in;
    size_t count = size_t(in.width) * in.height;
    std::unordered_map<uint32_t, uint8_t> seen;
    std::vector<uint32_t> colors;
    ctx->indices.resize(count);
    size_t limit = in.alpha != nullptr ? 255 : 256;
    for (size_t i = 0; i < count; i++) {
        if (in.alpha != nullptr && in.alpha[i] != 0xFF) {
            if (in.alpha[i] != 0)
                return false;
            continue;
        }
        uint32_t v = in.pixels[i] & 0xFFFFFF;
        auto found = seen.find(v);
        if (found == seen.end()) {
            if (colors.size() == limit)
                return false;
            found = seen.emplace(v, uint8_t(colors.size())).first;
            colors.push_back(v);
        }
        ctx->indices[i] = found->second;
    }
    for (uint32_t v : colors)
        ctx->palette.push_back(png_color{png_byte(v >> 16), png_byte(v >> 8), png_byte(v)});
    if (in.alpha != nullptr) {
        uint8_t clear = uint8_t(colors.size());
        ctx->palette.push_back(png_color{255, 255, 255});
        ctx->opacity.assign(colors.size(), 255);
        ctx->opacity.push_back(0);
        for (size_t i = 0; i < count; i++)
            if (in.alpha[i] == 0)
                ctx->indices[i] = clear;
    }
    return true;
}

void writeBytes(png_structp png, png_bytep data, size_t count)
{
    auto *ctx = static_cast<PNGWriteContext *>(png_get_io_ptr(png));
    ctx->out->insert(ctx->out->end(), data, data + count);
}

void flushNothing(png_structp) {}

bool writePicture(PNGWriteContext *ctx)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, errorExit, quietWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const LREncodeInput &in = *ctx->in;
    bool paletted = !ctx->palette.empty();
    png_set_write_fn(png, ctx, writeBytes, flushNothing);
    // An opaque picture is written without an alpha channel.
    int channels = in.alpha != nullptr ? 4 : 3;
    png_set_IHDR(png, info, in.width, in.height, 8,
                 paletted ? PNG_COLOR_TYPE_PALETTE : channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_gAMA(png, info, 1.0 / ctx->screenGamma);
    if (paletted) {
        png_set_PLTE(png, info, ctx->palette.data(), int(ctx->palette.size()));
        if (!ctx->opacity.empty())
            png_set_tRNS(png, info, ctx->opacity.data(), int(ctx->opacity.size()), nullptr);
    }
    png_write_info(png, info);
    if (paletted) {
        for (uint32_t y = 0; y < in.height; y++)
            png_write_row(png, &ctx->indices[size_t(y) * in.width]);
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        return true;
    }
    ctx->row.resize(size_t(in.width) * channels);
    for (uint32_t y = 0; y < in.height; y++) {
        for (uint32_t x = 0; x < in.width; x++) {
            size_t i = size_t(y) * in.width + x;
            uint32_t v = in.pixels[i];
            uint8_t *p = &ctx->row[size_t(x) * channels];
            p[0] = uint8_t(v >> 16), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v);
            if (channels == 4)
                p[3] = in.alpha[i];
        }
        png_write_row(png, ctx->row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool decodePNG(const uint8_t *bytes, size_t length, double screenGamma, LRDecodedImage &out)
{
    out = LRDecodedImage();
    if (screenGamma <= 0)
        screenGamma = 1.7;
    PNGReadContext ctx{bytes, length, 0, screenGamma, &out, {}, {}};
    if (!readPicture(&ctx)) {
        fputs("libpng read error\n", stderr);
        out = LRDecodedImage();
        return false;
    }
    LRDecodedFrame frame;
    size_t count = size_t(out.width) * out.height;
    frame.pixels.resize(count);
    bool opaque = true;
    for (size_t i = 0; i < count; i++) {
        const uint8_t *p = &ctx.rgba[i * 4];
        frame.pixels[i] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        opaque = opaque && p[3] == 0xFF;
    }
    if (!opaque) {
        frame.alpha.resize(count);
        for (size_t i = 0; i < count; i++)
            frame.alpha[i] = ctx.rgba[i * 4 + 3];
    }
    out.frames.push_back(std::move(frame));
    return true;
}

bool encodePNG(const LREncodeInput &in, double screenGamma, std::vector<uint8_t> &out)
{
    out.clear();
    if (!pictureSizeAllowed(in.width, in.height) || in.pixels == nullptr)
        return false;
    if (screenGamma <= 0)
        screenGamma = 1.7;
    PNGWriteContext ctx{&in, screenGamma, &out, {}, {}, {}, {}};
    if (in.paletted && !makePalette(&ctx)) {
        ctx.palette.clear();
        ctx.opacity.clear();
        ctx.indices.clear();
    }
    if (!writePicture(&ctx)) {
        out.clear();
        return false;
    }
    return true;
}
