// libFuzzer entry point: reads arbitrary bytes as the paragraph records of a
// field's text (tag 12, each followed by its run records), after a first
// byte that picks the file version. Every paragraph read must have runs
// tiling its text, save and read back to the same text and runs, lay out,
// answer hit tests and take edits. Built only with -DLR_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "fuzz/ParagraphChecks.h"
#include "system/LRBinary.h"
#include "system/LRStream.h"

namespace {

std::string saveToBytes(LRTextParagraph *p, int &status)
{
    std::string bytes;
    FILE *file = tmpfile();
    if (file == nullptr)
        return bytes;
    LRStream stream;
    stream.file = file;
    status = p->save(&stream);
    long size = ftell(file);
    bytes.resize(size > 0 ? size_t(size) : 0);
    rewind(file);
    if (!bytes.empty() && fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        bytes.clear();
    fclose(file);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char *versions[] = {"1.3", "1.9", "2.4", "2.7"};
    if (size < 1 || size > (1u << 20))
        return 0;
    static bool started = false;
    if (!started) {
        const uint16_t one = 1;
        LRswapbytes = *reinterpret_cast<const uint8_t *>(&one);
        LRdisplay = new LRDisplay;
        started = true;
    }
    const char *version = versions[data[0] & 3];
    LRField field;
    field.setTextLayout(60, 0, data[0] >> 4, 0, 0);
    LRStream *stream = openMemoryStream(data + 1, uint32_t(size - 1));
    LRTextParagraph *ring = nullptr;
    uint8_t tag = 0;
    while (readU8(tag, stream) == 0 && tag == LR_PARAGRAPH_TAG) {
        auto *p = new LRTextParagraph;
        p->setField(&field);
        p->appendTo(&ring);
        int status = p->load(stream, version);
        checkTiling(p);
        if (status != 0)
            break;
        int saveStatus = 0;
        std::string bytes = saveToBytes(p, saveStatus);
        if (saveStatus == 0 && bytes.size() > 1) {
            LRTextParagraph back;
            back.setField(&field);
            LRStream *again = openMemoryStream(bytes.data() + 1, uint32_t(bytes.size() - 1));
            if (back.load(again, "2.4") != 0 || back.getText() != p->getText())
                __builtin_trap();
            closeStream(again);
            int secondStatus = 0;
            std::string second = saveToBytes(&back, secondStatus);
            if (second != bytes) {
                // Runs that differed only in a flag never written (visited)
                // merge once read back; from then on the stored form holds.
                LRTextParagraph third;
                third.setField(&field);
                LRStream *once = openMemoryStream(second.data() + 1, uint32_t(second.size() - 1));
                if (second.size() < 2 || third.load(once, "2.4") != 0 || third.getText() != p->getText() ||
                    saveToBytes(&third, secondStatus) != second)
                    __builtin_trap();
                closeStream(once);
            }
        }
    }
    closeStream(stream);
    // Editing makes new paragraphs: only the ones read are exercised.
    std::vector<LRTextParagraph *> read;
    for (LRTextParagraph *p = ring; p != nullptr && (read.empty() || p != ring); p = p->next())
        read.push_back(p);
    for (LRTextParagraph *p : read) {
        exercise(p, &field);
        checkTiling(p);
    }
    deleteParagraphs(ring);
    return 0;
}
