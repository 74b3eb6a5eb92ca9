// Reading a HyperCard stack: the three containers, the block walk and the
// stack-wide blocks (STAK, LIST, PAGE, FTBL, STBL).
#include "stacks/LRHCStackReader.h"

#include <cstdio>
#include <cstring>

#include "core/LRGlobals.h"
#include "objects/LRGlobalProperties.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"

namespace {

// Turns the bytes of a HyperCard stack into an LRStack. importStack reads the stream and runs
// read, which takes the data and resource forks out of a plain, MacBinary or BinHex container,
// walks the blocks of the data fork and then reads the resources; build makes the stack from what
// the reader has gathered. The version found in the STAK block decides the offsets used for later
// blocks, so that block has to come before them. Methods that can fail return 2, which ends the
// import, and problems that do not end it are written to the import log.
constexpr size_t kHeadSize = 2048;          // read before anything is decided
constexpr size_t kMacBinaryHeader = 128;
constexpr size_t kBinHexSearch = 255;       // where "BinHex" must appear
constexpr uint32_t kStreamMarkerType = 0xFFFF5354; // a 512-byte block in a stream
constexpr uint32_t kStreamMarkerSize = 512;
constexpr size_t kBlockHeader = 8;

// Packs the characters with the first in the highest byte, the same order in which u32 reads them,
// so types compare as plain numbers and serve as case labels. The array of five is four characters
// and the closing zero.
constexpr uint32_t fourCC(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}

// The block types, by their four characters.
enum : uint32_t {
    HC_STAK = fourCC("STAK"),
    HC_MAST = fourCC("MAST"),
    HC_LIST = fourCC("LIST"),
    HC_PAGE = fourCC("PAGE"),
    HC_BKGD = fourCC("BKGD"),
    HC_CARD = fourCC("CARD"),
    HC_BMAP = fourCC("BMAP"),
    HC_FREE = fourCC("FREE"),
    HC_STBL = fourCC("STBL"),
    HC_FTBL = fourCC("FTBL"),
    HC_PRNT = fourCC("PRNT"),
    HC_PRST = fourCC("PRST"),
    HC_PRFT = fourCC("PRFT"),
    HC_TAIL = fourCC("TAIL"),
};

// Offsets of the STAK block.
enum : size_t {
    // These offsets count from the start of the block, its 8-byte size and type header included.
    STAK_VERSION = 108,
    STAK_HEIGHT = 440,
    STAK_WIDTH = 442,
    STAK_SCRIPT = 1536,
};

// Offsets of the MacBinary header.
enum : size_t {
    MB_NAME = 2,
    MB_TYPE = 65,
    MB_ZERO_1 = 74,
    MB_ZERO_2 = 82,
    MB_DATA_LENGTH = 83,
    MB_RESOURCE_LENGTH = 87,
};

constexpr uint8_t kMaxVersion = 2;
constexpr uint32_t kBlockSizeMask = 0x3FFFFFFF;
constexpr uint16_t kVersion1Width = 512, kVersion1Height = 342;

bool isStakAt(LRHCBytes bytes, size_t offset)
{
    return bytes.u32(offset) == HC_STAK && bytes.has(offset, 4);
}

// MacBinary keeps these three bytes zero, but other files can have them zero too. Callers
// therefore look for a plain stack first and check the file type in the header afterwards.
bool isMacBinary(LRHCBytes head)
{
    return head.has(0, kMacBinaryHeader) && head.u8(0) == 0 && head.u8(MB_ZERO_1) == 0 &&
           head.u8(MB_ZERO_2) == 0;
}

// The offset of the colon that opens BinHex data, or npos.
size_t binHexStart(std::string_view head)
{
    if (head.empty() || head[0] == '\0')
        return std::string_view::npos;
    // Only the text before the first zero byte counts, and the colon has to lie within the same
    // 255 bytes as the word. The lower-case copy has the same length, so a position found in it is
    // valid in the original.
    std::string_view search = head.substr(0, std::min(head.size(), kBinHexSearch));
    search = search.substr(0, search.find('\0'));
    std::string lower(search);
    for (char &c : lower)
        c = char(tolower(uint8_t(c)));
    size_t at = lower.find("binhex");
    if (at == std::string::npos)
        return std::string_view::npos;
    return search.find(':', at);
}

} // namespace

// Values are big-endian. A read outside the data gives 0 instead of failing, so code that must
// tell a stored zero from missing bytes has to ask has first.
uint16_t LRHCBytes::u16(size_t offset) const
{
    return has(offset, 2) ? uint16_t(data[offset] << 8 | data[offset + 1]) : 0;
}

