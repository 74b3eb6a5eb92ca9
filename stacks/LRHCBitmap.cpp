// HyperCard pictures: the BMAP block and its compressed 1-bit data, a
// byte code of runs, copies, patterns and row transforms.
#include <cstdio>
#include <cstring>

#include "images/LRImage.h"
#include "stacks/LRHCStackReader.h"

namespace {

// Offsets of a BMAP block for format version 2; version 1 has everything
// from the mask rectangle on four bytes earlier.
enum : size_t {
    BMAP_MASK_RECT = 32,
    BMAP_IMAGE_RECT = 40,
    BMAP_MASK_SIZE = 56,
    BMAP_DATA = 64,
};
constexpr size_t kVersion1Shift = 4;
// An instruction may run past the last row before the run loop notices. These rows take the
// overshoot, and decodeBitmap cuts them off afterwards.
constexpr int32_t kSpareRows = 64;

// The instructions of the picture code.
enum : uint8_t {
    // Up to here the low four bits count zero bytes and the next three count bytes copied from the
    // data. 0x23 gives three zeros, then two data bytes.
    OP_BYTES_LAST = 0x7F,
    OP_ROW = 0x80,
    OP_ZERO_ROWS = 0x81,
    OP_ONE_ROWS = 0x82,
    OP_SET_PATTERN = 0x83,
    OP_PATTERN_ROWS = 0x84,
    OP_COPY_ROW_ABOVE = 0x85,
    OP_COPY_ROW_TWO_ABOVE = 0x86,
    OP_TRANSFORM_FIRST = 0x88,
    OP_TRANSFORM_LAST = 0x8F,
    OP_REPEAT_FIRST = 0xA0,
    OP_REPEAT_LAST = 0xBF,
    OP_COPY_EIGHTS_FIRST = 0xC0,
    OP_COPY_EIGHTS_LAST = 0xDF,
    OP_ZERO_SIXTEENS_FIRST = 0xE0,
};

// The row transforms.
enum : uint8_t {
    // These share their values with OP_TRANSFORM_FIRST to OP_TRANSFORM_LAST, so run stores the
    // instruction byte itself as the transform.
    TR_BYTE_TWO_BEFORE = 0x88,
    TR_NONE = 0x89,
    TR_ROW_ABOVE = 0x8A,
    TR_ROW_TWO_ABOVE = 0x8B,
    TR_BIT_BEFORE = 0x8C,
    TR_BIT_BEFORE_ROW_ABOVE = 0x8D,
    TR_TWO_BITS_BEFORE_ROW_TWO_ABOVE = 0x8E,
    TR_BYTE_BEFORE = 0x8F,
};

// Kept from one picture to the next, as HyperCard's decoder keeps them.
uint8_t gPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// Each bit XORed with the bit `distance` places to its left, after that
// bit's own change, across the row's bytes.
void xorBitsLeft(uint8_t *row, uint32_t length, int distance)
{
    // With distance 1 a lone first bit spreads to the right: 0x80 0x00 becomes 0xFF 0xFF, the
    // second byte being changed through this carry.
    uint32_t carry = 0; // the last bits of the byte before, after their change
    for (uint32_t i = 0; i < length; i++) {
        uint32_t value = row[i];
        uint32_t out = 0;
        for (int bit = 7; bit >= 0; bit--) {
            uint32_t b = (value >> bit) & 1;
            int position = 7 - bit;
            // The first `distance` bits of a byte have their left neighbour in the byte before.
            // With distance 2, position 0 reads bit 1 of carry and position 1 reads bit 0.
            uint32_t left = position >= distance ? (out >> (bit + distance)) & 1
                                                 : (carry >> (distance - position - 1)) & 1;
            out |= (b ^ left) << bit;
        }
        row[i] = uint8_t(out);
        carry = out; // the byte's low bits feed the next byte's first bits
    }
}

// Decodes one plane in a single pass. `out` points into the plane's own storage, so `bits` must
// not be resized while a Decoder is at work.
struct Decoder {
    LRHCBytes data;
    LRHCPlane &plane;
    uint8_t *out;
    // Reaching size ends the picture normally, going past it is an error, and nothing is written
    // at or beyond limit.
    size_t size, limit;  // the picture's bytes, and with the spare rows
    size_t at = 0;       // output position
    size_t in = 0;       // data position
    uint32_t rowBytes;
    // Applies to the next row instruction, which sets it back to 1.
    uint32_t repeat = 1;
    uint8_t transform = TR_NONE;
    // Starts at 0 for each picture, although the pattern bytes themselves carry over.
    uint32_t patternAt = 0;
    bool overrun = false;

