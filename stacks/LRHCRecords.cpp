// Reading the CARD and BKGD blocks of a HyperCard stack: their part
// records and part contents, and the text conversions of their scripts and
// styles.
#include <cstdio>

#include "stacks/LRHCStackReader.h"

namespace {

// Offsets of a CARD or BKGD block, for format version 2; version 1 has
// everything from the bitmap id on four bytes earlier (the flags byte two).
struct CardLayout {
    // Each field is a byte offset from the start of the block, its size and type header included,
    // so readCard can handle four layouts with one body of code.
    size_t bitmapId, flags, backgroundId, partCount, contentsCount, parts;
};
constexpr CardLayout kCardV2 = {16, 20, 36, 40, 48, 54};
constexpr CardLayout kCardV1 = {12, 18, 32, 36, 44, 50};
// A background stores no background id, so what follows the flags sits four bytes earlier than in
// a card, for example the part count at 36 instead of 40. The 0 is a filler: readCard does not
// read that field for a background.
constexpr CardLayout kBackgroundV2 = {16, 20, 0, 36, 44, 50};
constexpr CardLayout kBackgroundV1 = {12, 18, 0, 32, 40, 46};

// Offsets of a part record.
enum : size_t {
    PART_ID = 2,
    PART_TYPE = 4,
    PART_FLAGS_HIGH = 5,
    PART_TOP = 6,
    PART_LEFT = 8,
    PART_BOTTOM = 10,
    PART_RIGHT = 12,
    PART_FLAGS_LOW = 14,
    PART_STYLE = 15,
    PART_TITLE_WIDTH = 16,
    PART_ICON = 18,
    PART_TEXT_ALIGN = 21,
    PART_FONT = 22,
    PART_TEXT_SIZE = 24,
    PART_TEXT_STYLE = 26,
    PART_LINE_HEIGHT = 28,
    PART_NAME = 30,
};

constexpr uint16_t kCardPartBit = 0x8000;
constexpr uint8_t kStyleTableBit = 0x80;

// Carriage returns become line feeds.
std::string toLineFeeds(std::string text)
{
    for (char &c : text)
        if (c == '\r')
            c = '\n';
    return text;
}

} // namespace

// Starts from 0x55, or 0x57 for bold, then adds one bit for each further attribute: 0x300, bold
// and italic, gives 0x57 | 0x100 = 0x157. Input bits not tested here are dropped.
uint16_t convertHCStyle(uint16_t hcStyle)
{
    constexpr uint16_t kNone = 0xFFFF, kBold = 0x100, kItalic = 0x200, kUnderline = 0x400,
                       kGroup = 0x8000;
    constexpr uint16_t kBoldWeight = 0x57;
    // This test must come first: 0xFFFF means no style set, yet it has all its bits on and would
    // otherwise turn on every attribute below.
    if (hcStyle == kNone)
        return 0x55;
    uint16_t style = (hcStyle & kBold) ? kBoldWeight : 0x55;
    if (hcStyle & kItalic)
        style |= 0x100;
    if (hcStyle & kUnderline)
        style |= 0x1000;
    if (hcStyle & kGroup)
        style |= 0x4000;
    return style;
}

