/*
 * Keeps one styled stretch of a paragraph's text: a byte range, flags, and an attribute record
 * made only when a style is set. A flag decides whether its attribute counts, so the getters test
 * both flag and record. The paragraph changes its text first and then passes it to setRange() or
 * adjustRange(), which rescan it for tabs. While the open count is above zero the run holds its
 * display colours and image; the last close() gives them back. Changes of range, font or image
 * reset width to 0, so that it is measured again.
 */
#include "fields/LRTextRun.h"

#include <cctype>
#include <clocale>
#include <cstring>

#include "core/LRCharsets.h"
#include "core/LRGlobals.h"
#include "display/LRDisplay.h"
#include "fields/LRField.h"
#include "fields/LRTextFont.h"
#include "fields/LRTextParagraph.h"
#include "objects/LRTextAttributes.h"
#include "stacks/LRStack.h"

// The copy owns a separate attribute record, so restyling one run leaves the other alone. The open
// count is not taken over; splitAtCaret() opens the copies itself when the paragraph is open.
LRTextRun::LRTextRun(const LRTextRun &other)
    : LRListNode(other), paragraph(other.paragraph), flags(other.flags), font(other.font),
      start(other.start), length(other.length)
{
    if (other.attributes)
        attributes = std::make_unique<LRTextAttributes>(*other.attributes);
}

// Closing comes first because close() needs the attributes to free the colours. With the count
// then at 0, clearAttributes() does not free them a second time.
LRTextRun::~LRTextRun()
{
    while (openCount != 0)
        close();
    clearAttributes();
}

void deleteRuns(LRTextRun *&head)
{
    while (head != nullptr)
        delete static_cast<LRTextRun *>(head->removeFrom(&head));
}

LRField *LRTextRun::getField() const
{
    return paragraph != nullptr ? paragraph->getField() : nullptr;
}

const char *LRTextRun::paragraphText() const
{
    return paragraph != nullptr ? paragraph->getText().data() : nullptr;
}

// Making the record sets no flag, so an empty one has no effect on the style.
LRTextAttributes &LRTextRun::attrs()
{
    if (!attributes)
        attributes = std::make_unique<LRTextAttributes>();
    return *attributes;
}

// ---- Life ----

void LRTextRun::open()
{
    // Only the first of nested opens takes the resources.
    if (openCount++ != 0)
        return;
    LRField *field = getField();
    if (getFlag(RF_HAS_FONT) && attributes) {
        LRStack *stack = field != nullptr ? field->getStack() : nullptr;
        // The stack's font table is asked by index, so its entry decides the name, size and style
        // used to find the font.
        if (stack != nullptr)
            stack->getFontAttributes(attributes->fontIndex, attributes->fontName,
                                     attributes->fontSize, attributes->fontStyle);
        font = findTextFont(attributes->fontName, attributes->fontSize, attributes->fontStyle);
    }
    updateUnicode(field != nullptr ? field->getTextFont() : font);
    if (LRdisplay != nullptr && attributes) {
        if (getFlag(RF_HAS_FORE_COLOR))
            LRdisplay->allocColor(attributes->foreColor, false);
        if (getFlag(RF_HAS_BACK_COLOR))
            LRdisplay->allocColor(attributes->backColor, false);
    }
    attachImage();
    width = 0;
}

void LRTextRun::close()
{
    // An extra close on a closed run does nothing, which keeps the count from wrapping below zero.
    // Only the close that brings it to zero frees anything.
    if (openCount == 0 || --openCount != 0)
        return;
    if (LRdisplay != nullptr && attributes) {
        if (getFlag(RF_HAS_FORE_COLOR))
            LRdisplay->freeColor(attributes->foreColor);
        if (getFlag(RF_HAS_BACK_COLOR))
            LRdisplay->freeColor(attributes->backColor);
    }
    detachImage();
}

// A font index has meaning only within one stack's table, so the font is read from the old stack
// by index and looked up or added in the new one. The field must already belong to the new stack,
// which is reached through it.
void LRTextRun::remapFont(LRStack *oldStack)
{
    LRField *field = getField();
    LRStack *stack = field != nullptr ? field->getStack() : nullptr;
    if (getFlag(RF_HAS_FONT) && attributes && oldStack != nullptr && stack != nullptr) {
        std::string name;
        uint16_t size = 0, style = 0;
        oldStack->getFontAttributes(attributes->fontIndex, name, size, style);
        attributes->fontIndex = stack->findOrAddFont(name, size, style);
        attributes->fontName = name;
        attributes->fontSize = size;
        attributes->fontStyle = style;
        font = findTextFont(name, size, style);
    }
    updateUnicode(field != nullptr ? field->getTextFont() : font);
    width = 0;
}

