// JPEG decoding and encoding through libjpeg. The library reports a fatal
// error through error_exit, which long-jumps back into the function that
// set up the recovery; those functions keep no object with a destructor,
// all their output lives in a context owned by the caller.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "images/LRImageCodecs.h"

namespace {

struct JPEGError {
    jpeg_error_mgr manager;
    jmp_buf recovery;
};

void errorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<JPEGError *>(info->err)->recovery, 1);
}

void quietMessage(j_common_ptr) {}

// The source: the stored bytes once; past their end one fake end-of-image
// marker, repeated, so a truncated file ends instead of being read again.
const JOCTET kFakeEnd[2] = {0xFF, JPEG_EOI};

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info)
{
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = kFakeEnd;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    while (size_t(count) > info->src->bytes_in_buffer) {
        count -= long(info->src->bytes_in_buffer);
        fillInput(info);
    }
    info->src->next_input_byte += count;
    info->src->bytes_in_buffer -= size_t(count);
}

struct JPEGReadContext {
    const uint8_t *bytes;
    size_t length;
    LRPixelRows *rows;
    // Why a picture the library read was refused (none: the library's
    // own error).
    enum Refusal { NONE, TOO_LARGE, NO_MEMORY } refusal = NONE;
    uint32_t width = 0, height = 0;
};

constexpr uint32_t kRowsPerRead = 16;

// The output colour space: each pixel straight into its 32-bit word (blue
// lowest), the filler byte on top; CMYK pictures come as four bytes a
// pixel and are turned into colours row by row.
J_COLOR_SPACE wordColorSpace()
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return JCS_EXT_BGRX;
#else
    return JCS_EXT_XRGB;
#endif
}

// Rows just read, as 0x00RRGGBB words: the filler byte cleared, or the
// CMYK bytes (inverted, as Adobe's files store them, when inverted)
// turned into colours.
void finishRows(uint32_t *first, size_t rowWords, uint32_t width, uint32_t count, bool cmyk, bool inverted)
{
    for (uint32_t r = 0; r < count; r++) {
        uint32_t *row = first + r * rowWords;
        if (!cmyk) {
            for (uint32_t x = 0; x < width; x++)
                row[x] &= 0xFFFFFF;
            continue;
        }
        auto *bytes = reinterpret_cast<const uint8_t *>(row);
        for (uint32_t x = 0; x < width; x++) {
            uint32_t c = bytes[4 * x], m = bytes[4 * x + 1], y = bytes[4 * x + 2], k = bytes[4 * x + 3];
            if (!inverted)
                c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            row[x] = (c * k + 127) / 255 << 16 | (m * k + 127) / 255 << 8 | (y * k + 127) / 255;
        }
    }
}

