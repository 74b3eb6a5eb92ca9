// The picture files written as C source: X bitmaps (XBM, "#define" lines
// and an array of bytes) and X pixmaps (XPM, "/* XPM */" and an array of
// quoted strings). Both are read from bytes in memory line by line; every
// number and count is checked against what the file holds.
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/LRBase64.h"
#include "display/LRDisplay.h"
#include "images/LRImageCodecs.h"

namespace {

// The lines of a file, one at a time, without their line ends.
struct LineReader {
    // Borrowed, not copied: the lines handed out point into these bytes, so the bytes must outlive
    // every view taken from them.
    const uint8_t *bytes;
    size_t length;
    size_t at = 0;

    // An empty line comes back as an empty view with true; false means the bytes are used up. A
    // last line without a line feed still counts, and a final line feed adds no empty line after
    // it.
    bool next(std::string_view &line)
    {
        if (at >= length)
            return false;
        const char *start = reinterpret_cast<const char *>(bytes + at);
        const void *feed = memchr(start, '\n', length - at);
        size_t n = feed != nullptr ? size_t(static_cast<const char *>(feed) - start) : length - at;
        at += n + (feed != nullptr ? 1 : 0);
        line = std::string_view(start, n);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Takes an optional minus sign and decimal digits, nothing else, so "12,", "+3" and "-" are
// refused. On failure value keeps what it held.
bool parseInt(std::string_view text, long &value)
{
    size_t i = 0;
    bool negative = !text.empty() && text[0] == '-';
    i = negative ? 1 : 0;
    if (i >= text.size())
        return false;
    long v = 0;
    for (; i < text.size(); i++) {
        // The limit is tested before a digit is added, so the largest number accepted is 10000009
        // (1000000 followed by a 9), which fits a 32-bit long.
        if (text[i] < '0' || text[i] > '9' || v > 1000000)
            return false;
        v = v * 10 + (text[i] - '0');
    }
    value = negative ? -v : v;
    return true;
}

// The last position of a blank (space or tab) in the text before end.
size_t lastBlankBefore(std::string_view text, size_t end)
{
    // Comparing before the decrement lets the unsigned index reach 0 and stop there instead of
    // wrapping.
    for (size_t i = end; i-- > 0;)
        if (isBlank(text[i]))
            return i;
    return std::string_view::npos;
}

} // namespace

// Reads header lines until one has "bit" after its last underscore, then collects the row bytes
// and expands them to black and white pixels. The name and hot spot are stored while the header is
// read, so they may have changed even when the result is false.
bool decodeXBM(const uint8_t *bytes, size_t length, LRDecodedImage &out, std::string &name, int16_t &hotX,
               int16_t &hotY)
{
    out = LRDecodedImage();
    LineReader lines{bytes, length};
    std::string_view line;
    long width = 0, height = 0;
    bool inBits = false;
    while (!inBits && lines.next(line)) {
        if (line.empty())
            continue;
        // Until a width is known, a line that does not start with "#" ends the attempt, so other
        // kinds of file are refused early.
        if (line[0] != '#' && width == 0)
            return false;
        // Names may hold underscores themselves, so the last one separates the key: "#define
        // my_icon_width 16" gives the key "width 16", the number "16" after the last blank and the
        // name "my_icon".
        size_t underscore = line.rfind('_');
        size_t blank = lastBlankBefore(line, line.size());
        if (underscore == std::string_view::npos || blank == std::string_view::npos)
            return false;
        std::string_view key = line.substr(underscore + 1);
        if (key.compare(0, 3, "bit") == 0) {
            inBits = true;
            break;
        }
        long value;
        std::string_view number = line.substr(blank + 1);
        if (!parseInt(number, value))
            return false;
        if (key.compare(0, 5, "width") == 0) {
            width = value;
            // The centre is the default hot spot: width 16 gives 8. A hot spot line further down
            // replaces it; one standing before the size line is overwritten here.
            hotX = int16_t(value / 2);
            // The name lies between the blank before it and the underscore.
            size_t nameStart = lastBlankBefore(line, underscore);
            if (nameStart != std::string_view::npos && nameStart + 1 < underscore)
                name = std::string(line.substr(nameStart + 1, underscore - nameStart - 1));
        } else if (key.compare(0, 6, "height") == 0) {
            height = value;
            hotY = int16_t(value / 2);
        } else if (key.compare(0, 3, "hot") == 0 && value != -1) {
            // In "foo_x_hot" the underscore before the last one is followed by "x"; anything else
            // there sets the vertical position. The test for 0 keeps the subtraction from
            // wrapping.
            size_t previous = line.rfind('_', underscore == 0 ? 0 : underscore - 1);
            bool x = previous != std::string_view::npos && line.substr(previous + 1, 1) == "x";
            (x ? hotX : hotY) = int16_t(value);
        }
    }
    // The signs are tested before the casts, which would turn a negative size into a huge unsigned
    // one.
    if (!inBits || width <= 0 || height <= 0 || !pictureSizeAllowed(uint64_t(width), uint64_t(height)))
        return false;
    // The bytes of the rows, least significant bit first: hexadecimal
    // numbers with or without "0x", one separator between them.
    size_t rowBytes = (size_t(width) + 7) / 8, needed = rowBytes * size_t(height);
    std::vector<uint8_t> bits;
    // Each byte takes at least one character of text, so the file's length caps the reservation
    // whatever size the header claims.
    bits.reserve(std::min(needed, length));
    // Numbers may begin right after the brace; when this line has no brace, reading starts with
    // the next line.
    std::string_view rest = line.substr(line.find('{') == std::string_view::npos ? line.size() : line.find('{') + 1);
    while (bits.size() < needed) {
        size_t i = 0;
        while (i < rest.size() && bits.size() < needed) {
            if (rest[i] == '0' && i + 1 < rest.size() && (rest[i + 1] == 'x' || rest[i + 1] == 'X'))
                i += 2;
            // At most two digits make a byte: "0x3c," gives 60. The comma then yields no digits
            // and is stepped over, without which the loop would stand still.
            int value = 0, digits = 0;
            while (i < rest.size() && hexDigitValue(rest[i]) >= 0 && digits < 2) {
                value = value * 16 + hexDigitValue(rest[i]);
                i++, digits++;
            }
            if (digits != 0)
                bits.push_back(uint8_t(value));
            else
                i++;
        }
        // A file that ends before all rows are filled is refused; numbers beyond the needed count
        // are ignored.
        if (bits.size() < needed && !lines.next(rest))
            return false;
    }
    out.width = uint16_t(width);
    out.height = uint16_t(height);
    out.oneBit = true;
    out.frames.emplace_back();
    std::vector<uint32_t> &pixels = out.frames[0].pixels;
    pixels.assign(size_t(width) * size_t(height), 0xFFFFFF);
    // Each row starts on a whole byte: at width 10 a row has 2 bytes, pixel 9 is bit 1 of the
    // second, and the 6 bits above it are padding that is not read.
    for (size_t y = 0; y < size_t(height); y++)
        for (size_t x = 0; x < size_t(width); x++)
            if ((bits[y * rowBytes + x / 8] >> (x % 8)) & 1)
                pixels[y * size_t(width) + x] = 0x000000;
    return true;
}

namespace {

// The colour of an XPM colour value: "#" and six hexadecimal digits, a
// colour name the engine knows, or "None" for a transparent pixel.
bool xpmColor(const std::string &value, uint32_t &rgb, bool &transparent)
{
    transparent = false;
    if (value.size() == 7 && value[0] == '#') {
        rgb = 0;
        for (size_t i = 1; i < 7; i++) {
            int h = hexDigitValue(value[i]);
            if (h < 0)
                return false;
            rgb = rgb << 4 | uint32_t(h);
        }
        return true;
    }
    // The transparent pixel still gets a colour, white; only the flag tells it from a real white
    // one.
    if (value == "None" || value == "none") {
        transparent = true;
        rgb = 0xFFFFFF;
        return true;
    }
    LRColor color;
    if (!LRDisplay::parseColorName(LRStringRef(value.data(), uint32_t(value.size())), color))
        return false;
    // The named colour has 16 bits a channel, of which the high byte is kept: 0xFFFF becomes 0xFF.
    rgb = uint32_t(color.red >> 8) << 16 | uint32_t(color.green >> 8) << 8 | uint32_t(color.blue >> 8);
    return true;
}

// The rank of a colour key ("s" lowest, "c" highest), or -1.
int keyRank(std::string_view word)
{
    // The position in this table is the rank, so reordering it changes which colour of a line
    // xpmColorLine prefers.
    static const char *const keys[] = {"s", "m", "g4", "g", "c"};
    for (int i = 0; i < 5; i++)
        if (word == keys[i])
            return i;
    return -1;
}

struct XPMColor {
    uint32_t rgb = 0;
    bool transparent = false;
};

// One colour line: its code and colour.
bool xpmColorLine(std::string_view line, uint32_t perPixel, uint64_t &code, XPMColor &color)
{
    // The code is cut out by position, not as a word, because its characters may be blanks.
    size_t quote = line.find('"');
    if (quote == std::string_view::npos || quote + 1 + perPixel > line.size())
        return false;
    // The characters are packed into one number, first one highest: "ab" becomes 0x6162. decodeXPM
    // packs the pixel codes the same way, and the two must agree for the lookup to work.
    code = 0;
    for (uint32_t i = 0; i < perPixel; i++)
        code = code << 8 | uint8_t(line[quote + 1 + i]);
    std::string_view rest = line.substr(quote + 1 + perPixel);
    rest = rest.substr(0, rest.find('"'));
    int taken = -1, current = -1;
    std::string value, best;
    size_t i = 0;
    // Closes the key being read: its value is kept if it outranks the one kept so far. Rank 0,
    // "s", is passed over because its value is a symbolic name, not a colour.
    auto finish = [&]() {
        if (current > taken && current != 0) {
            taken = current;
            best = value;
        }
    };
    while (i < rest.size()) {
        while (i < rest.size() && isBlank(rest[i]))
            i++;
        size_t start = i;
        while (i < rest.size() && !isBlank(rest[i]))
            i++;
        if (start == i)
            break;
        std::string_view word = rest.substr(start, i - start);
        int rank = keyRank(word);
        // A key word directly after a key is that key's value: in "s g c blue" the "g" belongs to
        // "s", and "c" then starts a new key.
        if (rank >= 0 && (current < 0 || !value.empty())) {
            finish();
            current = rank;
            value.clear();
        } else if (current < 0) {
            return false; // a word before any key
        } else {
            // Colour names may have several words, which are joined by one space, as in "light
            // blue".
            if (!value.empty())
                value += ' ';
            value += word;
        }
    }
    finish();
    // Only the winning value is turned into a colour, so an unknown name under a lower key does no
    // harm. A line with nothing but "s" is refused.
    return taken > 0 && xpmColor(best, color.rgb, color.transparent);
}

} // namespace

// Goes through the file in its fixed order: the two opening lines, the size string, the colour
// lines, then the pixel strings, whose codes are looked up in the colour table. On failure out is
// left empty.
bool decodeXPM(const uint8_t *bytes, size_t length, LRDecodedImage &out)
{
    out = LRDecodedImage();
    LineReader lines{bytes, length};
    std::string_view line;
    if (!lines.next(line) || line.compare(0, 9, "/* XPM */") != 0)
        return false;
    if (!lines.next(line) || line.compare(0, 11, "static char") != 0)
        return false;
    // A comment may follow.
    if (!lines.next(line))
        return false;
    if (line.compare(0, 2, "/*") == 0) {
        while (line.find("*/") == std::string_view::npos)
            if (!lines.next(line))
                return false;
        if (!lines.next(line))
            return false;
    }
    unsigned width = 0, height = 0, colorCount = 0, perPixel = 0;
    // Copied because sscanf needs a terminating zero, which a view into the file does not have.
    std::string header(line);
    size_t quote = header.find('"');
    if (quote == std::string::npos ||
        sscanf(header.c_str() + quote, "\"%u %u %u %u\",", &width, &height, &colorCount, &perPixel) != 4)
        return false;
    // More than 8 characters a pixel would not fit the 64-bit code.
    if (perPixel == 0 || perPixel > 8 || colorCount == 0 || !pictureSizeAllowed(width, height))
        return false;
    // Codes are looked up in the order of the colour lines: the first line
    // of a code wins.
    std::unordered_map<uint64_t, XPMColor> colors;
    // Comment lines are skipped without being counted, which is why k advances only at the end of
    // the body.
    for (unsigned k = 0; k < colorCount;) {
        if (!lines.next(line))
            return false;
        if (line.compare(0, 2, "/*") == 0)
            continue;
        uint64_t code;
        XPMColor color;
        if (!xpmColorLine(line, perPixel, code, color))
            return false;
        colors.emplace(code, color);
        k++;
    }
    out.width = uint16_t(width);
    out.height = uint16_t(height);
    out.frames.emplace_back();
    LRDecodedFrame &frame = out.frames[0];
    size_t count = size_t(width) * height, at = 0;
    // Zero is black and 0xFF opaque, which is what a code without a colour line keeps.
    frame.pixels.assign(count, 0);
    std::vector<uint8_t> alpha(count, 0xFF);
    bool anyTransparent = false;
    if (!lines.next(line))
        return false;
    if (line.compare(0, 2, "/*") == 0 && !lines.next(line))
        return false;
    // The position runs on across strings, so a string shorter than the width is continued by the
    // next one. Characters too few for a whole code at the end of a string are dropped.
    while (at < count) {
        size_t open = line.find('"');
        if (open == std::string_view::npos) {
            out = LRDecodedImage();
            return false;
        }
        std::string_view codes = line.substr(open + 1);
        codes = codes.substr(0, codes.find('"'));
        for (size_t i = 0; i + perPixel <= codes.size() && at < count; i += perPixel, at++) {
            uint64_t code = 0;
            for (unsigned c = 0; c < perPixel; c++)
                code = code << 8 | uint8_t(codes[i + c]);
            auto found = colors.find(code);
            // A code without a colour line is black.
            if (found == colors.end())
                continue;
            frame.pixels[at] = found->second.rgb;
            if (found->second.transparent) {
                alpha[at] = 0;
                anyTransparent = true;
            }
        }
        // Another line is fetched only while pixels are missing, so whatever follows the last one
        // is not looked at.
        if (at < count && !lines.next(line)) {
            out = LRDecodedImage();
            return false;
        }
    }
    // The alpha plane is handed over only when some pixel used a transparent colour; defining one
    // is not enough.
    if (anyTransparent)
        frame.alpha = std::move(alpha);
    return true;
}