uint32_t LRHCBytes::u32(size_t offset) const
{
    if (!has(offset, 4))
        return 0;
    return uint32_t(data[offset]) << 24 | uint32_t(data[offset + 1]) << 16 |
           uint32_t(data[offset + 2]) << 8 | data[offset + 3];
}

// Sets end to the byte after the closing zero, or to the size when there is none, so calls can be
// chained: on the bytes a, b, 0, c, d the first call gives ab with end 3, the second cd with end
// 5. An offset past the data gives an empty string.
std::string LRHCBytes::cstring(size_t offset, size_t &end) const
{
    if (offset >= size) {
        end = size;
        return std::string();
    }
    const uint8_t *start = data + offset;
    const void *zero = memchr(start, 0, size - offset);
    size_t length = zero != nullptr ? size_t(static_cast<const uint8_t *>(zero) - start) : size - offset;
    end = offset + length + (zero != nullptr ? 1 : 0);
    return std::string(reinterpret_cast<const char *>(start), length);
}

// The line break goes before each line but the first, so a log of a single line has none;
// showStatus relies on this to tell whether anything was reported after the opening line.
void LRHCStackReader::log(const std::string &line)
{
    if (!LRhcimportstat.empty())
        LRhcimportstat.push_back('\n');
    LRhcimportstat += line;
}

bool LRHCStackReader::looksLikeHCStack(std::string_view head)
{
    LRHCBytes bytes(head);
    // A plain stack begins with its STAK block, whose type follows a 4-byte size. This test comes
    // before the MacBinary one because a small size also makes the first byte zero.
    if (isStakAt(bytes, 4))
        return true;
    if (isMacBinary(bytes))
        return bytes.u32(MB_TYPE) == HC_STAK;
    return binHexStart(head) != std::string_view::npos;
}

int LRHCStackReader::importStack(const std::string &path, LRStream *stream, LRStack *&stack)
{
    // Cleared at once so that the caller gets null on each failing path; only a finished build
    // sets it.
    stack = nullptr;
    LRhcimportstat.clear();
    log("Loading stack " + path + "...");
    std::string file;
    if (readToEnd(stream, file) != 0)
        return 2;
    LRHCStackReader reader(path);
    if (reader.read(file) != 0)
        return 2;
    stack = reader.build();
    if (stack == nullptr)
        return 2;
    showStatus();
    return 0;
}

void LRHCStackReader::showStatus()
{
    // The status stack, when one is loaded, shows a log that holds more than
    // its first line, in a modeless window over the default stack.
    constexpr int kModeless = 3;
    if (LRlockerrors != 0 || LRhcimportstat.find('\n') == std::string::npos || LRdefaultstack == nullptr)
        return;
    LRStack *status = LRdefaultstack->findStackByName(LRStringRef("HyperCard Import Status"));
    if (status == nullptr)
        return;
    status->setRect(LRdefaultstack->getRect());
    status->openWindow(kModeless);
}

int LRHCStackReader::read(std::string_view file)
{
    if (file.size() < kHeadSize)
        return 2;
    std::string dataFork, resourceFork;
    bool binHex = false, hasFork = false;
    if (readContainer(file, dataFork, resourceFork, binHex, hasFork) != 0)
        return 2;
    if (readBlocks(LRHCBytes(dataFork), binHex) != 0)
        return 2;
    // Icons and cursors are laid out from the origin, so the positions are reset before any
    // resource is read.
    iconX = iconY = cursorX = cursorY = 0;
    if (hasFork)
        readResources(resourceFork);
    else
        readResources(std::string_view()); // the fork stored beside a plain file
    return 0;
}

