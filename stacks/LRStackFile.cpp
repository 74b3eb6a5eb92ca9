// Stack files: the header block, the stack record with its cards, groups
// and substacks, the card record, and the reader and writer of whole files
// with the "~" backup.
#include <algorithm>
#include "stacks/LRRecordTags.h"
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "core/LRMacRoman.h"
#include "core/LRScramble.h"
#include "display/LRDisplay.h"
#include "display/mac/LRMacDisplay.h"
#include "media/LRAudioClip.h"
#include "media/LRVideoClip.h"
#include "objects/LRDispatch.h"
#include "objects/LRObjectKinds.h"
#include "script/LRVariable.h"
#include "stacks/LRCard.h"
#include "stacks/LRControlRef.h"
#include "stacks/LRGroup.h"
#include "stacks/LRHCStackReader.h"
#include "stacks/LRRecentCards.h"
#include "stacks/LRStack.h"
#include "system/LRBinary.h"
#include "system/LRFiles.h"
#include "system/LRResources.h"
#include "system/LRStream.h"

namespace {

// The header is a fixed block of 255 bytes; the buffers that read it have one byte more for a
// closing zero, which findMarker needs.
constexpr size_t kHeaderSize = 255;
// What tells a HyperCard stack from a script at start-up.
constexpr uint32_t kHyperCardHead = 256;
// The header is also a shell script that runs lr on the file itself. The marker comes right after
// the 10 bytes of the first line, so the byte before it is a newline, which readStackFile checks.
const char kHeaderText[] = "#!/bin/sh\n"
                           "# Lumorand 2.4 stack\n"
                           "# The following is not ASCII text,\n"
                           "# so now would be a good time to q out of more\f\n"
                           "exec lr $0 \"$@\"\n";
// The text must fit the header block: writeStackFile fills the other 125 of the 255 bytes with
// zeros.
static_assert(sizeof kHeaderText - 1 == 130);
// The closing space belongs to the marker, so the version characters start directly behind its 11
// bytes.
const char kMarker[] = "# Lumorand ";
constexpr size_t kMarkerLength = sizeof kMarker - 1;

const char kCorrupted[] = "stack is corrupted, check for ~ backup file";

// Passes the same 2 to readCString as writeText passes to writeCString; the two must stay equal
// for files to read back.
int readText(std::string &out, LRStream *stream)
{
    return readCString(out, stream, 2);
}

int writeText(const std::string &text, LRStream *stream)
{
    return writeCString(text, stream, 2);
}

// The colour's flags are not in the file, so they are set here once all three parts are read; on
// an error the colour may be partly filled.
int readColor(LRColor &color, std::string &colorName, LRStream *stream)
{
    int r;
    if ((r = readU16(color.red, stream)) != 0 || (r = readU16(color.green, stream)) != 0 ||
        (r = readU16(color.blue, stream)) != 0)
        return r;
    color.flags = 7;
    return readText(colorName, stream);
}

int writeColor(const LRColor &color, const std::string &colorName, LRStream *stream)
{
    int r;
    if ((r = writeU16(color.red, stream)) != 0 || (r = writeU16(color.green, stream)) != 0 ||
        (r = writeU16(color.blue, stream)) != 0)
        return r;
    return writeText(colorName, stream);
}

void setResult(const char *text)
{
    LRresult->setText(LRStringRef(text));
}

// Puts the stack key back to its value on entry when a record ends.
class StackKeyScope {
public:
    // Stack records set LRstackkey to the characters of a digest string. The destructor puts the
    // old pointer back on every way out, so early error returns in the loaders and savers need no
    // clean-up of their own.
    StackKeyScope() : entry(LRstackkey) {}
    ~StackKeyScope() { LRstackkey = entry; }
    const char *entryKey() const { return entry; }

private:
    const char *entry;
};

// Finds the marker in the zero-terminated header without regard to case;
// its offset, or -1.
long findMarker(const char *header)
{
    // The search ends at the first zero byte. Adding the marker length to i, instead of taking it
    // from length, keeps a header shorter than the marker from wrapping below zero.
    size_t length = strlen(header);
    for (size_t i = 0; i + kMarkerLength <= length; i++)
        if (equalNoCase(LRStringRef(header + i, uint32_t(kMarkerLength)), LRStringRef(kMarker)))
            return long(i);
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Stack bookkeeping of the file

uint16_t LRStack::findOrAddFont(std::string_view fontName, uint16_t size, uint16_t style)
{
    // The index returned is the font's place in the table, and save writes the table in this
    // order, so entries must not be reordered. Names match without regard to case, size and style
    // exactly.
    for (size_t i = 0; i < fonts.size(); i++)
        if (fonts[i].size == size && fonts[i].style == style &&
            equalNoCase(LRStringRef(fonts[i].name), LRStringRef(fontName)))
            return uint16_t(i);
    // A full table answers 0, the index of its first font. With at most 65535 entries the greatest
    // index is 65534, and the count still fits the 16 bits save writes.
    if (fonts.size() >= 0xFFFF)
        return 0;
    fonts.push_back(LRFontEntry{std::string(fontName), size, style});
    return uint16_t(fonts.size() - 1);
}

// Works on the text alone, with no look at the disk, so links are not followed. In "/a/b/../c" the
// match at 4 finds the slash at 2 before it and erases 5 characters, which leaves "/a/c". A
// closing "/.." without a slash behind it stays.
std::string normalisedPath(std::string_view path)
{
    std::string p(path);
    size_t i = 0;
    while (i < p.size()) {
        if (p.compare(i, 4, "/../") == 0) {
            // Removes the component before it, or only "/.." at the start.
            size_t start = i == 0 ? 0 : p.rfind('/', i - 1);
            if (i == 0) {
                // At the start there is nothing to go up from: "/../x" becomes "/x".
                p.erase(0, 3);
            } else if (start == std::string::npos) {
                // The first component of a relative path goes with its "/../".
                p.erase(0, i + 4);
                start = 0;
            } else {
                p.erase(start, i + 3 - start);
            }
            // The search goes on from the joint, where a new match can have formed: "/a/b/../../c"
            // becomes "/a/../c" and then, from the same place, "/c".
            i = start;
        } else if (p.compare(i, 3, "/./") == 0) {
            // One slash is left and i does not move, so that slash is tested again with what now
            // follows it; "/././x" comes down to "/x".
            p.erase(i, 2);
        } else if (p.compare(i, 2, "//") == 0) {
            // Since i stays, a run of slashes of any length shrinks to one.
            p.erase(i, 1);
        } else {
            i++;
        }
    }
    return p;
}

// Two names of a file are compared in this form, in readStackFile and for imported stacks. An
// empty path stays empty and does not become the current folder.
std::string absoluteFilePath(std::string_view path)
{
    // A relative path is taken from the current folder.
    return normalisedPath(!path.empty() && path[0] != '/' ? getCurrentFolder() + "/" + std::string(path)
                                                           : std::string(path));
}

// The path is normalised but may stay relative; code that compares file names must go through
// absoluteFilePath.
void LRStack::setFileName(std::string_view path)
{
    fileName = normalisedPath(path);
}

void LRStack::setPassword(LRStringRef password)
{
    // Without a digest the stack counts as unlocked, and save writes it as a plain record. The
    // identification is left as it is for a later password.
    if (password.length == 0) {
        passwordDigest.clear();
        setState(CS_UNLOCKED, true);
        return;
    }
    // The identification string a new password is bound to: made once per
    // stack from its id and name, 9 printable characters.
    if (identification.size() != 9) {
        char *made = makePasswordDigest(LRStringRef(name), std::to_string(id).c_str());
        // Eight characters of the digest and the "L" make the 9 that the size test above looks
        // for, so a later password uses the same identification even if the name has changed.
        identification.assign(made, 8);
        identification.push_back('L');
        delete[] made;
    }
    // The buffer belongs to the caller, so it is copied into the string and then freed with
    // delete[].
    char *digest = makePasswordDigest(password, identification.c_str());
    passwordDigest.assign(digest);
    delete[] digest;
}

// ---------------------------------------------------------------------------
// The card record

int LRCard::load(LRStream *stream, const char *version)
{
    int r;
    if ((r = loadAttributes(stream, version)) != 0)
        return r;
    // A card's top is 0 whatever its attributes held.
    rect.y = 0;
    if ((r = loadPropertySets(stream)) != 0)
        return r;
    // The reference belongs to this function until it is appended, so a failed load deletes it.
    // The list keeps the order of the file, and the index is dropped after each addition because
    // it no longer fits the list.
    return readRecordsOfTag(TAG_CONTROL_REF, stream, [&] {
        LRControlRef *ref = new LRControlRef;
        ref->setCard(this);
        int status = ref->load(stream);
        if (status != 0) {
            delete ref;
            return status;
        }
        ref->appendTo(&refs);
        forgetRefIndex();
        return 0;
    });
}

// The references form a ring, so the walk ends on coming back to the head; a card without
// references gives an empty list.
std::vector<uint32_t> LRCard::getControlIds() const
{
    std::vector<uint32_t> ids;
    if (refs != nullptr) {
        LRControlRef *ref = refs;
        do {
            ids.push_back(ref->getId());
            ref = ref->next();
        } while (ref != refs);
    }
    return ids;
}

// Appends without looking for the id first, so a caller that must not have it twice has to test
// with hasControlId.
void LRCard::addControlId(uint32_t controlId)
{
    LRControlRef *ref = new LRControlRef;
    ref->setCard(this);
    ref->setId(controlId);
    ref->appendTo(&refs);
    forgetRefIndex();
}

// The tag byte is written here but is not read by load, which starts at the attributes. The order
// after it, attributes, property sets, references, must stay the same in both.
int LRCard::save(LRStream *stream)
{
    int r;
    if ((r = writeU8(TAG_CARD, stream)) != 0 || (r = saveAttributes(stream)) != 0 ||
        (r = savePropertySets(stream)) != 0)
        return r;
    if (refs != nullptr) {
        LRControlRef *ref = refs;
        do {
            if ((r = ref->save(stream)) != 0)
                return r;
            ref = ref->next();
        } while (ref != refs);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The stack record

int LRStack::load(LRStream *stream, const char *version, uint8_t tag)
{
    // The key set below points into this stack's digest and holds for this record only;
    // loadSubstacks sets it again for the substacks.
    StackKeyScope keyScope;
    int r;
    // Both start as null so that a failed first read still leaves something delete[] accepts.
    char *ident = nullptr, *digest = nullptr;
    // Reads the identification and the digest. In a protected record they are read with character
    // translation off, as changed characters would give another key; the old setting returns
    // before any other text is read. Members are filled and buffers freed on failure too.
    auto readProtection = [&]() {
        uint8_t translate = LRtranslatecharset;
        if (tag == TAG_PROTECTED_STACK)
            LRtranslatecharset = 0;
        int status = readCString(ident, stream, 2);
        if (status == 0)
            status = readCString(digest, stream, 2);
        LRtranslatecharset = translate;
        identification.assign(ident != nullptr ? ident : "");
        passwordDigest.assign(digest != nullptr ? digest : "");
        delete[] ident;
        delete[] digest;
        return status;
    };
    // The two layouts differ in order: a protected record has its two strings before the
    // attributes, which need the digest as their key, while a plain record has them after the
    // attributes.
    if (tag == TAG_PROTECTED_STACK) {
        if ((r = readProtection()) != 0)
            return r;
        // The key is a pointer into passwordDigest, not a copy, so the digest must not change
        // while the record is read.
        LRstackkey = passwordDigest.empty() ? nullptr : passwordDigest.c_str();
        if ((r = loadAttributes(stream, version)) != 0)
            return r;
        setState(CS_UNLOCKED, passwordDigest.empty());
    } else {
        if ((r = loadAttributes(stream, version)) != 0 || (r = readProtection()) != 0)
            return r;
        setState(CS_UNLOCKED, passwordDigest.empty());
    }
    setState(CS_ISO_FILE, LRtranslatecharset != 0);
    // Save scrambles the 9 characters and appends a "0", so a length of 10 marks the scrambled
    // form. All 10 are unscrambled and the last is dropped; a string of 9 is taken as it stands.
    if (identification.size() == 10) {
        unscrambleIdentification(identification.data(), 10);
        identification.resize(9);
    }

    if ((r = readU32(iconId, stream)) != 0)
        return r;
    // From here on fields are present only if the version or a flag says so, and one read too many
    // or too few shifts all that follows. Version 1.0 itself counts as old here, since the
    // comparison must be above 0.
    if (compareVersion(version, "1.0") > 0) {
        if ((flags & F_TITLE) && (r = readText(title, stream)) != 0)
            return r;
        if (flags & F_DECORATIONS) {
            if ((r = readU16(decorations, stream)) != 0)
                return r;
            // The shape id follows only when bit 0x20 is set and 0x8000 is clear: 0x0020 has one,
            // 0x8020 has none. Save makes the same test.
            if (!(decorations & 0x8000) && (decorations & 0x20) &&
                (r = readU32(windowShapeId, stream)) != 0)
                return r;
        }
    } else {
        // These files have neither field, so the flags are cleared; otherwise save would write
        // fields that were never loaded.
        flags &= ~(F_TITLE | F_DECORATIONS);
    }
    // Must come before the link colours are looked for: an older file with that bit set has no
    // colours to read.
    if (compareVersion(version, "2.3") < 0)
        flags &= ~(uint32_t(F_FORMAT_FOR_PRINTING) | F_3D | F_OPAQUE | F_LINK_COLORS);
    if (flags & F_RESIZABLE) {
        if ((r = readU16(minWidth, stream)) != 0 || (r = readU16(minHeight, stream)) != 0 ||
            (r = readU16(maxWidth, stream)) != 0 || (r = readU16(maxHeight, stream)) != 0)
            return r;
        // A maximum of exactly 1280 by 1024 is taken as no limit and becomes 65535 each way; 1280
        // by 900 is kept.
        if (maxWidth == 1280 && maxHeight == 1024)
            maxWidth = maxHeight = 65535;
    }
    if ((r = readText(externals, stream)) != 0)
        return r;
    // Files up to version 1.3 have no font table, not even a count. Where there is one it replaces
    // the fonts held, in file order, so that indexes into it stay right.
    if (compareVersion(version, "1.3") > 0) {
        uint16_t count;
        if ((r = readU16(count, stream)) != 0)
            return r;
        fonts.clear();
        for (uint16_t i = 0; i < count; i++) {
            LRFontEntry font;
            if ((r = readU16(font.size, stream)) != 0 || (r = readU16(font.style, stream)) != 0 ||
                (r = readText(font.name, stream)) != 0)
                return r;
            fonts.push_back(std::move(font));
        }
    }
    if (flags & F_STACK_FILES) {
        std::string table;
        if ((r = readText(table, stream)) != 0)
            return r;
        setStackFiles(LRStringRef(table));
    }
    if ((flags & F_MENUBAR) && (r = readText(menubarName, stream)) != 0)
        return r;
    // From now on the member decides, and save sets the flag from it.
    hasLinkColors = (flags & F_LINK_COLORS) != 0;
    if (hasLinkColors) {
        // The order colour, hilite, visited, then the underline byte is that of the file; save
        // goes through the same list.
        for (LRNamedColor *c : {&linkColors.color, &linkColors.hilite, &linkColors.visited})
            if ((r = readColor(c->color, c->name, stream)) != 0)
                return r;
        if ((r = readU8(linkColors.underline, stream)) != 0)
            return r;
    }
    if ((r = loadPropertySets(stream)) != 0)
        return r;

    // Cards, clips and controls are told apart by their tags, and a record that loads is handed to
    // holdLoaded. Substacks are not read here: loadSubstacks must be called next on the same
    // stream.
    return readTaggedRecords(stream, [&](uint8_t tag) {
        LRObject *made = nullptr;
        int status = loadObjectRecord(tag, KP_CARD | KP_CLIP | KP_CONTROL, this, stream, version, made);
        if (status == 0)
            holdLoaded(made);
        return status;
    });
}

// Puts an object read from the stack's records where its kind is held.
void LRStack::holdLoaded(LRObject *made)
{
    // The stack takes the object over. Its type must be one that findObjectKind knows, as the
    // result is used without a test; anything but a card or clip is held as a control.
    switch (findObjectKind(made->getType())->place) {
    case KP_CARD:
        appendCard(static_cast<LRCard *>(made));
        break;
    case KP_CLIP:
        if (made->getType() == CT_AUDIO_CLIP)
            static_cast<LRAudioClip *>(made)->appendTo(&audioClips);
        else
            static_cast<LRVideoClip *>(made)->appendTo(&videoClips);
        break;
    default:
        appendControl(static_cast<LRControl *>(made));
        break;
    }
}

int LRStack::loadSubstacks(LRStream *stream, const char *version)
{
    // The scope in load has put the old key back, so this stack's digest is set again. A plain
    // substack is read under it; a protected one sets its own key and its scope returns to this
    // one.
    StackKeyScope keyScope;
    if (compareVersion(version, "1.0") > 0)
        LRstackkey = passwordDigest.empty() ? nullptr : passwordDigest.c_str();
    return readTaggedRecords(stream, [&](uint8_t tag) {
        // Any other tag ends the run of substacks without being an error; for the main stack the
        // next byte is then the end byte that readMainStack checks.
        if (tag != TAG_STACK && tag != TAG_PROTECTED_STACK)
            return LR_NOT_A_RECORD;
        // The pointer frees the substack when its load fails; release hands it to this stack only
        // after success.
        auto substack = std::make_unique<LRStack>();
        substack->setOwner(this);
        int status = substack->load(stream, version, tag);
        if (status == 0)
            appendSubstack(substack.release());
        return status;
    });
}

// Writes the fields in the order load reads them, without version tests, since the header names
// version 2.4 and load expects every version-dependent field there. A field added here needs its
// counterpart in load.
int LRStack::save(LRStream *stream)
{
    StackKeyScope keyScope;
    // The record holds the whole height, with the rows of the menu bar
    // group hidden above the window.
    struct WholeHeight {
        // The height is raised only while the record is written: with 400 shown and 20 rows hidden
        // the file gets 420, and the destructor puts 400 back on error returns as well.
        LRRect &r;
        uint16_t shown;
        WholeHeight(LRRect &r, uint16_t hidden) : r(r), shown(r.height) { r.height = uint16_t(r.height + hidden); }
        ~WholeHeight() { r.height = shown; }
    } wholeHeight(rect, menubarScroll);
    int r;
    // The flag must be right before saveAttributes writes the flags, or load would look for
    // colours that are absent, or miss those that are there.
    setFlag(F_LINK_COLORS, hasLinkColors);
    // A protected record starts with its two strings. A plain one writes two null strings after
    // its attributes, to fill the places where load reads them.
    if (!passwordDigest.empty()) {
        std::string storedIdent = identification;
        // A copy is scrambled, so the member stays readable for later passwords. The added "0"
        // makes the 10 characters by which load knows the scrambled form.
        if (storedIdent.size() == 9) {
            scrambleIdentification(storedIdent.data(), 9);
            storedIdent.push_back('0');
        }
        if ((r = writeU8(TAG_PROTECTED_STACK, stream)) != 0 || (r = writeText(storedIdent, stream)) != 0 ||
            (r = writeText(passwordDigest, stream)) != 0)
            return r;
        // Set after the two strings and before the attributes, at the same point as in load.
        LRstackkey = passwordDigest.c_str();
        if ((r = saveAttributes(stream)) != 0)
            return r;
    } else if ((r = writeU8(TAG_STACK, stream)) != 0 || (r = saveAttributes(stream)) != 0 ||
               (r = writeCString(nullptr, stream, 2)) != 0 || (r = writeCString(nullptr, stream, 2)) != 0) {
        return r;
    }
    if ((r = writeU32(iconId, stream)) != 0)
        return r;
    if ((flags & F_TITLE) && (r = writeText(title, stream)) != 0)
        return r;
    if (flags & F_DECORATIONS) {
        if ((r = writeU16(decorations, stream)) != 0)
            return r;
        if (!(decorations & 0x8000) && (decorations & 0x20) && (r = writeU32(windowShapeId, stream)) != 0)
            return r;
    }
    if ((flags & F_RESIZABLE) &&
        ((r = writeU16(minWidth, stream)) != 0 || (r = writeU16(minHeight, stream)) != 0 ||
         (r = writeU16(maxWidth, stream)) != 0 || (r = writeU16(maxHeight, stream)) != 0))
        return r;
    // The cast loses nothing, as findOrAddFont and the 16-bit count in load both keep the table to
    // 65535 fonts.
    if ((r = writeText(externals, stream)) != 0 || (r = writeU16(uint16_t(fonts.size()), stream)) != 0)
        return r;
    for (const LRFontEntry &font : fonts)
        if ((r = writeU16(font.size, stream)) != 0 || (r = writeU16(font.style, stream)) != 0 ||
            (r = writeText(font.name, stream)) != 0)
            return r;
    if ((flags & F_STACK_FILES) && (r = writeText(getStackFiles(), stream)) != 0)
        return r;
    if ((flags & F_MENUBAR) && (r = writeText(menubarName, stream)) != 0)
        return r;
    if (hasLinkColors) {
        for (const LRNamedColor *c : {&linkColors.color, &linkColors.hilite, &linkColors.visited})
            if ((r = writeColor(c->color, c->name, stream)) != 0)
                return r;
        if ((r = writeU8(linkColors.underline, stream)) != 0)
            return r;
    }
    if ((r = savePropertySets(stream)) != 0)
        return r;
    // The lists are rings, so a walk turns to null when the next node is the head; an empty list
    // starts at null and writes nothing.
    for (LRListNode *node = cards; node != nullptr;) {
        if ((r = static_cast<LRCard *>(node)->save(stream)) != 0)
            return r;
        node = node->getNext() == cards ? nullptr : node->getNext();
    }
    for (LRListNode *node = controls; node != nullptr;) {
        if ((r = static_cast<LRControl *>(node)->save(stream)) != 0)
            return r;
        node = node->getNext() == controls ? nullptr : node->getNext();
    }
    for (LRListNode *node = audioClips; node != nullptr;) {
        if ((r = static_cast<LRAudioClip *>(node)->save(stream)) != 0)
            return r;
        node = node->getNext() == audioClips ? nullptr : node->getNext();
    }
    for (LRListNode *node = videoClips; node != nullptr;) {
        if ((r = static_cast<LRVideoClip *>(node)->save(stream)) != 0)
            return r;
        node = node->getNext() == videoClips ? nullptr : node->getNext();
    }
    // Substacks come last because loadSubstacks reads them after load has taken all cards,
    // controls and clips. They are written while this stack's key is still set, as they are read.
    for (LRListNode *node = substacks; node != nullptr;) {
        if ((r = static_cast<LRStack *>(node)->save(stream)) != 0)
            return r;
        node = node->getNext() == substacks ? nullptr : node->getNext();
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Whole files

// Reads the header block; the offset of the marker in it, or -1 when the
// data is not a stack file (too short, or no marker).
static long readHeader(LRStream *stream, char (&header)[kHeaderSize + 1])
{
    // The count goes in as the size wanted and comes back as the size read, so a file under 255
    // bytes is told by n.
    uint32_t n = kHeaderSize;
    int r = readBlock(header, 1, n, stream);
    header[kHeaderSize] = '\0';
    if (r != 0 || n != kHeaderSize)
        return -1;
    return findMarker(header);
}

// The up to three version characters after the marker, as far as the
// header holds them (a marker may end at the header's last byte).
static void copyVersion(const char (&header)[kHeaderSize + 1], long marker, char (&version)[4])
{
    // With the marker at 10 the version starts at 21. A marker at 243 leaves room for one
    // character, one at 244 for none. The caller must zero the array first, since no closing zero
    // is written.
    size_t start = size_t(marker) + kMarkerLength;
    size_t n = start < kHeaderSize ? std::min<size_t>(3, kHeaderSize - start) : 0;
    memcpy(version, header + start, n);
}

// After the header: the character-set byte, the kind byte and one dropped
// string; sets the translation flag.
static int readFilePreamble(LRStream *stream, uint8_t &kind)
{
    uint8_t charset;
    int r;
    if ((r = readU8(charset, stream)) != 0 || (r = readU8(kind, stream)) != 0)
        return r;
    // Only a charset byte of 1 turns translation off, and that is the byte writeStackFile writes.
    // The flag is global and holds for all text read after it.
    LRtranslatecharset = charset != 1;
    char *dropped = nullptr;
    // The buffer is freed before the status is looked at, so a failed read leaves nothing behind.
    r = readCString(dropped, stream, 2);
    delete[] dropped;
    return r;
}

// The main stack's tag and record, its substacks and the end byte.
static int readMainStack(LRStream *stream, const char *version, LRStack *stack)
{
    uint8_t tag;
    int r = readU8(tag, stream);
    if (r != 0)
        return r;
    // The status 2 stands for data that does not fit, both here and at a wrong end byte; read
    // errors are passed on as they come.
    if (tag != TAG_STACK && tag != TAG_PROTECTED_STACK)
        return 2;
    if ((r = stack->load(stream, version, tag)) != 0 || (r = stack->loadSubstacks(stream, version)) != 0)
        return r;
    uint8_t end;
    if ((r = readU8(end, stream)) != 0)
        return r;
    return end == TAG_END ? 0 : 2;
}

// Returns 0 or 2, with the reason for most failures in LRresult. A 0 does not promise a stack:
// after a "reloadStack" message the name may no longer be found, so callers must test the pointer.
int LRDispatch::readStackFile(LRStream *stream, const std::string &path, const char *requested,
                              LRStack *&stack)
{
    (void)requested;
    stack = nullptr;
    char header[kHeaderSize + 1];
    long marker = readHeader(stream, header);
    if (marker < 0)
        return readNonStackFile(stream, path, stack);
    // A transfer as text changes line ends. In an unchanged file the byte before the marker is a
    // newline and the one before that is no carriage return; a marker at 0 has nothing before it
    // to test.
    if (marker == 0 || header[marker - 1] != '\n' || (marker >= 2 && header[marker - 2] == '\r')) {
        setResult("stack was corrupted by a non-binary file transfer");
        return 2;
    }
    if (LRdisplay == nullptr)
        LRdisplay = createScreenDisplay();
    char version[4] = {};
    copyVersion(header, marker, version);
    if (compareVersion(version, LRversionstring) > 0) {
        setResult("stack was produced by a newer version");
        return 2;
    }
    uint8_t kind = 0;
    if (readFilePreamble(stream, kind) != 0) {
        setResult(kCorrupted);
        return 2;
    }
    LRStack *loaded = new LRStack;
    // The first stack, and a home stack at any time, belong to the dispatcher; later stacks belong
    // to the head of the main stacks.
    loaded->setOwner(mainStacks == nullptr || kind == 1 ? static_cast<LRObject *>(this) : mainStacks);
    loaded->setFileName(path);
    bool home = kind == 1;
    int r = 0;
    if (home) {
        // There is one home stack at a time. The second is destroyed before its record is read and
        // before it enters any list.
        if (getFlag(F_HOME_LOADED)) {
            destroyStack(loaded, false);
            setResult("home stack already loaded");
            return 2;
        }
        // A home file has three strings here where others have one; the preamble has read the
        // first already.
        for (int i = 0; i < 2 && r == 0; i++) {
            char *dropped = nullptr;
            r = readCString(dropped, stream, 2);
            delete[] dropped;
        }
    }
    if (r == 0)
        r = readMainStack(stream, version, loaded);
    if (r != 0) {
        // The record scopes only bring back the key from before the load, so after a failure it is
        // cleared outright.
        LRstackkey = nullptr;
        setResult(kCorrupted);
        destroyStack(loaded, false);
        return 2;
    }
    if (home) {
        setFlag(F_HOME_LOADED, true);
        // The home stack has to be the head of the list, since saveStack knows it by that place
        // together with the flag.
        loaded->insertTo(&mainStacks);
        // Every other main stack is owned by the home stack now.
        for (LRListNode *node = loaded->getNext(); node != loaded; node = node->getNext())
            static_cast<LRStack *>(node)->setOwner(loaded);
        stack = loaded;
        return 0;
    }
    // Main stacks have distinct names. If the name is taken, the stack just read is dropped in
    // each case below, and only its path is used.
    LRStack *same = findMainStackNamed(loaded->getName());
    if (same == nullptr) {
        appendStack(loaded);
        stack = loaded;
        return 0;
    }
    // The same file (by its absolute, normalised path) is the stack loaded.
    std::string loadedPath = absoluteFilePath(loaded->getFileName());
    destroyStack(loaded, false);
    if (absoluteFilePath(same->getFileName()) == loadedPath) {
        // The open stack is returned as it is, with changes not yet saved; the copy from the disk
        // does not replace it.
        stack = same;
        return 0;
    }
    // The name is copied because a handler of the message may close or delete the stack it came
    // from.
    std::string stackName = same->getName();
    if (LRdefaultstack != nullptr)
        if (LRCard *card = LRdefaultstack->getCurrentCard())
            card->messageWithTwoTexts("reloadStack", LRStringRef(stackName), LRStringRef(path));
    // Looked up again after the message, since the handler decides which stack has the name now,
    // if any.
    stack = findMainStackNamed(stackName);
    return 0;
}

// Names must match in case as well. The list is a ring, so the null test has to come before the do
// loop.
LRStack *LRDispatch::findMainStackNamed(const std::string &stackName) const
{
    if (mainStacks == nullptr)
        return nullptr;
    LRListNode *node = mainStacks;
    do {
        if (static_cast<LRStack *>(node)->getName() == stackName)
            return static_cast<LRStack *>(node);
        node = node->getNext();
    } while (node != mainStacks);
    return nullptr;
}

int LRDispatch::readNonStackFile(LRStream *stream, const std::string &path, LRStack *&stack)
{
    // At start-up a file that is not a stack is a script, unless it is a
    // HyperCard stack; later every such file goes to the HyperCard importer.
    char head[kHyperCardHead];
    // The header read has moved the stream, so it goes back to 0 before this read and again after
    // it, for whoever reads the file next. Later code uses got, not 256, as the length.
    uint32_t got = kHyperCardHead;
    if (seekStreamTo(stream, 0) != 0 || readBlock(head, 1, got, stream) == 2 || seekStreamTo(stream, 0) != 0) {
        setResult("file is not a stack");
        return 2;
    }
    if (mainStacks != nullptr || LRHCStackReader::looksLikeHCStack(std::string_view(head, got))) {
        // A file imported already is the open stack made from it, with
        // its changes.
        std::string imported = absoluteFilePath(path);
        // The key is the absolute path that setImportedFrom stores below, so one file named in two
        // ways gives one stack.
        if (LRStack *open = findImportedStack(imported)) {
            stack = open;
            return 0;
        }
        if (LRdisplay == nullptr)
            LRdisplay = createScreenDisplay();
        if (LRHCStackReader::importStack(path, stream, stack) != 0) {
            setResult("file is not a stack");
            return 2;
        }
        stack->setImportedFrom(imported);
        stack->setOwner(this);
        appendStack(stack);
        return 0;
    }
    // A script runs without a user interface: it gets the plain display, not the screen display
    // made for stacks.
    LRnoui = 1;
    if (LRdisplay == nullptr)
        LRdisplay = new LRDisplay;
    LRStack *scriptStack = new LRStack;
    scriptStack->setName("script");
    scriptStack->setOwner(this);
    // The stack needs a card before it is opened, as its current card is used below without a null
    // test.
    scriptStack->appendCard(new LRCard);
    appendStack(scriptStack);
    LRmainloop.setDefaultStacks(scriptStack);
    std::string text;
    if (readToEnd(stream, text) != 0) {
        setResult("can't read file");
        return 2;
    }
    // Ends the last line of a script whose file stops without a newline.
    text.push_back('\n');
    if (!scriptStack->setScriptFromText(std::move(text)))
        return 2;
    // The script's stack is open without a window, so that going between
    // its cards sends the card messages; its first card is the first
    // visited one.
    scriptStack->open();
    scriptStack->getCurrentCard()->open();
    scriptStack->getCurrentCard()->setSize(scriptStack->getRect().width, scriptStack->getRect().height);
    if (LRrecentcards != nullptr)
        LRrecentcards->addCard(scriptStack->getCurrentCard());
    stack = scriptStack;
    return 0;
}

// Unlike readStackFile this tests neither the line end before the marker nor the version, and it
// sets no result text. The kind byte is read only to move past it.
int LRDispatch::readAppendedStack(LRStream *stream, const char *path, LRStack *&stack)
{
    stack = nullptr;
    char header[kHeaderSize + 1];
    long marker = readHeader(stream, header);
    uint8_t kind;
    if (marker < 0 || readFilePreamble(stream, kind) != 0)
        return 2;
    char version[4] = {};
    copyVersion(header, marker, version);
    LRStack *loaded = new LRStack;
    loaded->setOwner(this);
    loaded->setFileName(path);
    // The stack is in the list before its record is read, so the failure path passes true to
    // destroyStack, where readStackFile passes false for a stack not yet listed.
    loaded->insertTo(&mainStacks);
    if (readMainStack(stream, version, loaded) != 0) {
        LRstackkey = nullptr;
        destroyStack(loaded, true);
        return 2;
    }
    stack = loaded;
    return 0;
}

// Serves every failure after the backup step: a null stream, an empty path or a null backup skips
// its part. The stream must be null if it is closed already.
void LRDispatch::discardFailedSave(LRStream *&stream, const std::string &path, const std::string *backup)
{
    // The stack file itself was never touched: only the new file (at its
    // native temporary path) and the backup go.
    if (stream != nullptr)
        closeStream(stream);
    if (!path.empty())
        unlink(path.c_str());
    if (backup != nullptr)
        deleteFile(*backup);
}

// Gives the new file of a save its permission bits, read and write as the
// file-creation mask allows (a stack file that was executable keeps its
// bits), the old file's owner and group where this process may, and its
// extended attributes.
static bool setSavedFileMode(LRStream *stream, const std::string &nativeFile)
{
    // Works on the open descriptor, so the new file has its final bits before it takes the stack
    // file's place.
    int fd = fileno(stream->file);
    struct stat info;
    bool existed = stat(nativeFile.c_str(), &info) == 0;
    if (existed) {
        // Where this process may not give the file away, the saver owns it.
        int kept = fchown(fd, info.st_uid, info.st_gid);
        (void)kept;
        copyUserAttributes(nativeFile, fd);
    }
    mode_t mode;
    // An old file of 0755 keeps 0755. One without execute bits does not keep its bits: with a mask
    // of 022 a file of 0600 becomes 0644.
    if (existed && (info.st_mode & 0111) != 0) {
        mode = info.st_mode & 0777;
    } else {
        // The mask can only be read by setting it, so it is set to 0 and put back at once.
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    return fchmod(fd, mode) == 0;
}

// Writes the whole file: header, preamble, the stack's record, end byte.
static int writeStackFile(LRStack *stack, bool home, LRStream *stream)
{
    // Each step runs only while r is 0, so the first error is the one returned and nothing is
    // written after it.
    char header[kHeaderSize] = {};
    memcpy(header, kHeaderText, sizeof kHeaderText - 1);
    int r = writeBlock(header, 1, kHeaderSize, stream);
    // The charset byte 1, which makes readFilePreamble turn translation off.
    if (r == 0)
        r = writeU8(1, stream);
    if (r == 0)
        r = writeU8(home ? 1 : 2, stream);
    // Three strings for a home stack and one for others, matching the one in the preamble and the
    // two more that readStackFile drops.
    for (int i = 0; i < (home ? 3 : 1) && r == 0; i++)
        r = writeCString(nullptr, stream, 2);
    if (r == 0)
        r = stack->save(stream);
    if (r == 0)
        r = writeU8(TAG_END, stream);
    return r;
}

// The new file is written under a temporary name in the stack file's
// folder (the folder of the file a link leads to), made durable and then
// moved over the stack file in one step, so the stack file always holds
// the whole old or the whole new stack. The "~" backup holds the old file
// while the save runs.
int LRDispatch::saveStack(LRStack *stack, LRStringRef given)
{
    if (isStandalone() && stack == mainStacks) {
        setResult("can't save into standalone");
        return 2;
    }
    // A given path wins over the stack's own file name, which makes this both "save" and "save
    // as".
    std::string path(given.length != 0 ? given.view() : std::string_view(stack->getFileName()));
    if (path.empty()) {
        setResult("stack does not have a filename");
        return 2;
    }
    if (isFileWriteDenied(path)) {
        setResult("can't open stack file, no permission");
        return 2;
    }
    std::string target;
    if (!nativePath(path, target)) {
        setResult("can't open stack file");
        return 2;
    }
    // The type is a global that the file calls use, so each way out from here on must put the old
    // value back.
    char *oldType = LRfiletype;
    LRfiletype = LRstackfiletype;
    std::string backup = path + "~";
    bool backedUp = false;
    if (fileExists(path, true)) {
        if (!backupFile(path, backup)) {
            LRfiletype = oldType;
            setResult("can't open stack backup file");
            return 2;
        }
        // Remembered so that a failed save deletes only a backup made here.
        backedUp = true;
    }
    std::string temp;
    LRStream *stream = openStreamBeside(target.c_str(), temp);
    LRfiletype = oldType;
    if (stream == nullptr) {
        discardFailedSave(stream, temp, backedUp ? &backup : nullptr);
        setResult("can't open stack file");
        return 2;
    }
    // Being the head is not enough, as without a home stack some other stack is the head; the flag
    // has to be set too.
    bool home = stack == mainStacks && getFlag(F_HOME_LOADED);
    int r = writeStackFile(stack, home, stream);
    // Must come before the stream is closed, as it needs the descriptor.
    if (r == 0 && !setSavedFileMode(stream, target))
        r = 2;
    // Errors that show only on flushing or closing still count as a failed save, while the old
    // file is in place.
    if (r == 0)
        r = syncAndCloseStream(stream);
    if (r != 0) {
        LRstackkey = nullptr;
        discardFailedSave(stream, temp, backedUp ? &backup : nullptr);
        setResult("Error writing stack (disk full?)");
        return 2;
    }
    // Up to this call the old stack file is whole, and each failure so far leaves it so.
    if (!replaceNativeFile(temp, target)) {
        discardFailedSave(stream, temp, backedUp ? &backup : nullptr);
        setResult("can't open stack file");
        return 2;
    }
    // A stack saved under a new path takes the old file's resource fork,
    // and the stack file gets the stack's creator and type.
    std::string oldPath = stack->getFileName();
    // Needs the old file name, so it comes before setFileName. A first save or one to the same
    // path copies nothing.
    if (!oldPath.empty() && oldPath != path && fileExists(oldPath, true))
        copyResourceForkData(oldPath, path);
    LRfiletype = LRstackfiletype;
    setNativeFileType(target);
    LRfiletype = oldType;
    stack->setFileName(path);
    // The backup goes last, when the new file is in place and has its type.
    deleteFile(backup);
    return 0;
}

void LRStack::requestSave(LRStringRef path)
{
    // The path may live in a value the message changes.
    std::string given(path.view());
    // Without a card there is nobody to ask and the save goes ahead.
    LRCard *card = getCurrentCard();
    LRExecStatus stat = card != nullptr ? card->message("saveStackRequest") : ES_NOT_HANDLED;
    // A handler that neither passes the message nor leaves it alone takes the save over, and
    // nothing is written here.
    if (stat != ES_PASS && stat != ES_NOT_HANDLED)
        return;
    // The whole file is saved from its main stack, even when the request came to a substack. An
    // empty path makes saveStack use the stack's own file name.
    LRdispatcher->saveStack(getMainStack(), LRStringRef(given));
}