// ---- Range and characters ----

void LRTextRun::updateTab(const char *text)
{
    // The text pointer is the start of the whole paragraph, not of the run. The search goes by the
    // run's unit size, so it has to be repeated when the encoding changes. Null text clears the
    // flag.
    setFlag(RF_HAS_TAB, text != nullptr && findChar(text + start, length, '\t') != nullptr);
}

// An image run that loses its last byte drops all its attributes, not just the image, and goes on
// as a plain empty run.
void LRTextRun::applyEmptyImageRule()
{
    if (length == 0 && getFlag(RF_HAS_IMAGE_SOURCE))
        clearAttributes();
}

// The text must already hold the new range, since updateTab() reads it at once.
void LRTextRun::setRange(const char *text, uint32_t newStart, uint32_t newLength)
{
    start = newStart;
    length = newLength;
    width = 0;
    updateTab(text);
    applyEmptyImageRule();
}

// Signed 64-bit deltas allow shrinking: length 10 with -4 gives 6. When only the start moves, the
// bytes are the same, so width and tab flag stay valid and runs after an edit are not rescanned.
// The start is moved before the scan, which reads from it.
void LRTextRun::adjustRange(const char *text, int64_t deltaStart, int64_t deltaLength)
{
    start = uint32_t(int64_t(start) + deltaStart);
    if (deltaLength != 0) {
        length = uint32_t(int64_t(length) + deltaLength);
        width = 0;
        updateTab(text);
        applyEmptyImageRule();
    }
}

uint32_t LRTextRun::nextCharSize(uint32_t, uint32_t count, const char *) const
{
    return count * charSize();
}

uint32_t LRTextRun::prevCharSize(uint32_t offset, uint32_t count, const char *text) const
{
    // Without text, the character before the run's start is sized by the previous run: a one-byte
    // run at 6 after a UTF-16 run gives 2. An empty previous run passes the question further back.
    // The test for start 0 ends this at the front, where previous() would wrap round to the last
    // run.
    if (text == nullptr && offset <= start && start != 0 && previous() != this)
        return previous()->prevCharSize(previous()->getEnd(), count, text);
    return count * charSize();
}

uint32_t LRTextRun::snapOffset(uint32_t offset) const
{
    // Units are counted from the run's start, which may itself be odd: with start 3, offset 6
    // moves back to 5. deleteRange() adds 2 to the result when it needs the unit's far edge.
    if (isUnicode() && offset > start && ((offset - start) & 1) != 0)
        return offset - 1;
    return offset;
}

bool LRTextRun::isChar(const char *p, uint16_t character) const
{
    // An empty run owns no character, so the byte at p would belong to a neighbour.
    if (length == 0 || p == nullptr)
        return false;
    if (isUnicode()) {
        uint16_t unit;
        // Copied rather than read through a cast pointer, because a unit may lie at an odd
        // address.
        memcpy(&unit, p, 2);
        return unit == character;
    }
    return uint8_t(*p) == character;
}

// Searches the bytes the caller gives, not the run's own range, so insertPlain() can look for line
// feeds in just the inserted text. The global function moves cursor to the match, which is why
// cursor is what gets returned.
const char *LRTextRun::findChar(const char *p, uint32_t byteCount, uint16_t character) const
{
    if (p == nullptr || byteCount == 0)
        return nullptr;
    const char *cursor = p;
    uint32_t remaining = byteCount;
    if (isUnicode())
        remaining &= ~1u; // a stray odd byte holds no unit
    return ::findChar(cursor, remaining, character, isUnicode()) ? cursor : nullptr;
}

bool LRTextRun::isSpace(const char *p) const
{
    if (length == 0 || p == nullptr)
        return false;
    if (isUnicode()) {
        uint16_t unit;
        memcpy(&unit, p, 2);
        return unit == ' ';
    }
    // The cast matters: a negative char passed to isspace() is undefined. One-byte runs thus count
    // tabs and line feeds as space, UTF-16 runs only the space character.
    return isspace(uint8_t(*p)) != 0;
}

