/*
 * Keeps a movie as a block of bytes in a stack object, with an optional frame rate and a scale.
 * The bytes come from importFile, the text property or a stored record, and writeTempFile copies
 * them out to a temporary file. Flags tell whether the frame rate and scale have been set, and
 * save and load use the same flags to decide which optional fields the record holds. Properties
 * not handled here go on to LRObject.
 */
#include "media/LRVideoClip.h"

#include "media/LRAudioClip.h"

#include <unistd.h>

#include "core/LRErrorCodes.h"
#include "core/LRErrorList.h"
#include "core/LRNumbers.h"
#include "script/LRPropertyList.h"
#include "objects/LRPropertyValues.h"
#include "script/LRExecContext.h"
#include "stacks/LRRecordTags.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"
#include "system/LRFiles.h"
#include "system/LRStream.h"

LRExecStatus LRVideoClip::getProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef propName,
                                      bool effective)
{
    switch (which) {
    case P_SIZE: ctxt.setUInt(uint32_t(data.size())); return ES_NORMAL;
    case P_DONT_REFRESH: answerBool(ctxt, getFlag(VCF_DONT_REFRESH)); return ES_NORMAL;
    // Without the flag the answer is empty, which keeps an unset rate distinct from a rate of 0.
    case P_FRAME_RATE:
        if (getFlag(VCF_FRAME_RATE))
            ctxt.setUInt(frameRate);
        else
            ctxt.clear();
        return ES_NORMAL;
    case P_SCALE: ctxt.number = scale; ctxt.format = VF_NUMBER; return ES_NORMAL;
    case P_TEXT: answerText(ctxt, data); return ES_NORMAL;
    default: return LRObject::getProperty(cardId, which, ctxt, propName, effective);
    }
}

LRExecStatus LRVideoClip::setProperty(uint32_t cardId, int which, LRExecContext &ctxt, LRStringRef propName,
                                      LRStringRef key, bool effective)
{
    switch (which) {
    case P_DONT_REFRESH: {
        bool on;
        if (!ctxt.getBool(on, 0, 0, E_NOT_A_BOOLEAN))
            return ES_ERROR;
        setFlag(VCF_DONT_REFRESH, on);
        return ES_NORMAL;
    }
    case P_FRAME_RATE: {
        // Empty text unsets the rate: frameRate keeps its old number, but it is no longer reported
        // or saved.
        if (propertyValueText(ctxt).length == 0) {
            setFlag(VCF_FRAME_RATE, false);
            return ES_NORMAL;
        }
        uint32_t v;
        if (!stringToU32(propertyValueText(ctxt), v))
            return execFailure(E_NOT_AN_INTEGER, 0, 0, propertyValueText(ctxt));
        if (v > 65535) // the record keeps 16 bits
            v = 65535;
        frameRate = uint16_t(v);
        setFlag(VCF_FRAME_RATE, true);
        return ES_NORMAL;
    }
    case P_SCALE: {
        // A number (354 alone otherwise); the record keeps scale x 65535
        // in 31 bits.
        double s;
        // Written as a negated range so that NaN is refused too. The limit keeps the saved value
        // in range: 32767 x 65535 is 2147385345, below the 31-bit maximum.
        if (!stringToReal(propertyValueText(ctxt), s, false) || !(s >= 0 && s <= 32767))
            return execFailure(E_NOT_AN_INTEGER, 0, 0, propertyValueText(ctxt));
        scale = s;
        setFlag(VCF_SCALE, true);
        return ES_NORMAL;
    }
    case P_TEXT: data.assign(propertyValueText(ctxt).view()); return ES_NORMAL;
    default: return LRObject::setProperty(cardId, which, ctxt, propName, key, effective);
    }
}

bool LRVideoClip::deleteObject()
{
    // The owner's type is checked before the cast; with any other owner, or none, there is no list
    // to leave and the call still succeeds.
    auto *stack = owner != nullptr && owner->getType() == CT_STACK ? static_cast<LRStack *>(owner) : nullptr;
    if (stack != nullptr)
        stack->removeVideoClip(this);
    return true;
}

bool LRVideoClip::importFile(LRStringRef path, LRStream *stream)
{
    // The record keeps the size in 32 bits.
    std::string bytes;
    // Both checks come before any change, so a failed import leaves the name and data as they
    // were.
    if (streamSize(stream) >= UINT32_MAX || readToEnd(stream, bytes) != 0)
        return false;
    std::string_view p = path.view();
    size_t slash = p.rfind('/');
    // The clip is named after the last path component: /movies/intro.mov gives intro.mov, and a
    // path without a slash is used whole.
    setName(std::string(slash == std::string_view::npos ? p : p.substr(slash + 1)));
    data = std::move(bytes);
    return true;
}

// Returns the path of a new file that the caller must delete, or an empty string on failure, with
// no partial file kept.
std::string writeTempMovieFile(std::string_view bytes)
{
    std::string path;
    int fd = createTempFile(path);
    if (fd < 0)
        return std::string();
    size_t done = 0;
    // write may accept fewer bytes than asked, so it continues from where the last call ended.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    bool ok = ::close(fd) == 0 && done == bytes.size();
    if (!ok) {
        deleteFile(path);
        return std::string();
    }
    return path;
}

// An empty clip gives an empty path, the same answer as a failed write.
std::string LRVideoClip::writeTempFile() const
{
    return data.empty() ? std::string() : writeTempMovieFile(data);
}

// The field order must match load, which starts after the tag byte. The first failing write ends
// the save with its error number.
int LRVideoClip::save(LRStream *stream)
{
    int r;
    if ((r = writeU8(TAG_VIDEO_CLIP, stream)) != 0 || (r = saveAttributes(stream)) != 0 ||
        (r = writeU32(uint32_t(data.size()), stream)) != 0 ||
        (r = writeBlock(data.data(), 1, uint32_t(data.size()), stream)) != 0)
        return r;
    if (getFlag(VCF_FRAME_RATE) && (r = writeU16(frameRate, stream)) != 0)
        return r;
    // Fixed point, cut toward zero: 1.0 is stored as 65535 and 1.5 as 98302, so a fraction can
    // come back slightly smaller.
    if (getFlag(VCF_SCALE) && (r = writeI32(int32_t(scale * 65535), stream)) != 0)
        return r;
    return savePropertySets(stream);
}

int LRVideoClip::load(LRStream *stream, const char *version)
{
    int r;
    std::string bytes;
    // The attributes must come first, because the flag tests below decide which optional fields
    // are read. Reading one that was not saved would shift everything after it.
    if ((r = loadAttributes(stream, version)) != 0 || (r = readStoredBytes(stream, bytes)) != 0)
        return r;
    data = std::move(bytes);
    if (getFlag(VCF_FRAME_RATE) && (r = readU16(frameRate, stream)) != 0)
        return r;
    if (getFlag(VCF_SCALE)) {
        int32_t s;
        if ((r = readI32(s, stream)) != 0)
            return r;
        scale = double(s) / 65535.0;
    }
    return loadPropertySets(stream);
}
