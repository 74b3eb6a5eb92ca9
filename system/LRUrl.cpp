#include "system/LRUrl.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <strings.h>

#include "core/LRGlobals.h"
#include "core/LRTextBuffer.h"
#include "script/LRExecContext.h"
#include "script/LRVariable.h"
#include "system/LRFiles.h"
#include "system/LRResources.h"
#include "system/LRStream.h"

namespace {

void setResult(const char *text)
{
    LRresult->setText(LRStringRef(text));
}

void makeText(LRExecContext &ctxt)
{
    if (ctxt.format == VF_NUMBER)
        ctxt.numberToText();
    else if (ctxt.format == VF_ARRAY || ctxt.format == VF_UNDEFINED)
        ctxt.copyText(nullptr, 0);
}

} // namespace

int localScheme(std::string_view url, size_t &pathStart)
{
    static const struct {
        const char *name;
        size_t length;
    } kSchemes[] = {{"file:", 5}, {"binfile:", 8}, {"resfile:", 8}};
    for (int i = 0; i < 3; i++) {
        size_t n = kSchemes[i].length;
        if (url.size() > n && strncasecmp(url.data(), kSchemes[i].name, n) == 0) {
            pathStart = n;
            return i + 1;
        }
    }
    return 0;
}

namespace {

// The last file a chunk read through a file: or binfile: URL: its text
// with what tells that the file still holds it.
struct LRKeptFile {
    std::string url; // scheme and path as the script gave them
    // The file's own path, when the URL names it from the root and not
    // through a link: a later look at it needs no resolving.
    std::string native;
    struct stat identity {};
    std::string text;
    uint64_t stamp = 0;
    bool valid = false;
};
LRKeptFile keptFile;
uint64_t lastKeptStamp = 0;
// Larger files are read every time rather than kept twice.
constexpr off_t kKeptFileLimit = off_t(16) << 20;

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mode == b.st_mode && sameTime(a.st_mtim, b.st_mtim) && sameTime(a.st_ctim, b.st_ctim);
}

// Whether every change of the file after `now` (the clock file times are
// taken from) must show in its times: they lie before it, so that a change
// in the same tick cannot leave them as they are; by two seconds more
// when they hold no fraction of a second (a file system that keeps whole
// seconds, or two).
bool settledBefore(const struct stat &info, const timespec &now)
{
    auto before = [&now](const timespec &t) {
        time_t limit = t.tv_nsec == 0 ? now.tv_sec - 2 : now.tv_sec;
        return t.tv_sec < limit || (t.tv_sec == limit && t.tv_nsec < now.tv_nsec);
    };
    return before(info.st_mtim) && before(info.st_ctim);
}

void viewKeptFile(LRExecContext &ctxt, const void *&owner, uint64_t &stamp)
{
    ctxt.clear();
    ctxt.text = LRStringRef(keptFile.text.data(), uint32_t(keptFile.text.size()));
    ctxt.format = VF_TEXT;
    owner = &keptFile;
    stamp = keptFile.stamp;
}

// A file that reports no size (files under /proc, a FIFO, a device) is
// read to its end; the stream is closed.
bool readUnsizedFile(LRExecContext &ctxt, LRStream *stream, bool binary)
{
    LRTextBuffer data;
    int status = readStreamToEnd(stream, data);
    closeStream(stream);
    if (status != 0) {
        setResult(data.failed() ? "can't create data buffer" : "error reading file");
        return false;
    }
    uint32_t capacity, length;
    char *block = data.release(capacity, length);
    ctxt.adoptBuffer(block, capacity, length);
    if (!binary)
        ctxt.crlfToLf();
    LRresult->clear(false);
    return true;
}

} // namespace

