/*
 * Converts between stored bytes and the structures that hold them, with big-endian numbers
 * throughout. Reading takes two steps: parseAppleDouble splits a sidecar into entries, and
 * parseResourceFork splits the text of the fork entry into resources. Writing goes the other way,
 * with buildResourceFork making the fork text and buildAppleDouble joining the entries. The get
 * functions check no bounds, so a length check must come before each read; the put functions
 * append, so the order of the calls is the layout.
 */
#include "system/LRResourceFork.h"

#include <algorithm>

namespace {

constexpr uint32_t kAppleDoubleMagic = 0x00051607;
constexpr uint32_t kAppleDoubleVersion = 0x00020000;

constexpr uint32_t kHeaderSize = 26;     // magic, version, filler, count
constexpr uint32_t kEntrySize = 12;
constexpr uint32_t kForkHeaderSize = 256; // the fork header, padded
constexpr uint32_t kMapHeaderSize = 28;
constexpr uint32_t kTypeSize = 8;
constexpr uint32_t kReferenceSize = 12;
constexpr uint16_t kNoName = 0xFFFF;

uint32_t get32(std::string_view b, size_t at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16
           | uint32_t(uint8_t(b[at + 2])) << 8 | uint8_t(b[at + 3]);
}
uint16_t get16(std::string_view b, size_t at)
{
    return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1]));
}
uint32_t get24(std::string_view b, size_t at)
{
    return uint32_t(uint8_t(b[at])) << 16 | uint32_t(uint8_t(b[at + 1])) << 8 | uint8_t(b[at + 2]);
}
void put32(std::string &b, uint32_t v)
{
    b += char(v >> 24);
    b += char(v >> 16);
    b += char(v >> 8);
    b += char(v);
}
void put16(std::string &b, uint32_t v)
{
    b += char(v >> 8);
    b += char(v);
}
// Comparing with the space left avoids the sum at + n, which could wrap. With 100 bytes, at 90 and
// n 20, the 20 is more than the 10 left, so it does not fit.
bool fits(std::string_view b, uint64_t at, uint64_t n)
{
    return at <= b.size() && n <= b.size() - at;
}

} // namespace

// The reference points into entries and may be lost as soon as another entry is added. When the id
// occurs twice, the first entry counts.
std::string &LRAppleDouble::resourceFork()
{
    for (LRAppleDoubleEntry &e : entries)
        if (e.id == kAppleDoubleResourceFork)
            return e.data;
    entries.push_back({kAppleDoubleResourceFork, std::string()});
    return entries.back().data;
}

const std::string *LRAppleDouble::findEntry(uint32_t id) const
{
    for (const LRAppleDoubleEntry &e : entries)
        if (e.id == id)
            return &e.data;
    return nullptr;
}

// An entry that begins "TEXTttxt" gives "ttxtTEXT". One of under 8 bytes counts as missing, and
// out is then left alone.
bool LRAppleDouble::creatorAndType(std::string &out) const
{
    const std::string *finder = findEntry(kAppleDoubleFinderInfo);
    if (finder == nullptr || finder->size() < 8)
        return false;
    // The Finder keeps the type before the creator.
    out = finder->substr(4, 4) + finder->substr(0, 4);
    return true;
}

// Expects exactly eight characters: fewer would shorten the entry or make substr throw.
void LRAppleDouble::setCreatorAndType(std::string_view creatorType)
{
    constexpr size_t kFinderInfoSize = 32;
    std::string finder(kFinderInfoSize, '\0');
    auto old = std::find_if(entries.begin(), entries.end(),
                            [](const LRAppleDoubleEntry &e) { return e.id == kAppleDoubleFinderInfo; });
    // An old entry of 16 bytes fills the first 16 and leaves the rest zero, and one longer than 32
    // bytes is cut, so the size stays 32.
    if (old != entries.end())
        finder.replace(0, std::min(old->data.size(), kFinderInfoSize), old->data, 0, kFinderInfoSize);
    finder.replace(0, 4, creatorType.substr(4, 4));
    finder.replace(4, 4, creatorType.substr(0, 4));
    if (old != entries.end())
        old->data = finder;
    else
        entries.push_back({kAppleDoubleFinderInfo, finder});
}

