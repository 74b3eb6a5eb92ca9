// The common record every object writes after its class's tag, and the
// records of its named custom property sets.
#include <cstring>
#include "stacks/LRRecordTags.h"
#include <memory>

#include "objects/LRObject.h"
#include "script/LRVariable.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"

namespace {

// A script of this many bytes or more takes the long form at the end of the record: 65534 bytes
// still go out behind the two-byte prefix, 65535 do not.
constexpr uint32_t kMaxShortScript = 65535;

// Bits of the extras word.
enum : uint16_t {
    // The low four bits are a number, not a flag, so one record can announce 0 to 15 pattern ids.
    X_PATTERN_COUNT = 0x0F,
    X_NO_FOCUS_BORDER = 0x40,
    X_EXTRA_FLAG = 0x80,
    X_LONG_SCRIPT = 0x100,
    X_CANT_SELECT = 0x200,
    X_INK = 0x400,
    X_ALT_ID = 0x800,
    X_TOOLTIP = 0x1000,
    X_SHADOW_OFFSET = 0x2000,
    X_BORDER_WIDTH = 0x4000,
    X_DEFAULT_SET = 0x8000,
};

int readText(std::string &out, LRStream *stream, int prefixSize = 2)
{
    return readCString(out, stream, prefixSize);
}

int writeText(const std::string &text, LRStream *stream, int prefixSize = 2)
{
    return writeCString(text, stream, prefixSize);
}

}  // namespace

// Nothing in the stream marks the fields, so they must be read in exactly the order saveAttributes
// writes them; a field added on one side only shifts all that follows. The first nonzero status
// ends the load and leaves the object with the fields read so far.
int LRObject::loadAttributes(LRStream *stream, const char *version)
{
    int r;
    if ((r = readU32(id, stream)) != 0 || (r = readText(name, stream)) != 0 ||
        (r = readU32(flags, stream)) != 0)
        return r;
    if (flags & F_HAS_TEXT_ATTRIBUTES) {
        // Records up to 1.3 spell out the font's name, size and style, which are turned into an
        // index here. Later ones hold the index itself, with the height after it.
        if (compareVersion(version, "1.3") <= 0) {
            std::string fontName;
            uint16_t size, style;
            if ((r = readText(fontName, stream)) != 0 || (r = readU16(textHeight, stream)) != 0 ||
                (r = readU16(size, stream)) != 0 || (r = readU16(style, stream)) != 0)
                return r;
            // Without a stack fontIndex keeps its former value, but the four fields have been
            // consumed by now, so the rest of the record is still read in step.
            if (LRStack *stack = getStack())
                fontIndex = stack->findOrAddFont(fontName, size, style);
        } else if ((r = readU16(fontIndex, stream)) != 0 || (r = readU16(textHeight, stream)) != 0) {
            return r;
        }
    }
    if (flags & F_SCRIPT) {
        std::string text;
        if ((r = readText(text, stream)) != 0)
            return r;
        setScript(std::move(text));
    }
    uint16_t colorCount;
    if ((r = readU16(presence, stream)) != 0 || (r = readU16(colorCount, stream)) != 0)
        return r;
    // Both lists are refilled side by side, so that index i means the same colour in each.
    colors.clear();
    colorNames.clear();
    for (uint16_t i = 0; i < colorCount; i++) {
        LRColor color;
        std::string colorName;
        if ((r = readU16(color.red, stream)) != 0 || (r = readU16(color.green, stream)) != 0 ||
            (r = readU16(color.blue, stream)) != 0 || (r = readText(colorName, stream)) != 0)
            return r;
        // The pixel is allocated when the object opens; until then it is
        // the colour's index.
        color.pixel = i;
        color.flags = 7;
        colors.push_back(color);
        colorNames.push_back(std::move(colorName));
    }
    uint16_t extras;
    if ((r = readU16(extras, stream)) != 0)
        return r;
    // The pixmaps get as many null entries as there are ids, since the record holds ids only. An
    // extras word of 0x8003 gives three patterns here and a default set further on.
    patternIds.assign(extras & X_PATTERN_COUNT, 0);
    patternPixmaps.assign(patternIds.size(), nullptr);
    for (uint32_t &pattern : patternIds)
        if ((r = readU32(pattern, stream)) != 0)
            return r;
    if ((r = readI16(rect.x, stream)) != 0 || (r = readI16(rect.y, stream)) != 0 ||
        (r = readU16(rect.width, stream)) != 0 || (r = readU16(rect.height, stream)) != 0)
        return r;
    if (extras & X_DEFAULT_SET) {
        // The array is read into a set outside the list, so a failed read frees that set and
        // leaves the old list as it was.
        auto set = std::make_unique<LRVariable>(std::string_view());
        if ((r = set->loadArray(stream)) != 0)
            return r;
        // The whole list goes, named sets included, which is why loadPropertySets has to run after
        // this and not before. The next pointer is fetched before its set is deleted.
        while (propertySets != nullptr) {
            LRVariable *old = propertySets;
            propertySets = old->getNext();
            delete old;
        }
        propertySets = set.release();
        if (compareVersion(version, "2.3") < 0)
            propertySets->convertOldPropertySets();
    }
    // An absent bit leaves the member untouched. Since saveAttributes omits a border width of 2, a
    // shadow offset of 4 and an ink of 3, the object must already hold those values when loading
    // begins.
    if ((extras & X_BORDER_WIDTH) && (r = readU8(borderWidth, stream)) != 0)
        return r;
    if ((extras & X_SHADOW_OFFSET) && (r = readI8(shadowOffset, stream)) != 0)
        return r;
    if ((extras & X_TOOLTIP) && (r = readText(tooltip, stream)) != 0)
        return r;
    if ((extras & X_ALT_ID) && (r = readU16(altId, stream)) != 0)
        return r;
    if ((extras & X_INK) && (r = readU8(ink, stream)) != 0)
        return r;
    // These two bits are the values themselves, with no field behind them. They are set either
    // way, so a clear bit also turns the flag off.
    setExtraFlag(EF_CANT_SELECT, (extras & X_CANT_SELECT) != 0);
    setExtraFlag(EF_NO_FOCUS_BORDER, (extras & X_NO_FOCUS_BORDER) != 0);
    if (extras & X_LONG_SCRIPT) {
        std::string text;
        if ((r = readText(text, stream, 4)) != 0)
            return r;
        setScript(std::move(text));
    }
    return 0;
}

