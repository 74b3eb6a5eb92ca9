/*
 * Carries out the engine's file and folder work: path resolution, renaming and deleting, listings,
 * temporary files, and the backup and replacement around a save. Paths in engine text pass through
 * nativePath, which turns them into file-system bytes for the system calls; toEngineText is the
 * way back. A file's resource fork lies beside it under the name nativeSidecarPath builds, and
 * renames, deletions and listings treat the two as one. The current folder is state of the whole
 * process, and relative paths and listings depend on it. The temporary-file functions share one
 * private folder and one counter.
 */
#include "system/LRFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "core/LRBase64.h"
#include "core/LRCharsetConverter.h"
#include "core/LRGlobals.h"
#include "script/LRExecContext.h"
#include "script/LRValueChecks.h"
#include "system/LRResources.h"

namespace {

// Links followed in one resolution before it gives up (as the system does).
constexpr int kMaxLinks = 40;

// Starts with 256 bytes and doubles while getcwd answers ERANGE; another error, such as a current
// folder that was deleted, gives an empty string.
std::string nativeCurrentFolder()
{
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

// The home folder of a user (the current one for an empty name) from the
// user database.
bool homeFolder(const std::string &user, std::string &home)
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when there is no fixed limit, and 16384 bytes are the start then. The
    // loop doubles on ERANGE until the buffer has reached 1 MiB, six doublings from that start.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry;
    passwd *found = nullptr;
    for (;;) {
        int r = user.empty() ? getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)
                             : getpwnam_r(user.c_str(), &entry, buffer.data(), buffer.size(), &found);
        if (r == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // An unknown user is no error code here: the call answers 0 and leaves found null.
        if (r != 0 || found == nullptr || found->pw_dir == nullptr)
            return false;
        // pw_dir points into buffer, so the path is copied out before the buffer goes.
        home = found->pw_dir;
        return true;
    }
}

bool readLink(const std::string &path, std::string &target)
{
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        // readlink cuts a long target silently and adds no zero byte. A result that fills the
        // buffer may be cut, so a 256-byte target is read again with 512 bytes.
        if (size_t(n) < buffer.size()) {
            target.assign(buffer.data(), size_t(n));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Resolution over the file system's bytes.
bool resolveNative(std::string path, std::string &resolved)
{
    // A pass makes the path absolute and examines its last component. A name that is no link, or
    // does not exist, is the answer, so paths of files still to be created resolve too.
    for (int links = 0; links <= kMaxLinks; links++) {
        std::string full;
        if (path.empty()) {
            full = nativeCurrentFolder();
            resolved = full;
            return !full.empty();
        }
        if (path[0] == '~') {
            // "~/docs" gives an empty user, which means the current one, and the rest "docs"; "~"
            // alone leaves the rest empty.
            size_t slash = path.find('/');
            std::string user = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
            std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
            if (!homeFolder(user, full))
                return false;
            if (!rest.empty())
                full += (full.empty() || full.back() != '/' ? "/" : "") + rest;
        } else if (path[0] != '/') {
            full = nativeCurrentFolder();
            if (full.empty())
                return false;
            if (full.back() != '/')
                full += '/';
            full += path;
        } else {
            full = path;
        }
        struct stat info;
        if (lstat(full.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = full;
            return true;
        }
        std::string target;
        if (!readLink(full, target))
            return false;
        // An absolute target is the answer as it stands; it is not tested for being a link itself.
        if (!target.empty() && target[0] == '/') {
            resolved = target;
            return true;
        }
        // A relative target replaces the last component: "a/b" linking to "../c" becomes "a/../c",
        // which the next pass examines.
        size_t slash = path.rfind('/');
        path = slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    return false;
}

// In the converter's names "native" means the engine's character set; in this code's path names it
// means file-system bytes, taken as UTF-8.
std::string toEngineText(std::string_view native)
{
    std::string text;
    utf8ToNative(native, text);
    return text;
}

} // namespace

bool nativePath(std::string_view path, std::string &native)
{
    // System calls stop at a zero byte, so a path holding one would act on the shorter name before
    // it.
    if (path.find('\0') != std::string_view::npos)
        return false;
    std::string utf8;
    if (!nativeToUtf8(path, utf8))
        return false;
    return resolveNative(utf8, native);
}

bool resolvePath(std::string_view path, std::string &resolved)
{
    std::string native;
    if (!nativePath(path, native))
        return false;
    resolved = toEngineText(native);
    return true;
}

std::string getCurrentFolder()
{
    return toEngineText(nativeCurrentFolder());
}

// The empty path is refused first, because nativePath would resolve it to the current folder and
// the call would succeed without a change.
bool setCurrentFolder(std::string_view path)
{
    std::string native;
    return !path.empty() && nativePath(path, native) && chdir(native.c_str()) == 0;
}

bool fileIsThere(std::string_view path, bool file)
{
    return fileExists(path, file);
}

bool fileExists(std::string_view path, bool file)
{
    std::string native;
    struct stat info;
    // stat follows links, so a link whose target is gone does not exist here.
    if (path.empty() || !nativePath(path, native) || stat(native.c_str(), &info) != 0)
        return false;
    // As a file counts whatever is no folder, devices and pipes included.
    return file ? !S_ISDIR(info.st_mode) : S_ISDIR(info.st_mode);
}

bool isFileWriteDenied(std::string_view path)
{
    std::string native;
    if (!nativePath(path, native))
        return false;
    // A missing file is not write-denied: the first test must find it before the second one
    // counts.
    return access(native.c_str(), F_OK) == 0 && access(native.c_str(), W_OK) != 0;
}

// "/a/b" gives "/a/._b", and a bare "b" gives "._b".
std::string nativeSidecarPath(const std::string &native)
{
    size_t slash = native.rfind('/');
    size_t leaf = slash == std::string::npos ? 0 : slash + 1;
    return native.substr(0, leaf) + "._" + native.substr(leaf);
}

bool renameFile(std::string_view from, std::string_view to)
{
    std::string a, b;
    if (!nativePath(from, a) || !nativePath(to, b))
        return false;
    // Renaming onto an existing name would lose that file: refuse it.
    bool renamed = renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0;
    if (!renamed) {
        struct stat info;
        // The fallback is for systems or file systems without RENAME_NOREPLACE. errno is tested
        // first because lstat may overwrite it.
        if ((errno != EINVAL && errno != ENOSYS) || lstat(b.c_str(), &info) == 0
            || rename(a.c_str(), b.c_str()) != 0)
            return false;
    }
    // The resource fork goes with its file.
    std::string fromFork = nativeSidecarPath(a), toFork = nativeSidecarPath(b);
    // This follows the main rename, so a refused rename leaves the fork with its file. Its own
    // failure does not change the answer.
    if (access(fromFork.c_str(), F_OK) == 0)
        rename(fromFork.c_str(), toFork.c_str());
    return true;
}

bool deleteFile(std::string_view path)
{
    std::string native;
    struct stat info;
    if (!nativePath(path, native) || lstat(native.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    if (unlink(native.c_str()) != 0)
        return false;
    // A file without a fork makes this fail, which is why the result is ignored.
    unlink(nativeSidecarPath(native).c_str());
    return true;
}

bool makeFolder(std::string_view path)
{
    std::string native;
    return nativePath(path, native) && mkdir(native.c_str(), 0777) == 0;
}

bool removeFolder(std::string_view path)
{
    std::string native;
    return nativePath(path, native) && rmdir(native.c_str()) == 0;
}

// ---------------------------------------------------------------------------
// Folder listings

namespace {

// A resource-fork sidecar ("._name" beside "name") is part of its file.
bool isSidecar(const std::string &name)
{
    // The bare name "._" has no file name behind its prefix and stays an ordinary entry.
    if (name.size() <= 2 || name.compare(0, 2, "._") != 0)
        return false;
    struct stat info;
    // The name is looked up in the current folder, the one listFolder reads. "._a" without an "a"
    // beside it is listed as a file of its own.
    return lstat(name.c_str() + 2, &info) == 0;
}

// The creation time where the file system keeps one, else the status change.
long long creationTime(const char *name, const struct stat &info)
{
    struct statx extended;
    // statx can succeed without supplying a creation time, so the mask has to be checked as well.
    if (statx(AT_FDCWD, name, 0, STATX_BTIME, &extended) == 0 && (extended.stx_mask & STATX_BTIME))
        return extended.stx_btime.tv_sec;
    return info.st_ctime;
}

void appendDetails(std::string &out, const std::string &name, const std::string &text,
                   const struct stat &info)
{
    std::string encoded = text;
    urlEncode(encoded);
    char numbers[256];
    bool folder = S_ISDIR(info.st_mode);
    // The name is kept out of this fixed buffer because its encoded length has no bound here.
    // Folders get a fork size of 0 and the unknown type; mode 0644 is written as 644.
    snprintf(numbers, sizeof numbers, ",%lld,%llu,%u,%lld,%lld,%u,%d,%d,%03o,%s",
             (long long)info.st_size, folder ? 0ull : (unsigned long long)resourceForkSize(name),
             unsigned(creationTime(name.c_str(), info)),
             (long long)info.st_mtime, (long long)info.st_atime, 0u, int(info.st_uid),
             int(info.st_gid), unsigned(info.st_mode & 0777),
             folder ? kUnknownFileType : fileCreatorAndType(name).c_str());
    out += encoded;
    out += numbers;
}

} // namespace

std::string listFolder(bool files, bool detailed)
{
    DIR *folder = opendir(".");
    if (folder == nullptr)
        return std::string();
    std::vector<std::string> names;
    while (dirent *entry = readdir(folder)) {
        std::string name(entry->d_name);
        if (name == "." || isSidecar(name))
            continue;
        struct stat info;
        if (stat(name.c_str(), &info) != 0)
            continue;
        // Links are judged by their target, so a link to a folder is listed with the folders.
        // Sockets, pipes and devices appear in neither list, while ".." stays among the folders.
        if (files ? S_ISREG(info.st_mode) : S_ISDIR(info.st_mode))
            names.push_back(std::move(name));
    }
    closedir(folder);
    // readdir promises no order. Sorting compares file-system bytes, before the conversion to
    // engine text.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string &name : names) {
        if (!out.empty())
            out += '\n';
        std::string text = toEngineText(name);
        struct stat info;
        // An entry that vanished since the first pass is written with its name alone.
        if (detailed && stat(name.c_str(), &info) == 0)
            appendDetails(out, name, text, info);
        else
            out += text;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Temporary files

namespace {

std::string privateFolder;
// Not reset when the private folder is removed, so makeTempFileName and createTempFile keep
// drawing different numbers.
uint32_t LRtempcounter = 0;

void removeFolderIfEmpty()
{
    // rmdir refuses a folder that still holds files, so remaining temporary files keep it in
    // place.
    if (!privateFolder.empty())
        rmdir(privateFolder.c_str());
}

} // namespace

const std::string &privateTempFolder()
{
    if (!privateFolder.empty())
        return privateFolder;
    const char *base = getenv("TMPDIR");
    // A relative TMPDIR is ignored, since its meaning would shift with setCurrentFolder. The test
    // also rules out an empty text, which the look at the last character below relies on.
    if (base == nullptr || *base != '/')
        base = "/tmp";
    std::string pattern = std::string(base) + (base[strlen(base) - 1] == '/' ? "" : "/") + "lumorand-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp writes the chosen name over the X's, hence the writable, zero-terminated copy. On
    // failure privateFolder stays empty and the next call tries again.
    if (mkdtemp(buffer.data()) != nullptr) {
        privateFolder = buffer.data();
        atexit(removeFolderIfEmpty);
    }
    return privateFolder;
}

void removePrivateTempFolder()
{
    removeFolderIfEmpty();
    // The name is forgotten even if the folder could not be removed; the next request makes a new
    // folder.
    privateFolder.clear();
}

std::string makeTempFileName()
{
    const std::string &folder = privateTempFolder();
    if (folder.empty())
        return std::string();
    for (;;) {
        std::string path = folder + "/tmp" + std::to_string(LRtempcounter++);
        struct stat info;
        // Nothing is created, so the name is merely free at this moment. The advanced counter
        // keeps a second call from answering the same name before the first is used.
        if (lstat(path.c_str(), &info) != 0 && errno == ENOENT)
            return toEngineText(path);
    }
}

int createTempFile(std::string &path)
{
    const std::string &folder = privateTempFolder();
    if (folder.empty())
        return -1;
    for (;;) {
        path = folder + "/tmp" + std::to_string(LRtempcounter++);
        // O_EXCL joins the test for a free name and the creation in one step; a taken name leads
        // to the next number. The caller owns the descriptor, and path stays in file-system bytes.
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

// ---------------------------------------------------------------------------
// Backup around a save

// Copies the bytes of one file into a new file; false, with nothing left
// at to, on failure.
static bool copyNativeFile(const std::string &from, const std::string &to)
{
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char buffer[65536];
    while (ok) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // write may take fewer bytes than asked, so the rest of the block is offered again.
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = write(out, buffer + done, size_t(n - done));
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    close(in);
    // Some file systems report a failed write at close, so its result counts too.
    if (out >= 0 && close(out) != 0)
        ok = false;
    // If the target could not be created, it may be someone else's existing file and is left
    // alone.
    if (!ok && out >= 0)
        unlink(to.c_str());
    return ok;
}

bool backupFile(std::string_view file, std::string_view backup)
{
    std::string from, to;
    if (!nativePath(file, from) || !nativePath(backup, to))
        return false;
    // The old backup has to go first: both link and the exclusive create in copyNativeFile fail on
    // an existing name.
    if (unlink(to.c_str()) != 0 && errno != ENOENT)
        return false;
    // A hard link shares the file's contents, so the backup keeps the old state when the save puts
    // a new file in place, not when it writes into the old one. Where linking fails, as across
    // file systems, the bytes are copied.
    return link(from.c_str(), to.c_str()) == 0 || copyNativeFile(from, to);
}

bool restoreBackupFile(std::string_view backup, std::string_view file)
{
    std::string from, to;
    if (!nativePath(backup, from) || !nativePath(file, to))
        return false;
    // If both names are still links to the same file, rename succeeds without doing anything and
    // the backup name remains.
    return rename(from.c_str(), to.c_str()) == 0;
}

bool replaceNativeFile(const std::string &from, const std::string &to)
{
    if (rename(from.c_str(), to.c_str()) != 0)
        return false;
    // "x" lies in ".", and "/x" in "/", where cutting before the slash would leave an empty name.
    size_t slash = to.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".")
                         : slash == 0                ? std::string("/")
                                                     : to.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Syncing the folder makes the new name last through a crash. The replacement has already
        // happened, so a failure here does not change the answer.
        fsync(fd);
        close(fd);
    }
    return true;
}

void copyUserAttributes(const std::string &native, int fd)
{
    ssize_t size = listxattr(native.c_str(), nullptr, 0);
    if (size <= 0)
        return;
    // The list is a run of zero-terminated names; the extra zero byte ends the last one for
    // strlen.
    std::vector<char> names(size_t(size) + 1, '\0');
    size = listxattr(native.c_str(), names.data(), names.size() - 1);
    if (size <= 0)
        return;
    std::vector<char> value;
    for (const char *name = names.data(); name < names.data() + size; name += strlen(name) + 1) {
        // Attributes outside the "user." namespace, such as "security." ones, are not carried
        // over.
        if (strncmp(name, "user.", 5) != 0)
            continue;
        ssize_t length = getxattr(native.c_str(), name, nullptr, 0);
        if (length < 0)
            continue;
        value.resize(size_t(length) + 1);
        length = getxattr(native.c_str(), name, value.data(), value.size() - 1);
        if (length >= 0)
            fsetxattr(fd, name, value.data(), size_t(length), 0);
    }
}

int getUmask()
{
    return 0;
}

int setUmask(int)
{
    return 0;
}

void setFilePermissions(std::string_view, int) {}

bool answerFolderListing(LRExecContext &ctxt, bool files, bool detailed)
{
    // Refused before the folder is read, so the context keeps its value. Otherwise the answer is
    // true even for an empty listing.
    if (LRsecuremode)
        return false;
    std::string listing = listFolder(files, detailed);
    ctxt.copyText(listing.data(), uint32_t(listing.size()));
    return true;
}
