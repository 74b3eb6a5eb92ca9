#include "system/LRUrl.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <strings.h>

#include "core/LRGlobals.h"
#include "core/LRTextBuffer.h"
#include "objects/LRObject.h"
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

// Sends the message with one or two texts to the object whose script
// runs, with messages unlocked for the duration.
void sendToScripts(LRExecContext &ctxt, const char *message, LRStringRef first,
                   const LRStringRef *second)
{
    if (ctxt.object == nullptr)
        return;
    uint8_t locked = LRlockmessages;
    LRlockstate.unlockMessages();
    if (second != nullptr)
        ctxt.object->messageWithTwoTexts(message, first, *second);
    else
        ctxt.object->messageWithText(message, first);
    LRlockstate.lockMessages(locked);
}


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

// A file that reports no size (files under /proc, a FIFO, a device) is
// read to its end; the stream is closed.
void readUnsizedFile(LRExecContext &ctxt, LRStream *stream, bool binary)
{
    LRTextBuffer data;
    int status = readStreamToEnd(stream, data);
    closeStream(stream);
    if (status != 0) {
        setResult(data.failed() ? "can't create data buffer" : "error reading file");
        return;
    }
    uint32_t capacity, length;
    char *block = data.release(capacity, length);
    ctxt.adoptBuffer(block, capacity, length);
    if (!binary)
        ctxt.crlfToLf();
    LRresult->clear(false);
}

} // namespace

void readWholeFile(LRExecContext &ctxt, bool binary)
{
    makeText(ctxt);
    std::string path(ctxt.text.view());
    ctxt.copyText(nullptr, 0);
    if (LRsecuremode) {
        setResult("can't open file");
        return;
    }
    LRStream *stream = openFileStream(path.c_str(), "rb");
    if (stream == nullptr) {
        setResult("can't open file");
        return;
    }
    uint64_t size = streamSize(stream);
    if (size == 0) {
        readUnsizedFile(ctxt, stream, binary);
        return;
    }
    if (size >= 0xFFFFFFFFull) {
        closeStream(stream);
        setResult("error reading file");
        return;
    }
    char *buffer = size > 0 ? ctxt.getBuffer(uint32_t(size)) : nullptr;
    if (size > 0 && buffer == nullptr) {
        closeStream(stream);
        setResult("can't create data buffer");
        return;
    }
    uint32_t count = uint32_t(size);
    int status = size > 0 ? readStream(buffer, 1, count, stream) : 0;
    closeStream(stream);
    if (status != 0 || count != size) {
        ctxt.copyText(nullptr, 0);
        setResult("error reading file");
        return;
    }
    ctxt.text = LRStringRef(buffer, count);
    ctxt.format = VF_TEXT;
    if (!binary)
        ctxt.crlfToLf();
    LRresult->clear(false);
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
