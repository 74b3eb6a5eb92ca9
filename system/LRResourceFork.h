// The stored forms of a resource fork: the fork's own layout (header, data,
// map of types, references and names) inside an AppleDouble sidecar file
// (header, then entries by id: 2 the resource fork, 9 the Finder
// information, others kept as they are). Every count, length and offset read
// is checked against the data left; a form that does not fit is refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LRResource {
    std::string type;     // four characters
    int16_t id = 0;
    std::string name;     // at most 255 bytes
    uint8_t attributes = 0;
    std::string data;
};

// The resources in the fork's order of types, and of references in a type.
struct LRResourceMap {
    std::vector<LRResource> resources;
};

// The AppleDouble entry ids of the resource fork and the Finder
// information (32 bytes: the type, then the creator, then flags).
inline constexpr uint32_t kAppleDoubleResourceFork = 2;
inline constexpr uint32_t kAppleDoubleFinderInfo = 9;

struct LRAppleDoubleEntry {
    uint32_t id;
    std::string data;
};

struct LRAppleDouble {
    std::vector<LRAppleDoubleEntry> entries;
    // The resource fork entry, made when missing.
    std::string &resourceFork();
    const std::string *findEntry(uint32_t id) const;
    // The creator and type (eight characters, creator first, as the
    // fileType property gives them) of the Finder information; false
    // when there is none.
    bool creatorAndType(std::string &out) const;
    // Sets them, making the Finder information when missing and keeping
    // its other bytes.
    void setCreatorAndType(std::string_view creatorType);
};

bool parseAppleDouble(std::string_view bytes, LRAppleDouble &out);
std::string buildAppleDouble(const LRAppleDouble &file);
// An empty fork text parses as a fork without resources.
bool parseResourceFork(std::string_view fork, LRResourceMap &out);
// False when the map or the data would not fit the fork's 16- and 24-bit
// offsets.
bool buildResourceFork(const LRResourceMap &map, std::string &out);
