// Building an engine stack from a HyperCard stack that was read: cards,
// backgrounds as background groups, buttons and fields with their per-card
// contents, pictures, icons and cursors as images, sounds as audio clips.
#include <algorithm>
#include <initializer_list>

#include "controls/LRButton.h"
#include "core/LRGlobals.h"
#include "fields/LRField.h"
#include "fields/LRTextParagraph.h"
#include "images/LRImage.h"
#include "media/LRAudioClip.h"
#include "objects/LRObjectKinds.h"
#include "objects/LRTextAttributes.h"
#include "stacks/LRCard.h"
#include "stacks/LRCardContent.h"
#include "stacks/LRGroup.h"
#include "stacks/LRHCStackReader.h"
#include "stacks/LRStack.h"

namespace {

// The flag bits of a HyperCard card or background block.
enum : uint8_t {
    HCF_DONT_SEARCH = 0x08,
    HCF_HIDE_PICTURE = 0x20,
    HCF_CANT_DELETE = 0x40,
};

// The HyperCard part flags word F: byte 5 high, byte 14 low.
enum : uint16_t {
    // Buttons and fields give some bits different meanings, so a value may appear under two names.
    // Which one applies depends on whether toButton or toField reads the word.
    PF_FAMILY = 0x000F,
    PF_NOT_SHARED_HILITE = 0x0010, // buttons
    PF_MULTIPLE_LINES = 0x0010,    // fields
    PF_AUTO_HILITE = 0x0020,
    PF_WIDE_MARGINS = 0x0020,
    PF_HILITE = 0x0040,
    PF_SHOW_LINES = 0x0040,
    PF_SHOW_NAME = 0x0080,
    PF_AUTO_SELECT = 0x0080,
    PF_LOCK_TEXT = 0x0100,
    PF_DISABLED = 0x0100,
    PF_AUTO_TAB = 0x0200,
    PF_NOT_FIXED_LINE_HEIGHT = 0x0400,
    PF_SHARED_TEXT = 0x0800,
    PF_DONT_SEARCH = 0x1000,
    PF_DONT_WRAP = 0x2000,
    PF_HIDDEN = 0x8000,
};

// HyperCard's part styles.
enum : uint8_t {
    HS_TRANSPARENT = 0,
    HS_OPAQUE = 1,
    HS_RECTANGLE = 2,
    HS_ROUND_RECT = 3,
    HS_SHADOW = 4,
    HS_CHECK_BOX = 5,
    HS_RADIO_BUTTON = 6,
    HS_SCROLLING = 7, // fields
    HS_STANDARD = 8,
    HS_DEFAULT = 9,
    HS_OVAL = 10,
    HS_POPUP = 11,
};

constexpr uint8_t kAlignCenter = 1, kAlignRight = 255;
constexpr uint16_t kRawOutline = 0x800;
// kNoSize marks a style run that names no size; toParagraphs then leaves the size of that text
// alone.
constexpr uint16_t kDefaultSize = 12, kNoSize = 0xFFFF;
constexpr int kWideMargins = 14, kNarrowMargins = 8;
constexpr uint16_t kIconTextHeight = 12, kIconTextSize = 9;
constexpr uint16_t kStackTextSize = 12, kStackTextHeight = 16;
constexpr const char *kDefaultFont = "helvetica";

// HyperCard's own icons whose engine icons are known; any other icon id
// that is not one of the stack's own gives the engine's generic icon.
struct IconPair {
    uint16_t hcId;
    uint32_t engineId;
};
constexpr IconPair kBuiltInIcons[] = {
    {1, 604}, {2, 331}, {1000, 344}, {1001, 344}, {2002, 361}, {65535, 605},
};
constexpr uint32_t kGenericIcon = 330;

// Joins constants of different enums into one flag word. Being constexpr, it can fill the style
// table below.
constexpr uint32_t bits(std::initializer_list<uint32_t> list)
{
    uint32_t word = 0;
    for (uint32_t bit : list)
        word |= bit;
    return word;
}

// HyperCard button styles: the engine's style and the flags they set.
struct ButtonStyle {
    // The flags hold the engine's style value as well as single bits, so toButton clears BF_STYLE
    // before it applies a row.
    uint8_t hcStyle;
    uint32_t flags;
};
constexpr ButtonStyle kButtonStyles[] = {
    {HS_TRANSPARENT, bits({BS_RECTANGLE, F_3D})},
    {HS_OPAQUE, bits({BS_RECTANGLE, F_3D, F_OPAQUE, BF_HILITE_FILL})},
    {HS_RECTANGLE, bits({BS_RECTANGLE, F_3D, F_OPAQUE, F_SHOW_BORDER, BF_ARM_BORDER, BF_HILITE_FILL, BF_HILITE_BORDER})},
    {HS_ROUND_RECT, bits({BS_ROUNDRECT, F_OPAQUE, F_SHOW_BORDER, BF_HILITE_FILL})},
    {HS_SHADOW, bits({BS_RECTANGLE, F_OPAQUE, F_SHOW_BORDER, F_SHADOW, BF_HILITE_FILL, BF_HILITE_BORDER})},
    {HS_CHECK_BOX, bits({BS_CHECKBOX, F_3D})},
    {HS_RADIO_BUTTON, bits({BS_RADIO, F_3D})},
    {HS_STANDARD, bits({BS_STANDARD, F_3D, F_OPAQUE, F_SHOW_BORDER, BF_ARM_BORDER, BF_HILITE_FILL, BF_HILITE_BORDER})},
    {HS_DEFAULT, bits({BS_STANDARD, F_3D, F_OPAQUE, F_SHOW_BORDER, BF_ARM_BORDER, BF_HILITE_FILL, BF_HILITE_BORDER,
                       BF_DEFAULT})},
    {HS_OVAL, bits({BS_OVAL, BF_HILITE_FILL})},
    {HS_POPUP, bits({BS_MENU, F_3D, F_OPAQUE, F_SHOW_BORDER, BF_ARM_BORDER})},
};

void set(LRObject *object, int which, std::string_view text)
{
    object->setPropertyText(which, LRStringRef(text));
}

void setTruth(LRObject *object, int which, bool on)
{
    set(object, which, on ? "true" : "false");
}

void setNumber(LRObject *object, int which, long value)
{
    set(object, which, std::to_string(value));
}

void setScriptOf(LRObject *object, const std::string &script)
{
    // An empty script leaves F_SCRIPT as it was, so the flag is set here only for objects with
    // script text.
    if (script.empty())
        return;
    object->setScript(script);
    object->setFlag(F_SCRIPT, true);
}

void setPartRect(LRObject *object, const LRHCPart &part)
{
    LRRect rect;
    // A negative size becomes 0 before the cast; otherwise -5 would turn into 65531.
    setRect(rect, part.left, part.top, uint16_t(std::max<int16_t>(part.width, 0)),
            uint16_t(std::max<int16_t>(part.height, 0)));
    object->setRect(rect);
}

// The part's font, size and style when they are not the default.
void setPartFont(LRHCStackReader &reader, LRObject *object, const LRHCPart &part)
{
    std::string font = reader.fontName(part.fontId);
    // One difference from the default is enough to set all three properties. A part with no font
    // name but size 14 gets helvetica, 14 and its own style.
    if (font.empty() && part.textSize == kDefaultSize && part.textStyle == FA_PLAIN)
        return;
    set(object, P_TEXT_FONT, font.empty() ? kDefaultFont : font);
    setNumber(object, P_TEXT_SIZE, part.textSize);
    set(object, P_TEXT_STYLE, formatTextStyle(part.textStyle));
}

void setAlignment(LRObject *object, uint8_t align)
{
    // Any other value leaves the alignment the object already has.
    if (align == kAlignCenter)
        set(object, P_TEXT_ALIGN, "center");
    else if (align == kAlignRight)
        set(object, P_TEXT_ALIGN, "right");
}

// Hands one per-card record to the control.
void giveContent(LRControl *control, LRCardContent *content, uint32_t cardId)
{
    // The record goes over as a ring of one, and the ring left in pending is deleted here. Callers
    // must pass a record made with new and not use it afterwards.
    LRCardContent *pending = nullptr;
    content->appendTo(&pending);
    control->setCardData(pending, cardId);
    deleteCardContents(pending);
}

// The text split at line feeds into paragraphs of the field, with the style
// runs (a run may cross into the next paragraph).
LRTextParagraph *toParagraphs(LRHCStackReader &reader, LRField *field, const LRHCPartContents &record)
{
    // The first pass cuts the text into paragraphs and notes where each began; the second lays the
    // style runs over them. The caller takes over the ring.
    LRTextParagraph *ring = nullptr;
    std::vector<std::pair<LRTextParagraph *, uint32_t>> starts; // paragraph, offset in the text
    size_t from = 0;
    for (;;) {
        // Empty text still gives one empty paragraph, and so does the part after a closing line
        // feed. "ab\ncd" gives paragraphs starting at offsets 0 and 3.
        size_t end = record.text.find('\n', from);
        size_t length = (end == std::string::npos ? record.text.size() : end) - from;
        auto *paragraph = new LRTextParagraph;
        paragraph->setField(field);
        paragraph->setText(record.text.substr(from, length));
        paragraph->appendTo(&ring);
        starts.emplace_back(paragraph, uint32_t(from));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    const auto &runs = record.styleRuns;
    for (size_t i = 0; i < runs.size(); i++) {
        uint32_t runStart = runs[i].first;
        // A run has no length of its own: it lasts until the next run starts, and the last one
        // until the end of the text.
        uint32_t runEnd = i + 1 < runs.size() ? runs[i + 1].first : uint32_t(record.text.size());
        std::string font;
        uint16_t size, style;
        reader.styleOf(runs[i].second, font, size, style);
        for (auto &[paragraph, start] : starts) {
            uint32_t paragraphEnd = start + paragraph->getLength();
            // The run is cut to the paragraph, then moved to the paragraph's own offsets. In
            // "ab\ncd" a run from 1 to 5 becomes 1 to 2 in the first paragraph and 0 to 2 in the
            // second. A run over just the line feed touches neither.
            uint32_t a = std::max(runStart, start), b = std::min(runEnd, paragraphEnd);
            if (a >= b)
                continue;
            // Each attribute is set only where the run carries it. Several calls are needed
            // because each sets one property over the range.
            if (!font.empty())
                paragraph->setRangeAttribute(a - start, b - start, P_TEXT_FONT, font, 0, 0, nullptr, {}, 0);
            if (size != kNoSize)
                paragraph->setRangeAttribute(a - start, b - start, P_TEXT_SIZE, {}, size, 0, nullptr, {}, 0);
            if (style != FA_PLAIN)
                paragraph->setRangeAttribute(a - start, b - start, P_TEXT_STYLE, {}, 0, style, nullptr, {}, 0);
        }
    }
    return ring;
}

} // namespace

// Gives 0 for no icon. The stack's own icons are searched first, so one of them with id 1000 is
// used instead of the built-in 344.
uint32_t LRHCStackReader::mapHCIcon(uint16_t hcIcon) const
{
    if (hcIcon == 0)
        return 0;
    // An icon of the stack keeps its id when toImage converts it, so the HyperCard id can be
    // returned unchanged.
    for (const auto &icon : icons)
        if (icon->id == hcIcon)
            return hcIcon;
    for (const IconPair &pair : kBuiltInIcons)
        if (pair.hcId == hcIcon)
            return pair.engineId;
    return kGenericIcon;
}

LRHCBackground *LRHCStackReader::findBackground(uint32_t backgroundId) const
{
    // The reader still owns the background; null means that no background has this id.
    for (const auto &background : backgrounds)
        if (background->id == backgroundId)
            return background.get();
    return nullptr;
}

// Must run before the bitmap is turned into an image, since toImage copies `shown` into the
// visible flag.
void LRHCStackReader::showCardPicture(uint32_t bitmapId, bool shown)
{
    for (const auto &bitmap : bitmaps)
        if (bitmap->id == bitmapId)
            bitmap->shown = shown;
}

// Hands the bitmap over and drops it from the list, so that build does not add the same picture to
// the stack again.
std::unique_ptr<LRHCBitmap> LRHCStackReader::takeBitmap(uint32_t bitmapId)
{
    for (auto it = bitmaps.begin(); it != bitmaps.end(); ++it)
        if ((*it)->id == bitmapId) {
            std::unique_ptr<LRHCBitmap> taken = std::move(*it);
            // Erasing spoils the iterator, so the function returns without going on with the loop.
            bitmaps.erase(it);
            return taken;
        }
    return nullptr;
}

LRField *LRHCPart::toField(LRHCStackReader &reader, LRStack *stack)
{
    auto *field = newFromTemplate<LRField>();
    field->setOwner(stack);
    field->setName(name);
    // The HyperCard part number is kept as the alternative id, while the id itself is a new one
    // from the reader.
    field->setAltId(partId);
    field->setId(reader.nextId());
    setScriptOf(field, script);
    setPartRect(field, *this);
    if (lineHeight != 0)
        setNumber(field, P_TEXT_HEIGHT, lineHeight);
    setPartFont(reader, field, *this);
    // Clears what the template may have switched on. The code below can then turn on just what the
    // part's flags and style ask for.
    for (int which : {P_VGRID, P_HGRID, P_SHOW_BORDER, P_OPAQUE, P_SHADOW, P_AUTO_TAB, P_DONT_SEARCH,
                      P_DONT_WRAP, P_LOCK_TEXT, P_SHOW_LINES})
        setTruth(field, which, false);
    field->setFlag(FF_SHARED_TEXT, false);
    setNumber(field, P_MARGINS, (flags & PF_WIDE_MARGINS) ? kWideMargins : kNarrowMargins);
    if (flags & PF_MULTIPLE_LINES)
        setTruth(field, P_MULTIPLE_HILITES, true);
    if (flags & PF_AUTO_SELECT) {
        setTruth(field, P_AUTO_SELECT, true);
        setTruth(field, P_TRAVERSAL_ON, true);
    }
    if (flags & PF_SHOW_LINES)
        setTruth(field, P_SHOW_LINES, true);
    if (flags & PF_LOCK_TEXT) {
        setTruth(field, P_LOCK_TEXT, true);
        // A locked field leaves the tab order unless autoSelect, handled above, has just put it
        // there.
        if (!(flags & PF_AUTO_SELECT))
            setTruth(field, P_TRAVERSAL_ON, false);
    }
    if (flags & PF_AUTO_TAB)
        setTruth(field, P_AUTO_TAB, true);
    if (flags & PF_NOT_FIXED_LINE_HEIGHT)
        setTruth(field, P_FIXED_LINE_HEIGHT, false);
    // lockText comes from these two bits alone, whatever listBehavior set.
    setTruth(field, P_LOCK_TEXT, (flags & (PF_LOCK_TEXT | PF_SHARED_TEXT)) != 0);
    if (flags & PF_DONT_SEARCH)
        setTruth(field, P_DONT_SEARCH, true);
    if (flags & PF_DONT_WRAP)
        setTruth(field, P_DONT_WRAP, true);
    if (flags & PF_HIDDEN)
        field->setFlag(F_VISIBLE, false);
    setAlignment(field, textAlign);
    // The style adds its flags to those cleared above; an unlisted style adds none.
    switch (style) {
    case HS_TRANSPARENT:
        field->setFlag(F_3D, true);
        break;
    case HS_OPAQUE:
        field->setFlag(bits({F_3D, F_OPAQUE}), true);
        break;
    case HS_RECTANGLE:
        field->setFlag(bits({F_3D, F_OPAQUE, F_SHOW_BORDER}), true);
        break;
    case HS_SHADOW:
        field->setFlag(bits({F_SHOW_BORDER, F_OPAQUE, F_SHADOW}), true);
        break;
    case HS_SCROLLING:
        field->setFlag(bits({F_3D, F_OPAQUE, F_SHOW_BORDER}), true);
        // This undoes PF_SHOW_LINES for scrolling fields, so the style has to be handled after the
        // flags.
        setTruth(field, P_SHOW_LINES, false);
        setTruth(field, P_VSCROLLBAR, true);
        break;
    default:
        break;
    }
    if (rawTextStyle & kRawOutline)
        set(field, P_FORE_COLOR, "65535,65535,65535");
    // These pointers are filled in by toCard and toGroup, which must have matched all the records
    // before the field is converted. The records stay owned by their card or background.
    for (LRHCPartContents *record : contents) {
        auto *content = new LRCardContent(record->cardId);
        content->setParagraphs(toParagraphs(reader, field, *record));
        giveContent(field, content, record->cardId);
    }
    // Shared text is the record of card id 0, handed over before the field
    // shares it (a sharing field keeps its own record of id 0).
    field->setFlag(FF_SHARED_TEXT, (flags & PF_SHARED_TEXT) != 0);
    return field;
}

LRButton *LRHCPart::toButton(LRHCStackReader &reader, LRStack *stack)
{
    auto *button = newFromTemplate<LRButton>();
    button->setOwner(stack);
    button->setName(name);
    button->setAltId(partId);
    button->setId(reader.nextId());
    setPartRect(button, *this);
    setScriptOf(button, script);
    // The template's look is wiped before the table row is applied, because the row only turns
    // bits on. The style value in particular would otherwise mix with the template's.
    button->setFlag(bits({BF_STYLE, F_SHOW_BORDER, F_OPAQUE, F_SHADOW, F_ALIGNMENT, F_TRAVERSAL_ON,
                          BF_AUTO_HILITE, BF_SHARED_HILITE, BF_SHOW_ICON, BF_SHOW_NAME, BF_ARM_FILL,
                          BF_ARM_BORDER, BF_HILITE_FILL, BF_HILITE_BORDER}),
                    false);
    uint16_t family = flags & PF_FAMILY;
    setNumber(button, P_FAMILY, family);
    bool shared = !(flags & PF_NOT_SHARED_HILITE);
    button->setFlag(BF_SHARED_HILITE, shared);
    button->setFlag(BF_SHOW_NAME, (flags & PF_SHOW_NAME) != 0);
    // A button in a family hilites itself even when its own flag is off.
    button->setFlag(BF_AUTO_HILITE, (flags & PF_AUTO_HILITE) != 0 || family != 0);
    if (flags & PF_HIDDEN)
        button->setFlag(F_VISIBLE, false);
    if (flags & PF_DISABLED)
        button->setFlag(F_DISABLED, true);
    for (LRHCPartContents *record : contents) {
        // A record means two things. With a shared hilite, or for card id 0, it is the button's
        // text; otherwise it holds that card's hilite, with a leading '1' for on.
        if (shared || record->cardId == 0) {
            set(button, P_TEXT, record->text);
            button->setFlag(BF_HAS_TEXT, true);
        } else {
            auto *content = new LRCardContent(record->cardId);
            content->setHilite(!record->text.empty() && record->text[0] == '1');
            giveContent(button, content, record->cardId);
        }
    }
    // A style without a row in the table leaves this null, and the button then keeps the cleared
    // flags.
    const ButtonStyle *mapped = nullptr;
    for (const ButtonStyle &row : kButtonStyles)
        if (row.hcStyle == style)
            mapped = &row;
    bool iconAllowed = true;
    if (mapped != nullptr) {
        button->setFlag(mapped->flags, true);
        if (style == HS_CHECK_BOX || style == HS_RADIO_BUTTON) {
            button->setFlag(F_ALIGNMENT, false);
            iconAllowed = false;
        } else if (style == HS_POPUP) {
            set(button, P_MENU_MODE, "option");
            button->setFlag(TA_CENTER, true);
            // For a popup the part's icon field is the number of the chosen menu item. Icons are
            // therefore switched off below, or that number would be looked up as an icon id.
            setNumber(button, P_MENU_HISTORY, icon);
            setNumber(button, P_LABEL_WIDTH, titleWidth);
            iconAllowed = false;
        }
    }
    if (style != HS_CHECK_BOX && style != HS_RADIO_BUTTON && style != HS_POPUP)
        setAlignment(button, textAlign);
    uint32_t iconId = iconAllowed ? reader.mapHCIcon(icon) : 0;
    // A button with an icon gets a small fixed label font in place of the part's own font
    // settings.
    if (iconId != 0) {
        setNumber(button, P_ICON, long(iconId));
        button->setFlag(bits({BF_SHOW_ICON, F_HAS_TEXT_ATTRIBUTES}), true);
        setNumber(button, P_TEXT_HEIGHT, kIconTextHeight);
        set(button, P_TEXT_FONT, kDefaultFont);
        setNumber(button, P_TEXT_SIZE, kIconTextSize);
        set(button, P_TEXT_STYLE, "plain");
    } else {
        // The line height is a third more than the text size, in whole numbers: 12 gives 16 and 10
        // gives 13.
        setNumber(button, P_TEXT_HEIGHT, textSize * 4 / 3);
        setPartFont(reader, button, *this);
    }
    if (rawTextStyle & kRawOutline)
        set(button, P_FORE_COLOR, "65535,65535,65535");
    // A shared hilite is stored as the record of card id 0. Without sharing, the hilites came from
    // the per-card records above.
    if (shared) {
        auto *content = new LRCardContent(0);
        content->setHilite((flags & PF_HILITE) != 0);
        giveContent(button, content, 0);
    }
    return button;
}

LRImage *LRHCBitmap::toImage(LRStack *stack)
{
    // A mask alone makes no image. Pictures that readBitmap left out also end here, as their
    // planes are empty.
    if (image.empty())
        return nullptr;
    // The smallest rectangle holding both planes.
    int32_t left = imageLeft, top = imageTop;
    // For an image from 0 to 64 and a mask from 32 to 96 the picture spans 0 to 96, and both
    // planes are placed within it.
    int32_t right = imageLeft + image.width, bottom = imageTop + image.height;
    if (!mask.empty()) {
        left = std::min(left, maskLeft);
        top = std::min(top, maskTop);
        right = std::max(right, maskLeft + mask.width);
        bottom = std::max(bottom, maskTop + mask.height);
    }
    int32_t width = right - left, height = bottom - top;
    // Checked again for the joint rectangle: two small planes far apart can span more pixels than
    // either was allowed.
    if (uint64_t(width) * uint64_t(height) > LR_MAX_IMAGE_PIXELS)
        return nullptr;
    auto *picture = newFromTemplate<LRImage>();
    picture->setOwner(stack);
    // The bitmap's id is kept because cards refer to their picture by it.
    picture->setId(id);
    picture->setName(name);
    LRRect rect;
    setRect(rect, int16_t(left), int16_t(top), uint16_t(width), uint16_t(height));
    picture->setRect(rect);
    // Kept as a PNG file, decoded into pixels when the image is shown.
    std::string png;
    // If encoding fails, the image is still returned, with its id and place but without this
    // picture data.
    if (encodeHCPicture(*this, left, top, width, height, png))
        set(picture, P_TEXT, png);
    picture->setFlag(F_VISIBLE, shown);
    if (hotX != 0 || hotY != 0)
        set(picture, P_HOTSPOT, std::to_string(hotX) + "," + std::to_string(hotY));
    return picture;
}

LRAudioClip *LRHCSound::toAudioClip()
{
    auto *clip = newFromTemplate<LRAudioClip>();
    clip->setName(name);
    // The cast keeps the low 16 bits, so a resource id of -1 would become 65535.
    clip->setId(uint16_t(resourceId));
    clip->setSamples(samples, 0, 1, 1, sampleRate);
    return clip;
}

LRGroup *LRHCBackground::toGroup(LRHCStackReader &reader, LRStack *stack)
{
    auto *group = newFromTemplate<LRGroup>();
    group->setOwner(stack);
    group->setFlag(GF_NOT_BACKGROUND, false);
    // Cards list their background by this id, so it has to stay the same.
    group->setId(id);
    group->setName(name);
    setScriptOf(group, script);
    LRRect rect;
    setRect(rect, 0, 0, reader.cardWidth, reader.cardHeight);
    group->setRect(rect);
    group->setFlag(GF_DONT_SEARCH, (flags & HCF_DONT_SEARCH) != 0);
    group->setFlag(GF_CANT_DELETE, (flags & HCF_CANT_DELETE) != 0);
    // The picture is appended before the parts, so it lies beneath them. Taking it from the reader
    // also keeps it out of the pictures build adds to the stack.
    if (std::unique_ptr<LRHCBitmap> picture = reader.takeBitmap(bitmapId)) {
        // Must be set before toImage, which reads it.
        picture->shown = !(flags & HCF_HIDE_PICTURE);
        if (LRImage *converted = picture->toImage(stack))
            group->appendControl(converted);
    }
    // Adds the background's own records to those the cards have already left with its parts. A
    // record whose part is not found is dropped.
    for (auto &record : contents)
        if (LRHCPart *part = findPart(record->partId, true))
            part->contents.push_back(record.get());
    for (LRControl *control : convertParts(reader, stack))
        group->appendControl(control);
    return group;
}

// Fields and buttons are stored apart, and partTypes keeps their common order. Field, button,
// field takes fields[0], buttons[0], fields[1]. Each entry must have its part, as the indexes are
// not checked.
std::vector<LRControl *> LRHCCard::convertParts(LRHCStackReader &reader, LRStack *stack)
{
    std::vector<LRControl *> converted;
    size_t nextButton = 0, nextField = 0;
    for (uint8_t type : partTypes) {
        if (type == HC_PART_FIELD)
            converted.push_back(fields[nextField++]->toField(reader, stack));
        else
            converted.push_back(buttons[nextButton++]->toButton(reader, stack));
    }
    return converted;
}

LRCard *LRHCCard::toCard(LRHCStackReader &reader, LRStack *stack)
{
    auto *card = newFromTemplate<LRCard>();
    card->setOwner(stack);
    card->setId(id);
    card->setName(name);
    setScriptOf(card, script);
    card->setFlag(F_CARD_DONT_SEARCH, (flags & HCF_DONT_SEARCH) != 0);
    card->setFlag(F_CARD_CANT_DELETE, (flags & HCF_CANT_DELETE) != 0);
    // The order of these calls is the order of the card's list: background, picture, then the
    // card's own parts.
    card->addControlId(backgroundId);
    if (bitmapId != 0)
        card->addControlId(bitmapId);
    // This only marks the bitmap; build makes the image after all cards are done.
    reader.showCardPicture(bitmapId, !(flags & HCF_HIDE_PICTURE));
    LRHCBackground *background = reader.findBackground(backgroundId);
    for (auto &record : contents) {
        // A card also holds the contents of background parts. Those go to the background's part
        // and wait there until toGroup converts it. If the background is unknown, the record is
        // dropped.
        LRHCPart *part = record->cardPart ? findPart(record->partId, true)
                         : background != nullptr ? background->findPart(record->partId, true)
                                                 : nullptr;
        if (part != nullptr)
            part->contents.push_back(record.get());
    }
    for (LRControl *control : convertParts(reader, stack)) {
        // The stack receives the control itself, while the card just lists its id.
        stack->appendControl(control);
        card->addControlId(control->getId());
    }
    return card;
}

LRStack *LRHCStackReader::build()
{
    auto *stack = newFromTemplate<LRStack>();
    stack->setFlag(bits({F_HC_ADDRESSING, F_HC_STACK, F_DYNAMIC_PATHS}), true);
    // The stack is named after the last part of the path: "a/b/Home" gives "Home".
    size_t slash = fileName.rfind('/');
    stack->setName(slash == std::string::npos ? fileName : fileName.substr(slash + 1));
    setScriptOf(stack, stackScript);
    // Starting from the existing rectangle keeps its position and changes just the size.
    LRRect rect = stack->getRect();
    rect.width = cardWidth;
    rect.height = cardHeight;
    stack->setRect(rect);
    set(stack, P_TEXT_FONT, kDefaultFont);
    setNumber(stack, P_TEXT_SIZE, kStackTextSize);
    set(stack, P_TEXT_STYLE, "plain");
    setNumber(stack, P_TEXT_HEIGHT, kStackTextHeight);
    stack->setFlag(F_HAS_TEXT_ATTRIBUTES, true);

    std::vector<std::pair<uint32_t, bool>> order;
    readPages(order);
    // Without pages the cards keep the order in which they were read, and none is marked.
    if (pages.empty())
        for (auto &card : cards)
            order.emplace_back(card->id, false);
    for (auto &[cardId, marked] : order) {
        auto found = std::find_if(cards.begin(), cards.end(),
                                  [cardId = cardId](const auto &card) { return card->id == cardId; });
        // Ids that match no card are skipped. The test for 0 catches a page entry of 0, which
        // could match a card already converted.
        if (found == cards.end() || (*found)->id == 0)
            continue;
        LRCard *card = (*found)->toCard(*this, stack);
        card->setMarked(marked);
        stack->appendCard(card);
        (*found)->id = 0; // converted once, however often a page lists it
    }
    // Backgrounds must come after the cards: toCard hands its per-card records to the background
    // parts, and a group made earlier would lack them.
    for (auto &background : backgrounds)
        stack->appendControl(background->toGroup(*this, stack));
    // What is left are pictures no background took, such as those of cards. Their visibility was
    // settled by toCard.
    for (auto &picture : bitmaps)
        if (LRImage *image = picture->toImage(stack))
            stack->appendControl(image);
    // Puts one kind of image into a named group of its own. The images keep their ids, so a
    // button's icon number from mapHCIcon still finds them. An empty list makes no group.
    auto collect = [&](std::vector<std::unique_ptr<LRHCBitmap>> &images, const char *groupName) {
        if (images.empty())
            return;
        auto *group = newFromTemplate<LRGroup>();
        group->setOwner(stack);
        group->setFlag(GF_NOT_BACKGROUND, false);
        group->setId(nextId());
        group->setName(groupName);
        stack->appendControl(group);
        for (auto &bitmap : images)
            if (LRImage *image = bitmap->toImage(stack))
                group->appendControl(image);
    };
    collect(icons, "HC Icons");
    collect(cursors, "HC cursors");
    for (auto &sound : sounds)
        stack->addAudioClip(sound->toAudioClip());
    // Done last, when nextId has served every part and group, so the stack's id is not below the
    // reader's last id.
    stack->setId(std::max(lastId, stack->getId()));
    return stack;
}
