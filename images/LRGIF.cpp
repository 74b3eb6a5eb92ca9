// The engine's GIF codec: LZW both ways, interlaced frames, transparency,
// the disposal of animation frames, GIF87a and GIF89a.
#include <algorithm>
#include <cstring>

#include "images/LRImageCodecs.h"
#include "platform/Raster.h"

namespace {

constexpr uint32_t kMaxCodes = 4096;
constexpr uint32_t kMaxCodeBits = 12;
// All the frames of one file together hold at most this many pixels.
constexpr uint64_t kMaxAnimationPixels = LR_MAX_DECODED_PIXELS;

uint16_t little16(const uint8_t *p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// A bounds-checked cursor over the file's bytes.
struct Reader {
    const uint8_t *bytes;
    size_t length;
    size_t position = 0;

    bool has(size_t count) const { return count <= length - position; }
    const uint8_t *take(size_t count)
    {
        if (!has(count))
            return nullptr;
        const uint8_t *p = bytes + position;
        position += count;
        return p;
    }
    // Data sub-blocks up to the terminator; into data when given.
    bool subBlocks(std::vector<uint8_t> *data)
    {
        for (;;) {
            const uint8_t *size = take(1);
            if (size == nullptr)
                return false;
            if (*size == 0)
                return true;
            const uint8_t *block = take(*size);
            if (block == nullptr) {
                // A cut-off block gives what it holds.
                if (data != nullptr)
                    data->insert(data->end(), bytes + position, bytes + length);
                position = length;
                return false;
            }
            if (data != nullptr)
                data->insert(data->end(), block, block + *size);
        }
    }
};

std::vector<uint32_t> readColorTable(Reader &in, uint32_t count)
{
    std::vector<uint32_t> table;
    const uint8_t *p = in.take(size_t(count) * 3);
    if (p == nullptr)
        return table;
    for (uint32_t i = 0; i < count; i++)
        table.push_back(uint32_t(p[3 * i]) << 16 | uint32_t(p[3 * i + 1]) << 8 | p[3 * i + 2]);
    return table;
}

// LZW-decodes the codes into out (width x height indices, rows in the
// order stored). Data that runs out ends the frame with what was read.
bool lzwDecode(const std::vector<uint8_t> &data, uint32_t minSize, std::vector<uint8_t> &out)
{
    if (minSize < 1 || minSize > 11)
        return false;
    std::vector<uint16_t> prefix(kMaxCodes);
    std::vector<uint8_t> suffix(kMaxCodes), first(kMaxCodes), stack(kMaxCodes + 1);
    uint32_t clear = 1u << minSize, end = clear + 1;
    for (uint32_t i = 0; i < clear; i++)
        suffix[i] = first[i] = uint8_t(i);
    uint32_t next = clear + 2, width = minSize + 1;
    int32_t old = -1;
    size_t bitPos = 0, written = 0, totalBits = data.size() * 8;
    for (;;) {
        if (bitPos + width > totalBits)
            break;
        uint32_t code = 0;
        for (uint32_t b = 0; b < width; b++, bitPos++)
            code |= uint32_t((data[bitPos >> 3] >> (bitPos & 7)) & 1) << b;
        if (code == clear) {
            next = clear + 2, width = minSize + 1, old = -1;
            continue;
        }
        if (code == end)
            break;
        if (old < 0) {
            if (code >= clear)
                return written != 0;
        } else if (code > next || (code == next && next >= kMaxCodes)) {
            break; // a code not yet defined: the data is corrupt
        } else if (next < kMaxCodes) {
            uint32_t newFirst = code == next ? first[old] : first[code];
            prefix[next] = uint16_t(old);
            suffix[next] = uint8_t(newFirst);
            first[next] = first[old];
            next++;
            if (next == (1u << width) && width < kMaxCodeBits)
                width++;
        }
        // The string of the code onto the stack, then out in order.
        size_t depth = 0;
        uint32_t walk = code;
        while (walk >= clear + 2 && depth < kMaxCodes) {
            stack[depth++] = suffix[walk];
            walk = prefix[walk];
        }
        if (depth >= kMaxCodes)
            return false;
        stack[depth++] = uint8_t(walk);
        while (depth > 0 && written < out.size())
            out[written++] = stack[--depth];
        if (written == out.size())
            break;
        old = int32_t(code);
    }
    return true;
}

// The row an interlaced frame's n-th stored row goes to.
uint32_t interlacedRow(uint32_t n, uint32_t height)
{
    static const uint32_t start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; pass++) {
        uint32_t rows = height > start[pass] ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (n < rows)
            return start[pass] + n * step[pass];
        n -= rows;
    }
    return 0;
}

// Where a frame goes on the screen.
struct FramePlace {
    uint32_t left, top, width, height;
    bool interlaced;
};

struct GraphicControl {
    bool transparent = false;
    uint8_t transparentIndex = 0;
    uint8_t disposal = 0; // the packed field's bits 2 to 4, in place
    uint16_t delay = 0;
};

// A frame's indices drawn on the screen's rows (rowWords apart) as colours,
// and its opaque pixels into the screen's alpha (alphaWidth bytes a row)
// when there is one; transparent pixels leave the screen as it is.
void drawFrame(const std::vector<uint8_t> &indices, const FramePlace &place, const std::vector<uint32_t> &palette,
               const GraphicControl &control, uint32_t *screen, size_t rowWords, uint8_t *alpha, size_t alphaWidth)
{
    for (uint32_t n = 0; n < place.height; n++) {
        uint32_t y = place.top + (place.interlaced ? interlacedRow(n, place.height) : n);
        uint32_t *row = screen + size_t(y) * rowWords + place.left;
        uint8_t *rowAlpha = alpha != nullptr ? alpha + size_t(y) * alphaWidth + place.left : nullptr;
        for (uint32_t x = 0; x < place.width; x++) {
            uint8_t index = indices[size_t(n) * place.width + x];
            if (control.transparent && index == control.transparentIndex)
                continue;
            row[x] = index < palette.size() ? palette[index] : 0;
            if (rowAlpha != nullptr)
                rowAlpha[x] = 0xFF;
        }
    }
}

// Whether an image block follows in what is left (read as the decoder
// reads it, extensions skipped), so that the picture so far may still change.
bool imageBlockFollows(Reader in)
{
    for (;;) {
        const uint8_t *kind = in.take(1);
        if (kind == nullptr || *kind == 0x3B)
            return false;
        if (*kind == 0x2C)
            return true;
        if (*kind != 0x21)
            continue;
        const uint8_t *label = in.take(1);
        if (label == nullptr)
            return false;
        if (*label == 0xF9 && in.has(6) && in.bytes[in.position] == 4)
            in.take(5);
        if (!in.subBlocks(nullptr))
            return false;
    }
}

// The one picture of a file on the rows of the screen's size, which start
// clear; the frame made keeps the alpha when the picture has a transparent
// colour.
bool singlePicture(const std::vector<uint8_t> &codes, uint32_t minSize, const FramePlace &place,
                   const std::vector<uint32_t> &palette, const GraphicControl &control, LRPixelRows &rows,
                   LRDecodedImage &out)
{
    std::vector<uint8_t> indices(size_t(place.width) * place.height, 0);
    if (!lzwDecode(codes, minSize, indices))
        return false;
    size_t rowWords = 0;
    uint32_t *screen = rows.rowsFor(out.width, out.height, rowWords);
    if (screen == nullptr)
        return false;
    for (uint32_t y = 0; y < (rowWords == 0 ? 1u : out.height); y++)
        std::fill_n(screen + size_t(y) * rowWords, out.width, 0u);
    if (out.palette.empty())
        out.palette = palette;
    LRDecodedFrame &frame = out.frames.emplace_back();
    if (control.transparent)
        frame.alpha.assign(size_t(out.width) * out.height, 0);
    drawFrame(indices, place, palette, control, screen, rowWords, frame.alpha.empty() ? nullptr : frame.alpha.data(),
              out.width);
    frame.delay = control.delay <= 1 ? 1 : control.delay;
    return true;
}

} // namespace