// On false, out may already hold the entries read before the one that failed.
bool parseAppleDouble(std::string_view bytes, LRAppleDouble &out)
{
    out.entries.clear();
    if (!fits(bytes, 0, kHeaderSize) || get32(bytes, 0) != kAppleDoubleMagic)
        return false;
    uint32_t count = get16(bytes, 24);
    if (!fits(bytes, kHeaderSize, uint64_t(count) * kEntrySize))
        return false;
    for (uint32_t i = 0; i < count; i++) {
        size_t at = kHeaderSize + size_t(i) * kEntrySize;
        uint32_t id = get32(bytes, at), offset = get32(bytes, at + 4), length = get32(bytes, at + 8);
        if (!fits(bytes, offset, length))
            return false;
        out.entries.push_back({id, std::string(bytes.substr(offset, length))});
    }
    return true;
}

std::string buildAppleDouble(const LRAppleDouble &file)
{
    std::string b;
    put32(b, kAppleDoubleMagic);
    put32(b, kAppleDoubleVersion);
    b.append(16, '\0');
    put16(b, uint32_t(file.entries.size()));
    // The data follows the whole entry table, so with two entries the first offset is 26 + 2 * 12
    // = 50.
    uint64_t offset = kHeaderSize + file.entries.size() * kEntrySize;
    for (const LRAppleDoubleEntry &e : file.entries) {
        put32(b, e.id);
        put32(b, uint32_t(offset));
        put32(b, uint32_t(e.data.size()));
        offset += e.data.size();
    }
    for (const LRAppleDoubleEntry &e : file.entries)
        b += e.data;
    return b;
}

// Offsets count from different starts: data and map from the fork, the type and name lists from
// the map, references from the type list, and names and resource data from the start of their own
// areas.
bool parseResourceFork(std::string_view fork, LRResourceMap &out)
{
    out.resources.clear();
    if (fork.empty())
        return true;
    if (!fits(fork, 0, 16))
        return false;
    uint32_t dataOffset = get32(fork, 0), mapOffset = get32(fork, 4);
    uint32_t dataLength = get32(fork, 8), mapLength = get32(fork, 12);
    if (!fits(fork, dataOffset, dataLength) || !fits(fork, mapOffset, mapLength)
        || mapLength < kMapHeaderSize)
        return false;
    std::string_view data = fork.substr(dataOffset, dataLength);
    std::string_view map = fork.substr(mapOffset, mapLength);
    uint32_t typeListOffset = get16(map, 24), nameListOffset = get16(map, 26);
    if (!fits(map, typeListOffset, 2) || nameListOffset > map.size())
        return false;
    std::string_view types = map.substr(typeListOffset);
    std::string_view names = map.substr(nameListOffset);
    // The count is stored less one. The cast makes 0xFFFF wrap to 0, which is how a map with no
    // types reads back.
    uint32_t typeCount = uint16_t(get16(types, 0) + 1);
    if (!fits(types, 2, uint64_t(typeCount) * kTypeSize))
        return false;
    for (uint32_t t = 0; t < typeCount; t++) {
        size_t at = 2 + size_t(t) * kTypeSize;
        std::string type(types.substr(at, 4));
        uint32_t count = uint32_t(get16(types, at + 4)) + 1;
        uint32_t refs = get16(types, at + 6);
        if (!fits(types, refs, uint64_t(count) * kReferenceSize))
            return false;
        for (uint32_t r = 0; r < count; r++) {
            size_t ref = refs + size_t(r) * kReferenceSize;
            LRResource res;
            res.type = type;
            res.id = int16_t(get16(types, ref));
            uint16_t nameOffset = get16(types, ref + 2);
            res.attributes = uint8_t(types[ref + 4]);
            uint32_t offset = get24(types, ref + 5);
            if (nameOffset != kNoName) {
                // The length byte must be known to exist before it can be read to check the name
                // itself.
                if (!fits(names, nameOffset, 1) || !fits(names, nameOffset + 1u, uint8_t(names[nameOffset])))
                    return false;
                res.name.assign(names.substr(nameOffset + 1u, uint8_t(names[nameOffset])));
            }
            if (!fits(data, offset, 4) || !fits(data, offset + 4ull, get32(data, offset)))
                return false;
            res.data.assign(data.substr(offset + 4ull, get32(data, offset)));
            out.resources.push_back(std::move(res));
        }
    }
    return true;
}