bool readWholeFile(LRExecContext &ctxt, bool binary)
{
    makeText(ctxt);
    std::string path(ctxt.text.view());
    ctxt.copyText(nullptr, 0);
    if (LRsecuremode) {
        setResult("can't open file");
        return false;
    }
    LRStream *stream = openFileStream(path.c_str(), "rb");
    if (stream == nullptr) {
        setResult("can't open file");
        return false;
    }
    uint64_t size = streamSize(stream);
    if (size == 0) {
        return readUnsizedFile(ctxt, stream, binary);
    }
    if (size >= 0xFFFFFFFFull) {
        closeStream(stream);
        setResult("error reading file");
        return false;
    }
    char *buffer = size > 0 ? ctxt.getBuffer(uint32_t(size)) : nullptr;
    if (size > 0 && buffer == nullptr) {
        closeStream(stream);
        setResult("can't create data buffer");
        return false;
    }
    uint32_t count = uint32_t(size);
    int status = size > 0 ? readStream(buffer, 1, count, stream) : 0;
    closeStream(stream);
    if (status != 0 || count != size) {
        ctxt.copyText(nullptr, 0);
        setResult("error reading file");
        return false;
    }
    ctxt.text = LRStringRef(buffer, count);
    ctxt.format = VF_TEXT;
    if (!binary)
        ctxt.crlfToLf();
    LRresult->clear(false);
    return true;
}