bool decodeGIF(const uint8_t *bytes, size_t length, LRDecodedImage &out, LRPixelRows *rows)
{
    out = LRDecodedImage();
    Reader in{bytes, length};
    const uint8_t *header = in.take(13);
    if (header == nullptr || memcmp(header, "GIF8", 4) != 0 || (header[4] != '7' && header[4] != '9') ||
        header[5] != 'a')
        return false;
    uint16_t width = little16(header + 6), height = little16(header + 8);
    if (!pictureSizeAllowed(width, height))
        return false;
    out.width = width;
    out.height = height;
    uint8_t packed = header[10];
    std::vector<uint32_t> global;
    if (packed & 0x80) {
        global = readColorTable(in, 2u << (packed & 7));
        if (global.empty())
            return false;
    }
    size_t screen = size_t(width) * height;
    // The screen is made at the first image block, not for a header alone.
    std::vector<uint32_t> canvas;
    std::vector<uint8_t> alpha, indices;
    std::vector<uint32_t> keptCanvas;
    std::vector<uint8_t> keptAlpha, codes;
    bool anyTransparent = false;
    GraphicControl control;
    uint64_t pixelsMade = 0;
    for (;;) {
        const uint8_t *kind = in.take(1);
        if (kind == nullptr || *kind == 0x3B)
            break;
        if (*kind == 0x21) {
            const uint8_t *label = in.take(1);
            if (label == nullptr)
                break;
            if (*label == 0xF9 && in.has(6) && in.bytes[in.position] == 4) {
                const uint8_t *block = in.take(5) + 1;
                control.transparent = (block[0] & 1) != 0;
                control.transparentIndex = block[3];
                control.disposal = block[0] & 0x1C;
                control.delay = little16(block + 1);
            }
            if (!in.subBlocks(nullptr))
                break;
            continue;
        }
        if (*kind != 0x2C)
            continue;
        const uint8_t *d = in.take(9);
        if (d == nullptr)
            break;
        uint32_t left = little16(d), top = little16(d + 2), fw = little16(d + 4), fh = little16(d + 6);
        if (int16_t(left) < 0 || int16_t(top) < 0 || left + fw > width || top + fh > height)
            break;
        std::vector<uint32_t> local;
        if (d[8] & 0x80) {
            local = readColorTable(in, 2u << (d[8] & 7));
            if (local.empty())
                break;
        }
        FramePlace place{left, top, fw, fh, (d[8] & 0x40) != 0};
        const uint8_t *minSize = in.take(1);
        if (minSize == nullptr)
            break;
        codes.clear();
        in.subBlocks(&codes);
        if (pixelsMade + screen > kMaxAnimationPixels)
            break;
        if (rows != nullptr && out.frames.empty() && !imageBlockFollows(in)) {
            // The only picture: drawn straight on the rows given.
            if (!singlePicture(codes, *minSize, place, local.empty() ? global : local, control, *rows, out))
                break;
            pixelsMade += screen;
            control.transparent = false;
            continue;
        }
        if (canvas.empty()) {
            canvas.assign(screen, 0);
            alpha.assign(screen, 0);
        }
        indices.assign(size_t(fw) * fh, 0);
        if (!lzwDecode(codes, *minSize, indices))
            break;
        const std::vector<uint32_t> &palette = local.empty() ? global : local;
        if (out.palette.empty())
            out.palette = palette;
        if (control.transparent)
            anyTransparent = true;
        if (control.disposal == 12) {
            keptCanvas = canvas;
            keptAlpha = alpha;
        }
        drawFrame(indices, place, palette, control, canvas.data(), width, alpha.data(), width);
        LRDecodedFrame &frame = out.frames.emplace_back();
        if (!imageBlockFollows(in)) {
            // The last picture: the frame takes the screen's memory.
            std::vector<uint8_t>().swap(indices);
            frame.pixels.swap(canvas);
            if (anyTransparent)
                frame.alpha.swap(alpha);
            frame.delay = control.delay <= 1 ? 1 : control.delay;
            pixelsMade += screen;
            control.transparent = false;
            continue; // what follows is read as before, but holds no picture
        }
        frame.pixels = canvas;
        if (anyTransparent)
            frame.alpha = alpha;
        frame.delay = control.delay <= 1 ? 1 : control.delay;
        pixelsMade += screen;
        if (control.disposal == 8) {
            for (uint32_t y = top; y < top + fh; y++)
                for (uint32_t x = left; x < left + fw; x++)
                    canvas[size_t(y) * width + x] = 0, alpha[size_t(y) * width + x] = 0;
            anyTransparent = true;
        } else if (control.disposal == 12) {
            canvas.swap(keptCanvas);
            alpha.swap(keptAlpha);
        }
        control.transparent = false;
    }
    if (out.frames.empty()) {
        out = LRDecodedImage();
        out.lackedMemory = rows != nullptr && rows->lackedMemory;
        return false;
    }
    // A transparent colour named after the last image is no colour of the
    // picture.
    if (control.transparent && control.transparentIndex < out.palette.size())
        out.palette.erase(out.palette.begin() + control.transparentIndex);
    out.width = width;
    out.height = height;
    return true;
}

