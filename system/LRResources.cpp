/*
 * Keeps a file's resources in a sidecar file and its creator and type in an extended attribute and
 * the sidecar, and also handles links and well-known folders. The resource commands share one
 * path: openResourceFork loads the sidecar into an OpenFork, the map is searched or changed in
 * memory, and saveResourceFork writes the whole back, so a failure before the save leaves the disk
 * as it was. The functions for raw fork bytes and for the file type work on the sidecar's entries
 * without reading the map. Some functions report a failure as text in LRresult, others through
 * their return value.
 */
#include "system/LRResources.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/LRCharsetConverter.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "system/LRFiles.h"
#include "system/LRResourceFork.h"
#include "system/LRStream.h"

namespace {

// The extended attribute (user namespace) that keeps a file's creator and
// type, the eight characters of the fileType property.
constexpr const char *kFileTypeAttribute = "user.lumorand.filetype";

void setResult(const char *text)
{
    LRresult->setText(LRStringRef(text));
}

// The sidecar a file without one starts with: the Finder information of
// the file's own creator and type, else of the fileType.
void startSidecar(const std::string &native, LRAppleDouble &file)
{
    file.entries.clear();
    std::string type = fileCreatorAndType(native);
    if (type == kUnknownFileType && LRfiletype != nullptr && strlen(LRfiletype) == 8)
        type = LRfiletype;
    if (type != kUnknownFileType)
        file.setCreatorAndType(type);
}

// The native path of a script's path whose last component is not followed
// when it is a link; false when the folder cannot be resolved.
bool nativeLeafPath(std::string_view path, std::string &native)
{
    // For "a/b" the folder is "a" and the leaf "b"; for "/b" the folder is "/"; for a bare "b" it
    // is the one nativePath gives for an empty path.
    size_t slash = path.rfind('/');
    std::string folder;
    std::string_view leaf = path;
    if (slash != std::string_view::npos) {
        leaf = path.substr(slash + 1);
        if (!nativePath(slash == 0 ? std::string_view("/") : path.substr(0, slash), folder))
            return false;
    } else if (!nativePath("", folder)) {
        return false;
    }
    std::string utf8Leaf;
    if (leaf.empty() || leaf.find('\0') != std::string_view::npos || !nativeToUtf8(leaf, utf8Leaf))
        return false;
    native = folder == "/" ? "/" + utf8Leaf : folder + "/" + utf8Leaf;
    return true;
}

// An empty file counts as read: copying nothing sets a failure on bytes and not on in, which is
// the stream tested at the end.
bool readWholeFile(const std::string &native, std::string &out)
{
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out = bytes.str();
    return !in.bad();
}

// A file's fork, read from its sidecar.
struct OpenFork {
    std::string sidecar;   // native path
    LRAppleDouble file;
    LRResourceMap map;
};

// Opens the fork of the file at path; with create a missing sidecar is a
// new empty fork. A damaged sidecar is never opened (so never rewritten).
bool openResourceFork(std::string_view path, OpenFork &fork, bool create)
{
    std::string native;
    struct stat info;
    if (!nativePath(path, native) || stat(native.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        setResult("file not found");
        return false;
    }
    fork.sidecar = nativeSidecarPath(native);
    std::string bytes;
    if (!readWholeFile(fork.sidecar, bytes)) {
        if (!create) {
            setResult("Can't open resource fork");
            return false;
        }
        startSidecar(native, fork.file);
        fork.map.resources.clear();
        return true;
    }
    // resourceFork() adds an empty entry when the sidecar has none, and empty text parses as no
    // resources, so a sidecar with only Finder information opens normally.
    if (!parseAppleDouble(bytes, fork.file) || !parseResourceFork(fork.file.resourceFork(), fork.map)) {
        setResult("Error opening resource fork");
        return false;
    }
    return true;
}

// Writes the sidecar in one step (a new file put in place of the old).
bool saveSidecar(const std::string &sidecar, const LRAppleDouble &file)
{
    std::string bytes = buildAppleDouble(file);
    std::string temp;
    LRStream *stream = openStreamBeside(sidecar.c_str(), temp);
    if (stream == nullptr)
        return false;
    bool written = writeStream(bytes.data(), 1, uint32_t(bytes.size()), stream) == 0;
    // The close comes first in the test so that the stream is closed even after a failed write;
    // the replacement runs only when both went well. On failure the temporary file is removed and
    // the old sidecar stays.
    if (syncAndCloseStream(stream) != 0 || !written || !replaceNativeFile(temp, sidecar)) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

// A map that does not fit stops here, before anything is written. The other entries of the sidecar
// go back as they were read.
bool saveResourceFork(OpenFork &fork)
{
    return buildResourceFork(fork.map, fork.file.resourceFork()) && saveSidecar(fork.sidecar, fork.file);
}

// The sidecar of the existing file at path, parsed (empty when the file has
// none); the failure text, or null.
const char *openSidecar(std::string_view path, std::string &sidecar, LRAppleDouble &file)
{
    std::string native;
    struct stat info;
    if (!nativePath(path, native) || stat(native.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return "file not found";
    sidecar = nativeSidecarPath(native);
    // Only ENOENT means that there is no sidecar. One that exists but cannot be read must fail, or
    // a later save would replace its contents with a fresh start.
    if (lstat(sidecar.c_str(), &info) != 0 && errno == ENOENT) {
        startSidecar(native, file);
        return nullptr;
    }
    std::string bytes;
    if (!readWholeFile(sidecar, bytes) || !parseAppleDouble(bytes, file))
        return "can't open file";
    return nullptr;
}

// A reference that begins with a number (a sign allowed) names an id.
bool referenceId(std::string_view reference, int16_t &id)
{
    size_t at = 0;
    if (at < reference.size() && (reference[at] == '-' || reference[at] == '+'))
        at++;
    if (at >= reference.size() || !isdigit(uint8_t(reference[at])))
        return false;
    // strtol stops at the first character that is no digit, so "-5 icons" gives -5.
    id = int16_t(strtol(std::string(reference).c_str(), nullptr, 10));
    return true;
}

// The pointer leads into the map's vector, so it may be lost once resources are added or removed.
// When several match, the first in map order is taken.
LRResource *findResource(LRResourceMap &map, std::string_view type, std::string_view reference)
{
    int16_t id;
    bool byId = referenceId(reference, id);
    for (LRResource &r : map.resources)
        if (r.type == type && (byId ? r.id == id : r.name == reference))
            return &r;
    return nullptr;
}

// The order here is the order of the letters in a listing: attributes 0x24 read "UR", and both
// "ur" and "RU" turn back into 0x24. Bits without a letter are not shown.
const struct {
    char letter;
    uint8_t bit;
} kAttributeLetters[] = {{'S', 0x40}, {'U', 0x20}, {'L', 0x10}, {'P', 8}, {'R', 4}, {'C', 2}};

std::string attributeLetters(uint8_t attributes)
{
    std::string letters;
    for (const auto &a : kAttributeLetters)
        if (attributes & a.bit)
            letters += a.letter;
    return letters;
}

uint8_t attributeBits(std::string_view letters)
{
    uint8_t bits = 0;
    for (char c : letters)
        for (const auto &a : kAttributeLetters)
            if (toupper(uint8_t(c)) == a.letter)
                bits |= a.bit;
    return bits;
}

// Gives the lowest free id from 128 up. Ids need to differ only within a type, so those of other
// types do not count; 0 means that all up to 32767 are taken.
int16_t unusedId(const LRResourceMap &map, std::string_view type)
{
    for (int32_t id = 128; id <= 32767; id++) {
        bool used = false;
        for (const LRResource &r : map.resources)
            used = used || (r.type == type && r.id == id);
        if (!used)
            return int16_t(id);
    }
    return 0;
}

void removeResource(LRResourceMap &map, std::string_view type, int16_t id)
{
    std::erase_if(map.resources, [&](const LRResource &r) { return r.type == type && r.id == id; });
}

} // namespace

// Each line gives type, id, name, size and attributes, for example "ICON,128,Logo,40,C". A null or
// empty type lists them all.
bool getResources(std::string_view path, const std::string *type, std::string &list)
{
    OpenFork fork;
    if (!openResourceFork(path, fork, false))
        return false;
    list.clear();
    for (const LRResource &r : fork.map.resources) {
        if (type != nullptr && !type->empty() && r.type != *type)
            continue;
        char line[64];
        snprintf(line, sizeof line, "%4s,%d,", r.type.c_str(), int(r.id));
        list += line;
        list += r.name;
        list += ',' + std::to_string(r.data.size()) + ',' + attributeLetters(r.attributes) + '\n';
    }
    if (!list.empty())
        list.pop_back();
    LRresult->clear(false);
    return true;
}

void getResource(std::string_view path, std::string_view type, std::string_view reference,
                 LRExecContext &ctxt)
{
    ctxt.clear();
    OpenFork fork;
    if (!openResourceFork(path, fork, false))
        return;
    const LRResource *r = findResource(fork.map, type, reference);
    if (r == nullptr) {
        setResult("can't find specified resource");
        return;
    }
    if (r->data.empty()) {
        setResult("can't get resouce length.");
        return;
    }
    ctxt.copyText(r->data.data(), uint32_t(r->data.size()));
    LRresult->clear(false);
}

// Adds a resource or replaces the one it matches, by id when a nonzero one is given and otherwise
// by name. An empty name, id or flags text takes the old resource's value: setting id "200"
// without a name over a resource named "Logo" keeps "Logo".
void setResource(std::string_view path, std::string_view type, std::string_view idText,
                 std::string_view name, std::string_view flags, std::string_view data)
{
    OpenFork fork;
    if (!openResourceFork(path, fork, true))
        return;
    LRResource made;
    made.type = std::string(type);
    made.name = std::string(name.substr(0, 255));
    // 2 is the C bit of the attribute table; a resource that is replaced gets it too when no flags
    // are given.
    made.attributes = flags.empty() ? 2 : attributeBits(flags);
    int16_t id = 0;
    if (!idText.empty())
        referenceId(idText, id);
    const LRResource *old = findResource(fork.map, type, id != 0 ? std::string(idText) : std::string(name));
    if (old != nullptr) {
        if (name.empty())
            made.name = old->name;
        if (idText.empty())
            id = old->id;
        if (flags.empty())
            made.attributes = old->attributes | 2;
        // old leads into the vector that this call changes, so everything needed from it must be
        // taken before.
        removeResource(fork.map, type, old->id);
    }
    made.id = id != 0 ? id : unusedId(fork.map, type);
    made.data = std::string(data);
    fork.map.resources.push_back(std::move(made));
    if (!saveResourceFork(fork))
        setResult("can't add resource");
}

// A type of four characters copies one resource. With any other type, or none, all of them are
// copied, and the reference and new id go unused.
void copyResource(std::string_view source, std::string_view destination, const std::string *type,
                  const std::string *reference, const std::string *newId)
{
    OpenFork from, to;
    if (!openResourceFork(source, from, false) || !openResourceFork(destination, to, true))
        return;
    if (type != nullptr && type->size() == 4) {
        const LRResource *r = findResource(from.map, *type, reference != nullptr ? *reference : "");
        if (r == nullptr) {
            setResult("can't find the resource specified");
            return;
        }
        LRResource copy = *r;
        int16_t id;
        if (newId != nullptr && referenceId(*newId, id))
            copy.id = id;
        // Type and id together must stay unique in the map, so a resource already there gives way
        // to the copy.
        removeResource(to.map, copy.type, copy.id);
        to.map.resources.push_back(std::move(copy));
    } else {
        for (const LRResource &r : from.map.resources) {
            removeResource(to.map, r.type, r.id);
            to.map.resources.push_back(r);
        }
    }
    if (!saveResourceFork(to))
        setResult("can't add resource");
}

void deleteResource(std::string_view path, std::string_view type, std::string_view reference)
{
    OpenFork fork;
    if (!openResourceFork(path, fork, false))
        return;
    const LRResource *r = findResource(fork.map, type, reference);
    if (r == nullptr) {
        setResult("can't find the resource specified");
        return;
    }
    // The id is passed by value, so it outlives r, which the removal makes invalid. When the last
    // resource goes, the sidecar stays, with a fork that has none.
    removeResource(fork.map, type, r->id);
    if (!saveResourceFork(fork))
        setResult("can't remove the resource specified");
}

bool readResourceMap(std::string_view path, LRResourceMap &map)
{
    std::string native, bytes;
    LRAppleDouble file;
    return nativePath(path, native) && readWholeFile(nativeSidecarPath(native), bytes) &&
           parseAppleDouble(bytes, file) && parseResourceFork(file.resourceFork(), map);
}

bool copyResourceForkData(std::string_view source, std::string_view destination)
{
    std::string from, to, bytes;
    if (!nativePath(source, from) || !nativePath(destination, to))
        return false;
    // When no sidecar can be read for the source, this counts as success and the destination is
    // left as it is.
    if (!readWholeFile(nativeSidecarPath(from), bytes))
        return true;
    OpenFork fork;
    // The whole of the source's sidecar is taken over, its Finder information included, in place
    // of one the destination had.
    fork.sidecar = nativeSidecarPath(to);
    if (!parseAppleDouble(bytes, fork.file) || !parseResourceFork(fork.file.resourceFork(), fork.map))
        return false;
    return saveResourceFork(fork);
}

void setDefaultFileType(std::string_view path)
{
    std::string native;
    if (nativePath(path, native))
        setNativeFileType(native);
}

void setNativeFileType(const std::string &native)
{
    if (LRfiletype == nullptr || strlen(LRfiletype) != 8)
        return;
    std::string_view creatorType(LRfiletype, 8);
    struct stat info;
    if (stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    // Where the file system keeps no extended attributes the type is not
    // kept, unless the file has a sidecar.
    setxattr(native.c_str(), kFileTypeAttribute, creatorType.data(), creatorType.size(), 0);
    std::string sidecar = nativeSidecarPath(native), bytes;
    LRAppleDouble file;
    // A sidecar the file has keeps the same Finder information; a damaged
    // one is never rewritten.
    if (!readWholeFile(sidecar, bytes) || !parseAppleDouble(bytes, file))
        return;
    file.setCreatorAndType(creatorType);
    saveSidecar(sidecar, file);
}

std::string fileCreatorAndType(const std::string &native)
{
    // The buffer holds eight bytes and no end mark. A longer attribute makes the call fail and a
    // shorter one gives a lower count, so neither passes, and the sidecar is asked next.
    char attribute[8];
    if (getxattr(native.c_str(), kFileTypeAttribute, attribute, sizeof attribute) == sizeof attribute)
        return std::string(attribute, sizeof attribute);
    std::string bytes, type;
    LRAppleDouble file;
    if (readWholeFile(nativeSidecarPath(native), bytes) && parseAppleDouble(bytes, file)
        && file.creatorAndType(type))
        return type;
    return kUnknownFileType;
}

uint64_t resourceForkSize(const std::string &native)
{
    std::string bytes;
    LRAppleDouble file;
    if (!readWholeFile(nativeSidecarPath(native), bytes) || !parseAppleDouble(bytes, file))
        return 0;
    const std::string *fork = file.findEntry(kAppleDoubleResourceFork);
    return fork != nullptr ? fork->size() : 0;
}

// The bytes are handed over unparsed, so even a fork whose map does not read can be fetched. A
// file without a fork gives null and empty bytes.
const char *readResourceForkBytes(std::string_view path, std::string &bytes)
{
    bytes.clear();
    std::string sidecar;
    LRAppleDouble file;
    if (const char *failure = openSidecar(path, sidecar, file))
        return failure;
    if (const std::string *fork = file.findEntry(kAppleDoubleResourceFork))
        bytes = *fork;
    return nullptr;
}

const char *writeResourceForkBytes(std::string_view path, std::string_view bytes)
{
    std::string sidecar;
    LRAppleDouble file;
    if (const char *failure = openSidecar(path, sidecar, file))
        return failure;
    file.resourceFork().assign(bytes);
    return saveSidecar(sidecar, file) ? nullptr : "error writing file";
}

void resolveAlias(LRExecContext &ctxt)
{
    // Copied before the clear, as the view reads the context's own text.
    std::string path(ctxt.text.view());
    ctxt.clear();
    std::string native, resolved;
    struct stat info;
    if (!nativeLeafPath(path, native) || lstat(native.c_str(), &info) != 0) {
        setResult("file not found");
        return;
    }
    if (!S_ISLNK(info.st_mode) || !resolvePath(path, resolved)) {
        setResult("can't get alias");
        return;
    }
    ctxt.copyText(resolved.data(), uint32_t(resolved.size()));
}

// The link holds the resolved form of the target, which must exist, so it does not depend on how
// the script wrote the path.
bool createAlias(std::string_view target, std::string_view alias)
{
    std::string to, at;
    struct stat info;
    if (!resolvePath(target, to) || !nativePath(target, at) || stat(at.c_str(), &info) != 0)
        return false;
    std::string link, utf8Target;
    if (!nativeLeafPath(alias, link) || !nativeToUtf8(to, utf8Target))
        return false;
    // symlink fails when the name is taken, so an old file or link is removed first; a folder
    // there makes the call fail instead.
    if (lstat(link.c_str(), &info) == 0 && (S_ISDIR(info.st_mode) || unlink(link.c_str()) != 0))
        return false;
    return symlink(utf8Target.c_str(), link.c_str()) == 0;
}

namespace {

// Codes for which folderOfCode has no branch, such as "amnu" and "macs", end in "folder not
// found".
const struct {
    const char *name;
    const char *code;
} kSpecialFolders[] = {
    {"apple", "amnu"}, {"desktop", "desk"}, {"control", "ctrl"}, {"extension", "extn"},
    {"fonts", "font"}, {"preferences", "pref"}, {"temporary", "temp"}, {"system", "macs"},
};

// A value that is not an absolute path is passed over in favour of the folder under HOME; the
// result is empty when HOME is unset or underHome is null.
std::string environmentFolder(const char *variable, const char *underHome)
{
    const char *value = getenv(variable);
    if (value != nullptr && value[0] == '/')
        return value;
    const char *home = getenv("HOME");
    return home != nullptr && underHome != nullptr ? std::string(home) + underHome : std::string();
}

// The native folder of a folder code, or "" for none here.
std::string folderOfCode(const std::string &code)
{
    if (code == "desk")
        return environmentFolder("XDG_DESKTOP_DIR", "/Desktop");
    if (code == "pref")
        return environmentFolder("XDG_CONFIG_HOME", "/.config");
    if (code == "font")
        return environmentFolder("HOME", nullptr) + "/.local/share/fonts";
    if (code == "temp") {
        std::string temp = environmentFolder("TMPDIR", nullptr);
        return temp.empty() ? "/tmp" : temp;
    }
    return "";
}

} // namespace

void getSpecialFolderPath(LRExecContext &ctxt)
{
    std::string asked(ctxt.text.view());
    ctxt.clear();
    for (char &c : asked)
        c = char(tolower(uint8_t(c)));
    std::string code;
    // No name in the table has four letters, so a code and a name cannot be confused: "DESK"
    // becomes "desk" and is used as it is, while "desktop" finds the same code through the table.
    if (asked.size() == 4)
        code = asked;
    for (const auto &f : kSpecialFolders)
        if (asked == f.name)
            code = f.code;
    std::string folder = folderOfCode(code), text;
    struct stat info;
    if (folder.empty() || stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)
        || !utf8ToNative(folder, text)) {
        setResult("folder not found");
        return;
    }
    // A variable may end in slashes: "/tmp/" becomes "/tmp", while "/" alone is kept.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    ctxt.copyText(text.data(), uint32_t(text.size()));
}