int LRObject::saveAttributes(LRStream *stream)
{
    int r;
    bool longScript = script.size() >= kMaxShortScript;
    // F_SCRIPT is worked out from the script at hand, in a copy that leaves the object's own flags
    // alone. An empty script sets neither this flag nor X_LONG_SCRIPT, so a record carries at most
    // one script.
    uint32_t written = flags & ~F_SCRIPT;
    if (!script.empty() && !longScript)
        written |= F_SCRIPT;
    if ((r = writeU32(id, stream)) != 0 || (r = writeText(name, stream)) != 0 ||
        (r = writeU32(written, stream)) != 0)
        return r;
    if ((written & F_HAS_TEXT_ATTRIBUTES) &&
        ((r = writeU16(fontIndex, stream)) != 0 || (r = writeU16(textHeight, stream)) != 0))
        return r;
    if ((written & F_SCRIPT) && (r = writeText(script, stream)) != 0)
        return r;
    if ((r = writeU16(presence, stream)) != 0 || (r = writeU16(getColorCount(), stream)) != 0)
        return r;
    for (size_t i = 0; i < colors.size(); i++) {
        // A colour with no entry in colorNames is written with an empty name, because the reader
        // expects three components and a name for each colour it counts.
        const std::string &colorName = i < colorNames.size() ? colorNames[i] : std::string();
        if ((r = writeU16(colors[i].red, stream)) != 0 || (r = writeU16(colors[i].green, stream)) != 0 ||
            (r = writeU16(colors[i].blue, stream)) != 0 || (r = writeText(colorName, stream)) != 0)
            return r;
    }
    // The word goes out ahead of the fields it announces, so it must be complete first. One
    // pattern and a border width of 1, with everything else at its default, gives 0x4001.
    uint16_t extras = uint16_t(patternIds.size() & X_PATTERN_COUNT);
    if (propertySets != nullptr)
        extras |= X_DEFAULT_SET;
    if (borderWidth != 2)
        extras |= X_BORDER_WIDTH;
    if (shadowOffset != 4)
        extras |= X_SHADOW_OFFSET;
    if (!tooltip.empty())
        extras |= X_TOOLTIP;
    if (altId != 0)
        extras |= X_ALT_ID;
    if (ink != 3)
        extras |= X_INK;
    if (extraFlags & EF_CANT_SELECT)
        extras |= X_CANT_SELECT;
    if (extraFlags & EF_NO_FOCUS_BORDER)
        extras |= X_NO_FOCUS_BORDER;
    if (longScript)
        extras |= X_LONG_SCRIPT;
    if ((r = writeU16(extras, stream)) != 0)
        return r;
    for (size_t i = 0; i < (extras & X_PATTERN_COUNT); i++)
        if ((r = writeU32(patternIds[i], stream)) != 0)
            return r;
    // Focus rings and default-button rings of an open object are not saved.
    LRRect stored = rect;
    // The inset goes into a copy, so the open object keeps its rect.
    if (openCount != 0)
        rectInset(stored, rect, outsideMargin());
    if ((r = writeI16(stored.x, stream)) != 0 || (r = writeI16(stored.y, stream)) != 0 ||
        (r = writeU16(stored.width, stream)) != 0 || (r = writeU16(stored.height, stream)) != 0)
        return r;
    // The bit is set for any list of sets, even one of named sets only, so something must stand in
    // the array's place: a zero word when there is no default set.
    if (extras & X_DEFAULT_SET) {
        LRVariable *defaultSet = LRVariable::findInList(propertySets, LRStringRef());
        if (defaultSet != nullptr && defaultSet->getName().length != 0)
            defaultSet = nullptr; // the list holds no set with the empty name
        r = defaultSet != nullptr ? defaultSet->saveArray(stream) : writeU32(0, stream);
        if (r != 0)
            return r;
    }
    if ((extras & X_BORDER_WIDTH) && (r = writeU8(borderWidth, stream)) != 0)
        return r;
    if ((extras & X_SHADOW_OFFSET) && (r = writeI8(shadowOffset, stream)) != 0)
        return r;
    if ((extras & X_TOOLTIP) && (r = writeText(tooltip, stream)) != 0)
        return r;
    if ((extras & X_ALT_ID) && (r = writeU16(altId, stream)) != 0)
        return r;
    if ((extras & X_INK) && (r = writeU8(ink, stream)) != 0)
        return r;
    if (longScript)
        return writeText(script, stream, 4);
    return 0;
}