int LRHCStackReader::readContainer(std::string_view file, std::string &dataFork,
                                   std::string &resourceFork, bool &binHex, bool &hasFork)
{
    LRHCBytes bytes(file);
    if (isStakAt(bytes, 4)) {
        dataFork.assign(file);
        return 0;
    }
    if (isMacBinary(bytes)) {
        if (bytes.u32(MB_TYPE) != HC_STAK)
            return 2;
        size_t end;
        fileName = bytes.from(MB_NAME).cstring(0, end);
        // The name field runs from byte 2 up to the file type at 65, which leaves room for 63
        // characters.
        if (fileName.size() > 63)
            fileName.resize(63);
        uint32_t dataLength = bytes.u32(MB_DATA_LENGTH);
        uint32_t resourceLength = bytes.u32(MB_RESOURCE_LENGTH);
        if (!bytes.has(kMacBinaryHeader, dataLength))
            return 2;
        dataFork.assign(file.substr(kMacBinaryHeader, dataLength));
        // Each fork is padded to a multiple of 128 bytes: 130 bytes of data take up 256, so the
        // resource fork starts at 128 + 256 = 384.
        size_t forkStart = kMacBinaryHeader + (size_t(dataLength) + 127) / 128 * 128;
        if (resourceLength != 0) {
            if (!bytes.has(forkStart, resourceLength))
                return 2; // a fork shorter than the header says
            resourceFork.assign(file.substr(forkStart, resourceLength));
            hasFork = true;
        }
        return 0;
    }
    size_t colon = binHexStart(file);
    if (colon == std::string_view::npos)
        return 2;
    std::string decoded = decodeBinHex(file.substr(colon + 1));
    LRHCBytes header(decoded);
    uint8_t nameLength = header.u8(0);
    size_t n = nameLength;
    // The header is a length byte, the name, a version byte and fixed fields up to n + 22. With a
    // name of 5 characters the type is at 7, the two fork lengths at 17 and 21, and the data at
    // 27.
    if (!header.has(0, n + 22) || header.u32(n + 2) != HC_STAK)
        return 2;
    fileName.assign(decoded, 1, n);
    uint32_t dataLength = header.u32(n + 12);
    uint32_t resourceLength = header.u32(n + 16);
    size_t dataStart = n + 22;
    if (!header.has(dataStart, dataLength))
        return 2;
    dataFork.assign(decoded, dataStart, dataLength);
    // The extra two bytes are the checksum that follows the data fork.
    size_t forkStart = dataStart + dataLength + 2;
    // Unlike in MacBinary, a resource fork that is cut short does not end the import: hasFork
    // stays false and read turns to the fork stored beside the file.
    if (resourceLength != 0 && header.has(forkStart, resourceLength)) {
        resourceFork.assign(decoded, forkStart, resourceLength);
        hasFork = true;
    }
    binHex = true;
    return 0;
}

int LRHCStackReader::readBlocks(LRHCBytes data, bool binHex)
{
    size_t offset = 0;
    while (data.has(offset, kBlockHeader)) {
        // The two high bits of a block's size are flags, as HyperCard
        // leaves them.
        uint32_t size = data.u32(offset) & kBlockSizeMask;
        uint32_t type = data.u32(offset + 4);
        // The size field of such a marker is ignored and the fixed size used, so the walk steps
        // over it to the next block.
        if (type == kStreamMarkerType && !binHex)
            size = kStreamMarkerSize;
        // A block must hold its header and lie inside the data: a size
        // claiming more than is left ends the import, which never reads
        // past the data.
        if (size < kBlockHeader || !data.has(offset, size))
            return 2;
        LRHCBytes block(data.data + offset, size);
        if (type == HC_TAIL)
            return 0;
        if (readBlock(block, type, binHex) != 0)
            return 2;
        // The size is at least 8 by the test above, so the walk moves forward each time and must
        // end.
        offset += size;
    }
    return 2; // the data ended before its TAIL block
}

int LRHCStackReader::readBlock(LRHCBytes block, uint32_t type, bool binHex)
{
    switch (type) {
    case HC_STAK:
        return readStack(block);
    case HC_MAST:
    case HC_PRST:
    case HC_PRFT:
    case HC_PRNT:
    case HC_FREE:
        return 0;
    case HC_LIST:
        pageEntrySize = block.u16(version == 1 ? 24 : 28);
        return 0;
    case HC_PAGE:
        // The bytes are copied because the data fork is a local of read and is gone when that
        // returns. Decoding waits for readPages, so a PAGE block may come before the LIST block
        // that gives the entry size.
        pages.emplace_back(reinterpret_cast<const char *>(block.data), block.size);
        return 0;
    case HC_FTBL:
        readFonts(block);
        return 0;
    case HC_STBL:
        readStyles(block);
        return 0;
    case HC_BMAP:
        readBitmap(block);
        return 0;
    case HC_CARD:
    case HC_BKGD:
        readCard(block, type == HC_BKGD);
        return 0;
    default: {
        char line[64];
        snprintf(line, sizeof line, "Error: unknown section type -> %x", unsigned(type));
        log(line);
        // The walk can step over an unknown block by its size, so it is only logged, except in
        // BinHex data, where it ends the import.
        return binHex ? 2 : 0;
    }
    }
}

int LRHCStackReader::readStack(LRHCBytes block)
{
    version = block.u8(STAK_VERSION);
    if (version == 0)
        version = 1;
    if (version > kMaxVersion)
        return 2;
    cardWidth = block.u16(STAK_WIDTH);
    cardHeight = block.u16(STAK_HEIGHT);
    // Version 1 stacks get the fixed 512 by 342 card whatever these fields hold, and so does a
    // later stack with a zero in either.
    if (version == 1 || cardWidth == 0 || cardHeight == 0) {
        cardWidth = kVersion1Width;
        cardHeight = kVersion1Height;
    }
    size_t end;
    stackScript = convertHCScript(block.cstring(STAK_SCRIPT, end));
    return 0;
}