bool readPicture(JPEGReadContext *ctx)
{
    jpeg_decompress_struct info;
    JPEGError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = errorExit;
    error.manager.output_message = quietMessage;
    if (setjmp(error.recovery)) {
        if (error.manager.msg_code == JERR_OUT_OF_MEMORY)
            ctx->refusal = JPEGReadContext::NO_MEMORY;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_source_mgr *source = static_cast<jpeg_source_mgr *>(
        (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    source->init_source = initSource;
    source->fill_input_buffer = fillInput;
    source->skip_input_data = skipInput;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = termSource;
    source->next_input_byte = ctx->bytes;
    source->bytes_in_buffer = ctx->length;
    info.src = source;
    jpeg_read_header(&info, TRUE);
    if (!pictureSizeAllowed(info.image_width, info.image_height)) {
        ctx->refusal = JPEGReadContext::TOO_LARGE;
        ctx->width = info.image_width;
        ctx->height = info.image_height;
        ERREXIT(&info, JERR_IMAGE_TOO_BIG);
    }
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : wordColorSpace();
    jpeg_start_decompress(&info);
    if (info.output_components != 4)
        ERREXIT(&info, JERR_CONVERSION_NOTIMPL);
    uint32_t width = info.output_width, height = info.output_height;
    size_t rowWords = 0;
    uint32_t *pixels = ctx->rows->rowsFor(uint16_t(width), uint16_t(height), rowWords);
    if (pixels == nullptr) {
        ctx->refusal = JPEGReadContext::NO_MEMORY;
        ERREXIT1(&info, JERR_OUT_OF_MEMORY, 0);
    }
    while (info.output_scanline < height) {
        JSAMPROW rows[kRowsPerRead];
        uint32_t first = info.output_scanline, count = std::min<uint32_t>(kRowsPerRead, height - first);
        for (uint32_t i = 0; i < count; i++)
            rows[i] = reinterpret_cast<JSAMPROW>(pixels + size_t(first + i) * rowWords);
        uint32_t got = jpeg_read_scanlines(&info, rows, count);
        if (got == 0)
            break;
        finishRows(pixels + size_t(first) * rowWords, rowWords, width, got, cmyk, info.saw_Adobe_marker != 0);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The destination: 4096-byte buffers appended to the output.
constexpr size_t kBufferSize = 4096;

struct JPEGWriteContext {
    jpeg_destination_mgr manager; // first, so the library's pointer is the context's
    const LREncodeInput *in;
    int quality;
    std::vector<uint8_t> *out;
    std::vector<uint8_t> buffer;
    std::vector<uint8_t> row;
};

void initDestination(j_compress_ptr info)
{
    auto *ctx = reinterpret_cast<JPEGWriteContext *>(info->dest);
    ctx->manager.next_output_byte = ctx->buffer.data();
    ctx->manager.free_in_buffer = ctx->buffer.size();
}

boolean emptyOutput(j_compress_ptr info)
{
    auto *ctx = reinterpret_cast<JPEGWriteContext *>(info->dest);
    ctx->out->insert(ctx->out->end(), ctx->buffer.begin(), ctx->buffer.end());
    initDestination(info);
    return TRUE;
}

void termDestination(j_compress_ptr info)
{
    auto *ctx = reinterpret_cast<JPEGWriteContext *>(info->dest);
    ctx->out->insert(ctx->out->end(), ctx->buffer.data(), ctx->manager.next_output_byte);
}

bool writePicture(JPEGWriteContext *ctx)
{
    jpeg_compress_struct info;
    JPEGError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = errorExit;
    error.manager.output_message = quietMessage;
    if (setjmp(error.recovery)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    ctx->manager.init_destination = initDestination;
    ctx->manager.empty_output_buffer = emptyOutput;
    ctx->manager.term_destination = termDestination;
    info.dest = &ctx->manager;
    const LREncodeInput &in = *ctx->in;
    info.image_width = in.width;
    info.image_height = in.height;
#if defined(JCS_EXTENSIONS) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // 0x00RRGGBB words lie in memory as blue, green, red and a spare byte:
    // the library reads the rows as they are.
    constexpr bool direct = true;
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
#else
    constexpr bool direct = false;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
#endif
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, ctx->quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (direct && info.next_scanline < info.image_height) {
        auto *from = const_cast<uint32_t *>(in.pixels + size_t(info.next_scanline) * in.width);
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(from)};
        jpeg_write_scanlines(&info, rows, 1);
    }
    while (info.next_scanline < info.image_height) {
        const uint32_t *from = in.pixels + size_t(info.next_scanline) * in.width;
        for (uint32_t x = 0; x < in.width; x++) {
            ctx->row[3 * x] = uint8_t(from[x] >> 16);
            ctx->row[3 * x + 1] = uint8_t(from[x] >> 8);
            ctx->row[3 * x + 2] = uint8_t(from[x]);
        }
        JSAMPROW rows[1] = {ctx->row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool decodeJPEGRows(const uint8_t *bytes, size_t length, LRPixelRows &rows)
{
    JPEGReadContext ctx{bytes, length, &rows};
    if (length < 2 || !readPicture(&ctx)) {
        if (ctx.refusal == JPEGReadContext::TOO_LARGE)
            fprintf(stderr, "JPEG: %u x %u pixels is too large to decode\n", ctx.width, ctx.height);
        else if (ctx.refusal == JPEGReadContext::NO_MEMORY)
            fputs("JPEG: out of memory for the picture\n", stderr);
        else if (length >= 2)
            fputs("JPEG: not recognized as a JPEG file\n", stderr);
        rows.lackedMemory = rows.lackedMemory || ctx.refusal == JPEGReadContext::NO_MEMORY;
        return false;
    }
    return true;
}

bool decodeJPEG(const uint8_t *bytes, size_t length, LRDecodedImage &out)
{
    out = LRDecodedImage();
    LRFrameRows rows(out);
    if (!decodeJPEGRows(bytes, length, rows)) {
        out = LRDecodedImage();
        out.lackedMemory = rows.lackedMemory;
        return false;
    }
    return true;
}

bool encodeJPEG(const LREncodeInput &in, int quality, std::vector<uint8_t> &out)
{
    out.clear();
    if (!pictureSizeAllowed(in.width, in.height) || in.pixels == nullptr)
        return false;
    JPEGWriteContext ctx{};
    ctx.in = &in;
    ctx.quality = quality < 0 ? 0 : quality > 100 ? 100 : quality;
    ctx.out = &out;
    ctx.buffer.resize(kBufferSize);
    ctx.row.resize(size_t(in.width) * 3);
    if (!writePicture(&ctx)) {
        out.clear();
        return false;
    }
    return true;
}
