// The button's record in stack files (tag 8) and its per-card records
// (tag 9) after it.
#include "controls/LRButton.h"
#include "stacks/LRRecordTags.h"

#include "stacks/LRCardContent.h"
#include "system/LRBinary.h"

namespace {

// Menu modes above 5 are stored one lower (6 is not used).
constexpr uint8_t kHighestPlainMode = 5;

// The two bytes of menuHistory are in a record only when this holds. save and load both ask here,
// so a change to the condition alters what is written and what is expected together.
bool hasMenuHistory(uint8_t mode, const std::string &menuName, const std::string &text)
{
    return (mode == MM_OPTION || mode == MM_TABBED) && (!menuName.empty() || !text.empty());
}

} // namespace

int LRButton::save(LRStream *stream)
{
    // Runs before the flags are worked out, so that any change it makes to text shows in both
    // BF_HAS_TEXT and the text written below.
    syncEntryText();
    bool defaults = leftMargin == LRdefaultmargin && rightMargin == LRdefaultmargin &&
                    topMargin == LRdefaultmargin && bottomMargin == LRdefaultmargin;
    // Default margins are not written, as a read turns them into the flag.
    setFlag(BF_DEFAULT_MARGINS, defaults);
    // These bits must match the fields before saveAttributes runs, because load tests them after
    // loadAttributes to decide which optional parts to read. A bit out of step would shift every
    // later read in the record.
    setFlag(BF_HAS_ICONS, icons != nullptr);
    setFlag(BF_HAS_LABEL, !label.empty());
    setFlag(BF_HAS_TEXT, !text.empty());
    setFlag(BF_HAS_LABEL_WIDTH, labelWidth != 0);
    bool utf16 = recordTextIsUtf16(this);
    int r;
    if ((r = writeU8(TAG_BUTTON, stream)) != 0 || (r = saveAttributes(stream)) != 0)
        return r;
    if (icons != nullptr)
        for (uint32_t id : icons->ids)
            if ((r = writeU32(id, stream)) != 0)
                return r;
    if ((flags & BF_HAS_LABEL) && (r = writeRecordText(label, stream, utf16)) != 0)
        return r;
    if ((flags & BF_HAS_LABEL_WIDTH) && (r = writeU16(labelWidth, stream)) != 0)
        return r;
    // The record's order is left, right, top, bottom, unlike the margins property, which lists
    // left, top, right, bottom. load reads in the same order as here.
    if (!(flags & BF_DEFAULT_MARGINS))
        for (int16_t m : {leftMargin, rightMargin, topMargin, bottomMargin})
            if ((r = writeI16(m, stream)) != 0)
                return r;
    if ((r = writeCString(menuName, stream, 2)) != 0)
        return r;
    if ((flags & BF_HAS_TEXT) && (r = writeRecordText(text, stream, utf16)) != 0)
        return r;
    // Both are refused above 15 when set, so the four bits hold them.
    uint8_t packed = uint8_t((menuMouseButton & 0x0F) | ((family & 0x0F) << 4));
    // Mode 5 is stored as 5 and mode 7 as 6; load adds the one back to a stored value above 5.
    uint8_t storedMode = menuMode > kHighestPlainMode ? uint8_t(menuMode - 1) : menuMode;
    if ((r = writeU8(packed, stream)) != 0 || (r = writeU8(storedMode, stream)) != 0)
        return r;
    if (hasMenuHistory(menuMode, menuName, text) && (r = writeU16(menuHistory, stream)) != 0)
        return r;
    if ((flags & BF_MENU_LINES_SET) && (r = writeU16(menuLines, stream)) != 0)
        return r;
    if ((r = writeRecordText(acceleratorText, stream, utf16)) != 0 ||
        (r = writeU16(acceleratorKey, stream)) != 0 || (r = writeU8(acceleratorModifiers, stream)) != 0 ||
        (r = writeU8(mnemonic, stream)) != 0 || (r = savePropertySets(stream)) != 0)
        return r;
    // The card records form a ring, so the walk ends on coming back to its first record rather
    // than on null.
    if (cardData != nullptr) {
        LRCardContent *c = cardData;
        do {
            // An unhilited card reads back the same without a record.
            if (c->getHilite() && (r = c->saveHilite(stream)) != 0)
                return r;
            c = c->next();
        } while (c != cardData);
    }
    return 0;
}