namespace {

// Codes packed least-significant bit first into sub-blocks of 254 bytes.
struct CodeWriter {
    std::vector<uint8_t> &out;
    uint32_t accumulator = 0;
    uint32_t bits = 0;
    uint8_t packet[255] = {};
    uint32_t waiting = 0;

    void flushPacket()
    {
        if (waiting == 0)
            return;
        out.push_back(uint8_t(waiting));
        out.insert(out.end(), packet, packet + waiting);
        waiting = 0;
    }
    void put(uint32_t code, uint32_t width)
    {
        accumulator |= code << bits;
        bits += width;
        while (bits >= 8) {
            packet[waiting++] = uint8_t(accumulator);
            accumulator >>= 8;
            bits -= 8;
            if (waiting == 254)
                flushPacket();
        }
    }
    void finish()
    {
        if (bits > 0)
            packet[waiting++] = uint8_t(accumulator);
        bits = 0;
        flushPacket();
    }
};

void lzwEncode(const std::vector<uint8_t> &indices, uint32_t codeSize, std::vector<uint8_t> &out)
{
    uint32_t clear = 1u << codeSize, end = clear + 1, next = clear + 2, width = codeSize + 1;
    // The code of each string (prefix code, next index), 0 when not made.
    std::vector<uint16_t> table(size_t(kMaxCodes) << codeSize, 0);
    CodeWriter writer{out};
    auto emit = [&](uint32_t code) {
        writer.put(code, width);
        if (next > (1u << width) - 1 && width < kMaxCodeBits)
            width++;
    };
    emit(clear);
    uint32_t prefix = indices.empty() ? 0 : indices[0];
    for (size_t i = 1; i < indices.size(); i++) {
        uint32_t c = indices[i];
        uint16_t &slot = table[(size_t(prefix) << codeSize) | c];
        if (slot != 0) {
            prefix = slot;
            continue;
        }
        emit(prefix);
        if (next < kMaxCodes)
            slot = uint16_t(next++);
        prefix = c;
    }
    emit(prefix);
    writer.put(end, width);
    writer.finish();
}

// The colour-cube level of a channel value with its carried error.
uint32_t cubeLevel(int32_t v)
{
    if (v < -25)
        return 0;
    int32_t q = (v * 5 + 128) >> 8;
    return uint32_t(std::clamp(q, 0, 5));
}

// The palette of a true-colour picture: the first 255 entries of the
// standard palette, leaving the last index for the transparent colour.
constexpr size_t kTrueColorPaletteSize = 255;

// The palette entry nearest to a colour: the sum of the squared component
// differences, the first of equal distances winning.
uint8_t nearestPaletteEntry(const std::vector<uint32_t> &palette, uint32_t rgb)
{
    uint32_t best = UINT32_MAX;
    uint8_t index = 0;
    for (size_t i = 0; i < palette.size() && best != 0; i++) {
        uint32_t d = 0;
        for (int shift = 16; shift >= 0; shift -= 8) {
            int32_t diff = int32_t(rgb >> shift & 0xFF) - int32_t(palette[i] >> shift & 0xFF);
            d += uint32_t(diff * diff);
        }
        if (d < best) {
            best = d;
            index = uint8_t(i);
        }
    }
    return index;
}

// Maps true-colour pixels onto the standard palette through the cells of
// a 6 x 6 x 6 colour cube, with error diffusion along alternating rows
// unless dithering is off; each cell goes to its nearest palette entry.
void mapToPalette(const LREncodeInput &in, std::vector<uint32_t> &palette, std::vector<uint8_t> &indices)
{
    const uint32_t *standard = platform::standardPalette();
    palette.assign(standard, standard + kTrueColorPaletteSize);
    int16_t cells[216];
    std::fill(std::begin(cells), std::end(cells), int16_t(-1));
    for (uint32_t y = 0; y < in.height; y++) {
        int32_t error[3] = {0, 0, 0};
        bool backwards = in.dither && (y & 1) != 0;
        for (uint32_t n = 0; n < in.width; n++) {
            uint32_t x = backwards ? in.width - 1 - n : n;
            size_t at = size_t(y) * in.width + x;
            uint32_t v = in.pixels[at], cell = 0, rgb = 0;
            for (int c = 0; c < 3; c++) {
                int32_t value = error[c] + int32_t((v >> (16 - 8 * c)) & 0xFF);
                uint32_t q = cubeLevel(value);
                if (in.dither)
                    error[c] = value - int32_t(q * 51);
                cell = cell * 6 + q;
                rgb = rgb << 8 | q * 51;
            }
            if (cells[cell] < 0)
                cells[cell] = nearestPaletteEntry(palette, rgb);
            indices[at] = uint8_t(cells[cell]);
        }
    }
}

} // namespace