// Works on Mac Roman bytes: the single characters for not equal, less or equal and greater or
// equal become two-character operators, and the line continuation sign becomes a backslash. Other
// bytes pass through unchanged, so the result can be longer than the input.
std::string convertHCScript(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The cast matters where char is signed: 0xAD would be negative there and match no case.
        switch (uint8_t(c)) {
        case '\r':
            out.push_back('\n');
            break;
        case 0xAD:
            out += "<>";
            break;
        case 0xB2:
            out += "<=";
            break;
        case 0xB3:
            out += ">=";
            break;
        case 0xC2:
            out.push_back('\\');
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// Reads the fixed fields, then the parts, contents, name and script in that order, since each
// begins where the one before ended. The version must already be set by readStack, as it picks the
// offsets.
void LRHCStackReader::readCard(LRHCBytes block, bool background)
{
    const CardLayout &at = background ? (version == 1 ? kBackgroundV1 : kBackgroundV2)
                                      : (version == 1 ? kCardV1 : kCardV2);
    std::unique_ptr<LRHCCard> card = background ? std::make_unique<LRHCBackground>()
                                                : std::make_unique<LRHCCard>();
    card->id = block.u32(8);
    seeId(card->id);
    card->bitmapId = block.u32(at.bitmapId);
    card->flags = block.u8(at.flags);
    if (!background)
        card->backgroundId = block.u32(at.backgroundId);
    uint16_t partCount = block.u16(at.partCount);
    uint16_t contentsCount = block.u16(at.contentsCount);
    size_t offset = at.parts;
    for (uint16_t i = 0; i < partCount && block.has(offset, PART_TYPE + 1); i++) {
        uint16_t size = block.u16(offset);
        // A part must at least reach its type byte, which the code below reads to choose what to
        // do with it.
        if (size <= PART_TYPE)
            break;
        bool cut = !block.has(offset, size);
        if (cut) {
            // The part runs past its block: what the block holds of it is
            // read, and it ends the parts.
            char line[80];
            snprintf(line, sizeof line, "Error: object size %u runs past the end of block id %u",
                     unsigned(size), unsigned(card->id));
            log(line);
            // With 20 bytes left and a claimed size of 40, the part shrinks to 20. The value fits
            // 16 bits because it is smaller than the size it replaces.
            size = uint16_t(block.size - offset);
        }
        LRHCBytes part(block.data + offset, size);
        uint8_t type = part.u8(PART_TYPE);
        if (type == HC_PART_BUTTON || type == HC_PART_FIELD) {
            readPart(part, *card);
        } else {
            char line[48];
            snprintf(line, sizeof line, background ? "Error: bad object type %x" : "Error: Unknown object type %x",
                     unsigned(type));
            log(line);
        }
        offset += size;
        if (cut)
            break;
    }
    readContents(block, offset, contentsCount, *card, background);
    // The cast is valid because the same flag made the object an LRHCBackground above; release
    // hands its ownership to the list.
    if (background)
        backgrounds.emplace_back(static_cast<LRHCBackground *>(card.release()));
    else
        cards.push_back(std::move(card));
}

void LRHCStackReader::readPart(LRHCBytes part, LRHCCard &card)
{
    bool field = part.u8(PART_TYPE) == HC_PART_FIELD;
    std::unique_ptr<LRHCPart> record;
    if (field)
        record = std::make_unique<LRHCField>();
    else
        record = std::make_unique<LRHCButton>();
    LRHCPart &p = *record;
    p.partId = part.u16(PART_ID);
    p.flags = uint16_t(part.u8(PART_FLAGS_HIGH) << 8 | part.u8(PART_FLAGS_LOW));
    int16_t top = part.s16(PART_TOP), left = part.s16(PART_LEFT);
    int16_t bottom = part.s16(PART_BOTTOM), right = part.s16(PART_RIGHT);
    p.left = left;
    p.top = top;
    p.width = int16_t(right - left + 1);
    p.height = int16_t(bottom - top + 1);
    p.style = part.u8(PART_STYLE);
    p.titleWidth = part.u16(PART_TITLE_WIDTH);
    p.icon = part.u16(PART_ICON);
    p.textAlign = part.u8(PART_TEXT_ALIGN);
    p.fontId = part.u16(PART_FONT);
    p.textSize = part.u16(PART_TEXT_SIZE);
    p.rawTextStyle = part.u16(PART_TEXT_STYLE);
    p.textStyle = convertHCStyle(p.rawTextStyle);
    p.lineHeight = part.u16(PART_LINE_HEIGHT);
    size_t end;
    p.name = part.cstring(PART_NAME, end);
    // One more byte lies between the name's zero and the script: the name OK fills 30 and 31, its
    // zero is at 32, end is 33 and the script starts at 34. A name without a zero leaves end at
    // the part's size, and the script is empty.
    p.script = convertHCScript(part.cstring(end + 1, end));
    // Keeps the order of the parts in the block, which the separate field and button lists would
    // lose.
    card.partTypes.push_back(field ? HC_PART_FIELD : HC_PART_BUTTON);
    if (field)
        card.fields.emplace_back(static_cast<LRHCField *>(record.release()));
    else
        card.buttons.emplace_back(static_cast<LRHCButton *>(record.release()));
}

void LRHCStackReader::readContents(LRHCBytes block, size_t offset, uint16_t count, LRHCCard &card,
                                   bool background)
{
    for (uint16_t i = 0; i < count && block.has(offset, 2); i++) {
        auto contents = std::make_unique<LRHCPartContents>();
        uint16_t id = block.u16(offset);
        contents->cardPart = (id & kCardPartBit) != 0;
        // A card part's id is stored negated: 0xFFFD is -3 as a signed number and so means part 3.
        contents->partId = contents->cardPart ? uint16_t(-int16_t(id)) : id;
        contents->cardId = background ? 0 : card.id;
        size_t end;
        if (version == 1) {
            contents->text = toLineFeeds(block.cstring(offset + 2, end));
            offset = end;
        } else {
            uint16_t length = block.u16(offset + 2);
            if (!block.has(offset + 4, length))
                break;
            LRHCBytes body(block.data + offset + 4, length);
            if (length > 0 && (body.u8(0) & kStyleTableBit)) {
                // The table size counts its own two bytes: 0x800A means 10, which gives runs at 2
                // and 6 and text from 10.
                uint16_t tableSize = uint16_t(body.u16(0) & ~(kStyleTableBit << 8));
                if (tableSize < 2 || tableSize > length)
                    tableSize = length; // a table past the contents holds all of them
                for (size_t at = 2; at + 4 <= tableSize; at += 4)
                    contents->styleRuns.emplace_back(body.u16(at), body.u16(at + 2));
                contents->text.assign(reinterpret_cast<const char *>(body.data) + tableSize,
                                      length - tableSize);
            } else if (length > 0) {
                // Without a style table one byte still precedes the text and is skipped.
                contents->text.assign(reinterpret_cast<const char *>(body.data) + 1, length - 1);
            }
            // The text may end in a zero byte of its own.
            if (!contents->text.empty() && contents->text.back() == '\0')
                contents->text.pop_back();
            contents->text = toLineFeeds(std::move(contents->text));
            // Records are padded to an even length: 7 bytes of contents move the offset by 4 + 8 =
            // 12.
            offset += 4 + ((size_t(length) + 1) & ~size_t(1));
        }
        card.contents.push_back(std::move(contents));
    }
    size_t end;
    card.name = block.cstring(offset, end);
    // Here the script follows the name's zero directly, without the extra byte a part has.
    card.script = convertHCScript(block.cstring(end, end));
}

// Goes through the two lists in two passes, so fieldFirst decides which part wins when a field and
// a button share the id. The card keeps ownership of the result; null means no match.
LRHCPart *LRHCCard::findPart(uint16_t partId, bool fieldFirst)
{
    for (int pass = 0; pass < 2; pass++) {
        bool fieldsNow = (pass == 0) == fieldFirst;
        if (fieldsNow) {
            for (auto &field : fields)
                if (field->partId == partId)
                    return field.get();
        } else {
            for (auto &button : buttons)
                if (button->partId == partId)
                    return button.get();
        }
    }
    return nullptr;
}