// Reads the parts in the order save wrote them, starting after the tag byte, which must already be
// consumed. The first non-zero status ends the load and leaves the button partly filled.
int LRButton::load(LRStream *stream, const char *version)
{
    int r;
    if ((r = loadAttributes(stream, version)) != 0)
        return r;
    delete icons;
    icons = nullptr;
    // Up to 2.3 the first icon is in every record and BF_HAS_ICONS announces only a second, hilite
    // icon. The bit is then set anew to mean that either id is non-zero, as save uses it.
    if (compareVersion(version, "2.3") <= 0) {
        uint32_t icon = 0, hiliteIcon = 0;
        if ((r = readU32(icon, stream)) != 0)
            return r;
        if ((flags & BF_HAS_ICONS) && (r = readU32(hiliteIcon, stream)) != 0)
            return r;
        setFlag(BF_HAS_ICONS, icon != 0 || hiliteIcon != 0);
        if (icon != 0 || hiliteIcon != 0) {
            icons = new LRButtonIcons;
            icons->ids[IC_ICON] = icon;
            icons->ids[IC_HILITE] = hiliteIcon;
        }
    } else if (flags & BF_HAS_ICONS) {
        // Stored in the button before the ids are read, so a failed read does not lose the
        // allocation.
        icons = new LRButtonIcons;
        for (uint32_t &id : icons->ids)
            if ((r = readU32(id, stream)) != 0)
                return r;
    }
    bool utf16 = recordTextIsUtf16(this);
    if ((flags & BF_HAS_LABEL) && (r = readRecordText(label, stream, utf16)) != 0)
        return r;
    if ((flags & BF_HAS_LABEL_WIDTH) && (r = readU16(labelWidth, stream)) != 0)
        return r;
    if (!(flags & BF_DEFAULT_MARGINS)) {
        for (int16_t *m : {&leftMargin, &rightMargin, &topMargin, &bottomMargin})
            if ((r = readI16(*m, stream)) != 0)
                return r;
        if (leftMargin == LRdefaultmargin && rightMargin == LRdefaultmargin &&
            topMargin == LRdefaultmargin && bottomMargin == LRdefaultmargin)
            flags |= BF_DEFAULT_MARGINS;
    }
    uint8_t packed, storedMode;
    if ((r = readCString(menuName, stream, 2)) != 0)
        return r;
    if ((flags & BF_HAS_TEXT) && (r = readRecordText(text, stream, utf16)) != 0)
        return r;
    if ((r = readU8(packed, stream)) != 0 || (r = readU8(storedMode, stream)) != 0)
        return r;
    // A packed byte of 0x21 gives mouse button 1 and family 2.
    menuMouseButton = packed & 0x0F;
    family = int16_t(packed >> 4);
    menuMode = storedMode > kHighestPlainMode ? uint8_t(storedMode + 1) : storedMode;
    // menuMode, menuName and text must all be restored by now, since the test depends on them.
    if (hasMenuHistory(menuMode, menuName, text) && (r = readU16(menuHistory, stream)) != 0)
        return r;
    if ((flags & BF_MENU_LINES_SET) && (r = readU16(menuLines, stream)) != 0)
        return r;
    if ((r = readRecordText(acceleratorText, stream, utf16)) != 0 ||
        (r = readU16(acceleratorKey, stream)) != 0 || (r = readU8(acceleratorModifiers, stream)) != 0 ||
        (r = readU8(mnemonic, stream)) != 0)
        return r;
    // A character key of a file in the other character set is translated
    // like the file's text.
    if (LRtranslatecharset && acceleratorKey >= 128 && acceleratorKey <= 255) {
        char c = char(acceleratorKey);
        isoToMacInPlace(&c, 1);
        // The cast through uint8_t keeps the key within 0 to 255. Where char is signed, a
        // translated 0x8E would otherwise become 0xFF8E.
        acceleratorKey = uint8_t(c);
    }
    if (compareVersion(version, "2.0") <= 0) {
        if (flags & BF_DEFAULT)
            rectInset(rect, rect, 4);
        else if ((flags & F_TRAVERSAL_ON) && !(flags & BF_AUTO_ARM))
            rectInset(rect, rect, LRfocusborderwidth);
        // Comes after the insets because it can clear BF_AUTO_ARM, which they test.
        if (!menuName.empty()) {
            if (menuMode != MM_CASCADE)
                flags &= ~BF_AUTO_ARM;
            flags = (flags & ~uint32_t(BF_STYLE)) | 0x45;
        }
        if (flags & BF_AUTO_ARM)
            flags |= 0x2040;
    }
    if ((r = loadPropertySets(stream)) != 0)
        return r;
    // A record that loads joins the cardData ring, which then holds it; one that fails is deleted
    // here and its status ends the load.
    return readRecordsOfTag(TAG_BUTTON_DATA, stream, [&] {
        LRCardContent *record = new LRCardContent;
        int status = record->loadHilite(stream);
        if (status != 0) {
            delete record;
            return status;
        }
        record->appendTo(&cardData);
        return 0;
    });
}
