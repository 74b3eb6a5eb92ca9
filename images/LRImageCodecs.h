// The picture codecs: PNG and JPEG through libpng and libjpeg, the engine's
// own GIF codec, and the BMP and PBM/PGM/PPM readers. They work on bytes in
// memory and on plain pixel arrays (0x00RRGGBB words, one alpha byte per
// pixel), so that the image control and the tests use them alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One decoded picture of a file, the size of the whole picture.
struct LRDecodedFrame {
    std::vector<uint32_t> pixels; // width x height, 0x00RRGGBB
    std::vector<uint8_t> alpha;   // width x height, or empty when opaque
    uint16_t delay = 0;           // hundredths of a second (GIF)
};

struct LRDecodedImage {
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<LRDecodedFrame> frames;
    std::vector<uint32_t> palette; // the file's colour table, when it has one
    bool oneBit = false;           // a two-colour bitmap (PBM P1/P4)
    bool lackedMemory = false;     // a failed decode found no memory, the data being no fault
};

// Pixels to encode: width x height values 0x00RRGGBB (the top byte is
// ignored, so the rows of a 32-bit pixmap serve as they are), and an alpha
// byte per pixel or null for an opaque picture.
struct LREncodeInput {
    uint16_t width = 0;
    uint16_t height = 0;
    const uint32_t *pixels = nullptr;
    const uint8_t *alpha = nullptr;
    bool dither = true;
    // A picture of palette colours: PNG writes it with a palette when its
    // colours (and one transparent entry when it has alpha, which is then
    // all 0 or 255) fit in 256 entries.
    bool paletted = false;
};

// The palette of a picture of palette colours: its distinct colours in the
// order first met, row by row from the top left, and each pixel's index
// into it (0 for a pixel of alpha 0, which is left out). False when the
// picture has more than limit colours.
bool paletteInOrderMet(const LREncodeInput &in, size_t limit, std::vector<uint32_t> &palette,
                       std::vector<uint8_t> &indices);

// The pixels of a decoded frame, ready to encode again.
inline LREncodeInput encodeInputOf(const LRDecodedImage &picture, const LRDecodedFrame &frame)
{
    LREncodeInput in;
    in.width = picture.width;
    in.height = picture.height;
    in.pixels = frame.pixels.data();
    in.alpha = frame.alpha.empty() ? nullptr : frame.alpha.data();
    return in;
}

// Where a decoder writes a picture's pixels, asked once the size is known:
// the first of height rows of width 0x00RRGGBB words, rowWords apart (0
// puts every row on the first, for a decode that only checks a file), or
// null to refuse the picture. The rows may be anyone's memory (a frame, a
// pixmap), so a picture is decoded without copying it afterwards.
class LRPixelRows {
public:
    virtual ~LRPixelRows() = default;
    virtual uint32_t *rowsFor(uint16_t width, uint16_t height, size_t &rowWords) = 0;
    // Set when the rows could not be had for want of memory, or the
    // decoder writing them found none.
    bool lackedMemory = false;
};

// The rows of a new frame of a decoded picture, which takes the size.
class LRFrameRows : public LRPixelRows {
public:
    explicit LRFrameRows(LRDecodedImage &picture) : picture(picture) {}
    uint32_t *rowsFor(uint16_t width, uint16_t height, size_t &rowWords) override;

private:
    LRDecodedImage &picture;
};

// Rows that all fall on one: a decode that only checks a file and learns
// its size, without the memory of the whole picture.
class LRCheckRows : public LRPixelRows {
public:
    uint32_t *rowsFor(uint16_t width, uint16_t height, size_t &rowWords) override;
    uint16_t width = 0;
    uint16_t height = 0;

private:
    std::vector<uint32_t> row;
};

// A decoded picture never holds more pixels than this.
constexpr uint64_t LR_MAX_DECODED_PIXELS = uint64_t(1) << 26;

// Each decoder answers whether it read a picture; on false the output is
// empty. Each encoder answers whether it wrote the whole file into out.
// Given rows, PNG and GIF write a picture of one frame into them: the
// output then has the size, the palette and a frame with the alpha but no
// pixels (an animated GIF still decodes into its frames, the rows unasked).
bool decodePNG(const uint8_t *bytes, size_t length, double screenGamma, LRDecodedImage &out,
               LRPixelRows *rows = nullptr);
bool encodePNG(const LREncodeInput &in, double screenGamma, std::vector<uint8_t> &out);
bool decodeJPEG(const uint8_t *bytes, size_t length, LRDecodedImage &out);
// A JPEG picture (colour, grey or CMYK) straight into the rows.
bool decodeJPEGRows(const uint8_t *bytes, size_t length, LRPixelRows &rows);
bool encodeJPEG(const LREncodeInput &in, int quality, std::vector<uint8_t> &out);
bool decodeGIF(const uint8_t *bytes, size_t length, LRDecodedImage &out, LRPixelRows *rows = nullptr);
bool encodeGIF(const LREncodeInput &in, std::vector<uint8_t> &out);
bool decodeBMP(const uint8_t *bytes, size_t length, LRDecodedImage &out, int16_t &hotX, int16_t &hotY);
// A bitmap straight into the rows.
bool decodeBMPRows(const uint8_t *bytes, size_t length, LRPixelRows &rows, int16_t &hotX, int16_t &hotY);
bool decodePNM(const uint8_t *bytes, size_t length, LRDecodedImage &out);
// An X bitmap: a two-colour picture (set bits black), the bitmap's name from
// its width line and the hot spot (the middle unless the file gives it).
bool decodeXBM(const uint8_t *bytes, size_t length, LRDecodedImage &out, std::string &name, int16_t &hotX,
               int16_t &hotY);
// An X pixmap; pixels of the colour "None" get alpha 0.
bool decodeXPM(const uint8_t *bytes, size_t length, LRDecodedImage &out);

// Whether width x height pixels may be decoded.
inline bool pictureSizeAllowed(uint64_t width, uint64_t height)
{
    return width != 0 && height != 0 && width <= 65535 && height <= 65535 &&
           width * height <= LR_MAX_DECODED_PIXELS;
}