// Call this after loadAttributes, which replaces the list. Each set is added at the tail, so the
// sets keep the order of the file.
int LRObject::loadPropertySets(LRStream *stream)
{
    return readRecordsOfTag(TAG_PROPERTY_SET, stream, [&] {
        std::string setName;
        int status = readText(setName, stream);
        if (status != 0)
            return status;
        // The default set comes first; a file without one gets an empty one
        // so that it stays the current set.
        if (propertySets == nullptr)
            propertySets = new LRVariable(std::string_view());
        LRVariable *last = propertySets;
        while (last->getNext() != nullptr)
            last = last->getNext();
        LRVariable *set = new LRVariable(setName);
        // The set joins the list before its array is read, so it still has an owner if that read
        // fails.
        last->setNext(set);
        return set->loadArray(stream);
    });
}

// The set with the empty name is passed over because saveAttributes has already written it inside
// the common record.
int LRObject::savePropertySets(LRStream *stream)
{
    for (LRVariable *set = propertySets; set != nullptr; set = set->getNext()) {
        if (set->getName().length == 0)
            continue;
        std::string setName(set->getName().view());
        int r;
        if ((r = writeU8(TAG_PROPERTY_SET, stream)) != 0 || (r = writeText(setName, stream)) != 0 ||
            (r = set->saveArray(stream)) != 0)
            return r;
    }
    return 0;
}

int LRObject::saveCommonRecord(uint8_t tag, LRStream *stream)
{
    int r;
    if ((r = writeU8(tag, stream)) != 0 || (r = saveAttributes(stream)) != 0)
        return r;
    return savePropertySets(stream);
}

// The caller must have read the tag that saveCommonRecord puts first: loading starts at the id.
int LRObject::loadCommonRecord(LRStream *stream, const char *version)
{
    int r = loadAttributes(stream, version);
    return r != 0 ? r : loadPropertySets(stream);
}