bool LRTextRun::isPunct(const char *p) const
{
    if (length == 0 || p == nullptr)
        return false;
    uint8_t c;
    if (isUnicode()) {
        uint16_t unit;
        memcpy(&unit, p, 2);
        // ispunct() accepts only values that fit an unsigned char, so larger units are settled
        // before the narrowing.
        if (unit > 254)
            return false;
        c = uint8_t(unit);
    } else {
        c = uint8_t(*p);
    }
    // Apostrophes and the Mac Roman single quotes belong to words.
    if (c == 0x27 || c == 0xD4 || c == 0xD5)
        return false;
    return ispunct(c) != 0;
}

// ---- Attributes ----

bool LRTextRun::getFont(std::string &name, uint16_t &size, uint16_t &style) const
{
    // Without a font of its own the run returns false and leaves the arguments untouched.
    if (!getFlag(RF_HAS_FONT) || !attributes)
        return false;
    name = attributes->fontName;
    size = attributes->fontSize;
    style = attributes->fontStyle;
    return true;
}

// The property picks which argument counts: text for link, image and font name, size or style for
// the others. An empty link or image text turns that attribute off.
void LRTextRun::setFontAttribute(int property, std::string_view text, uint16_t size, uint16_t style)
{
    if (property == P_LINK_TEXT) {
        attrs().linkText = std::string(text);
        setFlag(RF_HAS_LINK_TEXT, !text.empty());
        return;
    }
    if (property == P_IMAGE_SOURCE) {
        // The old image is let go before its source changes, and a new one is attached only while
        // the run is open, as in open().
        detachImage();
        attrs().imageSource = std::string(text);
        setFlag(RF_HAS_IMAGE_SOURCE, !text.empty());
        width = 0;
        if (openCount != 0)
            attachImage();
        return;
    }
    LRField *field = getField();
    // An empty font name drops size and style along with the name, so the run follows its field
    // again.
    if (property == P_TEXT_FONT && text.empty()) {
        setFlag(RF_HAS_FONT, false);
        if (attributes) {
            attributes->fontName.clear();
            attributes->fontSize = attributes->fontStyle = attributes->fontIndex = 0;
        }
    } else {
        LRTextAttributes &a = attrs();
        // The first font property set on a run starts from the field's whole font, so that setting
        // only a size keeps the field's name and style.
        if (!getFlag(RF_HAS_FONT)) {
            uint16_t height = 0;
            if (field != nullptr) {
                field->getFontAttributes(a.fontName, height, a.fontSize, a.fontStyle);
            } else {
                a.fontName = "helvetica";
                a.fontSize = 14;
                a.fontStyle = FA_PLAIN;
            }
            setFlag(RF_HAS_FONT, true);
        }
        // A size or style of 0 means the field's value: size 0 in a field of size 12 stores 12.
        // Without a field the fallbacks are 14 and plain.
        std::string fieldName;
        uint16_t height = 0, fieldSize = 14, fieldStyle = FA_PLAIN;
        if (field != nullptr)
            field->getFontAttributes(fieldName, height, fieldSize, fieldStyle);
        if (property == P_TEXT_FONT)
            a.fontName = std::string(text);
        else if (property == P_TEXT_SIZE)
            a.fontSize = size != 0 ? size : fieldSize;
        else if (property == P_TEXT_STYLE)
            a.fontStyle = style != 0 ? style : fieldStyle;
        LRStack *stack = field != nullptr ? field->getStack() : nullptr;
        // The index has to follow every change, because open() reloads the font by index and
        // sameStyle() compares nothing else of it.
        if (stack != nullptr)
            a.fontIndex = stack->findOrAddFont(a.fontName, a.fontSize, a.fontStyle);
        if (openCount != 0)
            font = findTextFont(a.fontName, a.fontSize, a.fontStyle);
    }
    // A new font name may change the unit size, so the encoding is updated first and the tab
    // search then uses it.
    if (property == P_TEXT_FONT) {
        updateUnicode(field != nullptr ? field->getTextFont() : font);
        updateTab(paragraphText());
    }
    width = 0;
}

int16_t LRTextRun::getTextShift() const
{
    return getFlag(RF_HAS_TEXT_SHIFT) && attributes ? attributes->textShift : 0;
}

void LRTextRun::setTextShift(int16_t shift)
{
    // Shift 0 is the same as having none, so it clears the flag.
    attrs().textShift = shift;
    setFlag(RF_HAS_TEXT_SHIFT, shift != 0);
}

// The pointer leads into the attribute record and is good only until clearAttributes() or the
// destructor frees it. The same holds for the back colour, link text and image source.
const LRColor *LRTextRun::getForeColor() const
{
    return getFlag(RF_HAS_FORE_COLOR) && attributes ? &attributes->foreColor : nullptr;
}

