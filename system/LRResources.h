// Resource forks, aliases and special folders. A file's resource fork lives
// beside it in an AppleDouble sidecar, "._name" (the form Mac OS writes on
// foreign volumes), made only when a resource is set; aliases are symbolic
// links; the special folders are the XDG folders. Failures are texts in
// the result ("Can't open resource fork", "can't find the resource
// specified", "folder not found" and the others).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LRExecContext;

// The listing of the resources of one type (or of all), one line each:
// "type,id,name,size,attributes"; false when the fork cannot be opened.
bool getResources(std::string_view path, const std::string *type, std::string &list);
// The resource's bytes as the value (empty on failure).
void getResource(std::string_view path, std::string_view type, std::string_view reference,
                 LRExecContext &ctxt);
void setResource(std::string_view path, std::string_view type, std::string_view idText,
                 std::string_view name, std::string_view flags, std::string_view data);
// One resource (a four-character type and a reference) or every resource.
void copyResource(std::string_view source, std::string_view destination, const std::string *type,
                  const std::string *reference, const std::string *newId);
void deleteResource(std::string_view path, std::string_view type, std::string_view reference);
// The resources of the file's fork, read only, with no text in the result;
// false when the file has no fork that can be read.
struct LRResourceMap;
bool readResourceMap(std::string_view path, LRResourceMap &map);
// Copies the whole fork (none when the source has none); false on failure.
bool copyResourceForkData(std::string_view source, std::string_view destination);
// The whole fork's bytes of the file at path, unparsed (none when the file
// has no sidecar), read or replaced; the failure text ("file not found",
// "can't open file" for a sidecar that is not AppleDouble, "error writing
// file"), or null.
const char *readResourceForkBytes(std::string_view path, std::string &bytes);
const char *writeResourceForkBytes(std::string_view path, std::string_view bytes);

// The creator and type of files: LRfiletype (creator then type) given to
// the file at path (a native path for setNativeFileType) in its extended
// attribute "user.lumorand.filetype", and in the Finder information of
// its sidecar when it has one (a sidecar is made only for a resource fork,
// starting with the file's creator and type). On a file system without
// extended attributes a file without a sidecar keeps no type.
void setDefaultFileType(std::string_view path);
void setNativeFileType(const std::string &native);
// The eight characters of the file's (native path's) attribute, else of
// its sidecar's Finder information, else kUnknownFileType.
inline constexpr const char *kUnknownFileType = "????????";
std::string fileCreatorAndType(const std::string &native);
// The size in bytes of the file's resource fork (0 for none).
uint64_t resourceForkSize(const std::string &native);

// The path the alias (a symbolic link, followed through chains) at the
// value's path points to, as the value.
void resolveAlias(LRExecContext &ctxt);
// Makes the alias path a symbolic link to the target; false on failure.
bool createAlias(std::string_view target, std::string_view alias);
// The path of the special folder named (or coded) by the value.
void getSpecialFolderPath(LRExecContext &ctxt);