void LRHCStackReader::readFonts(LRHCBytes block)
{
    uint16_t count = block.u16(18);
    size_t offset = 24;
    for (uint16_t i = 0; i < count && block.has(offset, 3); i++) {
        Font font;
        font.id = block.u16(offset);
        size_t end;
        font.name = block.cstring(offset + 2, end);
        fonts.push_back(std::move(font));
        // Entries start at even offsets: at 24 the name Geneva fills 26 to 31, its zero is at 32,
        // end is 33 and the next entry starts at 34.
        offset = (end + 1) & ~size_t(1);
    }
}

void LRHCStackReader::readStyles(LRHCBytes block)
{
    constexpr size_t kEntry = 24;
    uint16_t count = block.u16(18);
    size_t offset = 26;
    for (uint16_t i = 0; i < count && block.has(offset, kEntry); i++, offset += kEntry) {
        Style style;
        style.id = block.u16(offset);
        style.fontId = block.u16(offset + 10);
        style.textStyle = convertHCStyle(block.u16(offset + 12));
        style.size = block.u16(offset + 14);
        styles.push_back(style);
    }
}

std::string LRHCStackReader::fontName(uint16_t fontId) const
{
    for (const Font &font : fonts)
        if (font.id == fontId)
            return font.name;
    return std::string();
}

void LRHCStackReader::styleOf(uint16_t styleId, std::string &font, uint16_t &size,
                              uint16_t &style) const
{
    // These defaults stand when no entry has the id: an empty font name, size 0xFFFF and the plain
    // style 0x55, which convertHCStyle also gives for a style that is not set.
    font.clear();
    size = 0xFFFF;
    style = 0x55;
    for (const Style &entry : styles)
        if (entry.id == styleId) {
            if (entry.fontId != 0xFFFF)
                font = fontName(entry.fontId);
            size = entry.size;
            style = entry.textStyle;
            return;
        }
}

// Adds the card ids of the stored pages to order, page after page, each with its marked flag. It
// needs pageEntrySize from the LIST block, so it is to be called once the blocks have been read.
void LRHCStackReader::readPages(std::vector<std::pair<uint32_t, bool>> &order) const
{
    constexpr size_t kFirstEntry = 24;
    constexpr uint8_t kMarked = 0x10;
    // This also covers a size of 0, with which the loop below would stay on the same entry.
    if (pageEntrySize < 5)
        return; // an entry too small for its id and flags byte
    for (const std::string &page : pages) {
        LRHCBytes block(page);
        for (size_t at = kFirstEntry; block.has(at + 4, 1); at += pageEntrySize) {
            uint32_t cardId = block.u32(at);
            // A zero id ends the entries of this page only; the next page is still read.
            if (cardId == 0)
                break;
            order.emplace_back(cardId, (block.u8(at + 4) & kMarked) != 0);
        }
    }
}

// Works in two stages, first from characters to packed bytes and then expanding the runs, because
// a run may cross the border between two groups of characters. The fork checksums stay in the
// result, and readContainer steps over them.
std::string decodeBinHex(std::string_view text)
{
    static const char kAlphabet[] =
        "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
    int8_t value[256];
    memset(value, 0, sizeof value);
    for (int i = 0; i < 64; i++)
        value[uint8_t(kAlphabet[i])] = int8_t(i);
    std::string packed;
    packed.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n')
            continue;
        if (c == ':')
            break;
        // Each character carries 6 bits, so four of them make 24 bits, written out as three bytes
        // with the highest first.
        group = group << 6 | uint32_t(value[uint8_t(c)]);
        if (++count == 4) {
            packed.push_back(char(group >> 16));
            packed.push_back(char(group >> 8));
            packed.push_back(char(group));
            group = 0;
            count = 0;
        }
    }
    // The run-length code: a byte, 0x90 and a count repeat the byte.
    constexpr uint8_t kRun = 0x90;
    std::string out;
    out.reserve(packed.size());
    for (size_t i = 0; i < packed.size(); i++) {
        uint8_t c = uint8_t(packed[i]);
        if (c != kRun) {
            out.push_back(char(c));
            continue;
        }
        if (i + 1 >= packed.size())
            break;
        uint8_t n = uint8_t(packed[++i]);
        // A count of 0 stands for the byte 0x90 itself, which a following run can then repeat like
        // any other.
        if (n == 0) {
            out.push_back(char(kRun));
            continue;
        }
        if (out.empty())
            continue;
        char last = out.back();
        // The byte is already in the output once, so 0x41, 0x90, 5 adds four more to make five; a
        // count of 1 adds none.
        out.append(size_t(n) - 1, last);
    }
    return out;
}