namespace {

// Writes the bytes over an existing regular file in one step: into a new
// file beside it (with the old one's permissions and extended
// attributes), moved into its place
// once whole, so that a full disk or a crash leaves the old content. 0
// written, 2 a write failed, 1 no file could be made beside it (the file's
// folder refuses): the caller then writes in place.
int replaceWholeFile(const std::string &native, LRStringRef bytes)
{
    std::string target = native;
    char resolved[PATH_MAX];
    // A symbolic link keeps pointing at the file it names.
    if (realpath(native.c_str(), resolved) != nullptr)
        target = resolved;
    struct stat info;
    bool existed = stat(target.c_str(), &info) == 0;
    std::string temp;
    LRStream *stream = openStreamBeside(target.c_str(), temp);
    if (stream == nullptr)
        return 1;
    mode_t mode;
    if (existed) {
        mode = info.st_mode & 07777;
        int kept = fchown(fileno(stream->file), info.st_uid, info.st_gid);
        (void)kept;
        copyUserAttributes(target, fileno(stream->file));
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    // Flushed and closed, not synced (nor is the folder after the move): a
    // script may put into a URL at every key it handles, and the move into
    // place is what keeps the file whole.
    bool ok = fchmod(fileno(stream->file), mode) == 0 &&
              writeStream(bytes.ptr, 1, bytes.length, stream) == 0 && flushStream(stream) == 0;
    ok = fclose(stream->file) == 0 && ok;
    stream->file = nullptr;
    closeStream(stream);
    if (!ok || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return 2;
    }
    return 0;
}

} // namespace

void writeWholeFile(std::string_view path, LRExecContext &data, bool binary)
{
    keptFile.valid = false;
    if (LRsecuremode) {
        setResult("can't open file");
        return;
    }
    std::string name(path);
    std::string native;
    struct stat info;
    // A regular file (or none yet) is replaced whole; a device or a pipe is
    // written as it is. A file this process may not write stays refused.
    bool exists = nativePath(name, native) && stat(native.c_str(), &info) == 0;
    bool replace = !native.empty() && (!exists || S_ISREG(info.st_mode));
    if (exists && access(native.c_str(), W_OK) != 0) {
        setResult("can't open file");
        return;
    }
    makeText(data);
    if (!binary)
        data.lfToCr();
    int status = replace ? replaceWholeFile(native, data.text) : 1;
    if (status == 1) {
        LRStream *stream = openFileStream(name.c_str(), "wb");
        if (stream == nullptr) {
            setResult("can't open file");
            return;
        }
        status = writeStream(data.text.ptr, 1, data.text.length, stream);
        if (status == 0)
            status = flushStream(stream);
        closeStream(stream);
    }
    setDefaultFileType(name);
    if (status != 0)
        setResult("error writing file");
    else
        LRresult->clear(false);
}

void readResourceFork(LRExecContext &ctxt)
{
    makeText(ctxt);
    std::string path(ctxt.text.view());
    ctxt.copyText(nullptr, 0);
    if (LRsecuremode) {
        setResult("can't open file");
        return;
    }
    std::string bytes;
    if (const char *failure = readResourceForkBytes(path, bytes)) {
        setResult(failure);
        return;
    }
    ctxt.copyText(bytes.data(), uint32_t(bytes.size()));
    LRresult->clear(false);
}

void writeResourceFork(std::string_view path, std::string_view data)
{
    const char *failure = LRsecuremode ? "can't open file" : writeResourceForkBytes(path, data);
    if (failure != nullptr)
        setResult(failure);
    else
        LRresult->clear(false);
}

void getUrl(LRExecContext &ctxt)
{
    makeText(ctxt);
    std::string url(ctxt.text.view());
    size_t at;
    int scheme = localScheme(url, at);
    switch (scheme) {
    case 1:
    case 2:
        ctxt.copyText(url.data() + at, uint32_t(url.size() - at));
        readWholeFile(ctxt, scheme == 2);
        return;
    case 3:
        ctxt.copyText(url.data() + at, uint32_t(url.size() - at));
        readResourceFork(ctxt);
        return;
    default:
        break;
    }
    // An empty text, a text with no scheme and a drive letter stay as
    // they are.
    if (url.empty() || url.find(':') == std::string::npos || (url.size() > 1 && url[1] == ':'))
        return;
    // Without a started engine (a tool reading stack files) nothing is fetched.
    if (LRurlresult == nullptr)
        return;
    sendToScripts(ctxt, "getURL", LRStringRef(url));
    LRurlresult->fetch(ctxt, false);
    ctxt.grabText();
}

void getUrlText(LRExecContext &ctxt, const void *&owner, uint64_t &stamp)
{
    owner = nullptr;
    makeText(ctxt);
    size_t at;
    int scheme = localScheme(ctxt.text.view(), at);
    if ((scheme != 1 && scheme != 2) || LRsecuremode) {
        getUrl(ctxt);
        return;
    }
    timespec now;
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    struct stat before;
    bool same = keptFile.valid && !keptFile.native.empty() && keptFile.url == ctxt.text.view();
    if (same && stat(keptFile.native.c_str(), &before) == 0 && sameFile(keptFile.identity, before)) {
        viewKeptFile(ctxt, owner, stamp);
        LRresult->clear(false);
        return;
    }
    std::string url(ctxt.text.view());
    std::string path = url.substr(at);
    std::string native;
    if (!nativePath(path, native) || stat(native.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) {
        keptFile.valid = false;
        getUrl(ctxt);
        return;
    }
    if (keptFile.valid && keptFile.url == url && sameFile(keptFile.identity, before)) {
        viewKeptFile(ctxt, owner, stamp);
        LRresult->clear(false);
        return;
    }
    keptFile.valid = false;
    ctxt.copyText(path.data(), uint32_t(path.size()));
    if (!readWholeFile(ctxt, scheme == 2))
        return;
    // Kept only when no change can have come between the two looks at the
    // file, nor can come later without showing.
    struct stat after;
    if (before.st_size > kKeptFileLimit || !settledBefore(before, now) ||
        stat(native.c_str(), &after) != 0 || !sameFile(before, after))
        return;
    struct stat link;
    bool direct = native == path && !path.empty() && path[0] == '/' &&
                  lstat(native.c_str(), &link) == 0 && !S_ISLNK(link.st_mode);
    try {
        keptFile.text.assign(ctxt.text.ptr, ctxt.text.length);
        keptFile.url = url;
        keptFile.native = direct ? native : std::string();
    } catch (const std::bad_alloc &) {
        std::string().swap(keptFile.text);
        return;
    }
    keptFile.identity = before;
    keptFile.stamp = ++lastKeptStamp;
    keptFile.valid = true;
    viewKeptFile(ctxt, owner, stamp);
}

void putUrl(LRExecContext &urlContext, LRExecContext &data)
{
    makeText(urlContext);
    std::string url(urlContext.text.view());
    size_t at;
    int scheme = localScheme(url, at);
    std::string_view path = std::string_view(url).substr(scheme != 0 ? at : 0);
    if (scheme == 1 || scheme == 2) {
        writeWholeFile(path, data, scheme == 2);
    } else if (scheme == 3) {
        makeText(data);
        writeResourceFork(path, data.text.view());
    } else {
        makeText(data);
        LRStringRef address(url);
        sendToScripts(urlContext, "putURL", data.text, &address);
    }
}
