// The importer of HyperCard stacks: reads a HyperCard data fork (a plain
// file, MacBinary or BinHex 4.0) block by block, with the icons, cursors
// and sounds of its resource fork, and builds a stack of the engine from
// what it read. Every size, count and offset taken from the file is
// checked against the block or fork it lies in. What the import notices is
// written to the log scripts read as hcImportStat.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct LRStream;
class LRAudioClip;
class LRButton;
class LRCard;
class LRControl;
class LRField;
class LRGroup;
class LRImage;
class LRStack;

// Bounded big-endian reads over a block: a read past the end gives 0 (and
// has() tells whether a range lies inside).
struct LRHCBytes {
    const uint8_t *data = nullptr;
    size_t size = 0;

    LRHCBytes() = default;
    LRHCBytes(const uint8_t *bytes, size_t length) : data(bytes), size(length) {}
    explicit LRHCBytes(std::string_view bytes)
        : data(reinterpret_cast<const uint8_t *>(bytes.data())), size(bytes.size()) {}

    bool has(size_t offset, size_t length) const { return offset <= size && length <= size - offset; }
    uint8_t u8(size_t offset) const { return has(offset, 1) ? data[offset] : 0; }
    uint16_t u16(size_t offset) const;
    uint32_t u32(size_t offset) const;
    int16_t s16(size_t offset) const { return int16_t(u16(offset)); }
    // The bytes from the offset up to a zero byte (or the block's end);
    // end gets the offset just past the zero byte.
    std::string cstring(size_t offset, size_t &end) const;
    LRHCBytes from(size_t offset) const
    {
        return offset <= size ? LRHCBytes(data + offset, size - offset) : LRHCBytes();
    }
};

// The kinds of part record.
enum : uint8_t {
    HC_PART_BUTTON = 1,
    HC_PART_FIELD = 2,
};

// The text of a part, card or background, with the card it belongs to (0:
// a background's own contents) and its style runs.
struct LRHCPartContents {
    uint32_t cardId = 0;
    bool cardPart = false;
    uint16_t partId = 0;
    std::vector<std::pair<uint16_t, uint16_t>> styleRuns; // text offset, style id
    std::string text;
};

// One part record: a button or a field.
struct LRHCPart {
    std::string name, script;
    int16_t left = 0, top = 0, width = 0, height = 0;
    uint16_t partId = 0;
    uint16_t flags = 0;    // byte 5 high, byte 14 low
    uint8_t style = 0;
    uint16_t titleWidth = 0; // buttons; the same word of fields
    uint16_t icon = 0;       // buttons; the same word of fields
    uint16_t fontId = 0, textSize = 0, rawTextStyle = 0, textStyle = 0;
    uint8_t textAlign = 0;
    uint16_t lineHeight = 0; // fields
    std::vector<LRHCPartContents *> contents; // not owned: the card's records

    LRButton *toButton(class LRHCStackReader &reader, LRStack *stack);
    LRField *toField(class LRHCStackReader &reader, LRStack *stack);
};
struct LRHCButton : LRHCPart {};
struct LRHCField : LRHCPart {};

// A CARD or BKGD block.
struct LRHCCard {
    uint32_t id = 0, bitmapId = 0, backgroundId = 0;
    uint8_t flags = 0;
    std::vector<uint8_t> partTypes; // 1 button, 2 field, in layer order
    std::vector<std::unique_ptr<LRHCButton>> buttons;
    std::vector<std::unique_ptr<LRHCField>> fields;
    std::vector<std::unique_ptr<LRHCPartContents>> contents;
    std::string name, script;

    LRCard *toCard(class LRHCStackReader &reader, LRStack *stack);
    // Converts the parts in their order, each owned by the stack.
    std::vector<LRControl *> convertParts(class LRHCStackReader &reader, LRStack *stack);
    // The part of that id (buttons or fields), or none.
    LRHCPart *findPart(uint16_t partId, bool fieldFirst);
};
struct LRHCBackground : LRHCCard {
    LRGroup *toGroup(class LRHCStackReader &reader, LRStack *stack);
};

// A 1-bit plane, most significant bit first, rows of rowBytes.
struct LRHCPlane {
    int32_t width = 0, height = 0;
    uint32_t rowBytes = 0;
    std::vector<uint8_t> bits;

    bool empty() const { return bits.empty(); }
    bool pixel(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height &&
               (bits[size_t(y) * rowBytes + size_t(x) / 8] & (0x80 >> (x % 8))) != 0;
    }
};

// A picture (BMAP block), an icon or a cursor: 1-bit planes placed at
// their rectangles.
struct LRHCBitmap {
    uint32_t id = 0;
    int32_t imageLeft = 0, imageTop = 0;
    int32_t maskLeft = 0, maskTop = 0;
    LRHCPlane image, mask;
    bool shown = true;
    std::string name;
    int16_t hotX = 0, hotY = 0;

    LRImage *toImage(LRStack *stack);
};

