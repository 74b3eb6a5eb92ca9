// libFuzzer entry point: reads arbitrary bytes as an image's stack-file
// record (a first byte of "4" reads it as a record of a version 1.4 file,
// any other first byte stands for the tag), decodes its stored picture and
// reads its pixels and mask. Pixels set through imageData must read back
// unchanged. Built only with -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "images/LRImage.h"
#include "objects/LRDispatch.h"
#include "script/LRExecContext.h"
#include "system/LRStream.h"
#include "tests/support/EngineGlobals.h"

namespace {

std::string property(LRImage &image, int which)
{
    LRExecContext ctxt;
    if (image.getProperty(0, which, ctxt, LRStringRef(), false) != ES_NORMAL)
        return std::string();
    return std::string(ctxt.text.view());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool started = false;
    if (!started) {
        makeEngineGlobals();
        LRcommandname = "lr";
        LRdispatcher = new LRDispatch;
        started = true;
    }
    if (size < 1 || size > UINT32_MAX)
        return 0;
    const char *version = data[0] == '4' ? "1.4" : "2.4";
    LRStream *stream = openMemoryStream(data + 1, uint32_t(size - 1));
    LRImage image;
    int status = image.load(stream, version);
    closeStream(stream);
    // Large canvases decode and turn slowly without telling more.
    const LRRect &r = image.getRect();
    if (status != 0 || r.width > 512 || r.height > 512 || image.getStoredWidth() > 512 ||
        image.getStoredHeight() > 512)
        return 0;
    image.setFlag(IF_ALWAYS_BUFFER, true);
    image.open();
    std::string pixels = property(image, P_IMAGE_DATA);
    LRRect shown = image.getRect();
    property(image, P_MASK_DATA);
    image.setPropertyText(P_ANGLE, LRStringRef("30"));
    image.setPropertyText(P_ANGLE, LRStringRef("0"));
    image.close();

    LRImage copy;
    copy.setRect(shown);
    if (copy.setPropertyText(P_IMAGE_DATA, LRStringRef(pixels.data(), uint32_t(pixels.size()))) != ES_NORMAL ||
        property(copy, P_IMAGE_DATA) != pixels)
        __builtin_trap();
    LRexecerrors->clear();
    return 0;
}
