// Paths, files and folders as scripts name them: paths in the engine's text
// (Mac Roman) with "/" separators, "~" for a home folder and relative paths
// joined to the current folder. Each operation resolves the path and
// converts it to the file system's UTF-8 names; a path that cannot be
// resolved or converted fails as a file that does not exist.
#pragma once

#include <string>
#include <string_view>

class LRExecContext;

// The absolute path (engine text) of a path, or false when it cannot be
// resolved: an unknown user after "~", an unreadable link. An empty path
// gives the current folder. A path that names a symbolic link gives the
// link's target: an absolute target as it is, a relative one resolved in
// place of the link's last component.
bool resolvePath(std::string_view path, std::string &resolved);
// resolvePath and then the file system's UTF-8 bytes; false on failure or
// for a path holding a zero byte (it would name another file).
bool nativePath(std::string_view path, std::string &native);

// The current folder in the engine's text ("" when it cannot be read), and
// changing it; true when it changed.
std::string getCurrentFolder();
bool setCurrentFolder(std::string_view path);

// Whether the path names a file (file set) or a folder (file clear); false
// for an empty path.
bool fileExists(std::string_view path, bool file);
// Whether an existing file at the path may not be written.
bool isFileWriteDenied(std::string_view path);
// A file's resource fork lies beside it in the sidecar "._name" (native
// paths); renaming and deleting a file take its sidecar along.
std::string nativeSidecarPath(const std::string &native);
bool renameFile(std::string_view from, std::string_view to);
// Removes a file (never a folder).
bool deleteFile(std::string_view path);
// Creates a folder with the bits 0777 less the file-creation mask.
bool makeFolder(std::string_view path);
// Removes an empty folder.
bool removeFolder(std::string_view path);

// The entries of the current folder in the byte order of their names, one
// per line without a line feed after the last: the files (regular files,
// links followed) or the folders ("." left out; resource-fork sidecars
// "._name" beside their file are part of it and left out too). The detailed form gives each as
// name,size,resource size,created,modified,accessed,backed up,owner,group,
// permissions,creator and type, the name URL-encoded. Empty when the folder
// cannot be read. Names the engine's text cannot hold show their
// characters as "?".
std::string listFolder(bool files, bool detailed);

// The engine's private temporary folder: made once, mode 0700, under
// $TMPDIR (or /tmp); its native path, or "" when it cannot be made.
const std::string &privateTempFolder();
// A fresh name in the private temporary folder (no file is made); "" when
// the folder cannot be made.
std::string makeTempFileName();
// Creates a new empty file there with O_CREAT|O_EXCL and mode 0600 and
// answers its descriptor (its native path in path), or -1.
int createTempFile(std::string &path);
// Removes the private temporary folder and what the engine left in it.
void removePrivateTempFolder();

// Around a stack save: the backup (file path with "~") holds the file's
// contents while the file itself stays as it is (a second link to the same
// data, or a copy where the file system has no links); an old backup is
// replaced. The restore puts the backup's contents back into the file and
// removes the backup.
bool backupFile(std::string_view file, std::string_view backup);
bool restoreBackupFile(std::string_view backup, std::string_view file);
// Puts the file at the native path from in place of the file at the native
// path to in one step, then makes the change to their folder durable;
// false when the move fails.
bool replaceNativeFile(const std::string &from, const std::string &to);

// Gives the file open at the descriptor the extended attributes of the
// user namespace (its creator and type, tags, comments) that the file at
// the native path has, so that a file replaced whole keeps them.
void copyUserAttributes(const std::string &native, int fd);

// The umask property: it answers 0 and setting it changes nothing.
int getUmask();
int setUmask(int mask);
void setFilePermissions(std::string_view path, int bits);

// The listing of the current folder (files or folders, plain or detailed)
// as the value; false in secure mode, which gives scripts no file access.
bool answerFolderListing(LRExecContext &ctxt, bool files, bool detailed);