// A 'snd ' resource: signed 8-bit samples at a rate.
struct LRHCSound {
    std::string name;
    std::string samples;
    uint32_t sampleCount = 0;
    uint16_t sampleRate = 0;
    int16_t resourceId = 0;

    LRAudioClip *toAudioClip();
};

class LRHCStackReader {
public:
    explicit LRHCStackReader(std::string path) : fileName(std::move(path)) {}

    // The whole import: 0 with the new stack, or 2 (no stack made).
    static int importStack(const std::string &path, LRStream *stream, LRStack *&stack);
    // Whether the data begins like a HyperCard stack in one of the three
    // containers.
    static bool looksLikeHCStack(std::string_view head);

    // The containers, the blocks and the resources: 0 or 2.
    int read(std::string_view file);
    // Builds the stack from what was read.
    LRStack *build();

    // Opens the status stack over the default stack when the log has more
    // than its first line and error dialogs are not locked.
    static void showStatus();
    // The log, hcImportStat: a line is appended.
    static void log(const std::string &line);

    // Lookups of the conversion: the name of a font id (empty: none), and
    // the font name, size (0xFFFF: none) and style (plain) of a style id.
    std::string fontName(uint16_t fontId) const;
    void styleOf(uint16_t styleId, std::string &font, uint16_t &size, uint16_t &style) const;
    uint32_t nextId() { return ++lastId; }
    // The icon an imported button shows for a HyperCard icon id (0 none).
    uint32_t mapHCIcon(uint16_t hcIcon) const;
    // Takes the picture of that id out of the pictures read; none when
    // there is none.
    std::unique_ptr<LRHCBitmap> takeBitmap(uint32_t bitmapId);
    uint8_t getVersion() const { return version; }
    LRHCBackground *findBackground(uint32_t backgroundId) const;
    // Whether the card picture of that id is shown.
    void showCardPicture(uint32_t bitmapId, bool shown);

    uint16_t cardWidth = 512, cardHeight = 342;
    std::string fileName;
    std::string stackScript;

private:
    struct Font {
        uint16_t id;
        std::string name;
    };
    struct Style {
        uint16_t id, fontId, size, textStyle;
    };

    int readContainer(std::string_view file, std::string &dataFork, std::string &resourceFork,
                      bool &binHex, bool &hasFork);
    int readBlocks(LRHCBytes data, bool binHex);
    int readBlock(LRHCBytes block, uint32_t type, bool binHex);
    int readStack(LRHCBytes block);
    void readFonts(LRHCBytes block);
    void readStyles(LRHCBytes block);
    void readCard(LRHCBytes block, bool background);
    void readPart(LRHCBytes part, LRHCCard &card);
    void readContents(LRHCBytes block, size_t offset, uint16_t count, LRHCCard &card, bool background);
    void readBitmap(LRHCBytes block);
    void readResources(std::string_view fork);
    void readIcon(const std::string &data, int16_t id, const std::string &name);
    void readCursor(const std::string &data, int16_t id, const std::string &name);
    void readSound(const std::string &data, int16_t id, const std::string &name);
    void seeId(uint32_t id)
    {
        if (id > lastId)
            lastId = id;
    }
    // The card ids in page order with their marks.
    void readPages(std::vector<std::pair<uint32_t, bool>> &order) const;

    uint8_t version = 2;
    uint32_t lastId = 0;
    uint64_t picturePixels = 0; // of all the pictures decoded so far
    uint16_t pageEntrySize = 0;
    std::vector<Font> fonts;
    std::vector<Style> styles;
    std::vector<std::string> pages;
    std::vector<std::unique_ptr<LRHCBackground>> backgrounds;
    std::vector<std::unique_ptr<LRHCCard>> cards;
    std::vector<std::unique_ptr<LRHCBitmap>> bitmaps;
    std::vector<std::unique_ptr<LRHCBitmap>> icons;
    std::vector<std::unique_ptr<LRHCBitmap>> cursors;
    std::vector<std::unique_ptr<LRHCSound>> sounds;
    int32_t iconX = 0, iconY = 0, cursorX = 0, cursorY = 0;
};

// HyperCard's text style word in the engine's form.
uint16_t convertHCStyle(uint16_t hcStyle);
// A HyperCard script in the engine's form: line feeds, and the characters
// of HyperCard's operators spelt out.
std::string convertHCScript(std::string_view text);
// Decodes a BMAP picture into a 1-bit plane of the size (left empty when
// the size is refused); the decoding notes go to the log.
void decodeBitmap(LRHCBytes data, int32_t width, int32_t height, LRHCPlane &plane);
// The picture's planes over the rectangle (in the planes' coordinates) as
// a PNG file of three colours: clear, black, and white where only the mask
// is set. False when it cannot be written.
bool encodeHCPicture(const LRHCBitmap &picture, int32_t left, int32_t top, int32_t width,
                     int32_t height, std::string &out);
// Expands BinHex 4.0 text from its opening colon into bytes.
std::string decodeBinHex(std::string_view text);
