// PNG decoding and encoding through libpng's accessor interface. libpng
// reports errors by a long jump back into the function that set it up, so
// those functions keep no object with a destructor: everything they fill
// lives in a context owned by the caller.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

#include "images/LRImageCodecs.h"

namespace {

struct PNGReadContext {
    const uint8_t *bytes;
    size_t length;
    size_t position;
    double screenGamma;
    LRDecodedImage *out;
    LRPixelRows *target;
    uint32_t *pixels;
    size_t rowWords;
    std::vector<png_bytep> rows;
    bool mayHaveAlpha;
    bool lackedMemory;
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

// The library's errors for want of memory all say so ("Out of memory",
// "insufficient memory").
bool saysMemory(png_const_charp message)
{
    static const char kWord[] = "memory";
    for (const char *p = message; p != nullptr && *p != '\0'; p++)
        if (strncasecmp(p, kWord, sizeof kWord - 1) == 0)
            return true;
    return false;
}

void errorExit(png_structp png, png_const_charp message)
{
    auto *lackedMemory = static_cast<bool *>(png_get_error_ptr(png));
    if (lackedMemory != nullptr && saysMemory(message))
        *lackedMemory = true;
    png_longjmp(png, 1);
}

// Each pixel as a 32-bit word 0xAARRGGBB: blue, green, red and alpha bytes
// in memory on a little-endian machine.
void wordLayout(png_structp png)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    png_set_bgr(png);
#else
    png_set_swap_alpha(png);
#endif
}

// Reads the whole picture into the target's rows as 0xAARRGGBB words.
bool readPicture(PNGReadContext *ctx)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx->lackedMemory, errorExit, quietWarning);
    if (png == nullptr) {
        ctx->lackedMemory = true;
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
        ctx->lackedMemory = true;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, ctx, readBytes);
    png_set_user_limits(png, 65535, 65535);
    png_set_chunk_malloc_max(png, 64u << 20);
    // Chunks the picture does not need are skipped unread into memory: the
    // library would otherwise allocate a text or profile chunk's declared
    // length, however little data follows.
    static const png_byte skipped[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, skipped, int(sizeof skipped / 5));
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
    wordLayout(png);
    png_set_interlace_handling(png);
    ctx->mayHaveAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    double fileGamma = 0.45;
    if (png_get_gAMA(png, info, &fileGamma) == 0)
        fileGamma = 0.45;
    png_set_gamma(png, ctx->screenGamma, fileGamma);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected row size");
    ctx->pixels = ctx->target->rowsFor(uint16_t(width), uint16_t(height), ctx->rowWords);
    if (ctx->pixels == nullptr) {
        ctx->lackedMemory = true;
        png_error(png, "no memory for the pixels");
    }
    ctx->out->width = uint16_t(width);
    ctx->out->height = uint16_t(height);
    ctx->rows.resize(height);
    for (png_uint_32 y = 0; y < height; y++)
        ctx->rows[y] = reinterpret_cast<png_bytep>(ctx->pixels + size_t(y) * ctx->rowWords);
    png_read_image(png, ctx->rows.data());
    png_read_end(png, nullptr);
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
    for (size_t i = 0; in.alpha != nullptr && i < count; i++)
        if (in.alpha[i] != 0 && in.alpha[i] != 0xFF)
            return false;
    std::vector<uint32_t> colors;
    if (!paletteInOrderMet(in, in.alpha != nullptr ? 255 : 256, colors, ctx->indices))
        return false;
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

// The rows of writePicture, which sets up their recovery: palette indices,
// or RGBA bytes made row by row (alpha 255 throughout for an opaque
// picture).
void writeIndexRows(png_structp png, PNGWriteContext *ctx)
{
    for (uint32_t y = 0; y < ctx->in->height; y++)
        png_write_row(png, &ctx->indices[size_t(y) * ctx->in->width]);
}

void writeRGBARows(png_structp png, PNGWriteContext *ctx)
{
    const LREncodeInput &in = *ctx->in;
    ctx->row.resize(size_t(in.width) * 4);
    for (uint32_t y = 0; y < in.height; y++) {
        for (uint32_t x = 0; x < in.width; x++) {
            size_t i = size_t(y) * in.width + x;
            uint32_t v = in.pixels[i];
            uint8_t *p = &ctx->row[size_t(x) * 4];
            p[0] = uint8_t(v >> 16), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v);
            p[3] = in.alpha != nullptr ? in.alpha[i] : 0xFF;
        }
        png_write_row(png, ctx->row.data());
    }
}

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
    // A picture without a palette is written as RGBA, opaque or not.
    png_set_IHDR(png, info, in.width, in.height, 8, paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_gAMA(png, info, 1.0 / ctx->screenGamma);
    if (paletted) {
        png_set_PLTE(png, info, ctx->palette.data(), int(ctx->palette.size()));
        if (!ctx->opacity.empty())
            png_set_tRNS(png, info, ctx->opacity.data(), int(ctx->opacity.size()), nullptr);
    }
    png_write_info(png, info);
    if (paletted)
        writeIndexRows(png, ctx);
    else
        writeRGBARows(png, ctx);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The alpha bytes taken out of the words of the rows read, which become
// 0x00RRGGBB; no alpha kept when every pixel is opaque.
void splitAlpha(const PNGReadContext &ctx, std::vector<uint8_t> &alpha)
{
    uint32_t width = ctx.out->width, height = ctx.out->height;
    if (ctx.mayHaveAlpha)
        alpha.resize(size_t(width) * height);
    uint8_t all = 0xFF;
    for (uint32_t y = 0; y < height; y++) {
        uint32_t *row = ctx.pixels + size_t(y) * ctx.rowWords;
        uint8_t *to = ctx.mayHaveAlpha ? alpha.data() + size_t(y) * width : nullptr;
        for (uint32_t x = 0; x < width; x++) {
            if (to != nullptr) {
                to[x] = uint8_t(row[x] >> 24);
                all &= to[x];
            }
            row[x] &= 0xFFFFFF;
        }
        if (ctx.rowWords == 0)
            break; // every row is the first
    }
    if (all == 0xFF)
        alpha = std::vector<uint8_t>();
}

} // namespace

bool decodePNG(const uint8_t *bytes, size_t length, double screenGamma, LRDecodedImage &out, LRPixelRows *rows)
{
    out = LRDecodedImage();
    if (screenGamma <= 0)
        screenGamma = 1.7;
    LRFrameRows frame(out);
    PNGReadContext ctx{bytes, length, 0, screenGamma, &out, rows != nullptr ? rows : &frame, nullptr, 0, {}, false,
                       false};
    if (!readPicture(&ctx)) {
        fputs(ctx.lackedMemory ? "PNG: out of memory for the picture\n" : "libpng read error\n", stderr);
        out = LRDecodedImage();
        out.lackedMemory = ctx.lackedMemory;
        if (rows != nullptr && ctx.lackedMemory)
            rows->lackedMemory = true;
        return false;
    }
    if (out.frames.empty())
        out.frames.emplace_back();
    splitAlpha(ctx, out.frames[0].alpha);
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