    Decoder(LRHCBytes bytes, LRHCPlane &target)
        : data(bytes), plane(target), out(target.bits.data()),
          size(size_t(target.rowBytes) * size_t(target.height)), limit(target.bits.size()),
          rowBytes(target.rowBytes)
    {
    }

    void put(uint8_t byte)
    {
        // Every new output byte passes through here, so this one test bounds all instructions. It
        // is needed despite the spare rows: at 4 bytes a row they hold 256 bytes, while one zero
        // run can ask for 31 * 16 = 496.
        if (at >= limit) {
            overrun = true;
            return;
        }
        out[at++] = byte;
    }
    void copyFromData(size_t count)
    {
        // Data that ends early ends the copy without an error. The output position then stays
        // where it is, and the rest of the plane keeps its zeros.
        for (size_t i = 0; i < count && in < data.size; i++)
            put(data.data[in++]);
    }
    void fill(size_t count, uint8_t byte)
    {
        for (size_t i = 0; i < count; i++)
            put(byte);
    }
    // A row copied from `back` rows above the current one (zeros above
    // the first row).
    void copyRowAbove(uint32_t back)
    {
        for (uint32_t i = 0; i < rowBytes; i++) {
            // Worked out anew for each byte because put moves `at`. With 4 bytes a row, `at` 9 and
            // back 1, the source is byte 5.
            size_t from = at >= size_t(back) * rowBytes ? at - size_t(back) * rowBytes : size_t(-1);
            put(from != size_t(-1) ? out[from] : 0);
        }
    }
    void xorWithRow(uint8_t *row, uint32_t back, uint32_t rowIndex)
    {
        // Rows above the picture count as zeros, and XOR with zeros changes nothing.
        if (rowIndex < back)
            return;
        const uint8_t *above = row - size_t(back) * rowBytes;
        for (uint32_t i = 0; i < rowBytes; i++)
            row[i] ^= above[i];
    }
    void transformRow(uint32_t rowIndex)
    {
        uint8_t *row = out + size_t(rowIndex) * rowBytes;
        // On the first row only the transforms that begin with a bit shift do anything. The two
        // byte transforms are skipped there too, although they need no row above.
        if (rowIndex == 0 && transform != TR_BIT_BEFORE && transform != TR_BIT_BEFORE_ROW_ABOVE &&
            transform != TR_TWO_BITS_BEFORE_ROW_TWO_ABOVE)
            return;
        switch (transform) {
        case TR_BYTE_TWO_BEFORE:
            // Going left to right in place makes each byte use the already changed one: 01 00 02
            // 00 03 becomes 01 00 03 00 00.
            for (uint32_t i = 2; i < rowBytes; i++)
                row[i] ^= row[i - 2];
            break;
        case TR_ROW_ABOVE:
            xorWithRow(row, 1, rowIndex);
            break;
        case TR_ROW_TWO_ABOVE:
            xorWithRow(row, 2, rowIndex);
            break;
        case TR_BIT_BEFORE:
            xorBitsLeft(row, rowBytes, 1);
            break;
        case TR_BIT_BEFORE_ROW_ABOVE:
            // The bits must be spread before the row above is mixed in. In the other order the
            // bits of that row would be spread along with them.
            xorBitsLeft(row, rowBytes, 1);
            xorWithRow(row, 1, rowIndex);
            break;
        case TR_TWO_BITS_BEFORE_ROW_TWO_ABOVE:
            xorBitsLeft(row, rowBytes, 2);
            xorWithRow(row, 2, rowIndex);
            break;
        case TR_BYTE_BEFORE:
            for (uint32_t i = 1; i < rowBytes; i++)
                row[i] ^= row[i - 1];
            break;
        default:
            break;
        }
    }
    // Rows of one kind, repeat times.
    void rows(uint8_t op)
    {
        // A count of 0, from the byte 0xA0, gives no rows at all.
        for (uint32_t n = 0; n < repeat && !overrun; n++) {
            switch (op) {
            case OP_ROW:
                copyFromData(rowBytes);
                break;
            case OP_ZERO_ROWS:
                fill(rowBytes, 0);
                break;
            case OP_ONE_ROWS:
                fill(rowBytes, 0xFF);
                break;
            case OP_PATTERN_ROWS:
                fill(rowBytes, gPattern[patternAt]);
                // The pattern position moves on with each row drawn and wraps after eight, so
                // successive pattern instructions continue the cycle.
                patternAt = (patternAt + 1) % 8;
                break;
            case OP_COPY_ROW_ABOVE:
                copyRowAbove(1);
                break;
            default:
                copyRowAbove(2);
                break;
            }
            if (op == OP_ROW)
                break; // one row, whatever the count
        }
        repeat = 1;
    }
    void logOverrun()
    {
        char line[96];
        snprintf(line, sizeof line, "Error: ran off end of image at offset %d line %d", int(in),
                 int(at / rowBytes));
        LRHCStackReader::log(line);
    }
    void run()
    {
        while (at < size && in < data.size) {
            uint8_t op = data.data[in++];
            // A zero byte does nothing itself; the byte after it is taken as the instruction.
            if (op == 0) {
                if (in >= data.size)
                    break;
                op = data.data[in++];
            }
            // Set by the instructions that build a row piece by piece. Whole-row instructions
            // leave it false, so their rows are never transformed.
            bool bytes = false;
            if (op <= OP_BYTES_LAST) {
                fill(op & 0x0F, 0);
                copyFromData((op >> 4) & 0x07);
                bytes = true;
            } else if (op >= OP_ROW && op <= OP_COPY_ROW_TWO_ABOVE) {
                if (op == OP_SET_PATTERN) {
                    // Replaces the pattern byte at the current position, then draws with it as an
                    // ordinary pattern row. If the data has ended, the byte is 0.
                    gPattern[patternAt] = in < data.size ? data.data[in++] : 0;
                    op = OP_PATTERN_ROWS;
                }
                rows(op);
            } else if (op >= OP_TRANSFORM_FIRST && op <= OP_TRANSFORM_LAST) {
                // Stays in force until another transform instruction arrives. A repeat count still
                // waiting is dropped.
                transform = op;
                repeat = 1;
            } else if (op >= OP_REPEAT_FIRST && op <= OP_REPEAT_LAST) {
                repeat = op & 0x1F;
            } else if (op >= OP_COPY_EIGHTS_FIRST && op <= OP_COPY_EIGHTS_LAST) {
                copyFromData(size_t(op & 0x1F) * 8);
                bytes = true;
            } else if (op >= OP_ZERO_SIXTEENS_FIRST) {
                fill(size_t(op & 0x1F) * 16, 0);
                bytes = true;
            } else {
                char line[96];
                snprintf(line, sizeof line, "Unknown BMAP opcode %x at offset %d, line %d", unsigned(op),
                         int(in), int(at / rowBytes));
                LRHCStackReader::log(line);
                return;
            }
            // A row is transformed when a piece ends exactly on its end: with 4 bytes a row, `at`
            // 8 means row 1 has just been completed. Rows beyond the picture are left alone.
            if (bytes && at != 0 && at % rowBytes == 0 && at <= size)
                transformRow(uint32_t(at / rowBytes - 1));
            if (overrun || at > size) {
                logOverrun();
                return;
            }
        }
    }
};

} // namespace

