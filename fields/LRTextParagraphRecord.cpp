// The paragraph record of stack files (tag 12): the text, then the run
// records (tag 13) while the paragraph has styles. Runs read from a file
// are checked against the text: they are clamped to it, made to tile it,
// and UTF-16 runs keep an even length.
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/LRBinary.h"
#include "core/LRGlobals.h"
#include "fields/LRTextParagraph.h"
#include "stacks/LRScramble.h"
#include "system/LRStream.h"

namespace {

void swapUnits(char *bytes, uint32_t count)
{
    for (uint32_t i = 0; i + 1 < count; i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

} // namespace

int LRTextParagraph::load(LRStream *stream, const char *version)
{
    uint16_t stored = 0;
    int status = readU16(stored, stream);
    if (status != 0)
        return status;
    text.clear();
    clearRuns();
    lines.clear();
    if (stored != 0) {
        std::unique_ptr<char[]> bytes(new char[stored + 1]);
        uint32_t count = stored;
        status = readBlock(bytes.get(), 1, count, stream);
        if (status == 0 && count != stored)
            status = 3;
        if (status != 0)
            return status;
        bytes[stored] = '\0';
        // Files up to 2.4 count the closing zero in the stored length.
        bool countsZero = compareVersion(version, "2.4") <= 0;
        if (LRstackkey != nullptr)
            unscrambleWithKey(bytes.get(), LRstackkey, uint32_t(stored) + (countsZero ? 0 : 1));
        uint32_t length = countsZero ? stored - 1u : stored;
        text.assign(bytes.get(), length);
    }
    bool anyRun = false;
    while (true) {
        uint8_t tag = 0;
        if (readU8(tag, stream) != 0)
            break; // the end of the data ends the list
        if (tag != LR_RUN_TAG) {
            unreadByte(stream);
            break;
        }
        LRTextRun *run = new LRTextRun;
        run->setParagraph(this);
        if ((status = run->load(stream, version)) != 0) {
            delete run;
            normaliseRuns();
            return status;
        }
        run->appendTo(&runs);
        anyRun = true;
    }
    normaliseRuns();
    LRTextRun *r = runs;
    do {
        char *bytes = text.data() + r->getStart();
        if (r->isUnicode()) {
            if (LRswapbytes)
                swapUnits(bytes, r->getLength());
        } else if (LRtranslatecharset && anyRun) {
            isoToMacInPlace(bytes, r->getLength());
        }
        // The ranges were set before the units were in the engine's order.
        r->updateTab(text.data());
        r = r->next();
    } while (r != runs);
    if (!anyRun && LRtranslatecharset)
        isoToMacInPlace(text.data(), getLength());
    caret = 0;
    dropSelection();
    hiliteFlags = 0;
    return 0;
}

void LRTextParagraph::normaliseRuns()
{
    LRTextRun *head = runs;
    runs = nullptr;
    uint32_t length = getLength(), covered = 0;
    while (head != nullptr) {
        LRTextRun *r = static_cast<LRTextRun *>(head->removeFrom(&head));
        // Each run starts where the one before ended and stays in the text.
        uint32_t end = std::min(r->getEnd(), length);
        uint32_t newLength = end > covered ? end - covered : 0;
        if (r->isUnicode())
            newLength &= ~1u;
        if (newLength == 0 && (length != 0 || runs != nullptr)) {
            delete r;
            continue;
        }
        r->setRange(text.data(), covered, newLength);
        r->appendTo(&runs);
        covered += newLength;
    }
    if (covered < length) {
        LRTextRun *last = runs != nullptr ? runs->previous() : nullptr;
        uint32_t rest = length - covered;
        if (last != nullptr && last->isUnicode())
            rest &= ~1u;
        if (last != nullptr && rest != 0) {
            last->setRange(text.data(), last->getStart(), last->getLength() + rest);
            covered += rest;
        }
        if (covered < length) {
            LRTextRun *plain = new LRTextRun;
            plain->setParagraph(this);
            plain->setRange(text.data(), covered, length - covered);
            plain->appendTo(&runs);
        }
    }
    if (runs == nullptr)
        makeDefaultRun();
}

int LRTextParagraph::save(LRStream *stream)
{
    // The stored length counts the closing zero in 16 bits.
    if (getLength() > LR_MAX_PARAGRAPH)
        return 2;
    mergeRuns();
    LRTextRun *head = getRuns();
    bool writeRuns = !head->isAlone() || head->hasAttributes() || head->isUnicode();
    std::string stored = text;
    if (writeRuns && LRswapbytes) {
        LRTextRun *r = head;
        do {
            if (r->isUnicode())
                swapUnits(stored.data() + r->getStart(), r->getLength());
            r = r->next();
        } while (r != head);
    }
    int status = writeU8(LR_PARAGRAPH_TAG, stream);
    if (status == 0)
        status = writeU16(stored.empty() ? 0 : uint16_t(stored.size() + 1), stream);
    if (status == 0 && !stored.empty()) {
        if (LRstackkey != nullptr) {
            char *scrambled = scrambleWithKey(LRStringRef(stored.data(), uint32_t(stored.size())),
                                              LRstackkey);
            status = writeBlock(scrambled, 1, uint32_t(stored.size()) + 1, stream);
            delete[] scrambled;
        } else {
            status = writeBlock(stored.c_str(), 1, uint32_t(stored.size()) + 1, stream);
        }
    }
    if (status == 0 && writeRuns) {
        LRTextRun *r = head;
        do {
            status = r->save(stream);
            r = r->next();
        } while (status == 0 && r != head);
    }
    return status;
}