const LRColor *LRTextRun::getBackColor() const
{
    return getFlag(RF_HAS_BACK_COLOR) && attributes ? &attributes->backColor : nullptr;
}

void LRTextRun::setForeColor(const LRColor *color, std::string_view name)
{
    LRTextAttributes &a = attrs();
    // The old name goes first so that it cannot outlive its colour. A null colour removes the
    // attribute.
    a.foreColorName.clear();
    setFlag(RF_HAS_FORE_COLOR_NAME, false);
    setFlag(RF_HAS_FORE_COLOR, color != nullptr);
    if (color == nullptr)
        return;
    a.foreColor = *color;
    // A run with an image source stores the colour without its name.
    if (!name.empty() && !getFlag(RF_HAS_IMAGE_SOURCE)) {
        a.foreColorName = std::string(name);
        setFlag(RF_HAS_FORE_COLOR_NAME, true);
    }
}

// Follows the same rules as setForeColor(), with the back colour's own flags.
void LRTextRun::setBackColor(const LRColor *color, std::string_view name)
{
    LRTextAttributes &a = attrs();
    a.backColorName.clear();
    setFlag(RF_HAS_BACK_COLOR_NAME, false);
    setFlag(RF_HAS_BACK_COLOR, color != nullptr);
    if (color == nullptr)
        return;
    a.backColor = *color;
    if (!name.empty() && !getFlag(RF_HAS_IMAGE_SOURCE)) {
        a.backColorName = std::string(name);
        setFlag(RF_HAS_BACK_COLOR_NAME, true);
    }
}

const std::string *LRTextRun::getLinkText() const
{
    return getFlag(RF_HAS_LINK_TEXT) && attributes ? &attributes->linkText : nullptr;
}

const std::string *LRTextRun::getImageSource() const
{
    return getFlag(RF_HAS_IMAGE_SOURCE) && attributes ? &attributes->imageSource : nullptr;
}

void LRTextRun::clearAttributes()
{
    detachImage();
    // An open run must free its colours here: once record and flags are gone, the later close()
    // has nothing to free them by. The open count itself is unchanged.
    if (openCount != 0 && LRdisplay != nullptr && attributes) {
        if (getFlag(RF_HAS_FORE_COLOR))
            LRdisplay->freeColor(attributes->foreColor);
        if (getFlag(RF_HAS_BACK_COLOR))
            LRdisplay->freeColor(attributes->backColor);
    }
    attributes.reset();
    // Flags outside the mask survive.
    flags &= ~RF_ATTRIBUTE_MASK;
    width = 0;
}

// Fonts, colours and shift stay, as does the record that holds them.
void LRTextRun::clearLinkAndImage()
{
    detachImage();
    if (attributes) {
        attributes->linkText.clear();
        attributes->imageSource.clear();
    }
    flags &= ~(RF_HAS_LINK_TEXT | RF_HAS_IMAGE_SOURCE);
}

bool LRTextRun::sameStyle(const LRTextRun &other) const
{
    // An image run matches no other run, not even one with the same source.
    if (getFlag(RF_HAS_IMAGE_SOURCE) || other.getFlag(RF_HAS_IMAGE_SOURCE))
        return false;
    if (flags != other.flags)
        return false;
    if (!hasAttributes())
        return true;
    // Stands in for a missing record, so the comparisons below need no null checks.
    const LRTextAttributes empty;
    const LRTextAttributes &a = attributes ? *attributes : empty;
    const LRTextAttributes &b = other.attributes ? *other.attributes : empty;
    // Colours are compared by value and their names are not, so two names for one colour still
    // count as the same style.
    auto sameColor = [](const LRColor &x, const LRColor &y) {
        return x.red == y.red && x.green == y.green && x.blue == y.blue;
    };
    // The flag words are equal, so both or neither have each attribute.
    if (getFlag(RF_HAS_FONT) && a.fontIndex != b.fontIndex)
        return false;
    if (getFlag(RF_HAS_FORE_COLOR) && !sameColor(a.foreColor, b.foreColor))
        return false;
    if (getFlag(RF_HAS_BACK_COLOR) && !sameColor(a.backColor, b.backColor))
        return false;
    if (getFlag(RF_HAS_TEXT_SHIFT) && a.textShift != b.textShift)
        return false;
    if (getFlag(RF_HAS_LINK_TEXT) && a.linkText != b.linkText)
        return false;
    return true;
}