// out is assigned only after the last size check, so a refusal leaves the old fork text whole.
// Resources of one type that lie apart in the map come out together.
bool buildResourceFork(const LRResourceMap &map, std::string &out)
{
    // The types in order of first appearance, each with its resources.
    std::vector<std::string> types;
    for (const LRResource &r : map.resources)
        if (std::find(types.begin(), types.end(), r.type) == types.end())
            types.push_back(r.type);
    std::string data, typeList, refList, nameList;
    put16(typeList, uint32_t(types.size()) - 1);
    // The references follow the type table and are counted from its start. With two types they
    // begin at 2 + 2 * 8 = 18, and if the first type has three resources, those of the second
    // begin at 18 + 36 = 54.
    const uint64_t refsStart = 2 + types.size() * kTypeSize;
    for (const std::string &type : types) {
        uint32_t count = 0;
        uint64_t refsAt = refsStart + refList.size();
        for (const LRResource &r : map.resources) {
            if (r.type != type)
                continue;
            count++;
            // The data test is on the offset where this resource begins, so the last one may run
            // past the 24-bit limit. A name cannot start at 0xFFFF, as that value marks a resource
            // without one.
            if (data.size() > 0xFFFFFF || nameList.size() >= kNoName || r.name.size() > 255
                || r.data.size() > 0xFFFFFFFFull)
                return false;
            put16(refList, uint16_t(r.id));
            put16(refList, r.name.empty() ? kNoName : uint32_t(nameList.size()));
            refList += char(r.attributes);
            refList += char(data.size() >> 16);
            refList += char(data.size() >> 8);
            refList += char(data.size());
            put32(refList, 0);
            if (!r.name.empty()) {
                nameList += char(r.name.size());
                nameList += r.name;
            }
            put32(data, uint32_t(r.data.size()));
            data += r.data;
        }
        if (refsAt > 0xFFFF || count > 0x10000)
            return false;
        typeList += type.substr(0, 4);
        put16(typeList, count - 1);
        put16(typeList, uint32_t(refsAt));
    }
    typeList += refList;
    uint64_t nameListOffset = kMapHeaderSize + typeList.size();
    uint64_t mapLength = nameListOffset + nameList.size();
    if (nameListOffset > 0xFFFF || kForkHeaderSize + data.size() + mapLength > 0xFFFFFFFFull)
        return false;
    uint32_t mapOffset = kForkHeaderSize + uint32_t(data.size());
    std::string header;
    put32(header, kForkHeaderSize);
    put32(header, mapOffset);
    put32(header, uint32_t(data.size()));
    put32(header, uint32_t(mapLength));
    out = header;
    out.append(kForkHeaderSize - header.size(), '\0');
    out += data;
    // The map opens with a copy of the fork header; those 16 bytes and the 12 that follow make up
    // its 28.
    out += header;
    put32(out, 0); // next map
    put16(out, 0); // file reference
    put16(out, 0); // fork attributes
    put16(out, kMapHeaderSize);
    put16(out, uint32_t(nameListOffset));
    out += typeList;
    out += nameList;
    return true;
}