bool encodeGIF(const LREncodeInput &in, std::vector<uint8_t> &out)
{
    out.clear();
    if (!pictureSizeAllowed(in.width, in.height) || in.pixels == nullptr)
        return false;
    size_t count = size_t(in.width) * in.height;
    bool masked = false;
    for (size_t i = 0; in.alpha != nullptr && i < count && !masked; i++)
        masked = in.alpha[i] == 0;
    // A picture of palette colours keeps them; true colour goes onto the
    // standard palette.
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indices;
    if (!in.paletted || !paletteInOrderMet(in, masked ? 255 : 256, palette, indices)) {
        indices.assign(count, 0);
        mapToPalette(in, palette, indices);
    }
    if (palette.empty())
        palette.push_back(0);
    uint32_t transparent = uint32_t(palette.size());
    if (masked) {
        palette.push_back(0xFFFFFF);
        for (size_t i = 0; i < count; i++)
            if (in.alpha[i] == 0)
                indices[i] = uint8_t(transparent);
    }
    uint32_t bits = 1;
    while ((1u << bits) < palette.size())
        bits++;
    const char *signature = masked ? "GIF89a" : "GIF87a";
    out.insert(out.end(), signature, signature + 6);
    auto put16 = [&](uint32_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    put16(in.width);
    put16(in.height);
    out.push_back(uint8_t(0x80 | (bits - 1) << 5 | (bits - 1)));
    out.push_back(0);
    out.push_back(0);
    for (uint32_t i = 0; i < (1u << bits); i++) {
        uint32_t v = i < palette.size() ? palette[i] : 0;
        out.push_back(uint8_t(v >> 16));
        out.push_back(uint8_t(v >> 8));
        out.push_back(uint8_t(v));
    }
    if (masked) {
        const uint8_t control[8] = {0x21, 0xF9, 0x04, 0x01, 0, 0, uint8_t(transparent), 0};
        out.insert(out.end(), control, control + 8);
    }
    out.push_back(0x2C);
    put16(0);
    put16(0);
    put16(in.width);
    put16(in.height);
    out.push_back(0);
    uint32_t codeSize = std::max<uint32_t>(bits, 2);
    out.push_back(uint8_t(codeSize));
    lzwEncode(indices, codeSize, out);
    out.push_back(0);
    out.push_back(0x3B);
    return true;
}