void decodeBitmap(LRHCBytes data, int32_t width, int32_t height, LRHCPlane &plane)
{
    plane = LRHCPlane();
    // The plane was emptied first, so a refused size leaves it empty. The product is taken in 64
    // bits because two large 32-bit sides could overflow.
    if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > LR_MAX_IMAGE_PIXELS)
        return;
    plane.width = width;
    plane.height = height;
    // Rows are padded to 32 bits: a width of 33 takes 8 bytes.
    plane.rowBytes = uint32_t((width + 31) / 32 * 4);
    plane.bits.assign(size_t(plane.rowBytes) * size_t(height + kSpareRows), 0);
    Decoder decoder(data, plane);
    decoder.run();
    plane.bits.resize(size_t(plane.rowBytes) * size_t(height));
}

void LRHCStackReader::readBitmap(LRHCBytes block)
{
    auto bitmap = std::make_unique<LRHCBitmap>();
    bitmap->id = block.u32(8);
    seeId(bitmap->id);
    size_t shift = version == 1 ? kVersion1Shift : 0;
    // A rectangle's left is rounded down to a multiple of 32 and its width
    // up to one.
    auto rectAt = [&](size_t offset, int32_t &left, int32_t &top, int32_t &width, int32_t &height) {
        top = block.s16(offset);
        int32_t rawLeft = block.s16(offset + 2);
        int32_t bottom = block.s16(offset + 4), right = block.s16(offset + 6);
        // Rounds towards minus infinity, which plain division would not do: 40 gives 32, and -5
        // gives -32.
        left = rawLeft >= 0 ? rawLeft / 32 * 32 : -((-rawLeft + 31) / 32 * 32);
        // Measured from the rounded left, so the right edge stays covered: left -32 and right 40
        // make 72, rounded up to 96. Reversed edges give 0.
        width = right - left > 0 ? (right - left + 31) / 32 * 32 : 0;
        height = bottom - top > 0 ? bottom - top : 0;
    };
    int32_t maskWidth, maskHeight, imageWidth, imageHeight;
    rectAt(BMAP_MASK_RECT - shift, bitmap->maskLeft, bitmap->maskTop, maskWidth, maskHeight);
    rectAt(BMAP_IMAGE_RECT - shift, bitmap->imageLeft, bitmap->imageTop, imageWidth, imageHeight);
    uint32_t maskSize = block.u32(BMAP_MASK_SIZE - shift);
    size_t dataStart = BMAP_DATA - shift;
    // A mask length that does not fit is cut to the bytes left, which leaves no data for the
    // image.
    if (!block.has(dataStart, maskSize))
        maskSize = uint32_t(block.size > dataStart ? block.size - dataStart : 0);
    // The pictures of one stack together hold a bounded number of pixels;
    // those past it are left out, as a picture too large is.
    uint64_t pixels = (maskSize != 0 ? uint64_t(maskWidth) * uint64_t(maskHeight) : 0) +
                      uint64_t(imageWidth) * uint64_t(imageHeight);
    // The bitmap is still listed, with both planes empty, and toImage later returns null for it.
    // Its pixels are not added to the total, so a smaller picture after it may still fit.
    if (picturePixels + pixels > LR_MAX_STACK_PICTURE_PIXELS) {
        char line[64];
        snprintf(line, sizeof line, "Not converting BMAP id %5u \"\"", unsigned(bitmap->id));
        log(line);
        bitmaps.push_back(std::move(bitmap));
        return;
    }
    picturePixels += pixels;
    // The mask is decoded before the image because both use gPattern, and a pattern byte set by
    // the mask is still there for the image. Its data ends at maskSize, so it can't read into the
    // image's.
    if (maskSize != 0)
        decodeBitmap(LRHCBytes(block.data + dataStart, maskSize),
                     maskWidth, maskHeight, bitmap->mask);
    if (imageWidth != 0 && imageHeight != 0)
        decodeBitmap(block.from(dataStart + maskSize), imageWidth, imageHeight, bitmap->image);
    bitmaps.push_back(std::move(bitmap));
}
